#include "QuadroDeTeste.h"
#include "base/core/Tecla.h"
#include "base/kanban/ModeloDoKanban.h"

namespace {

using TipoNasTeclas = ColunaDoKanban::Tipo;

Tecla letraDoQuadro(const QString &letra, ModificadoresDaTecla mods = {})
{
    Tecla t = Tecla::letraSimples(letra);
    t.mods.command = mods.command;
    t.mods.option = mods.option;
    t.mods.control = mods.control;
    return t;
}

Tecla codigoDoQuadro(int codigo, ModificadoresDaTecla mods = {})
{
    return Tecla::de(codigo, {}, mods);
}

class TeclasDoKanbanTest : public QuadroTest
{
protected:
    std::unique_ptr<ModeloDoKanban> quadroDeTres()
    {
        colunas({{"Fazendo", TipoNasTeclas::execucao, std::nullopt},
                 {"Revisão", TipoNasTeclas::execucao, std::nullopt},
                 {"Feito", TipoNasTeclas::concluidas, std::nullopt}});
        ganchos.cartoes = {cartao("a", 3), cartao("b", 2), cartao("c", 1)};
        janela.ganchos.quebrarLinha = [this] {
            ++quebras;
            return campoComFoco;
        };
        janela.ganchos.fechar = [this] { ++fechamentos; };
        auto m = quadro();
        m->focar(QStringLiteral("b"), 0);
        return m;
    }
    bool tecla(ModeloDoKanban &m, const Tecla &t) { return m.tratar(t, janela); }

    // The window the keys came from: what the test put in `ganchos`, else no text field and
    // no closing.
    class JanelaDeTeste final : public JanelaDoKanban
    {
    public:
        struct
        {
            std::function<bool()> quebrarLinha;
            std::function<void()> fechar;
        } ganchos;
        bool quebrarLinha() const override
        {
            return ganchos.quebrarLinha && ganchos.quebrarLinha();
        }
        void fechar() const override
        {
            if (ganchos.fechar)
                ganchos.fechar();
        }
    };
    JanelaDeTeste janela;
    bool campoComFoco = true;
    int quebras = 0;
    int fechamentos = 0;
};

TEST_F(TeclasDoKanbanTest, WindowShortcutsPassAndBoardLettersAct)
{
    const auto m = quadroDeTres();
    ModificadoresDaTecla ctrl, alt, super;
    ctrl.command = true;
    alt.option = true;
    super.control = true;
    // Ctrl+Z, Alt+X, Super+K belong to the window.
    EXPECT_FALSE(tecla(*m, letraDoQuadro("z", ctrl)));
    EXPECT_FALSE(tecla(*m, letraDoQuadro("x", alt)));
    EXPECT_FALSE(tecla(*m, letraDoQuadro("k", super)));
    EXPECT_FALSE(tecla(*m, letraDoQuadro("q")));
    EXPECT_EQ(ids(*m, 0), (QStringList{"a", "b", "c"}));

    // Shift-J moves the focused card down; j and k walk.
    EXPECT_TRUE(tecla(*m, letraDoQuadro("J")));
    EXPECT_EQ(ids(*m, 0), (QStringList{"a", "c", "b"}));
    EXPECT_TRUE(tecla(*m, letraDoQuadro("k")));
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("c"));
    ModificadoresDaTecla shift;
    shift.shift = true;
    EXPECT_TRUE(tecla(*m, codigoDoQuadro(Tecla::direita, shift)));
    EXPECT_EQ(ids(*m, 1), (QStringList{"c"}));

    // Return and "e" open, even with no card focused; Escape closes the window.
    EXPECT_TRUE(tecla(*m, codigoDoQuadro(Tecla::retorno)));
    EXPECT_EQ(ganchos.abertos, (QStringList{"c"}));
    EXPECT_TRUE(tecla(*m, codigoDoQuadro(Tecla::esc)));
    EXPECT_EQ(fechamentos, 1);
}

TEST_F(TeclasDoKanbanTest, TwoGsWithinTheWaitJumpToTheFirstCard)
{
    const auto m = quadroDeTres();
    m->focar(QStringLiteral("c"), 0);
    EXPECT_TRUE(tecla(*m, letraDoQuadro("g")));
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("c"));
    agora = agora.addMSecs(500);
    EXPECT_TRUE(tecla(*m, letraDoQuadro("g")));
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("c")) << "half a second apart";
    agora = agora.addMSecs(300);
    EXPECT_TRUE(tecla(*m, letraDoQuadro("g")));
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("a"));
    EXPECT_FALSE(m->primeiroG());

    // Another letter of the table ends the wait; an arrow does not.
    EXPECT_TRUE(tecla(*m, letraDoQuadro("G")));
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("c"));
    tecla(*m, letraDoQuadro("g"));
    tecla(*m, letraDoQuadro("j"));
    EXPECT_FALSE(m->primeiroG());
    tecla(*m, letraDoQuadro("g"));
    tecla(*m, codigoDoQuadro(Tecla::cima));
    EXPECT_TRUE(m->primeiroG());
    tecla(*m, letraDoQuadro("g"));
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("a"));
}

TEST_F(TeclasDoKanbanTest, OpenFieldsAndDialogsTakeTheirKeysFirst)
{
    const auto m = quadroDeTres();
    ModificadoresDaTecla ctrl, shift;
    ctrl.command = true;
    shift.shift = true;

    // Column editor: letters type, Ctrl+Return saves.
    m->abrirColunas();
    ASSERT_TRUE(m->estado().linhas);
    EXPECT_FALSE(tecla(*m, letraDoQuadro("x")));
    EXPECT_FALSE(tecla(*m, codigoDoQuadro(Tecla::apagar)));
    EXPECT_TRUE(tecla(*m, letraDoQuadro("n", ctrl)));
    EXPECT_EQ(m->estado().linhas->size(), 4);
    EXPECT_TRUE(tecla(*m, codigoDoQuadro(Tecla::apagar, ctrl)));
    EXPECT_EQ(m->estado().linhas->size(), 3);
    EXPECT_TRUE(tecla(*m, codigoDoQuadro(Tecla::retorno, ctrl)));
    EXPECT_FALSE(m->estado().linhas) << "saved and closed";

    // New-task field: Shift+Return is the field's line break; Return creates.
    m->abrirCriacaoDeTarefa();
    m->definirTextoDaTarefa(QStringLiteral("Comprar pão"));
    EXPECT_FALSE(tecla(*m, codigoDoQuadro(Tecla::retorno, shift)));
    EXPECT_TRUE(tecla(*m, codigoDoQuadro(Tecla::retorno, ctrl)));
    ASSERT_EQ(CaixaDeTarefas::abertas(kProjeto).size(), 1);
    EXPECT_TRUE(tecla(*m, codigoDoQuadro(Tecla::esc)));
    EXPECT_FALSE(m->estado().criandoTarefa);

    // Hand-off prompt: Tab and letters go to its field; Shift+Return breaks the line there.
    ganchos.pedem.insert(QStringLiteral("Loja"), true);
    colunas({{"Fazendo", TipoNasTeclas::execucao, std::nullopt},
             {"Na loja", TipoNasTeclas::execucao, QStringLiteral("Loja")},
             {"Feito", TipoNasTeclas::concluidas, std::nullopt}});
    m->recarregar();
    m->mover(QStringLiteral("a"), 1, std::nullopt);
    ASSERT_TRUE(m->estado().repasse);
    EXPECT_FALSE(tecla(*m, codigoDoQuadro(Tecla::tab)));
    EXPECT_FALSE(tecla(*m, letraDoQuadro("x")));
    EXPECT_TRUE(tecla(*m, codigoDoQuadro(Tecla::retorno, shift)));
    EXPECT_EQ(quebras, 1);
    campoComFoco = false;
    EXPECT_FALSE(tecla(*m, codigoDoQuadro(Tecla::retorno, shift)));
    EXPECT_TRUE(tecla(*m, codigoDoQuadro(Tecla::esc)));
    EXPECT_FALSE(m->estado().repasse);
    EXPECT_TRUE(ganchos.despachos.isEmpty());
}

TEST_F(TeclasDoKanbanTest, TabFilterAndSidebarKeys)
{
    tarefas({tarefa("tar-1", "Um"), tarefa("tar-2", "Dois")});
    const auto m = quadroDeTres();
    m->definirLateralAberta(false);
    EXPECT_TRUE(tecla(*m, codigoDoQuadro(Tecla::tab)));
    EXPECT_TRUE(m->estado().lateralAberta);
    EXPECT_TRUE(m->estado().focoNaLateral);

    // Return with no focused task is consumed and does nothing.
    EXPECT_TRUE(tecla(*m, codigoDoQuadro(Tecla::retorno)));
    EXPECT_TRUE(ganchos.despachos.isEmpty());
    EXPECT_TRUE(tecla(*m, letraDoQuadro("j")));
    EXPECT_TRUE(tecla(*m, letraDoQuadro("l")));
    EXPECT_FALSE(m->estado().focoNaLateral);
    // Left from the leftmost column with cards goes into the sidebar.
    EXPECT_TRUE(tecla(*m, codigoDoQuadro(Tecla::esquerda)));
    EXPECT_TRUE(m->estado().focoNaLateral);

    EXPECT_TRUE(tecla(*m, letraDoQuadro("/")));
    EXPECT_TRUE(m->estado().filtrando);
    EXPECT_FALSE(tecla(*m, letraDoQuadro("d")));
    m->definirFiltro(QStringLiteral("d"));
    EXPECT_TRUE(tecla(*m, codigoDoQuadro(Tecla::esc)));
    EXPECT_TRUE(m->filtro().isEmpty());
    EXPECT_FALSE(m->estado().filtrando);
}

} // namespace
