#include <gtest/gtest.h>

#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/screens/ModeloDosContatos.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/references/AnexosDaThread.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "base/taskeditor/TeclasDoSeletor.h"
#include "gui/mainwindow/JanelaDeTeste.h"

class TeclasDasTelasTest : public JanelaDeTeste
{
};

TEST_F(TeclasDasTelasTest, TaskModalEscClosesAChoiceListThenSavesOrDiscardsByVimMode)
{
    EstadoDoModalDaTarefa &modal = *modelo->colunaDeTarefas().modalDaTarefa();
    modal.setTarefa(Tarefa::nova(QStringLiteral("comprar pão"), 1, Tarefa::Tipo::tarefa));
    modal.setEscolhaAberta(true);
    EXPECT_TRUE(codigo(Tecla::esc));
    EXPECT_EQ(modal.pedidoNaEscolha(), 3);
    EXPECT_TRUE(modelo->colunaDeTarefas().editandoTarefa());
    modal.setEscolhaAberta(false);

    acoes->vim = true;
    codigo(Tecla::esc);
    EXPECT_TRUE(modal.pedirGuardar());
    EXPECT_TRUE(modelo->colunaDeTarefas().editandoTarefa());

    modal.setPedirGuardar(false);
    acoes->vim = false;
    codigo(Tecla::esc);
    EXPECT_FALSE(modelo->colunaDeTarefas().editandoTarefa());
    EXPECT_FALSE(modal.pedirGuardar());
}

TEST_F(TeclasDasTelasTest, TaskModalReturnSavesShiftReturnBreaksTheLineAndTabMovesFields)
{
    EstadoDoModalDaTarefa &modal = *modelo->colunaDeTarefas().modalDaTarefa();
    modal.setTarefa(Tarefa::nova(QStringLiteral("Compras"), 1, Tarefa::Tipo::cabecalho));
    teclado.texto = true;
    EXPECT_TRUE(codigo(Tecla::retorno, shift()));
    EXPECT_EQ(teclado.quebras, 1);
    EXPECT_FALSE(modal.pedirGuardar());
    EXPECT_TRUE(codigo(Tecla::retorno));
    EXPECT_TRUE(modal.pedirGuardar());
    codigo(Tecla::tab, shift());
    EXPECT_EQ(modal.pedirFicha(), -1);
    EXPECT_FALSE(letra(QStringLiteral("x"))) << "typing reaches the field";

    // A heading takes no pasted files: command-V goes to the text field; nor does an empty
    // clipboard.
    acoes->areaDeTransferencia = {QUrl::fromLocalFile(home.file(QStringLiteral("a.png")))};
    EXPECT_FALSE(tratar(Tecla::de(9, QStringLiteral("v"), command())));
    modal.setTarefa(Tarefa::nova(QStringLiteral("comprar pão"), 1, Tarefa::Tipo::tarefa));
    QList<QUrl> colados;
    const QMetaObject::Connection ligacao
        = QObject::connect(&EdicaoDeTarefa::shared(),
                           &EdicaoDeTarefa::colarAnexos,
                           [&colados](const QList<QUrl> &urls) { colados = urls; });
    EXPECT_TRUE(tratar(Tecla::de(9, QStringLiteral("v"), command())));
    EXPECT_EQ(colados, acoes->areaDeTransferencia);
    acoes->areaDeTransferencia.clear();
    EXPECT_FALSE(tratar(Tecla::de(9, QStringLiteral("v"), command())));
    QObject::disconnect(ligacao);
}

TEST_F(TeclasDasTelasTest, TaskModalRelaysKeysToItsOpenPicker)
{
    modelo->colunaDeTarefas().modalDaTarefa()->setTarefa(
        Tarefa::nova(QStringLiteral("ligar"), 1, Tarefa::Tipo::tarefa));
    TeclasDoSeletor &seletor = TeclasDoSeletor::shared();
    seletor.setAberto(true);
    EXPECT_TRUE(letra(QStringLiteral("a")));
    ASSERT_TRUE(seletor.pedido());
    EXPECT_EQ(seletor.pedido()->qual, TeclasDoSeletor::Pedido::digitar(QStringLiteral("a")));
    EXPECT_TRUE(codigo(Tecla::apagar));
    EXPECT_EQ(seletor.pedido()->qual, TeclasDoSeletor::Pedido::apagar());
    const int n = seletor.pedido()->n;
    EXPECT_FALSE(tratar(Tecla::de(0, QStringLiteral("a"), command())));
    EXPECT_EQ(seletor.pedido()->n, n);
    EXPECT_EQ(acoes->linhas.size(), 2);
    EXPECT_EQ(acoes->linhas.last(),
              QStringLiteral("teclado: tecla 51 mandada ao seletor do link (popover sem foco)"));
    seletor.setAberto(false);
}

TEST_F(TeclasDasTelasTest, ProjectDeletionPromptSwallowsEveryKeyButItsAnswers)
{
    ListaDeProjetos::Resumo projeto;
    modelo->doProjeto().setConfirmandoExclusaoDoProjeto(projeto);
    for (const Tecla &t : {Tecla::letraSimples(QStringLiteral("j")),
                           Tecla::letraSimples(QStringLiteral("D")),
                           Tecla::de(Tecla::tab),
                           Tecla::de(6, QStringLiteral("z"), command())}) {
        EXPECT_TRUE(tratar(t));
    }
    EXPECT_TRUE(tomarChamadas().isEmpty());
    EXPECT_EQ(modelo->aviso(), std::nullopt);
    for (const Tecla &t : {Tecla::letraSimples(QStringLiteral("d")),
                           Tecla::de(Tecla::retorno),
                           Tecla::de(Tecla::enter)}) {
        modelo->doProjeto().setConfirmandoExclusaoDoProjeto(projeto);
        EXPECT_TRUE(tratar(t));
        EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("excluirProjetoConfirmado")});
        EXPECT_FALSE(modelo->doProjeto().confirmandoExclusaoDoProjeto().has_value());
    }
    modelo->doProjeto().setConfirmandoExclusaoDoProjeto(projeto);
    EXPECT_TRUE(codigo(Tecla::esc));
    EXPECT_FALSE(modelo->doProjeto().confirmandoExclusaoDoProjeto().has_value());
}

TEST_F(TeclasDasTelasTest, RenamePromptSendsAnyOtherKeyBackToTheTitleField)
{
    modelo->setRenomeando(QStringLiteral("alfa-0001"));
    modelo->setTituloEditado(QStringLiteral("novo"));
    EXPECT_TRUE(letra(QStringLiteral("x")));
    EXPECT_TRUE(modelo->pedirFocoNoTitulo());
    EXPECT_EQ(modelo->tituloEditado(), QStringLiteral("novo"));
    EXPECT_TRUE(codigo(Tecla::esc));
    EXPECT_EQ(modelo->renomeando(), std::nullopt);
    EXPECT_EQ(modelo->tituloEditado(), QString());
}

TEST_F(TeclasDasTelasTest, TagListBeepsOnUnknownLettersAndEscFirstDropsAPendingDelete)
{
    modelo->dasEtiquetas().setEtiquetasAbertas(true);
    EXPECT_TRUE(letra(QStringLiteral("z")));
    EXPECT_EQ(bipes, 1);
    letra(QStringLiteral("P"));
    letra(QStringLiteral("k"));
    modelo->dasEtiquetas().setConfirmandoExclusaoDeEtiqueta(QStringLiteral("casa"));
    codigo(Tecla::esc);
    EXPECT_EQ(modelo->dasEtiquetas().confirmandoExclusaoDeEtiqueta(), std::nullopt);
    EXPECT_EQ(modelo->aviso(),
              QStringLiteral(
                  "j k anda · / busca · ⏎ tarefas · c renomeia · n cria · d d apaga · esc fecha"));
    codigo(Tecla::esc);
    EXPECT_EQ(tomarChamadas(),
              (QStringList{QStringLiteral("pintarEtiquetaEmFoco(-1)"),
                           QStringLiteral("moverNasEtiquetas(-1)"),
                           QStringLiteral("fecharEtiquetas")}));
    EXPECT_FALSE(modelo->dasEtiquetas().etiquetasAbertas());
    modelo->dasEtiquetas().setEtiquetasAbertas(true);

    // In the search, Esc empties it first and then gives the keyboard back.
    letra(QStringLiteral("/"));
    EXPECT_TRUE(modelo->dasEtiquetas().buscandoEtiquetas());
    modelo->dasEtiquetas().setBuscaDeEtiquetas(QStringLiteral("ca"));
    EXPECT_FALSE(letra(QStringLiteral("s")));
    codigo(Tecla::esc);
    EXPECT_EQ(modelo->dasEtiquetas().buscaDeEtiquetas(), QString());
    codigo(Tecla::esc);
    EXPECT_FALSE(modelo->dasEtiquetas().buscandoEtiquetas());
    EXPECT_EQ(teclado.limpezas, 1);
}

TEST_F(TeclasDasTelasTest, ContactsPanelClosesOnCommandJOrEscAndEscOnlyDropsAnEdit)
{
    modelo->dosContatos().setContatosAbertos(true);
    modelo->dosContatos().setEditandoContato(Contato::novo());
    codigo(Tecla::esc);
    EXPECT_TRUE(modelo->dosContatos().contatosAbertos());
    EXPECT_FALSE(modelo->dosContatos().editandoContato());
    tratar(Tecla::de(45, QStringLiteral("n"), control()));
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("moverNosContatos(1)")});
    EXPECT_FALSE(letra(QStringLiteral("a")));
    codigo(Tecla::esc);
    EXPECT_FALSE(modelo->dosContatos().contatosAbertos());

    modelo->dosContatos().setContatosAbertos(true);
    EXPECT_TRUE(tratar(Tecla::de(38, QStringLiteral("j"), command())));
    EXPECT_FALSE(modelo->dosContatos().contatosAbertos());
}

TEST_F(TeclasDasTelasTest, ReferenceScreenEscDropsTheDeleteThenTheSearchThenCloses)
{
    AnexosDaThread &r = AnexosDaThread::shared();
    const QUrl item = QUrl::fromLocalFile(home.file(QStringLiteral("ata.md")));
    r.abrir(std::nullopt, {}, {});
    r.setNaLista(true);
    letra(QStringLiteral("d"));
    r.setConfirmandoExclusao(item);
    letra(QStringLiteral("j"));
    EXPECT_FALSE(r.confirmandoExclusao());
    EXPECT_EQ(tomarChamadas(),
              (QStringList{QStringLiteral("referencias.pedirExclusao"),
                           QStringLiteral("referencias.mover(1)")}));

    r.setConfirmandoExclusao(item);
    r.setNaLista(false);
    r.setBusca(QStringLiteral("pdf"));
    modelo->setAviso(QStringLiteral("apagar?"));
    codigo(Tecla::esc);
    EXPECT_FALSE(r.confirmandoExclusao());
    EXPECT_EQ(modelo->aviso(), std::nullopt);
    codigo(Tecla::esc);
    EXPECT_EQ(r.busca(), QString());
    EXPECT_TRUE(r.aberta());
    codigo(Tecla::esc);
    EXPECT_FALSE(r.aberta());
    EXPECT_EQ(teclado.limpezas, 1);
}
