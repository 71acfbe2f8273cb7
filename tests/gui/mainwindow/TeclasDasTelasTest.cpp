#include <gtest/gtest.h>

#include "JanelaDeTeste.h"
#include "base/projects/ListaDeProjetos.h"

class TeclasDasTelasTest : public JanelaDeTeste
{
};

TEST_F(TeclasDasTelasTest, TaskModalEscClosesAChoiceListThenSavesOrDiscardsByVimMode)
{
    AcoesDaJanela::Substitutos &s = acoes->substitutos;
    s.editandoTarefa = true;
    s.escolhaAbertaNoModal = true;
    EXPECT_TRUE(codigo(Tecla::esc));
    EXPECT_EQ(s.pedidoNaEscolhaDoModal, 3);
    EXPECT_TRUE(s.editandoTarefa);
    s.escolhaAbertaNoModal = false;

    acoes->vim = true;
    codigo(Tecla::esc);
    EXPECT_TRUE(s.pedirGuardarTarefa);
    EXPECT_TRUE(s.editandoTarefa);

    s.pedirGuardarTarefa = false;
    acoes->vim = false;
    codigo(Tecla::esc);
    EXPECT_FALSE(s.editandoTarefa);
    EXPECT_FALSE(s.pedirGuardarTarefa);
}

TEST_F(TeclasDasTelasTest, TaskModalReturnSavesShiftReturnBreaksTheLineAndTabMovesFields)
{
    AcoesDaJanela::Substitutos &s = acoes->substitutos;
    s.editandoTarefa = true;
    teclado.texto = true;
    EXPECT_TRUE(codigo(Tecla::retorno, shift()));
    EXPECT_EQ(teclado.quebras, 1);
    EXPECT_FALSE(s.pedirGuardarTarefa);
    EXPECT_TRUE(codigo(Tecla::retorno));
    EXPECT_TRUE(s.pedirGuardarTarefa);
    codigo(Tecla::tab, shift());
    EXPECT_EQ(s.pedirFicha, -1);
    EXPECT_FALSE(letra(QStringLiteral("x"))) << "typing reaches the field";

    // A heading takes no pasted files: command-V goes to the text field.
    s.anexosNaAreaDeTransferencia = {QUrl::fromLocalFile(home.file(QStringLiteral("a.png")))};
    s.tarefaEditadaEhCabecalho = true;
    EXPECT_FALSE(tratar(Tecla::de(9, QStringLiteral("v"), command())));
    s.tarefaEditadaEhCabecalho = false;
    EXPECT_TRUE(tratar(Tecla::de(9, QStringLiteral("v"), command())));
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("colarAnexosNaTarefa(1)")});
}

TEST_F(TeclasDasTelasTest, TaskModalRelaysKeysToItsOpenPicker)
{
    acoes->substitutos.editandoTarefa = true;
    acoes->substitutos.seletorNoEditorAberto = true;
    EXPECT_TRUE(letra(QStringLiteral("a")));
    EXPECT_TRUE(codigo(Tecla::apagar));
    EXPECT_FALSE(tratar(Tecla::de(0, QStringLiteral("a"), command())));
    EXPECT_EQ(tomarChamadas(),
              (QStringList{QStringLiteral("mandarAoSeletor(digitar a)"),
                           QStringLiteral("mandarAoSeletor(apagar)")}));
    EXPECT_EQ(acoes->linhas.size(), 2);
    EXPECT_EQ(acoes->linhas.last(),
              QStringLiteral("teclado: tecla 51 mandada ao seletor do link (popover sem foco)"));
}

TEST_F(TeclasDasTelasTest, ProjectDeletionPromptSwallowsEveryKeyButItsAnswers)
{
    ListaDeProjetos::Resumo projeto;
    modelo->setConfirmandoExclusaoDoProjeto(projeto);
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
                           Tecla::de(Tecla::enter)})
        EXPECT_TRUE(tratar(t));
    EXPECT_EQ(tomarChamadas().size(), 3);
    EXPECT_TRUE(codigo(Tecla::esc));
    EXPECT_FALSE(modelo->confirmandoExclusaoDoProjeto().has_value());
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
    modelo->setEtiquetasAbertas(true);
    EXPECT_TRUE(letra(QStringLiteral("z")));
    EXPECT_EQ(bipes, 1);
    letra(QStringLiteral("P"));
    letra(QStringLiteral("k"));
    modelo->setConfirmandoExclusaoDeEtiqueta(QStringLiteral("casa"));
    codigo(Tecla::esc);
    EXPECT_EQ(modelo->confirmandoExclusaoDeEtiqueta(), std::nullopt);
    EXPECT_EQ(modelo->aviso(),
              QStringLiteral(
                  "j k anda · / busca · ⏎ tarefas · c renomeia · n cria · d d apaga · esc fecha"));
    codigo(Tecla::esc);
    EXPECT_EQ(tomarChamadas(),
              (QStringList{QStringLiteral("pintarEtiquetaEmFoco(-1)"),
                           QStringLiteral("moverNasEtiquetas(-1)"),
                           QStringLiteral("fecharEtiquetas")}));

    // In the search, Esc empties it first and then gives the keyboard back.
    letra(QStringLiteral("/"));
    EXPECT_TRUE(modelo->buscandoEtiquetas());
    modelo->setBuscaDeEtiquetas(QStringLiteral("ca"));
    EXPECT_FALSE(letra(QStringLiteral("s")));
    codigo(Tecla::esc);
    EXPECT_EQ(modelo->buscaDeEtiquetas(), QString());
    codigo(Tecla::esc);
    EXPECT_FALSE(modelo->buscandoEtiquetas());
    EXPECT_EQ(teclado.limpezas, 1);
}

TEST_F(TeclasDasTelasTest, ContactsPanelClosesOnCommandJOrEscAndEscOnlyDropsAnEdit)
{
    modelo->setContatosAbertos(true);
    acoes->substitutos.editandoContato = true;
    codigo(Tecla::esc);
    EXPECT_TRUE(modelo->contatosAbertos());
    EXPECT_FALSE(acoes->substitutos.editandoContato);
    tratar(Tecla::de(45, QStringLiteral("n"), control()));
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("moverNosContatos(1)")});
    EXPECT_FALSE(letra(QStringLiteral("a")));
    codigo(Tecla::esc);
    EXPECT_FALSE(modelo->contatosAbertos());

    modelo->setContatosAbertos(true);
    EXPECT_TRUE(tratar(Tecla::de(38, QStringLiteral("j"), command())));
    EXPECT_FALSE(modelo->contatosAbertos());
}

TEST_F(TeclasDasTelasTest, ReferenceScreenEscDropsTheDeleteThenTheSearchThenCloses)
{
    AcoesDaJanela::Substitutos &s = acoes->substitutos;
    s.referenciasAbertas = true;
    s.referenciasNaLista = true;
    letra(QStringLiteral("d"));
    s.referenciasConfirmandoExclusao = true;
    letra(QStringLiteral("j"));
    EXPECT_FALSE(s.referenciasConfirmandoExclusao);
    EXPECT_EQ(tomarChamadas(),
              (QStringList{QStringLiteral("referencias.pedirExclusao"),
                           QStringLiteral("referencias.mover(1)")}));

    s.referenciasConfirmandoExclusao = true;
    s.referenciasNaLista = false;
    s.referenciasBusca = QStringLiteral("pdf");
    modelo->setAviso(QStringLiteral("apagar?"));
    codigo(Tecla::esc);
    EXPECT_FALSE(s.referenciasConfirmandoExclusao);
    EXPECT_EQ(modelo->aviso(), std::nullopt);
    codigo(Tecla::esc);
    EXPECT_EQ(s.referenciasBusca, QString());
    EXPECT_TRUE(s.referenciasAbertas);
    codigo(Tecla::esc);
    EXPECT_FALSE(s.referenciasAbertas);
    EXPECT_EQ(teclado.limpezas, 1);
}
