#include <gtest/gtest.h>

#include <QTest>

#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/tasks/TagsDaTarefa.h"
#include "gui/mainwindow/JanelaDeTeste.h"
#include "gui/widgets/CampoVim.h"

using Foco = DemandsModel::Foco;

class DespachoDeTeclasTest : public JanelaDeTeste
{
protected:
    void SetUp() override
    {
        JanelaDeTeste::SetUp();
        carregar({threadDeTeste(QStringLiteral("alfa-0001"), QStringLiteral("Alfa"))});
    }
};

TEST_F(DespachoDeTeclasTest, CommandZUndoesInTheColumnButIsLeftToATextField)
{
    const Tecla z = Tecla::de(6, QStringLiteral("z"), command());
    teclado.texto = true;
    EXPECT_FALSE(tratar(z));
    EXPECT_EQ(modelo->aviso(), std::nullopt);

    teclado.texto = false;
    EXPECT_TRUE(tratar(z));
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Nada para desfazer nesta coluna."));
    modelo->setAviso(std::nullopt);
    EXPECT_TRUE(tratar(Tecla::de(6, QStringLiteral("Z"), command(true))));
    EXPECT_TRUE(modelo->aviso().has_value());
}

TEST_F(DespachoDeTeclasTest, WhileRecordingATextFieldTakesNoTyping)
{
    int cancelou = 0;
    int alternou = 0;
    portas.pipeline.ganchos.aoCancelarGravacao = [&] { ++cancelou; };
    portas.pipeline.ganchos.aoAlternarGravacao = [&] { ++alternou; };
    modelo->setGravando(true);
    modelo->setCompositorNoFoco(true);
    teclado.texto = true;
    EXPECT_TRUE(letra(QStringLiteral("a")));
    EXPECT_TRUE(codigo(Tecla::apagar));
    EXPECT_TRUE(codigo(Tecla::esc));
    EXPECT_EQ(cancelou, 1);
    EXPECT_TRUE(codigo(Tecla::retorno));
    EXPECT_EQ(alternou, 1);
    EXPECT_TRUE(tomarChamadas().isEmpty()) << "Return does not send while recording";
}

TEST_F(DespachoDeTeclasTest, TextFieldRowsSendEditAndLeave)
{
    // A one-line field (the task's creation line, say) keeps its Return even when the flag
    // of the composer was left on by a composer that went away with the keyboard.
    teclado.texto = true;
    modelo->setCompositorNoFoco(true);
    EXPECT_FALSE(codigo(Tecla::retorno));
    EXPECT_TRUE(tomarChamadas().isEmpty());

    CampoVim compositor;
    teclado.vim = &compositor;
    EXPECT_TRUE(codigo(Tecla::retorno));
    EXPECT_TRUE(codigo(Tecla::retorno, shift()) == false) << "shift-Return types a line break";
    modelo->setEscrevendoEm(QStringLiteral("alfa-0001.1"));
    codigo(Tecla::enter);
    EXPECT_EQ(tomarChamadas(),
              (QStringList{QStringLiteral("enviarNovaNaThread"), QStringLiteral("enviarEscrita")}));

    // Rewriting a record in a vim field: Return types, command-Return saves, Esc obeys vim mode.
    CampoVim campo;
    campo.setVimLigado(true);
    campo.setModo(ModoVim::navegar);
    teclado.vim = &campo;
    modelo->setEditandoNo(QStringLiteral("alfa-0001.1"));
    EXPECT_FALSE(codigo(Tecla::retorno));
    EXPECT_TRUE(codigo(Tecla::retorno, command()));
    EXPECT_EQ(modelo->editandoNo(), std::nullopt);
    modelo->setEditandoNo(QStringLiteral("alfa-0001.1"));
    acoes->vim = true;
    EXPECT_TRUE(codigo(Tecla::esc));
    EXPECT_EQ(teclado.limpezas, 1);
    EXPECT_EQ(tomarChamadas(),
              (QStringList{QStringLiteral("confirmarEdicaoDoNo"),
                           QStringLiteral("confirmarEdicaoDoNo")}));
}

TEST_F(DespachoDeTeclasTest, EscInAVimFieldOnlyLeavesInsertModeFirst)
{
    CampoVim campo;
    campo.setVimLigado(true);
    teclado.vim = &campo;
    modelo->setEditandoNo(QStringLiteral("alfa-0001.1"));
    acoes->vim = true;
    EXPECT_TRUE(codigo(Tecla::esc));
    EXPECT_EQ(campo.modo(), ModoVim::navegar);
    EXPECT_TRUE(tomarChamadas().isEmpty());
    EXPECT_TRUE(codigo(Tecla::esc));
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("confirmarEdicaoDoNo")});
}

TEST_F(DespachoDeTeclasTest, PickersMoveWithArrowsAndControlNPOnly)
{
    modelo->daLista().setPaletaAberta(true);
    EXPECT_TRUE(tratar(Tecla::de(45, QStringLiteral("n"), control())));
    EXPECT_TRUE(tratar(Tecla::de(35, QStringLiteral("p"), control())));
    EXPECT_TRUE(codigo(Tecla::tab, shift()));
    EXPECT_FALSE(tratar(Tecla::de(40, QStringLiteral("k"), control())));
    EXPECT_FALSE(letra(QStringLiteral("j")));
    EXPECT_TRUE(codigo(Tecla::retorno));
    EXPECT_EQ(tomarChamadas(),
              (QStringList{QStringLiteral("moverNaPaleta(1)"),
                           QStringLiteral("moverNaPaleta(-1)"),
                           QStringLiteral("moverNaPaleta(-1)"),
                           QStringLiteral("confirmarPaleta")}));
    EXPECT_FALSE(modelo->daLista().paletaAberta());

    // Command chords come first: command-K closes the palette.
    modelo->daLista().setPaletaAberta(true);
    EXPECT_TRUE(tratar(Tecla::de(40, QStringLiteral("k"), command())));
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("fecharPaleta")});

    modelo->daLista().setPaletaAberta(false);
    modelo->daLista().setSeletorProjetoAberto(true);
    modelo->setMigrandoParaProjeto(QStringLiteral("Alfa"));
    EXPECT_TRUE(codigo(Tecla::esc));
    EXPECT_FALSE(modelo->daLista().seletorProjetoAberto());
    EXPECT_EQ(modelo->migrandoParaProjeto(), std::nullopt);
}

TEST_F(DespachoDeTeclasTest, TheShortcutsScreenOpensOnQuestionMarkAndAnyKeyClosesIt)
{
    Tecla pergunta = Tecla::de(44, QStringLiteral("/"), shift());
    pergunta.caracteres = QStringLiteral("?");
    EXPECT_TRUE(tratar(pergunta));
    EXPECT_TRUE(modelo->atalhosAbertos());
    EXPECT_TRUE(letra(QStringLiteral("j")));
    EXPECT_FALSE(modelo->atalhosAbertos());
    EXPECT_TRUE(tomarChamadas().isEmpty());
}

TEST_F(DespachoDeTeclasTest, ShiftTabDependsOnTheColumn)
{
    modelo->selecionar(QStringLiteral("alfa-0001"), QStringLiteral("teste"));
    modelo->setFoco(Foco::lista);
    codigo(Tecla::tab, shift());
    EXPECT_TRUE(modelo->daLista().pedirFocoNoFiltro());

    modelo->setFoco(Foco::demandas);
    codigo(Tecla::tab, shift());
    EXPECT_EQ(modelo->foco(), Foco::lista);

    modelo->setMostrarTarefas(true);
    modelo->setFoco(Foco::tarefas);
    modelo->setSomenteTarefas(true);
    codigo(Tecla::tab, shift());
    EXPECT_EQ(tomarChamadas(), QStringList{QStringLiteral("identarTarefa(-1)")});
}

TEST_F(DespachoDeTeclasTest, TasksColumnArrowsMoveTheFocusOrWithShiftTheTask)
{
    modelo->setMostrarTarefas(true);
    modelo->setFoco(Foco::tarefas);
    EXPECT_TRUE(codigo(Tecla::baixo, shift()));
    EXPECT_TRUE(codigo(Tecla::baixo));
    EXPECT_TRUE(codigo(Tecla::esquerda, command()));
    EXPECT_EQ(tomarChamadas(),
              (QStringList{QStringLiteral("moverTarefaNaOrdem(1)"),
                           QStringLiteral("teclaNasTarefas(j)"),
                           QStringLiteral("identarTarefa(-1)")}));
}

TEST_F(DespachoDeTeclasTest, AVimSearchKeepsEveryKey)
{
    CampoVim campo;
    campo.setVimLigado(true);
    campo.setModo(ModoVim::navegar);
    campo.show();
    campo.setFocus();
    QTest::keyClick(&campo, Qt::Key_Slash);
    ASSERT_TRUE(campo.busca().has_value());
    teclado.vim = &campo;
    modelo->daThread().setBuscaNosNos(QString());
    EXPECT_FALSE(codigo(Tecla::esc));
    EXPECT_FALSE(letra(QStringLiteral("x")));
    EXPECT_EQ(modelo->daThread().buscaNosNos(), QString());
}

TEST_F(DespachoDeTeclasTest, TheTaskTagPickerTypesIntoItsSearch)
{
    Tarefa t;
    t.id = QStringLiteral("tar-0001");
    t.titulo = QStringLiteral("x");
    TagsDaTarefa &seletor = TagsDaTarefa::shared();
    seletor.abrir(t, QStringLiteral("Alfa"), false);
    const int pedidos = seletor.pedirFoco();
    letra(QStringLiteral("c"));
    letra(QStringLiteral("a"));
    codigo(Tecla::apagar);
    EXPECT_EQ(seletor.busca(), QStringLiteral("c"));
    EXPECT_EQ(seletor.pedirFoco(), pedidos + 3);
    EXPECT_FALSE(tratar(Tecla::de(0, QStringLiteral("a"), command())));
    EXPECT_TRUE(codigo(Tecla::esc));
    EXPECT_FALSE(seletor.aberta());
    EXPECT_EQ(teclado.limpezas, 1);
}
