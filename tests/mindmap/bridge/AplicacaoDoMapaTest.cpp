#include "mindmap/bridge/MapaDeTeste.h"
#include "mindmap/bridge/TarefasDoMapa.h"

namespace {

NoDoMapaDeTarefas novoNoDoMapa(const QUuid &id, const QString &titulo, bool feita = false)
{
    NoDoMapaDeTarefas no = noDoMapa(QStringLiteral("novo:") + VuvudiriziNode::idText(id), titulo);
    no.feita = feita;
    return no;
}

const QUuid kNovoU = QUuid(1u, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 1);
const QUuid kNovoV = QUuid(2u, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 2);

QStringList linhasDoMapaMental(const QStringList &log)
{
    QStringList linhas;
    for (const QString &l : log) {
        if (l.startsWith(QStringLiteral("mapa mental: ")))
            linhas.append(l);
    }
    return linhas;
}

} // namespace

// The list: a before any section; H1 with b and its sub-task c; H2 with d. On the map:
// P[Sem seção[a] H1[b[c]] H2[d]].
class AplicacaoDoMapaTest : public MapaDeTeste
{
protected:
    void SetUp() override
    {
        MapaDeTeste::SetUp();
        gravarLista({linhaDeTeste("tar-a", "a"),
                     linhaDeTeste("tar-h1", "H1", std::nullopt, true),
                     linhaDeTeste("tar-b", "b"),
                     linhaDeTeste("tar-c", "c", 1),
                     linhaDeTeste("tar-h2", "H2", std::nullopt, true),
                     linhaDeTeste("tar-d", "d")});
        c = controle(TarefasDoMapa::raizVazia(kProjeto));
        tarefas = std::make_unique<TarefasDoMapa>(kProjeto, *c);
        ASSERT_TRUE(tarefas->recarregar());
        arvore = tarefas->arvoreMostrada();
    }
    // Indices into `arvore`: 0 "Sem seção", 1 H1, 2 H2.
    NoDoMapaDeTarefas &secao(int i) { return arvore.filhos[i]; }

    std::unique_ptr<ControleDoMapaDeTarefas> c;
    std::unique_ptr<TarefasDoMapa> tarefas;
    NoDoMapaDeTarefas arvore;
};

TEST_F(AplicacaoDoMapaTest, ANewFirstTaskOfTheNoSectionBranch)
{
    secao(0).filhos.prepend(novoNoDoMapa(kNovoU, QStringLiteral("  Nova #casa  ")));
    const QHash<QUuid, QString> novas = tarefas->aplicar(arvore);
    ASSERT_EQ(novas.size(), 1);
    const std::optional<Tarefa> nova = linhaGuardada(novas.value(kNovoU));
    ASSERT_TRUE(nova);
    EXPECT_EQ(nova->titulo, QStringLiteral("Nova #casa"));
    EXPECT_FALSE(nova->tipo == Tarefa::Tipo::cabecalho);
    EXPECT_EQ(nova->nivel, std::nullopt);
    EXPECT_FALSE(nova->concluida());
    EXPECT_EQ(titulosGuardados(), (QStringList{"Nova #casa", "a", "H1", "b", "c", "H2", "d"}));
    EXPECT_EQ(linhasDoMapaMental(home.linhasDoLog()),
              QStringList{"mapa mental: P — mudanças: 1, criadas: 1"});
    EXPECT_TRUE(tarefas->mostradas().contains(novas.value(kNovoU)));
    EXPECT_EQ(tarefas->assinatura(), CaixaDeTarefas::assinatura());
}

TEST_F(AplicacaoDoMapaTest, NewNodesUnderTheRootAndUnderATask)
{
    arvore.filhos.append(novoNoDoMapa(kNovoU, QStringLiteral("H3"), true));
    secao(2).filhos[0].filhos.append(novoNoDoMapa(kNovoV, QStringLiteral("sub"), true));
    const QHash<QUuid, QString> novas = tarefas->aplicar(arvore);
    const std::optional<Tarefa> h3 = linhaGuardada(novas.value(kNovoU));
    const std::optional<Tarefa> sub = linhaGuardada(novas.value(kNovoV));
    ASSERT_TRUE(h3 && sub);
    EXPECT_TRUE(h3->ehCabecalho());
    EXPECT_FALSE(h3->concluida());
    EXPECT_FALSE(sub->ehCabecalho());
    EXPECT_EQ(sub->nivel, 1);
    EXPECT_EQ(sub->concluidaEm, agoraDasTarefas);
    EXPECT_EQ(titulosGuardados(), (QStringList{"a", "H1", "b", "c", "H2", "d", "sub", "H3"}));
}

TEST_F(AplicacaoDoMapaTest, AnEmptyTitleOrABadKeyCreatesNothing)
{
    secao(1).filhos.append(novoNoDoMapa(kNovoU, QStringLiteral(" \n ")));
    secao(1).filhos.append(noDoMapa(QStringLiteral("novo:nada"), QStringLiteral("x")));
    EXPECT_TRUE(tarefas->aplicar(arvore).isEmpty());
    EXPECT_EQ(titulosGuardados().size(), 6);
    EXPECT_TRUE(linhasDoMapaMental(home.linhasDoLog()).isEmpty());
}

TEST_F(AplicacaoDoMapaTest, ATaskDraggedToTheRootBecomesASection)
{
    arvore.filhos.append(secao(2).filhos.takeFirst());
    tarefas->aplicar(arvore);
    const Tarefa d = *linhaGuardada("tar-d");
    EXPECT_TRUE(d.ehCabecalho());
    EXPECT_FALSE(d.concluida());
}

TEST_F(AplicacaoDoMapaTest, SectionsDraggedUnderNodesBecomeTasksCappedAtLevelThree)
{
    // P[Sem seção[a[H1[b[c[H2[d]]]]]]]
    NoDoMapaDeTarefas h2 = arvore.filhos.takeAt(2);
    NoDoMapaDeTarefas h1 = arvore.filhos.takeAt(1);
    h1.filhos[0].filhos[0].filhos.append(h2);
    secao(0).filhos[0].filhos.append(h1);
    tarefas->aplicar(arvore);
    struct Caso
    {
        const char *id;
        std::optional<qint64> nivel;
    };
    const Caso casos[] = {{"tar-a", std::nullopt},
                          {"tar-h1", 1},
                          {"tar-b", 2},
                          {"tar-c", 3},
                          {"tar-h2", 3},
                          {"tar-d", 3}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.id);
        const Tarefa t = *linhaGuardada(QString::fromUtf8(caso.id));
        EXPECT_FALSE(t.ehCabecalho());
        EXPECT_EQ(t.nivel, caso.nivel);
    }
    EXPECT_EQ(linhaGuardada("tar-h1")->tipo, Tarefa::Tipo::tarefa);
    // A row without kind stays without it.
    EXPECT_EQ(linhaGuardada("tar-b")->tipo, std::nullopt);
    EXPECT_EQ(titulosGuardados(), (QStringList{"a", "H1", "b", "c", "H2", "d"}));
}

TEST_F(AplicacaoDoMapaTest, DeletingASectionKeepsTheRowsTheMapNeverShowed)
{
    // An old completed row under H1 that the map prunes.
    QList<Tarefa> linhas = CaixaDeTarefas::abertas(kProjeto);
    Tarefa velha = linhaDeTeste("tar-e", "e");
    velha.concluidaEm = agoraDasTarefas.addDays(-2);
    linhas.insert(4, velha);
    gravarLista(linhas);
    ASSERT_TRUE(tarefas->recarregar());
    arvore = tarefas->arvoreMostrada();

    arvore.filhos.removeAt(1);
    tarefas->aplicar(arvore);
    EXPECT_EQ(titulosGuardados(), (QStringList{"a", "e", "H2", "d"}));
    EXPECT_EQ(linhasDoMapaMental(home.linhasDoLog()),
              QStringList{"mapa mental: P — mudanças: 3, criadas: 0"});
}

TEST_F(AplicacaoDoMapaTest, AnUnchangedTreeOnlyRenumbers)
{
    QList<Tarefa> linhas = CaixaDeTarefas::abertas(kProjeto);
    CaixaDeTarefas::Mapa mapa = *CaixaDeTarefas::lido();
    for (qsizetype i = 0; i < linhas.size(); ++i)
        linhas[i].ordem = 3 + i;
    mapa.insert(kProjeto, linhas);
    ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    ASSERT_TRUE(tarefas->recarregar());

    EXPECT_TRUE(tarefas->aplicar(tarefas->arvoreMostrada()).isEmpty());
    QList<qint64> ordens;
    for (const Tarefa &t : CaixaDeTarefas::abertas(kProjeto))
        ordens.append(t.ordem);
    EXPECT_EQ(ordens, (QList<qint64>{10, 20, 30, 40, 50, 60}));
    EXPECT_TRUE(linhasDoMapaMental(home.linhasDoLog()).isEmpty());
    EXPECT_EQ(tarefas->assinatura(), CaixaDeTarefas::assinatura());
}

TEST_F(AplicacaoDoMapaTest, AnEditMadeWhileTheFileChangedElsewhereKeepsThoseChanges)
{
    c->aoMudar = [this](const NoDoMapaDeTarefas &raiz) { return tarefas->aplicar(raiz); };
    const std::optional<QString> lida = tarefas->assinatura();
    c->store().beginEditing(noDe(*c, "tar-b"));

    // Meanwhile the main window completes a and renames c; the map cannot reload.
    CaixaDeTarefas::alternarConclusao(QStringLiteral("tar-a"), kProjeto);
    Tarefa cx = *linhaGuardada("tar-c");
    cx.titulo = QStringLiteral("c de fora");
    CaixaDeTarefas::guardar(cx, kProjeto);
    EXPECT_FALSE(tarefas->conferirAssinatura());

    c->store().commitEditing(QStringLiteral("b do mapa"));
    c->conferirMudanca();
    EXPECT_TRUE(linhaGuardada("tar-a")->concluida());
    EXPECT_EQ(linhaGuardada("tar-c")->titulo, QStringLiteral("c de fora"));
    EXPECT_EQ(linhaGuardada("tar-b")->titulo, QStringLiteral("b do mapa"));
    // The next check shows what changed elsewhere.
    EXPECT_EQ(tarefas->assinatura(), lida);
    EXPECT_TRUE(tarefas->conferirAssinatura());
    EXPECT_TRUE(c->store().node(noDe(*c, "tar-a"))->isTaskDone);
    EXPECT_EQ(c->store().node(noDe(*c, "tar-c"))->title, QStringLiteral("c de fora"));
}

TEST_F(AplicacaoDoMapaTest, ANodeAddedOnTheCanvasBecomesItsTask)
{
    c->aoMudar = [this](const NoDoMapaDeTarefas &raiz) { return tarefas->aplicar(raiz); };
    const QUuid novo = *c->store().addChild(noDe(*c, "tar-h2"));
    c->store().commitEditing(QStringLiteral("e"));
    c->conferirMudanca();
    const QString id = c->chavePorNo().value(novo);
    ASSERT_TRUE(id.startsWith(QStringLiteral("tar-")));
    EXPECT_EQ(linhaGuardada(id)->titulo, QStringLiteral("e"));
    // Nothing to reload: the map wrote it. A later reload keeps the selection on it.
    EXPECT_FALSE(tarefas->conferirAssinatura());
    ASSERT_TRUE(tarefas->recarregar());
    EXPECT_EQ(c->store().selectedID(), novo);
    EXPECT_EQ(titulosGuardados(), (QStringList{"a", "H1", "b", "c", "H2", "d", "e"}));
}
