#include <QClipboard>
#include <QGuiApplication>

#include "mindmap/bridge/ControleDoMapaDeTarefas.h"
#include "mindmap/bridge/MapaDeTeste.h"
#include "mindmap/store/CanvasViewportState.h"

namespace {

using TeclaDoMapa = VuvudiriziKeyRouter::Key;
using ModsDoMapa = VuvudiriziKeyRouter::Modifiers;

const ModsDoMapa semMods{};
const ModsDoMapa comCmd{true, false, false, false};
const ModsDoMapa comShift{false, false, true, false};
const ModsDoMapa comCtrl{false, false, false, true};

TeclaDoMapa letraDoMapa(const QString &c)
{
    return TeclaDoMapa::make(std::nullopt, c);
}
const TeclaDoMapa teclaEsc = TeclaDoMapa::make(53);
const TeclaDoMapa teclaTab = TeclaDoMapa::make(48);
const TeclaDoMapa teclaRetorno = TeclaDoMapa::make(36);
const TeclaDoMapa teclaBaixo = TeclaDoMapa::make(125);
const TeclaDoMapa teclaCima = TeclaDoMapa::make(126);

NoDoMapaDeTarefas feitoNoMapa(NoDoMapaDeTarefas no)
{
    no.feita = true;
    return no;
}

// Root: "Sem seção" (a), S1 (T with S holding U done and "V ", then W), S2 (X).
NoDoMapaDeTarefas arvoreDasTeclas()
{
    return noDoMapa(
        QStringLiteral("__raiz"),
        QStringLiteral("P"),
        {noDoMapa(QStringLiteral("__sem-secao"),
                  QStringLiteral("Sem seção"),
                  {noDoMapa(QStringLiteral("tar-a"), QStringLiteral("A"))}),
         noDoMapa(QStringLiteral("tar-s1"),
                  QStringLiteral("S1"),
                  {noDoMapa(QStringLiteral("tar-t"),
                            QStringLiteral("T"),
                            {noDoMapa(QStringLiteral("tar-s"),
                                      QStringLiteral("S"),
                                      {feitoNoMapa(
                                           noDoMapa(QStringLiteral("tar-u"), QStringLiteral("U"))),
                                       noDoMapa(QStringLiteral("tar-v"), QStringLiteral("V "))})}),
                   noDoMapa(QStringLiteral("tar-w"), QStringLiteral("W"))}),
         noDoMapa(QStringLiteral("tar-s2"),
                  QStringLiteral("S2"),
                  {noDoMapa(QStringLiteral("tar-x"), QStringLiteral("X"))})});
}

} // namespace

class ControleDoMapaTeclasTest : public MapaDeTeste
{
protected:
    void SetUp() override
    {
        MapaDeTeste::SetUp();
        c = controle(arvoreDasTeclas());
        c->aoPedir = [this](AcaoDoMapa acao, const QString &chave) {
            pedidos.append({acao, chave});
        };
    }
    VuvudiriziStore &s() { return c->store(); }
    void selecionar(const QString &chave) { s().select(noDe(*c, chave)); }
    std::optional<QString> selecionada() const
    {
        const std::optional<QUuid> id = c->store().selectedID();
        if (!id)
            return std::nullopt;
        if (*id == c->store().root().id)
            return QStringLiteral("__raiz");
        return c->chavePorNo().value(*id);
    }
    bool teclar(const TeclaDoMapa &k, const ModsDoMapa &m = semMods, bool emCampo = false)
    {
        return c->tratar(k, m, emCampo);
    }
    bool no(const QString &chave) const { return c->store().node(noDe(*c, chave)).has_value(); }

    std::unique_ptr<ControleDoMapaDeTarefas> c;
    QList<QPair<AcaoDoMapa, QString>> pedidos;
};

TEST_F(ControleDoMapaTeclasTest, DeleteTakesTwoPressesOfD)
{
    selecionar("tar-t");
    EXPECT_TRUE(teclar(letraDoMapa("d")));
    EXPECT_EQ(s().pendingDeleteID(), noDe(*c, "tar-t"));
    EXPECT_TRUE(teclar(letraDoMapa("d")));
    EXPECT_FALSE(no("tar-t"));
    EXPECT_FALSE(no("tar-u"));
    EXPECT_FALSE(s().pendingDeleteID());
}

TEST_F(ControleDoMapaTeclasTest, WhatEndsAPendingDelete)
{
    // Escape only cancels: the selection stays.
    selecionar("tar-t");
    teclar(letraDoMapa("d"));
    EXPECT_TRUE(teclar(teclaEsc));
    EXPECT_TRUE(no("tar-t"));
    EXPECT_FALSE(s().pendingDeleteID());
    EXPECT_EQ(selecionada(), QStringLiteral("tar-t"));

    // Another key cancels and does its own work.
    teclar(letraDoMapa("d"));
    EXPECT_TRUE(teclar(letraDoMapa("j")));
    EXPECT_TRUE(no("tar-t"));
    EXPECT_FALSE(s().pendingDeleteID());
    EXPECT_EQ(selecionada(), QStringLiteral("tar-w"));

    // A click elsewhere: the second "d" arms on the new node.
    teclar(letraDoMapa("d"));
    selecionar("tar-x");
    EXPECT_TRUE(teclar(letraDoMapa("d")));
    EXPECT_TRUE(no("tar-w"));
    EXPECT_TRUE(no("tar-x"));
    EXPECT_EQ(s().pendingDeleteID(), noDe(*c, "tar-x"));
}

TEST_F(ControleDoMapaTeclasTest, DeleteOnTheRootBeeps)
{
    EXPECT_TRUE(teclar(letraDoMapa("d")));
    EXPECT_EQ(bipes, 1);
    EXPECT_FALSE(s().pendingDeleteID());
}

TEST_F(ControleDoMapaTeclasTest, GGJumpsToTheFirstSiblingOnlyWithinTheWindow)
{
    selecionar("tar-w");
    teclar(letraDoMapa("g"));
    avancar(agendador, 599);
    EXPECT_TRUE(teclar(letraDoMapa("g")));
    EXPECT_EQ(selecionada(), QStringLiteral("tar-t"));

    selecionar("tar-w");
    teclar(letraDoMapa("g"));
    avancar(agendador, 600);
    teclar(letraDoMapa("g"));
    EXPECT_EQ(selecionada(), QStringLiteral("tar-w"));
    // That second "g" armed again.
    teclar(letraDoMapa("g"));
    EXPECT_EQ(selecionada(), QStringLiteral("tar-t"));

    // Another key between them breaks the pair.
    selecionar("tar-w");
    teclar(letraDoMapa("g"));
    teclar(letraDoMapa("j"));
    EXPECT_EQ(selecionada(), QStringLiteral("tar-s2"));
    teclar(letraDoMapa("g"));
    EXPECT_EQ(selecionada(), QStringLiteral("tar-s2"));

    // "G" goes to the last sibling and breaks a pending "g" too.
    selecionar("tar-t");
    teclar(letraDoMapa("g"));
    EXPECT_TRUE(teclar(letraDoMapa("G")));
    EXPECT_EQ(selecionada(), QStringLiteral("tar-w"));
    teclar(letraDoMapa("g"));
    EXPECT_EQ(selecionada(), QStringLiteral("tar-w"));

    // The root has no siblings.
    s().select(s().root().id);
    teclar(letraDoMapa("G"));
    teclar(letraDoMapa("g"));
    teclar(letraDoMapa("g"));
    EXPECT_EQ(selecionada(), QStringLiteral("__raiz"));
    EXPECT_EQ(bipes, 0);
}

TEST_F(ControleDoMapaTeclasTest, TabJumpsBetweenSectionsWithoutWrapping)
{
    EXPECT_TRUE(teclar(teclaTab));
    EXPECT_EQ(selecionada(), QStringLiteral("__sem-secao"));
    s().select(s().root().id);
    teclar(teclaTab, comShift);
    EXPECT_EQ(selecionada(), QStringLiteral("tar-s2"));

    selecionar("tar-u");
    teclar(teclaTab);
    EXPECT_EQ(selecionada(), QStringLiteral("tar-s2"));
    teclar(teclaTab);
    EXPECT_EQ(bipes, 1);
    selecionar("tar-a");
    teclar(teclaTab, comShift);
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(selecionada(), QStringLiteral("tar-a"));
}

TEST_F(ControleDoMapaTeclasTest, ActionsNeedATask)
{
    const QUuid novo = *s().addChild(noDe(*c, "tar-s2"));
    s().commitEditing(QStringLiteral("novo"));
    for (const std::optional<QUuid> &id : {std::optional<QUuid>(s().root().id),
                                           std::optional(noDe(*c, "__sem-secao")),
                                           std::optional(novo)}) {
        s().select(id);
        bipes = 0;
        EXPECT_TRUE(teclar(letraDoMapa("t")));
        EXPECT_EQ(bipes, 1);
        EXPECT_EQ(c->aviso(), QStringLiteral("Escolha uma tarefa do mapa."));
    }
    EXPECT_TRUE(pedidos.isEmpty());

    selecionar("tar-a");
    teclar(letraDoMapa("t"));
    teclar(letraDoMapa("p"));
    teclar(letraDoMapa("m"));
    EXPECT_EQ(pedidos,
              (QList<QPair<AcaoDoMapa, QString>>{{AcaoDoMapa::etiquetas, "tar-a"},
                                                 {AcaoDoMapa::adiar, "tar-a"},
                                                 {AcaoDoMapa::migrar, "tar-a"}}));
}

TEST_F(ControleDoMapaTeclasTest, YCopiesTheSubtreeAsAList)
{
    selecionar("tar-t");
    EXPECT_TRUE(teclar(letraDoMapa("y")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("- T\n  - S\n    - [x] U\n    - V\n"));
    EXPECT_EQ(c->aviso(), QStringLiteral("Copiado, com 3 abaixo."));

    s().rename(noDe(*c, "tar-x"), QStringLiteral(" \tdois\nlinhas "));
    selecionar("tar-x");
    teclar(letraDoMapa("y"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("- dois linhas\n"));
    EXPECT_EQ(c->aviso(), QStringLiteral("Copiado."));

    s().select(std::nullopt);
    teclar(letraDoMapa("y"));
    EXPECT_EQ(bipes, 1);
}

TEST_F(ControleDoMapaTeclasTest, LettersOfTheTable)
{
    struct Caso
    {
        const char *de;
        const char *tecla;
        const char *para;
    };
    const Caso casos[] = {
        {"tar-s", "h", "tar-t"},
        {"tar-t", "l", "tar-s"},
        {"tar-a", "j", "tar-s1"},
        {"tar-s1", "k", "__sem-secao"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tecla);
        selecionar(caso.de);
        EXPECT_TRUE(teclar(letraDoMapa(caso.tecla)));
        EXPECT_EQ(selecionada(), QString::fromUtf8(caso.para));
    }

    selecionar("tar-x");
    teclar(letraDoMapa("x"));
    EXPECT_TRUE(s().node(noDe(*c, "tar-x"))->isTaskDone);
    teclar(letraDoMapa("u"));
    EXPECT_FALSE(s().node(noDe(*c, "tar-x"))->isTaskDone);
    EXPECT_TRUE(teclar(letraDoMapa("r"), comCtrl));
    EXPECT_TRUE(s().node(noDe(*c, "tar-x"))->isTaskDone);

    selecionar("tar-s");
    teclar(letraDoMapa("z"));
    EXPECT_FALSE(s().node(noDe(*c, "tar-s"))->isExpanded);

    selecionar("tar-x");
    teclar(letraDoMapa("e"));
    EXPECT_EQ(s().editingID(), noDe(*c, "tar-x"));
    s().commitEditing();
    teclar(letraDoMapa("O"));
    EXPECT_EQ(s().siblingIDs(noDe(*c, "tar-x")).size(), 2);
    EXPECT_EQ(s().siblingIDs(noDe(*c, "tar-x")).last(), noDe(*c, "tar-x"));
}

TEST_F(ControleDoMapaTeclasTest, NWithoutMatchesTypesIntoANewTitleEdit)
{
    selecionar("tar-x");
    EXPECT_TRUE(teclar(letraDoMapa("n")));
    EXPECT_EQ(s().editingID(), noDe(*c, "tar-x"));
    EXPECT_EQ(s().editingSeed(), QStringLiteral("n"));

    // While the edit is open every key goes to it, with the text field's flag.
    s().cancelEditing();
    s().beginEditing(noDe(*c, "tar-x"));
    EXPECT_FALSE(teclar(letraDoMapa("d"), semMods, true));
    EXPECT_FALSE(s().pendingDeleteID());
    EXPECT_TRUE(s().isEditing());
}

TEST_F(ControleDoMapaTeclasTest, CommandDigitsBookmarkOnlyOneToThree)
{
    selecionar("tar-x");
    EXPECT_TRUE(teclar(letraDoMapa("1"), comCmd));
    EXPECT_EQ(c->marcadores(), (QMap<int, QString>{{1, "tar-x"}}));
    // Ctrl+4 is the general routing's, which has nothing for it.
    EXPECT_FALSE(teclar(letraDoMapa("4"), comCmd));
    EXPECT_EQ(c->marcadores().size(), 1);
    EXPECT_TRUE(teclar(letraDoMapa("="), comCmd));
    EXPECT_GT(s().zoomScale(), 1.0);
    EXPECT_TRUE(teclar(letraDoMapa("f"), comCmd));
    EXPECT_TRUE(c->buscando());
}

TEST_F(ControleDoMapaTeclasTest, KeysSteerAnOpenSearch)
{
    EXPECT_TRUE(teclar(letraDoMapa("/")));
    ASSERT_TRUE(c->buscando());
    EXPECT_FALSE(teclar(letraDoMapa("s")));
    c->setTextoDaBusca(QStringLiteral("s"));
    // "Sem seção", S1, S, S2 in tree order; the first was selected.
    ASSERT_EQ(s().searchMatchIDs().size(), 4);
    EXPECT_EQ(selecionada(), QStringLiteral("__sem-secao"));
    teclar(teclaBaixo);
    EXPECT_EQ(selecionada(), QStringLiteral("tar-s1"));
    teclar(letraDoMapa("n"), comCtrl);
    EXPECT_EQ(selecionada(), QStringLiteral("tar-s"));
    teclar(letraDoMapa("p"), comCtrl);
    EXPECT_EQ(selecionada(), QStringLiteral("tar-s1"));
    teclar(teclaCima);
    EXPECT_EQ(selecionada(), QStringLiteral("__sem-secao"));
    EXPECT_TRUE(teclar(teclaRetorno));
    EXPECT_FALSE(c->buscando());

    // Confirmed: "n" and "N" step through the matches, Escape clears them.
    teclar(letraDoMapa("n"));
    EXPECT_EQ(selecionada(), QStringLiteral("tar-s1"));
    teclar(letraDoMapa("N"));
    EXPECT_EQ(selecionada(), QStringLiteral("__sem-secao"));
    EXPECT_TRUE(teclar(teclaEsc));
    EXPECT_TRUE(s().searchQuery().isEmpty());
    EXPECT_EQ(selecionada(), QStringLiteral("__sem-secao"));
    // Without a search Escape is the general one: it clears the selection.
    teclar(teclaEsc);
    EXPECT_FALSE(s().selectedID());
}
