#include <algorithm>

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/core/Collation.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/tasks/CaixaDeTarefas.h"

using Threads::demanda;
using Threads::thread;

namespace {

class SeletorTest : public ModelTest
{
protected:
    void registrar(const QList<std::pair<QString, QJsonObject>> &projetos)
    {
        QJsonArray lista;
        for (const auto &[nome, marca] : projetos) {
            const QString pasta = QStringLiteral("p/") + nome;
            QDir().mkpath(home.file(pasta));
            if (!marca.isEmpty())
                home.write(pasta + QStringLiteral("/.quenvar.json"), QJsonDocument(marca).toJson());
            lista.append(QJsonObject{{QStringLiteral("name"), nome},
                                     {QStringLiteral("directory"), home.file(pasta)}});
        }
        home.write(QStringLiteral(".config/quenvar/projects.json"), QJsonDocument(lista).toJson());
    }

    static QStringList ids(const QList<DemandsModel::OpcaoDaPaleta> &opcoes)
    {
        QStringList out;
        for (const auto &o : opcoes)
            out.append(o.id());
        return out;
    }

    static ThreadDeDemandas dia(const QString &data)
    {
        ThreadDeDemandas t = thread(QStringLiteral("dia-") + data, QStringLiteral("Diário"));
        t.titulo = QStringLiteral("Dia ") + data;
        return t;
    }
};

} // namespace

TEST_F(SeletorTest, AnEmptyQueryListsEverythingInItsOrder)
{
    const QJsonObject favorito{{QStringLiteral("favorito"), true}};
    const QJsonObject arquivado{{QStringLiteral("arquivado"), true}};
    registrar({{QStringLiteral("beta"), {}},
               {QStringLiteral("Zeta"), favorito},
               {QStringLiteral("Alfa"), {}},
               {QStringLiteral("Velho"), arquivado}});
    historia = {thread(QStringLiteral("velho-0001"), QStringLiteral("Velho")),
                thread(QStringLiteral("gama-0001"), QStringLiteral("Gama"))};
    for (int d = 1; d <= 7; ++d)
        historia.append(dia(QStringLiteral("2025-02-0%1").arg(d)));
    const auto m = criar();
    m->leitura().recarregar();
    m->daLista().abrirSeletorDeProjeto();
    EXPECT_TRUE(m->daLista().seletorProjetoAberto());

    EXPECT_EQ(ids(m->daLista().opcoesDaPaleta()),
              (QStringList{QStringLiteral("todos"),
                           QStringLiteral("projeto:Varnel"),
                           QStringLiteral("projeto:Sem projeto"),
                           QStringLiteral("projeto:Zeta"),
                           QStringLiteral("projeto:Alfa"),
                           QStringLiteral("projeto:beta"),
                           QStringLiteral("projeto:Diário"),
                           QStringLiteral("projeto:Gama"),
                           QStringLiteral("agenda:ontem"),
                           QStringLiteral("agenda:hoje"),
                           QStringLiteral("agenda:amanha"),
                           QStringLiteral("dia-2025-02-07"),
                           QStringLiteral("dia-2025-02-06"),
                           QStringLiteral("dia-2025-02-05"),
                           QStringLiteral("dia-2025-02-04"),
                           QStringLiteral("dia-2025-02-03")}));
}

// Favourites first, the archived left out, and the rest in the order the application's
// localised comparison gives, case and accents as it weighs them, whatever the locale.
TEST_F(SeletorTest, TheProjectsSortAsTheLocalisedComparisonOrdersThem)
{
    const QJsonObject favorito{{QStringLiteral("favorito"), true}};
    const QJsonObject arquivado{{QStringLiteral("arquivado"), true}};
    const QStringList soltos{QStringLiteral("Zebra"),
                             QStringLiteral("abelha"),
                             QStringLiteral("Ábaco"),
                             QStringLiteral("ábside"),
                             QStringLiteral("Abelha"),
                             QStringLiteral("zarpar"),
                             QStringLiteral("Ação"),
                             QStringLiteral("acaso")};
    QList<std::pair<QString, QJsonObject>> registro{{QStringLiteral("Último"), favorito},
                                                    {QStringLiteral("baú"), favorito},
                                                    {QStringLiteral("Arquivo"), arquivado}};
    for (const QString &nome : soltos)
        registro.append({nome, {}});
    registrar(registro);
    const QLocale antes;
    for (const QLocale &local : {QLocale(QLocale::Portuguese, QLocale::Brazil),
                                 QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale::c()}) {
        SCOPED_TRACE(local.name().toStdString());
        QLocale::setDefault(local);
        const auto ordem = [](QStringList nomes) {
            std::stable_sort(nomes.begin(), nomes.end(), [](const QString &a, const QString &b) {
                return Utils::Strings::compareLocalizedCaseInsensitive(a, b) < 0;
            });
            return nomes;
        };
        const QStringList esperado
            = QStringList{QStringLiteral("Varnel"), QStringLiteral("Sem projeto")}
              + ordem({QStringLiteral("Último"), QStringLiteral("baú")}) + ordem(soltos);
        const auto m = criar();
        m->leitura().recarregar();
        EXPECT_EQ(m->projetos(), esperado);
    }
    QLocale::setDefault(antes);
}

TEST_F(SeletorTest, QueriesRankMatchOrOfferToCreate)
{
    const auto m = criar();
    m->setProjetos({QStringLiteral("Reclinar"),
                    QStringLiteral("Fundo claro"),
                    QStringLiteral("Site do cliente"),
                    QStringLiteral("Clientes"),
                    QStringLiteral("Ação"),
                    QStringLiteral("Caprichos"),
                    QStringLiteral("Obra-Prima")});
    struct Caso
    {
        QString busca;
        QStringList esperado;
    };
    const QList<Caso> casos{
        {QStringLiteral("cli"),
         {QStringLiteral("projeto:Clientes"),
          QStringLiteral("projeto:Site do cliente"),
          QStringLiteral("projeto:Reclinar")}},
        {QStringLiteral("ACAO"), {QStringLiteral("projeto:Ação")}},
        // A word after a hyphen starts with the query; a query of two words starts no word.
        {QStringLiteral("pri"),
         {QStringLiteral("projeto:Obra-Prima"), QStringLiteral("projeto:Caprichos")}},
        {QStringLiteral("do c"),
         {QStringLiteral("projeto:Fundo claro"), QStringLiteral("projeto:Site do cliente")}},
        {QStringLiteral("limpar"), {QStringLiteral("todos")}},
        {QStringLiteral("novo app "), {QStringLiteral("criar:novo app")}},
        {QStringLiteral("  "), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.busca.toStdString());
        m->daLista().setBuscaProjeto(c.busca);
        EXPECT_EQ(ids(m->daLista().opcoesDaPaleta()), c.esperado);
    }

    QStringList criados;
    portas.janelas.ganchos.aoNovoProjeto = [&](const QString &nome) { criados.append(nome); };
    m->daLista().setBuscaProjeto(QStringLiteral("novo app "));
    m->daLista().escolherProjetoDestacado();
    EXPECT_EQ(criados, QStringList{QStringLiteral("novo app")});
}

// The names are searched side by side: a match never runs from one name into the next, a name
// matched twice is listed once, and the first and last names are found as any other.
TEST_F(SeletorTest, EachNameIsMatchedOnItsOwn)
{
    const auto m = criar();
    m->setProjetos({QStringLiteral("Banana"),
                    QStringLiteral("nab"),
                    QStringLiteral("Ana"),
                    QStringLiteral("b"),
                    QStringLiteral("Cabana"),
                    QStringLiteral("Ana b")});
    struct Caso
    {
        QString busca;
        QStringList esperado;
    };
    const QList<Caso> casos{
        {QStringLiteral("ana"),
         {QStringLiteral("projeto:Ana"),
          QStringLiteral("projeto:Ana b"),
          QStringLiteral("projeto:Banana"),
          QStringLiteral("projeto:Cabana")}},
        // "nab" + "Ana" side by side hold "bana" only across the two names.
        {QStringLiteral("bana"),
         {QStringLiteral("projeto:Banana"), QStringLiteral("projeto:Cabana")}},
        // A word starts with the query in a name's last unit.
        {QStringLiteral("b"),
         {QStringLiteral("projeto:Banana"),
          QStringLiteral("projeto:b"),
          QStringLiteral("projeto:Ana b"),
          QStringLiteral("projeto:nab"),
          QStringLiteral("projeto:Cabana")}},
        {QStringLiteral("aa"), {QStringLiteral("criar:aa")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.busca.toStdString());
        m->daLista().setBuscaProjeto(c.busca);
        EXPECT_EQ(ids(m->daLista().opcoesDaPaleta()), c.esperado);
    }
    // A new list of names is searched, not the one before.
    m->setProjetos({QStringLiteral("Bananeira")});
    m->daLista().setBuscaProjeto(QStringLiteral("ana"));
    EXPECT_EQ(ids(m->daLista().opcoesDaPaleta()), QStringList{QStringLiteral("projeto:Bananeira")});
}

// The days offered follow the threads as they are read again.
TEST_F(SeletorTest, TheDaysFollowTheThreadsRead)
{
    historia = {dia(QStringLiteral("2025-02-01")), dia(QStringLiteral("2025-02-03"))};
    const auto m = criar();
    m->leitura().recarregar();
    m->daLista().setBuscaProjeto(QStringLiteral("dia 2025"));
    EXPECT_EQ(ids(m->daLista().opcoesDaPaleta()),
              (QStringList{QStringLiteral("dia-2025-02-03"), QStringLiteral("dia-2025-02-01")}));
    historia.append(dia(QStringLiteral("2025-02-02")));
    m->leitura().recarregar();
    EXPECT_EQ(ids(m->daLista().opcoesDaPaleta()),
              (QStringList{QStringLiteral("dia-2025-02-03"),
                           QStringLiteral("dia-2025-02-02"),
                           QStringLiteral("dia-2025-02-01")}));
}

TEST_F(SeletorTest, TheHighlightWrapsAndANewQueryResetsIt)
{
    const auto m = criar();
    m->setProjetos({QStringLiteral("Alfa"), QStringLiteral("Alfama"), QStringLiteral("Alfazema")});
    m->daLista().setBuscaProjeto(QStringLiteral("alfa"));
    ASSERT_EQ(m->daLista().opcoesDaPaleta().size(), 3);
    m->daLista().moverNoSeletor(-1);
    EXPECT_EQ(m->daLista().projetoDestacado(), 2);
    m->daLista().moverNoSeletor(1);
    EXPECT_EQ(m->daLista().projetoDestacado(), 0);
    m->daLista().moverNoSeletor(1);
    m->daLista().setBuscaProjeto(QStringLiteral("alfaz"));
    EXPECT_EQ(m->daLista().projetoDestacado(), 0);
    m->daLista().setBuscaProjeto(QStringLiteral("nada disso"));
    m->daLista().setBuscaProjeto(QStringLiteral("   "));
    m->daLista().moverNoSeletor(1);
    EXPECT_EQ(m->daLista().projetoDestacado(), 0);
}

TEST_F(SeletorTest, MovingATaskOffersOnlyTheOtherProjects)
{
    Tarefa t;
    t.id = QStringLiteral("t1");
    t.titulo = QStringLiteral("comprar");
    t.criadaEm = agora;
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Alfa"), {t}}}));
    const auto m = criar();
    m->setFiltroProjeto(QStringLiteral("Alfa"));
    m->setProjetos({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    m->setMigrandoParaProjeto(QStringLiteral("t1"));
    EXPECT_EQ(ids(m->daLista().opcoesDaPaleta()), QStringList{QStringLiteral("projeto:Beta")});

    m->daLista().escolherProjetoDestacado();
    EXPECT_EQ(m->migrandoParaProjeto(), std::nullopt);
    EXPECT_EQ(m->aviso(), QStringLiteral("Tarefa movida para Beta."));
    EXPECT_EQ(CaixaDeTarefas::lido()->value(QStringLiteral("Beta")).size(), 1);
}

TEST_F(SeletorTest, ChoicesApplyToTheWindow)
{
    historia = {thread(QStringLiteral("site-0001")), dia(QStringLiteral("2025-02-10"))};
    const auto m = criar();
    m->leitura().recarregar();
    QStringList checklists;
    portas.janelas.ganchos.aoAbrirChecklist = [&](const QString &nome) { checklists.append(nome); };

    m->daLista().aplicarEscolhaDoSeletor(
        DemandsModel::OpcaoDaPaleta::projeto(QStringLiteral("Sem projeto")));
    EXPECT_EQ(checklists, QStringList{QStringLiteral("Sem projeto")});
    EXPECT_EQ(m->aviso(), QStringLiteral("Abrindo Sem projeto."));
    EXPECT_EQ(m->filtroProjeto(), std::nullopt);

    m->daLista().aplicarEscolhaDoSeletor(
        DemandsModel::OpcaoDaPaleta::projeto(QStringLiteral("Diário")));
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("Diário"));
    m->daLista().aplicarEscolhaDoSeletor(DemandsModel::OpcaoDaPaleta::todos());
    EXPECT_EQ(m->filtroProjeto(), std::nullopt);
    EXPECT_EQ(m->aviso(), QStringLiteral("Mostrando todos os projetos."));

    m->daLista().aplicarEscolhaDoSeletor(DemandsModel::OpcaoDaPaleta::dia(
        QStringLiteral("dia-2025-02-10"), QStringLiteral("Dia 10")));
    EXPECT_EQ(m->diaFixado(), QStringLiteral("dia-2025-02-10"));
    EXPECT_EQ(m->selecionada(), QStringLiteral("dia-2025-02-10"));
    EXPECT_EQ(m->aviso(), QStringLiteral("Dia 10"));
}

TEST_F(SeletorTest, ThePaletteScoresTitlesAboveRecords)
{
    ThreadDeDemandas titulo = thread(QStringLiteral("a-0001"), QStringLiteral("Site"), {}, 1);
    titulo.titulo = QStringLiteral("Banner da home");
    ThreadDeDemandas palavra = thread(QStringLiteral("b-0001"), QStringLiteral("Site"), {}, 9);
    palavra.titulo = QStringLiteral("Trocar banner");
    ThreadDeDemandas registro
        = thread(QStringLiteral("c-0001"),
                 QStringLiteral("Site"),
                 {demanda(QStringLiteral("n"), QStringLiteral("o banner da home"))},
                 20);
    registro.titulo = QStringLiteral("Outra coisa");
    ThreadDeDemandas fechada = thread(QStringLiteral("d-0001"), QStringLiteral("Site"), {}, 30);
    fechada.titulo = QStringLiteral("Banner da home");
    fechada.estado = EstadoDaThread::encerrada;
    ThreadDeDemandas meia = thread(QStringLiteral("e-0001"), QStringLiteral("Site"), {}, 40);
    meia.titulo = QStringLiteral("Banner");
    historia = {titulo, palavra, registro, fechada, meia};
    for (int i = 0; i < 8; ++i)
        historia.append(
            thread(QStringLiteral("x%1-0001").arg(i), QStringLiteral("Site"), {}, 100 + i));
    const auto m = criar();
    m->leitura().recarregar();

    const auto chaves = [&] {
        QStringList out;
        for (const ThreadDeDemandas &t : m->daLista().resultadosPaleta())
            out.append(t.chave);
        return out;
    };
    // Without a query: the 8 latest open threads.
    EXPECT_EQ(chaves().size(), 8);
    EXPECT_EQ(chaves().first(), QStringLiteral("x7-0001"));

    m->daLista().abrirPaleta();
    m->daLista().setPaletaDestacada(3);
    m->daLista().setBuscaPaleta(QStringLiteral("banner home"));
    EXPECT_EQ(m->daLista().paletaDestacada(), 0);
    // "Banner": 30 + 0 for home → dropped; "Trocar banner" lacks home → dropped.
    EXPECT_EQ(chaves(), (QStringList{QStringLiteral("a-0001"), QStringLiteral("c-0001")}));
    m->daLista().setBuscaPaleta(QStringLiteral("BANNER"));
    EXPECT_EQ(chaves(),
              (QStringList{QStringLiteral("e-0001"),
                           QStringLiteral("a-0001"),
                           QStringLiteral("b-0001"),
                           QStringLiteral("c-0001")}));

    m->daLista().confirmarPaleta();
    EXPECT_FALSE(m->daLista().paletaAberta());
    EXPECT_EQ(m->selecionada(), QStringLiteral("e-0001"));
    m->daLista().abrirPaleta();
    m->daLista().setBuscaPaleta(QStringLiteral("zzz"));
    m->daLista().confirmarPaleta();
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(m->daLista().paletaAberta());
}
