#include "base/tasks/Etiquetas.h"

#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>

#include "base/config/Log.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/CoresDasEtiquetas.h"
#include "support/TestHome.h"

namespace {

Tarefa comTags(const QString &id, const QStringList &tags, bool migrada = false)
{
    Tarefa row;
    row.id = id;
    row.titulo = id;
    row.criadaEm = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    row.tags = tags;
    if (migrada)
        row.migradaEm = row.criadaEm;
    return row;
}

class EtiquetasTest : public HomeTest
{
protected:
    QByteArray log() const
    {
        Log::flush();
        return home.read(".quenvar/quenvar.log");
    }
    QJsonValue json(const char *arquivo) const
    {
        const QJsonDocument d = QJsonDocument::fromJson(home.read(QString(".quenvar/") + arquivo));
        return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
    }
    QStringList registro() const
    {
        QStringList out;
        for (const QJsonValue &v : json("etiquetas.json").toArray())
            out.append(v.toString());
        return out;
    }
    QMap<QString, QStringList> tagsGuardadas() const
    {
        QMap<QString, QStringList> out;
        for (const Tarefa &row : CaixaDeTarefas::lido()->value("Varnel"))
            out.insert(row.id, row.tags.value_or(QStringList{"<nenhuma>"}));
        return out;
    }
};

} // namespace

TEST_F(EtiquetasTest, NormalisesTypedNames)
{
    const struct
    {
        const char *typed;
        const char *name;
    } cases[] = {
        {"  #minha tag ", "minha-tag"},
        {"@casa.", "casa"},
        {"-a b-", "a-b"},
        {"#_.@", ""},
        {"a\tb", "a\tb"},
        {"(ideia)", "ideia"},
        {"«ideia»", "ideia"},
        {"¿qué?", "qué"},
        {"+a$", "+a$"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Etiquetas::normalizado(QString::fromUtf8(c.typed)), QString::fromUtf8(c.name));
    }
}

TEST_F(EtiquetasTest, ListsUsedAndRegisteredTagsByUseThenName)
{
    home.write(".quenvar/etiquetas.json", R"(["sozinha", "Beta", "alfa"])");
    home.write(".quenvar/etiquetas-descricoes.json", R"({"alfa": "a primeira"})");
    CaixaDeTarefas::gravar({{"Varnel",
                             {comTags("t1", {"zeta", "alfa", "zeta"}),
                              comTags("t2", {"zeta", "Beta"}),
                              comTags("t3", {"migrada"}, true)}}});

    const QList<Etiquetas::Etiqueta> expected{
        {"zeta", 3, std::nullopt},
        {"alfa", 1, QStringLiteral("a primeira")},
        {"Beta", 1, std::nullopt},
        {"sozinha", 0, std::nullopt},
    };
    EXPECT_EQ(Etiquetas::todas(), expected);
}

TEST_F(EtiquetasTest, CountsAfterOneRowChangedAreAFreshCount)
{
    // Two names that sort as one, tied in uses: their first rows settle their order.
    const QList<Tarefa> base{comTags("t1", {"Casa"}),
                             comTags("t2", {"b", "casa"}),
                             comTags("t3", {"Casa", "casa"}),
                             comTags("t4", {"x"}, true)};
    const auto mudada = [&](const std::function<void(QList<Tarefa> &)> &mudar) {
        QList<Tarefa> linhas = base;
        mudar(linhas);
        return linhas;
    };
    const struct
    {
        const char *nome;
        QList<Tarefa> linhas;
    } casos[] = {
        {"added at the end", mudada([](auto &l) {
             l.append(comTags("t5", {"casa", "novo", "novo"}));
         })},
        {"added migrated", mudada([](auto &l) { l.append(comTags("t5", {"y"}, true)); })},
        {"added at the head", mudada([](auto &l) {
             l.prepend(comTags("t0", {"casa", "Casa"}));
         })},
        {"added between", mudada([](auto &l) {
             l.insert(1, comTags("t0", {"casa", "b"}));
         })},
        {"retitled", mudada([](auto &l) { l[0].titulo = QStringLiteral("outro"); })},
        {"retagged", mudada([](auto &l) { l[0].tags = QStringList{"b"}; })},
        {"migrated", mudada([](auto &l) { l[1].migradaEm = l[1].criadaEm; })},
        {"back from migration", mudada([](auto &l) { l[3].migradaEm.reset(); })},
        {"first taken out", mudada([](auto &l) { l.removeFirst(); })},
        {"last taken out", mudada([](auto &l) { l.removeLast(); })},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        CaixaDeTarefas::gravar({{"Varnel", base}});
        Etiquetas::todas();
        CaixaDeTarefas::gravar({{"Varnel", c.linhas}});
        const QList<Etiquetas::Etiqueta> depois = Etiquetas::todas();
        // Counted again from nothing: the list gone from the store, then back.
        CaixaDeTarefas::gravar({});
        Etiquetas::todas();
        CaixaDeTarefas::gravar({{"Varnel", c.linhas}});
        EXPECT_EQ(depois, Etiquetas::todas());
    }
}

TEST_F(EtiquetasTest, TheListFollowsEveryTaskListAndBothFiles)
{
    home.write(".quenvar/etiquetas.json", R"(["sozinha"])");
    home.write(".quenvar/etiquetas-descricoes.json", R"({"alfa": "a primeira"})");
    CaixaDeTarefas::gravar({{"Varnel", {comTags("t1", {"zeta", "alfa"}), comTags("t2", {"zeta"})}},
                            {"Outro", {comTags("t3", {"alfa"})}}});
    const auto resumo = [] {
        QStringList out;
        for (const Etiquetas::Etiqueta &e : Etiquetas::todas())
            out.append(QStringLiteral("%1 %2 %3")
                           .arg(e.nome)
                           .arg(e.usos)
                           .arg(e.descricao.value_or(QStringLiteral("-"))));
        return out;
    };
    EXPECT_EQ(resumo(), (QStringList{"alfa 2 a primeira", "zeta 2 -", "sozinha 0 -"}));

    // A row added to one list; a row of the other changed.
    ASSERT_TRUE(CaixaDeTarefas::acrescentar(
        "t4", "Outro", Tarefa::Tipo::tarefa, std::nullopt, [](Tarefa &t) {
            t.tags = QStringList{"zeta", "nova"};
        }));
    EXPECT_EQ(resumo(), (QStringList{"zeta 3 -", "alfa 2 a primeira", "nova 1 -", "sozinha 0 -"}));
    ASSERT_TRUE(CaixaDeTarefas::guardar(comTags("t1", {"alfa"}), "Varnel"));
    EXPECT_EQ(resumo(), (QStringList{"alfa 2 a primeira", "zeta 2 -", "nova 1 -", "sozinha 0 -"}));

    // A write that changes no count, then the descriptions alone rewritten by another program.
    Tarefa retitulada = comTags("t2", {"zeta"});
    retitulada.titulo = QStringLiteral("outro título");
    ASSERT_TRUE(CaixaDeTarefas::guardar(retitulada, "Varnel"));
    EXPECT_EQ(resumo(), (QStringList{"alfa 2 a primeira", "zeta 2 -", "nova 1 -", "sozinha 0 -"}));
    home.write(".quenvar/etiquetas-descricoes.json", R"({"alfa": "a primeira", "nova": "recém"})");
    EXPECT_EQ(resumo(),
              (QStringList{"alfa 2 a primeira", "zeta 2 -", "nova 1 recém", "sozinha 0 -"}));

    // Both files rewritten by another program.
    home.write(".quenvar/etiquetas.json", R"(["sozinha", "outra"])");
    home.write(".quenvar/etiquetas-descricoes.json", R"({"zeta": "a última"})");
    EXPECT_EQ(resumo(),
              (QStringList{"alfa 2 -", "zeta 2 a última", "nova 1 -", "outra 0 -", "sozinha 0 -"}));

    // A registry that does not read adds no names: never the names read before.
    home.write(".quenvar/etiquetas.json", "[\"sozinha\", 3");
    EXPECT_EQ(resumo(), (QStringList{"alfa 2 -", "zeta 2 a última", "nova 1 -"}));
    home.write(".quenvar/etiquetas.json", R"(["sozinha"])");
    EXPECT_EQ(resumo(), (QStringList{"alfa 2 -", "zeta 2 a última", "nova 1 -", "sozinha 0 -"}));
}

TEST_F(EtiquetasTest, NamesTiedInUsesFollowTheLocaleOfTheMoment)
{
    const QLocale antes;
    const auto restaurar = qScopeGuard([&] { QLocale::setDefault(antes); });
    CaixaDeTarefas::gravar({{"Varnel", {comTags("t1", {"zulu", "ärla"})}}});
    const auto nomes = [] {
        QStringList out;
        for (const Etiquetas::Etiqueta &e : Etiquetas::todas())
            out.append(e.nome);
        return out;
    };
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(nomes(), (QStringList{"ärla", "zulu"}));
    // Nothing else changed: asked again in Swedish, "ä" sorts after "z".
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(nomes(), (QStringList{"zulu", "ärla"}));
}

TEST_F(EtiquetasTest, CreatingRefusesBlankAndKnownNamesIgnoringCase)
{
    int gravacoes = 0;
    Etiquetas::aoGravar = [&] { ++gravacoes; };
    CaixaDeTarefas::gravar({{"Varnel", {comTags("t1", {"Usada"})}}});

    EXPECT_TRUE(Etiquetas::criar(" #nova ideia "));
    EXPECT_FALSE(Etiquetas::criar("NOVA-IDEIA"));
    EXPECT_FALSE(Etiquetas::criar("usada"));
    EXPECT_FALSE(Etiquetas::criar(" #@.- "));
    EXPECT_EQ(registro(), QStringList{"nova-ideia"});
    EXPECT_EQ(gravacoes, 1);
    EXPECT_TRUE(log().contains("etiqueta criada: nova-ideia"));
}

TEST_F(EtiquetasTest, TheRegistryIsWrittenSortedWithoutRepeatsAndSlashesPlain)
{
    home.write(".quenvar/etiquetas.json", R"(["b", "a/b", "b", "A"])");
    EXPECT_TRUE(Etiquetas::criar("c"));
    EXPECT_EQ(registro(), (QStringList{"A", "a/b", "b", "c"}));
    EXPECT_TRUE(home.read(".quenvar/etiquetas.json").contains("\"a/b\""));
}

TEST_F(EtiquetasTest, RenamingMergesMovesDescriptionAndColourAndLogs)
{
    home.write(".quenvar/etiquetas.json", R"(["velha", "nova"])");
    home.write(".quenvar/etiquetas-descricoes.json", R"({"velha": "texto velho"})");
    ASSERT_TRUE(CoresDasEtiquetas::definir("velha", 7));
    CaixaDeTarefas::gravar({{"Varnel",
                             {comTags("ambas", {"nova", "x", "velha"}),
                              comTags("so-velha", {"velha", "velha"}),
                              comTags("outra", {"x"})}}});

    EXPECT_EQ(Etiquetas::renomear("velha", " nova ").valueOr(-1), 2);

    const QMap<QString, QStringList> tags = tagsGuardadas();
    EXPECT_EQ(tags.value("ambas"), (QStringList{"nova", "x"}));
    EXPECT_EQ(tags.value("so-velha"), QStringList{"nova"});
    EXPECT_EQ(tags.value("outra"), QStringList{"x"});
    EXPECT_EQ(registro(), QStringList{"nova"});
    EXPECT_EQ(json("etiquetas-descricoes.json").toObject().value("nova").toString(), "texto velho");
    EXPECT_FALSE(json("etiquetas-descricoes.json").toObject().contains("velha"));
    EXPECT_EQ(CoresDasEtiquetas::indice("nova"), 7);
    EXPECT_TRUE(log().contains("etiqueta renomeada: velha → nova · tarefas: 2"));
}

TEST_F(EtiquetasTest, RenamingKeepsTheTargetsOwnDescriptionAndColour)
{
    home.write(".quenvar/etiquetas-descricoes.json", R"({"a": "de a", "b": "de b"})");
    ASSERT_TRUE(CoresDasEtiquetas::definir("a", 1));
    ASSERT_TRUE(CoresDasEtiquetas::definir("b", 2));
    ASSERT_TRUE(Etiquetas::renomear("a", "b"));
    EXPECT_EQ(json("etiquetas-descricoes.json").toObject(), (QJsonObject{{"b", "de b"}}));
    EXPECT_EQ(CoresDasEtiquetas::indice("b"), 2);
}

TEST_F(EtiquetasTest, RenamingToItsOwnOrABlankNameDoesNothing)
{
    home.write(".quenvar/etiquetas.json", R"(["casa"])");
    CaixaDeTarefas::gravar({{"Varnel", {comTags("t1", {"casa"})}}});
    const QByteArray antes = home.read(".quenvar/tarefas.json");
    EXPECT_EQ(Etiquetas::renomear("casa", "#casa").valueOr(-1), 0);
    EXPECT_EQ(Etiquetas::renomear("casa", " #@. ").valueOr(-1), 0);
    EXPECT_EQ(home.read(".quenvar/tarefas.json"), antes);
    EXPECT_EQ(registro(), QStringList{"casa"});
    EXPECT_FALSE(log().contains("etiqueta renomeada"));
}

TEST_F(EtiquetasTest, DeletingTakesTheTagOffEveryRowAndOutOfEveryFile)
{
    home.write(".quenvar/etiquetas.json", R"(["fora", "outra"])");
    home.write(".quenvar/etiquetas-descricoes.json", R"({"fora": "x"})");
    ASSERT_TRUE(CoresDasEtiquetas::definir("fora", 3));
    CaixaDeTarefas::gravar(
        {{"Varnel", {comTags("t1", {"fora", "fora"}), comTags("t2", {"outra", "fora"})}}});

    EXPECT_EQ(Etiquetas::apagar("fora").valueOr(-1), 2);
    const QMap<QString, QStringList> tags = tagsGuardadas();
    EXPECT_EQ(tags.value("t1"), QStringList());
    EXPECT_EQ(tags.value("t2"), QStringList{"outra"});
    EXPECT_EQ(registro(), QStringList{"outra"});
    EXPECT_EQ(json("etiquetas-descricoes.json").toObject(), QJsonObject());
    EXPECT_EQ(CoresDasEtiquetas::indice("fora"), CoresDasEtiquetas::derivado("fora"));
    EXPECT_TRUE(log().contains("etiqueta apagada: fora · tarefas de onde saiu: 2"));

    // An unknown tag still rewrites the registry.
    home.write(".quenvar/etiquetas.json", R"(["z", "a", "z"])");
    EXPECT_EQ(Etiquetas::apagar("nenhuma").valueOr(-1), 0);
    EXPECT_EQ(registro(), (QStringList{"a", "z"}));
}

TEST_F(EtiquetasTest, DescribingTrimsAndABlankTextClears)
{
    ASSERT_TRUE(Etiquetas::descrever("casa", "  coisas de casa\n"));
    EXPECT_EQ(json("etiquetas-descricoes.json").toObject(),
              (QJsonObject{{"casa", "coisas de casa"}}));
    ASSERT_TRUE(Etiquetas::descrever("casa", " \n "));
    EXPECT_EQ(json("etiquetas-descricoes.json").toObject(), QJsonObject());
}

TEST_F(EtiquetasTest, UnreadableRegistryOrDescriptionsAreNeverWrittenOver)
{
    const QByteArray ruim = "[\"a\", 3";
    home.write(".quenvar/etiquetas.json", ruim);
    home.write(".quenvar/etiquetas-descricoes.json", ruim);
    CaixaDeTarefas::gravar({{"Varnel", {comTags("t1", {"velha"})}}});
    const QByteArray tarefas = home.read(".quenvar/tarefas.json");

    EXPECT_FALSE(Etiquetas::criar("nova"));
    const Result<void> descrita = Etiquetas::descrever("velha", "texto");
    EXPECT_TRUE(descrita.message().contains("etiquetas-descricoes.json está ilegível ("))
        << descrita.message().toStdString();
    // The rows are left as they are too: no change is made half-way.
    const Result<int> renomeada = Etiquetas::renomear("velha", "nova");
    EXPECT_FALSE(renomeada);
    EXPECT_TRUE(renomeada.message().contains("etiquetas.json está ilegível ("));
    EXPECT_FALSE(Etiquetas::apagar("velha"));

    EXPECT_EQ(home.read(".quenvar/etiquetas.json"), ruim);
    EXPECT_EQ(home.read(".quenvar/etiquetas-descricoes.json"), ruim);
    EXPECT_EQ(home.read(".quenvar/tarefas.json"), tarefas);
    EXPECT_TRUE(log().contains("etiquetas: arquivo ilegível — não gravei por cima"));
    EXPECT_TRUE(log().contains("descrições: arquivo ilegível — não gravei por cima"));
    EXPECT_FALSE(log().contains("etiqueta criada"));
    EXPECT_FALSE(log().contains("etiqueta renomeada"));
    EXPECT_FALSE(log().contains("etiqueta apagada"));
}
