#include "base/intake/Destinations.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/agents/RelvoProject.h"
#include "base/agents/Sessions.h"
#include "base/config/Config.h"
#include "support/TestHome.h"

namespace {

qint32 selfPid()
{
    return qint32(QCoreApplication::applicationPid());
}

// Another running process of this user, so two sessions can both be alive.
qint32 parentPid()
{
    return qint32(::getppid());
}

// Seconds since 2001-01-01 UTC, as the registry writes "lastActivity".
double registryDate(const QDateTime &at)
{
    return double(at.toSecsSinceEpoch() - 978307200);
}

} // namespace

class DestinationsTest : public HomeTest
{
protected:
    QString dir(const QString &relative) const { return home.file(relative); }

    void project(QJsonObject entry) { m_registry.append(entry); }
    void project(const QString &name, const QString &relativeDir, QJsonObject extra = {})
    {
        extra.insert(QStringLiteral("name"), name);
        extra.insert(QStringLiteral("directory"), dir(relativeDir));
        QDir().mkpath(dir(relativeDir));
        project(extra);
    }
    void writeRegistry()
    {
        home.write(QStringLiteral(".config/quenvar/projects.json"),
                   QJsonDocument(m_registry).toJson());
    }
    void metadata(const QString &relativeDir, const QByteArray &json)
    {
        home.write(relativeDir + QStringLiteral("/.quenvar.json"), json);
    }
    void session(const QString &name,
                 const QString &cwd,
                 std::optional<qint32> pid = std::nullopt,
                 const QString &kind = QStringLiteral("interactive"))
    {
        QJsonObject o{{QStringLiteral("name"), name},
                      {QStringLiteral("cwd"), cwd},
                      {QStringLiteral("kind"), kind}};
        if (pid)
            o.insert(QStringLiteral("pid"), *pid);
        home.write(QStringLiteral(".claude/sessions/") + name + QStringLiteral(".json"),
                   QJsonDocument(o).toJson());
    }
    void channel(qint32 pid)
    {
        const QString base = QStringLiteral(".quenvar/canais/") + QString::number(pid);
        home.write(base + QStringLiteral(".json"), "{}");
        home.write(base + QStringLiteral(".sock"), "");
    }
    void config(const QJsonObject &values)
    {
        home.write(QStringLiteral(".quenvar/config.json"), QJsonDocument(values).toJson());
    }

private:
    QJsonArray m_registry;
};

TEST_F(DestinationsTest, CurrentDescribesEachLiveInteractiveSessionByItsProjectOrFolder)
{
    project(QStringLiteral("Site"),
            QStringLiteral("projects/site"),
            {{QStringLiteral("category"), QStringLiteral("work")},
             {QStringLiteral("description"), QStringLiteral("Loja nova")}});
    project(QStringLiteral("Api"), QStringLiteral("projects/site/api"));
    metadata(QStringLiteral("projects/site/api"), R"({"objetivo":"  Servir \n"})");
    project(QStringLiteral("Vazia"),
            QStringLiteral("projects/vazia"),
            {{QStringLiteral("category"), QString()}});
    writeRegistry();

    session(QStringLiteral("zeta"), dir(QStringLiteral("projects/site/api/src")));
    session(QStringLiteral("alfa"), dir(QStringLiteral("projects/site")));
    session(QStringLiteral("Beta"), QStringLiteral("/srv/fora"));
    session(QStringLiteral("gama"), dir(QStringLiteral("solto")));
    session(QStringLiteral("delta"), dir(QStringLiteral("projects/vazia")));
    session(QStringLiteral("sitex"), dir(QStringLiteral("projects/sitex")));
    session(QStringLiteral("fundo"), dir(QStringLiteral("projects/site")), std::nullopt, "bg");

    const QList<Destination> overrides{{QStringLiteral("gama"), QStringLiteral("minha"), "T"},
                                       {QStringLiteral("gama"), QStringLiteral("segunda"), {}},
                                       {QStringLiteral("ausente"), QStringLiteral("x"), {}}};
    const QList<Destination> expected{
        {QStringLiteral("alfa"),
         QStringLiteral("Site (work) — Loja nova · ~/projects/site"),
         "Site"},
        {QStringLiteral("Beta"), QStringLiteral("sessão em /srv/fora"), std::nullopt},
        {QStringLiteral("delta"), QStringLiteral("Vazia · ~/projects/vazia"), "Vazia"},
        // An override replaces the description and carries no title.
        {QStringLiteral("gama"), QStringLiteral("minha"), std::nullopt},
        // "projects/sitex" is not inside "projects/site".
        {QStringLiteral("sitex"), QStringLiteral("sessão em ~/projects/sitex"), std::nullopt},
        // The deepest project holding the folder wins; the folder shown is the session's.
        {QStringLiteral("zeta"), QStringLiteral("Api — Servir · ~/projects/site/api/src"), "Api"},
    };
    EXPECT_EQ(Destinations::current(overrides), expected);
}

TEST_F(DestinationsTest, CurrentWithNativeAgentsListsProjectsThatTakeAIWork)
{
    config({{QStringLiteral("agentesNativos"), true}});
    project(QStringLiteral("Site"),
            QStringLiteral("projects/site"),
            {{QStringLiteral("description"), QStringLiteral("Loja nova")}});
    project(QStringLiteral("Off"), QStringLiteral("projects/off"));
    metadata(QStringLiteral("projects/off"), R"({"comIA":false})");
    project(QStringLiteral("Torta"), QStringLiteral("projects/torta"));
    metadata(QStringLiteral("projects/torta"), "não é json");
    // A sibling folder whose name merely starts with the home's is not abbreviated.
    project({{QStringLiteral("name"), QStringLiteral("Vizinho")},
             {QStringLiteral("directory"), home.path() + QStringLiteral("x/v")}});
    writeRegistry();
    session(QStringLiteral("alfa"), dir(QStringLiteral("projects/site")));

    const QList<Destination> expected{
        {QStringLiteral("Site"), QStringLiteral("Site — Loja nova · ~/projects/site"), "Site"},
        {QStringLiteral("Torta"), QStringLiteral("Torta · ~/projects/torta"), "Torta"},
        {QStringLiteral("Vizinho"),
         QStringLiteral("Vizinho · ") + home.path() + QStringLiteral("x/v"),
         "Vizinho"},
    };
    EXPECT_EQ(Destinations::current({{QStringLiteral("alfa"), QStringLiteral("x"), {}}}), expected);
}

TEST_F(DestinationsTest, StartableProjectsAreThoseNoLiveSessionWorksIn)
{
    EXPECT_TRUE(Destinations::startableProjectNames().isEmpty());

    project(QStringLiteral("Mudança"),
            QStringLiteral("projects/mudanca"),
            {{QStringLiteral("description"), QStringLiteral("Caixas")}});
    metadata(QStringLiteral("projects/mudanca"), R"({"comIA":false})");
    project(QStringLiteral("Site"), QStringLiteral("projects/site"));
    project(QStringLiteral("Livre"), QStringLiteral("projects/livre"));
    metadata(QStringLiteral("projects/livre"), R"({"objetivo":"Ler"})");
    project(QStringLiteral("Fundo"), QStringLiteral("projects/fundo"));
    writeRegistry();
    session(QStringLiteral("s"), dir(QStringLiteral("projects/site/api")));
    // Only interactive sessions make a project busy.
    session(QStringLiteral("f"), dir(QStringLiteral("projects/fundo")), std::nullopt, "bg");

    EXPECT_EQ(Destinations::startableProjectNames(),
              (QStringList{QStringLiteral("Mudança — Caixas [registro manual: sem agente]"),
                           QStringLiteral("Livre — Ler"),
                           QStringLiteral("Fundo")}));

    config({{QStringLiteral("agentesNativos"), true}});
    EXPECT_TRUE(Destinations::startableProjectNames().isEmpty());
}

TEST_F(DestinationsTest, PicksOrderProjectsWithASessionFirstAndTheJournalLast)
{
    config({{QStringLiteral("session"), QString()}});
    project(QStringLiteral("beta"), QStringLiteral("projects/beta"));
    project(QStringLiteral("Zulu"), QStringLiteral("projects/zulu"));
    project(QStringLiteral("Alfa"), QStringLiteral("projects/alfa"));
    metadata(QStringLiteral("projects/alfa"), R"({"comIA":false})");
    project(QStringLiteral("Api"), QStringLiteral("projects/zulu/api"));
    writeRegistry();
    // One session inside both nested folders: both picks show it.
    session(QStringLiteral("z"), dir(QStringLiteral("projects/zulu/api/src")));

    const QList<Destinations::Pick> picks = Destinations::picks();
    QStringList names;
    for (const Destinations::Pick &p : picks)
        names << p.name + QLatin1Char(':') + p.session.value_or(QStringLiteral("-"));
    EXPECT_EQ(names,
              (QStringList{"Api:z", "Zulu:z", "Alfa:-", "beta:-", QStringLiteral("Diário:-")}));
    EXPECT_TRUE(picks[2].semIA);
    EXPECT_FALSE(picks[3].semIA);
    EXPECT_EQ(picks[2].id(), dir(QStringLiteral("projects/alfa")));
    EXPECT_EQ(picks.last(),
              (Destinations::Pick{QStringLiteral("Diário"),
                                  QString(),
                                  std::nullopt,
                                  QStringLiteral("Diário"),
                                  false,
                                  true}));
    EXPECT_EQ(picks.last().id(), QStringLiteral("coringa:Diário"));
}

TEST_F(DestinationsTest, TheDefaultEntryIsTheProjectOfTheDefaultSessionOrAFolderOrANewEntry)
{
    project(QStringLiteral("Um"), QStringLiteral("projects/um"));
    project(QStringLiteral("Dois"), QStringLiteral("projects/dois"));
    project(QStringLiteral("Site"), QStringLiteral("projects/Site"));
    metadata(QStringLiteral("projects/Site"), R"({"comIA":false})");
    writeRegistry();

    const auto front = [] { return Destinations::picks().first(); };
    const auto frontName = [&] {
        const Destinations::Pick p = front();
        EXPECT_TRUE(p.coringa);
        return p.name + QLatin1Char('/') + p.label();
    };

    // Nothing matches: a bare entry with the setting as name and label.
    config({{QStringLiteral("session"), QStringLiteral(" Nada\t")}});
    EXPECT_EQ(
        front(),
        (Destinations::Pick{
            QStringLiteral("Nada"), QString(), std::nullopt, QStringLiteral("Nada"), true, false}));
    EXPECT_EQ(Destinations::picks().size(), 5);

    // A project whose folder has the name, in another case; it keeps its semIA.
    config({{QStringLiteral("session"), QStringLiteral("site")}});
    EXPECT_EQ(frontName(), QStringLiteral("Site/site"));
    EXPECT_TRUE(front().semIA);
    EXPECT_EQ(Destinations::picks().size(), 4);

    config({{QStringLiteral("session"), QStringLiteral("Varnel")}});
    // A live default session outside every project becomes an entry of its own.
    session(QStringLiteral("varnel-3"), dir(QStringLiteral("agentes/varnel")));
    EXPECT_EQ(front(),
              (Destinations::Pick{QStringLiteral("varnel-3"),
                                  dir(QStringLiteral("agentes/varnel")),
                                  QStringLiteral("varnel-3"),
                                  QStringLiteral("Varnel"),
                                  true,
                                  false}));
    QFile::remove(home.file(QStringLiteral(".claude/sessions/varnel-3.json")));

    session(QStringLiteral("varnel-2"), dir(QStringLiteral("projects/um")), selfPid());
    EXPECT_EQ(frontName(), QStringLiteral("Um/Varnel"));

    // With a second candidate: the one with a channel, else the exactly named one.
    session(QStringLiteral("varnel"), dir(QStringLiteral("projects/dois")), parentPid());
    EXPECT_EQ(frontName(), QStringLiteral("Dois/Varnel"));
    channel(selfPid());
    EXPECT_EQ(frontName(), QStringLiteral("Um/Varnel"));
    // Both with a channel: the first in the folder's listing.
    channel(parentPid());
    const QString first = Sessions::live().first().name;
    EXPECT_EQ(frontName(),
              first == u"varnel" ? QStringLiteral("Dois/Varnel") : QStringLiteral("Um/Varnel"));
}

TEST(DestinationsPickTest, FindsByLabelFirstThenByName)
{
    const QList<Destinations::Pick> list{
        {QStringLiteral("varnel-2"), QStringLiteral("/p/v"), "varnel-2", "Varnel", true, false},
        {QStringLiteral("Varnel"),
         QStringLiteral("/p/outro"),
         std::nullopt,
         std::nullopt,
         false,
         false},
        {QStringLiteral("Diário"), QString(), std::nullopt, "Diário", false, true},
    };
    EXPECT_EQ(Destinations::pick(QStringLiteral("VARNEL"), list), list[0]);
    EXPECT_EQ(Destinations::pick(QStringLiteral("Varnel-2"), list), list[0]);
    EXPECT_EQ(Destinations::pick(QStringLiteral("diário"), list), list[2]);
    EXPECT_FALSE(Destinations::pick(QStringLiteral("nada"), list));
    EXPECT_EQ(qHash(list[0]), qHash(Destinations::Pick(list[0])));
    Destinations::Pick emptySession = list[1];
    emptySession.session = QString();
    EXPECT_NE(list[1], emptySession);
}

TEST(DestinationsNameTest, NormalizarProjetoFoldsVariantsOfTheFallbackOnly)
{
    struct Case
    {
        const char *name;
        const char *fallback;
        const char *expected;
    };
    const Case cases[] = {
        {"varnel", "Varnel", "Varnel"},
        {"VARNEL", "Varnel", "Varnel"},
        {"Varnel-2", "Varnel", "Varnel"},
        {"varnel-api-x", "Varnel", "Varnel"},
        {"Varnelx", "Varnel", "Varnelx"},
        {"site", "Varnel", "site"},
        {"Ação", "ação", "ação"},
        {"varnel", "", "varnel"},
        {"", "Varnel", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Destinations::normalizarProjeto(QString::fromUtf8(c.name),
                                                  QString::fromUtf8(c.fallback)),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(DestinationsTest, ResolveFallbackPicksTheDestinationTheDefaultNameStandsFor)
{
    const QList<Destination> both{{QStringLiteral("varnel-1"), QStringLiteral("a"), std::nullopt},
                                  {QStringLiteral("Varnel"), QStringLiteral("b"), std::nullopt}};
    EXPECT_EQ(Destinations::resolveFallback(QString(), both), QStringLiteral("Sem projeto"));
    EXPECT_EQ(Destinations::resolveFallback(QStringLiteral("Varnel"), both),
              QStringLiteral("Varnel"));
    EXPECT_EQ(Destinations::resolveFallback(QStringLiteral("VARNEL"), both.mid(1)),
              QStringLiteral("Varnel"));
    // Two candidates and no live session with a channel: the first one.
    EXPECT_EQ(Destinations::resolveFallback(QStringLiteral("var"), both),
              QStringLiteral("varnel-1"));
    EXPECT_EQ(Destinations::resolveFallback(QStringLiteral("var"), both.mid(1)),
              QStringLiteral("Varnel"));
    EXPECT_EQ(Destinations::resolveFallback(QStringLiteral("outro"), both),
              QStringLiteral("outro"));

    // Any kind of live session counts when it has a channel.
    session(QStringLiteral("Varnel"), QStringLiteral("/p"), selfPid(), QStringLiteral("bg"));
    channel(selfPid());
    EXPECT_EQ(Destinations::resolveFallback(QStringLiteral("var"), both), QStringLiteral("Varnel"));
}

TEST_F(DestinationsTest, SubjectIsTheDescriptionElseTheTrimmedGoal)
{
    metadata(QStringLiteral("p"), R"({"objetivo":" \n Meta \n"})");
    metadata(QStringLiteral("vazio"), R"({"objetivo":"  \n"})");
    RelvoProject p;
    p.name = QStringLiteral("P");
    p.directory = dir(QStringLiteral("p"));
    EXPECT_EQ(Destinations::assunto(p), QStringLiteral("Meta"));
    p.about = QStringLiteral(" Texto ");
    EXPECT_EQ(Destinations::assunto(p), QStringLiteral(" Texto "));
    p.about = QString();
    EXPECT_EQ(Destinations::assunto(p), QStringLiteral("Meta"));
    p.about.reset();
    p.directory = dir(QStringLiteral("vazio"));
    EXPECT_FALSE(Destinations::assunto(p));
    p.directory = dir(QStringLiteral("nada"));
    EXPECT_FALSE(Destinations::assunto(p));
}

TEST_F(DestinationsTest, VocabularyListsLiveThenOpenThenRecentProjectsThenTheWords)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto daysAgo = [&](double days) {
        return QJsonObject{
            {QStringLiteral("lastActivity"), registryDate(now.addSecs(qint64(-days * 86'400)))}};
    };
    project(QStringLiteral("Velho"), QStringLiteral("v/velho"), daysAgo(40));
    project(QStringLiteral("Aberto1"), QStringLiteral("v/a1"), {{QStringLiteral("open"), true}});
    project(QStringLiteral("Vivo1"), QStringLiteral("v/vivo1"), {{QStringLiteral("open"), true}});
    project(QStringLiteral("Ontem"), QStringLiteral("v/ontem"), daysAgo(1));
    project(QStringLiteral("Cinco"), QStringLiteral("v/cinco"), daysAgo(5));
    project(QStringLiteral("Dup"), QStringLiteral("v/dup"), daysAgo(2));
    project(QStringLiteral("Aberto2"), QStringLiteral("v/a2"), {{QStringLiteral("open"), true}});
    project(QStringLiteral("Vivo2"), QStringLiteral("v/vivo2"));
    // No registry date: the folder's own time (just now) counts.
    project(QStringLiteral("Disco"), QStringLiteral("v/disco"));
    project({{QStringLiteral("name"), QStringLiteral("Sumido")},
             {QStringLiteral("directory"), dir(QStringLiteral("v/nao-existe"))}});
    project(QStringLiteral("Futuro"), QStringLiteral("v/futuro"), daysAgo(-1));
    writeRegistry();
    session(QStringLiteral("a"), dir(QStringLiteral("v/vivo2/src")));
    session(QStringLiteral("b"), dir(QStringLiteral("v/vivo1")));
    session(QStringLiteral("c"), dir(QStringLiteral("v/a2")), std::nullopt, "bg");

    const QStringList extra{QStringLiteral("Dup"), QStringLiteral("git"), QStringLiteral("git")};
    EXPECT_EQ(Destinations::vocabulary(extra, 30, 800, now),
              (QStringList{"Vivo1",
                           "Vivo2",
                           "Aberto1",
                           "Aberto2",
                           "Futuro",
                           "Disco",
                           "Ontem",
                           "Dup",
                           "Cinco",
                           "git"}));
    // With no window only activity in the future counts (the folders were made just now).
    EXPECT_EQ(Destinations::vocabulary({}, 0, 800, now.addSecs(3600)),
              (QStringList{"Vivo1", "Vivo2", "Aberto1", "Aberto2", "Futuro"}));
}

TEST_F(DestinationsTest, VocabularyStopsAtTheFirstWordThatPassesTheLimit)
{
    struct Case
    {
        QStringList words;
        int limit;
        QStringList expected;
    };
    // "e" and a combining acute accent: one character.
    const QString accented = QStringLiteral("abe\u0301");
    const Case cases[] = {
        {{"abc", "abc", "defg", "h"}, 11, {"abc", "defg"}},
        // "abc, defg" is 9 characters; one more word of 1 needs 9 + 1 + 2 = 12.
        {{"abc", "defg", "h"}, 12, {"abc", "defg", "h"}},
        // The first word that does not fit ends the list, shorter ones after it too.
        {{"abc", "defghijk", "h"}, 12, {"abc"}},
        {{"abcdefghij"}, 11, {}},
        {{"abcdefghi"}, 11, {"abcdefghi"}},
        {{accented, "x"}, 6, {accented, "x"}},
        {{"", "", "a"}, 6, {"", "a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words.join(u'|').toStdString() + " / " + std::to_string(c.limit));
        EXPECT_EQ(Destinations::vocabulary(c.words, 30, c.limit), c.expected);
    }

    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("palavra%1").arg(i);
    const QStringList kept = Destinations::vocabulary(many, 30, 800);
    EXPECT_LE(kept.join(QStringLiteral(", ")).size(), 800);
    EXPECT_GT(kept.join(QStringLiteral(", ")).size(), 800 - 13);
}
