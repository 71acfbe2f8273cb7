#include "mindmap/bridge/ControleDoMapaDeTarefas.h"

#include "mindmap/bridge/MapaDeTeste.h"
#include "mindmap/store/UndoManager.h"

namespace {

// Root with S1 (a "Alpha" with its detail, b "Beta") and S2 (c, and a node without key).
NoDoMapaDeTarefas arvoreDoControle(const QString &tituloDeB = QStringLiteral("Beta"))
{
    NoDoMapaDeTarefas a = noDoMapa(QStringLiteral("tar-a"), QStringLiteral("Alpha"));
    a.detalhe = QStringLiteral("#casa");
    NoDoMapaDeTarefas semChave{std::nullopt, QStringLiteral("solto"), false, {}, std::nullopt};
    return noDoMapa(
        QStringLiteral("__raiz"),
        QStringLiteral("P"),
        {noDoMapa(QStringLiteral("tar-s1"),
                  QStringLiteral("S1"),
                  {a, noDoMapa(QStringLiteral("tar-b"), tituloDeB)}),
         noDoMapa(QStringLiteral("tar-s2"),
                  QStringLiteral("S2"),
                  {noDoMapa(QStringLiteral("tar-c"), QStringLiteral("Gamma")), semChave})});
}

NoDoMapaDeTarefas semDetalheNaArvore(NoDoMapaDeTarefas no)
{
    no.detalhe.reset();
    for (NoDoMapaDeTarefas &filho : no.filhos)
        filho = semDetalheNaArvore(filho);
    return no;
}

bool tudoExpandido(const VuvudiriziNode &no)
{
    if (!no.isExpanded)
        return false;
    return std::all_of(no.children.cbegin(), no.children.cend(), tudoExpandido);
}

} // namespace

class ControleDoMapaDeTarefasTest : public MapaDeTeste
{
};

TEST_F(ControleDoMapaDeTarefasTest, ConstructionShowsTheTreeOnceWithDetailsAndCompleteness)
{
    auto c = controle(arvoreDoControle());
    EXPECT_EQ(c->versao(), 1);
    const VuvudiriziStore &s = c->store();
    EXPECT_EQ(s.root().title, QStringLiteral("P"));
    EXPECT_EQ(s.root().children.size(), 2);
    EXPECT_EQ(s.selectedID(), s.root().id);
    EXPECT_EQ(s.detalhePorNo(),
              (QHash<QUuid, QString>{{noDe(*c, "tar-a"), QStringLiteral("#casa")}}));
    EXPECT_TRUE(
        VuvudiriziUIPreferences::shared().showTaskCompleteness(std::nullopt, s.documentID()));
    // Every keyed node and none else.
    EXPECT_EQ(c->chavePorNo().size(), 6);
}

TEST_F(ControleDoMapaDeTarefasTest, RebuildKeepsSelectionZoomSearchAndBadgesAndStartsClean)
{
    auto c = controle(arvoreDoControle());
    c->idDosMarcadores = kProjeto;
    const QUuid b = noDe(*c, "tar-b");
    const QUuid a = noDe(*c, "tar-a");
    c->store().select(b);
    c->marcar(2);
    c->store().setZoom(2.0);
    c->setTextoDaBusca(QStringLiteral("beta"));
    c->store().toggleExpanded(noDe(*c, "tar-s1"));
    const QUuid solto = c->store().root().children.at(1).children.at(1).id;
    const QUuid documentoVelho = c->store().documentID();

    ASSERT_TRUE(c->substituir(arvoreDoControle(QStringLiteral("Beta nova"))));

    const VuvudiriziStore &s = c->store();
    EXPECT_EQ(c->versao(), 2);
    EXPECT_EQ(noDe(*c, "tar-b"), b);
    EXPECT_EQ(noDe(*c, "tar-a"), a);
    EXPECT_NE(s.root().children.at(1).children.at(1).id, solto);
    EXPECT_EQ(s.selectedID(), b);
    EXPECT_DOUBLE_EQ(s.zoomScale(), 2.0);
    EXPECT_EQ(s.searchQuery(), QStringLiteral("beta"));
    EXPECT_EQ(s.searchMatchIDs(), QList<QUuid>{b});
    EXPECT_EQ(s.marcadorPorNo(), (QHash<QUuid, int>{{b, 2}}));
    EXPECT_TRUE(tudoExpandido(s.root()));
    EXPECT_FALSE(s.canUndo());
    // The replaced document's completeness flag is gone; the new one's is on.
    VuvudiriziUIPreferences &prefs = VuvudiriziUIPreferences::shared();
    EXPECT_TRUE(prefs.showTaskCompleteness(std::nullopt, s.documentID()));
    EXPECT_FALSE(prefs.showTaskCompleteness(std::nullopt, documentoVelho));
    EXPECT_FALSE(
        prefs.defaults()
            .value(VuvudiriziUIPreferences::taskCompletenessKey)
            .toObject()
            .contains(VuvudiriziUIPreferences::documentChromeKey(std::nullopt, documentoVelho)));
}

TEST_F(ControleDoMapaDeTarefasTest, RebuildSelectsTheRootWhenTheSelectedTaskIsGone)
{
    auto c = controle(arvoreDoControle());
    c->store().select(noDe(*c, "tar-c"));
    NoDoMapaDeTarefas sem = arvoreDoControle();
    sem.filhos[1].filhos.removeFirst();
    ASSERT_TRUE(c->substituir(sem));
    EXPECT_EQ(c->store().selectedID(), c->store().root().id);
}

TEST_F(ControleDoMapaDeTarefasTest, ReloadDuringATitleEditChangesNothing)
{
    auto c = controle(arvoreDoControle());
    const VuvudiriziStore *antes = &c->store();
    c->store().beginEditing(noDe(*c, "tar-a"));
    EXPECT_FALSE(c->substituir(arvoreDoControle(QStringLiteral("Outro"))));
    EXPECT_EQ(c->versao(), 1);
    EXPECT_EQ(&c->store(), antes);
    EXPECT_TRUE(c->store().isEditing());
}

TEST_F(ControleDoMapaDeTarefasTest, NewNodeIsReportedAsNewUntilTheAnswerNamesItsTask)
{
    auto c = controle(arvoreDoControle());
    QList<NoDoMapaDeTarefas> relatos;
    QUuid novo;
    c->aoMudar = [&](const NoDoMapaDeTarefas &raiz) {
        relatos.append(raiz);
        return relatos.size() == 1 ? QHash<QUuid, QString>{{novo, QStringLiteral("tar-n")}}
                                   : QHash<QUuid, QString>{};
    };
    novo = *c->store().addChild(noDe(*c, "tar-s2"));
    c->store().commitEditing(QStringLiteral("Novo"));
    c->conferirMudanca();
    ASSERT_EQ(relatos.size(), 1);
    const NoDoMapaDeTarefas &primeiro = relatos.at(0).filhos.at(1).filhos.at(2);
    EXPECT_EQ(primeiro.chave,
              QStringLiteral("novo:") + novo.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(primeiro.titulo, QStringLiteral("Novo"));
    // The keyless node is reported under its own id too.
    const QUuid solto = c->store().root().children.at(1).children.at(1).id;
    EXPECT_EQ(relatos.at(0).filhos.at(1).filhos.at(1).chave,
              QStringLiteral("novo:") + VuvudiriziNode::idText(solto));

    c->store().toggleTaskDone(novo);
    c->conferirMudanca();
    ASSERT_EQ(relatos.size(), 2);
    EXPECT_EQ(relatos.at(1).filhos.at(1).filhos.at(2).chave, QStringLiteral("tar-n"));
    EXPECT_TRUE(relatos.at(1).filhos.at(1).filhos.at(2).feita);
    EXPECT_EQ(noDe(*c, "tar-n"), novo);
}

TEST_F(ControleDoMapaDeTarefasTest, TitleEditReportsOnceWhenTheEditorCloses)
{
    auto c = controle(arvoreDoControle());
    int relatos = 0;
    c->aoMudar = [&](const NoDoMapaDeTarefas &) {
        ++relatos;
        return QHash<QUuid, QString>{};
    };
    const QUuid a = noDe(*c, "tar-a");
    c->store().beginEditing(a);
    c->store().applyTitleLive(a, QStringLiteral("Alp"));
    c->conferirMudanca();
    EXPECT_EQ(relatos, 0);
    c->store().commitEditing(QStringLiteral("Alpha 2"));
    c->conferirMudanca();
    c->conferirMudanca();
    EXPECT_EQ(relatos, 1);
}

TEST_F(ControleDoMapaDeTarefasTest, CollapseReportsTheUnchangedTreeWithoutDetails)
{
    auto c = controle(arvoreDoControle());
    std::optional<NoDoMapaDeTarefas> relato;
    c->aoMudar = [&](const NoDoMapaDeTarefas &raiz) {
        relato = raiz;
        return QHash<QUuid, QString>{};
    };
    c->store().toggleExpanded(noDe(*c, "tar-s1"));
    c->conferirMudanca();
    ASSERT_TRUE(relato);
    NoDoMapaDeTarefas esperado = semDetalheNaArvore(arvoreDoControle());
    esperado.filhos[1].filhos[1].chave
        = QStringLiteral("novo:")
          + VuvudiriziNode::idText(c->store().root().children.at(1).children.at(1).id);
    EXPECT_EQ(*relato, esperado);
}

TEST_F(ControleDoMapaDeTarefasTest, ChangesWithoutTheHookAreCountedAsSeen)
{
    auto c = controle(arvoreDoControle());
    c->store().toggleTaskDone(noDe(*c, "tar-c"));
    c->conferirMudanca();
    int relatos = 0;
    c->aoMudar = [&](const NoDoMapaDeTarefas &) {
        ++relatos;
        return QHash<QUuid, QString>{};
    };
    c->conferirMudanca();
    EXPECT_EQ(relatos, 0);
}

TEST_F(ControleDoMapaDeTarefasTest, AKeyMetTwiceKeysOnlyItsFirstNode)
{
    NoDoMapaDeTarefas dupla = arvoreDoControle();
    dupla.filhos[1].filhos.append(
        noDoMapa(QStringLiteral("tar-a"), QStringLiteral("Alpha de novo")));
    auto c = controle(dupla);
    const QUuid a = noDe(*c, "tar-a");
    EXPECT_EQ(c->store().root().children.at(0).children.at(0).id, a);
    const QUuid segundo = c->store().root().children.at(1).children.at(2).id;
    EXPECT_NE(segundo, a);
    EXPECT_FALSE(c->chavePorNo().contains(segundo));
}
