#include "inbox/bridge/TrovDatabase.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/TestHome.h"

namespace {

struct LinhaDoDiarioDoTrov
{
    qint64 id = 0;
    QString title;
    QString projectType;
    qint64 archived = 0;
    QString startDate;
    QString endDate;
    std::optional<QString> description;
    bool comUpdatedAt = false;
};

} // namespace

// A project-manager database in the scratch home, named by TROV_DB_PATH for each test.
class TrovDatabaseTest : public HomeTest
{
protected:
    TrovDatabaseTest()
        : m_antes(qgetenv("TROV_DB_PATH"))
        , m_tinha(qEnvironmentVariableIsSet("TROV_DB_PATH"))
    {
        caminho = home.file(QStringLiteral("trov/trovbase.db"));
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        qputenv("TROV_DB_PATH", QFile::encodeName(caminho));
        sql("CREATE TABLE projects (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL,"
            " project_type TEXT NOT NULL DEFAULT 'project', archived INTEGER NOT NULL DEFAULT 0,"
            " start_date TEXT, end_date TEXT, description TEXT, updated_at TEXT)");
    }

    ~TrovDatabaseTest() override
    {
        if (m_tinha)
            qputenv("TROV_DB_PATH", m_antes);
        else
            qunsetenv("TROV_DB_PATH");
    }

    void sql(const char *comando)
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(caminho).constData(), &db), SQLITE_OK);
        char *erro = nullptr;
        EXPECT_EQ(sqlite3_exec(db, comando, nullptr, nullptr, &erro), SQLITE_OK)
            << (erro ? erro : "");
        sqlite3_free(erro);
        sqlite3_close(db);
    }

    QList<LinhaDoDiarioDoTrov> linhas()
    {
        QList<LinhaDoDiarioDoTrov> todas;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(
                QFile::encodeName(caminho).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
            != SQLITE_OK) {
            sqlite3_close(db);
            return todas;
        }
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT id, title, project_type, archived, start_date, end_date,"
                           " description, updated_at FROM projects ORDER BY id",
                           -1,
                           &s,
                           nullptr);
        const auto texto = [s](int c) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)));
        };
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            LinhaDoDiarioDoTrov l;
            l.id = sqlite3_column_int64(s, 0);
            l.title = texto(1);
            l.projectType = texto(2);
            l.archived = sqlite3_column_int64(s, 3);
            l.startDate = texto(4);
            l.endDate = texto(5);
            if (sqlite3_column_type(s, 6) != SQLITE_NULL)
                l.description = texto(6);
            l.comUpdatedAt = sqlite3_column_type(s, 7) != SQLITE_NULL;
            todas.append(l);
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return todas;
    }

    QString caminho;
    const QDateTime dia{QDate(2025, 3, 9), QTime(14, 30)};

private:
    QByteArray m_antes;
    bool m_tinha;
};

TEST_F(TrovDatabaseTest, TheFirstEntryMakesTheDaysRowAndTheNextOnesAreNewLines)
{
    EXPECT_EQ(TrovDatabase::dbPath(), caminho);
    ASSERT_TRUE(TrovDatabase::appendJournal(dia, QStringLiteral("e1")));
    QList<LinhaDoDiarioDoTrov> l = linhas();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.at(0).title, QStringLiteral("09/03/2025"));
    EXPECT_EQ(l.at(0).projectType, QStringLiteral("journal"));
    EXPECT_EQ(l.at(0).startDate, QStringLiteral("2025-03-09"));
    EXPECT_EQ(l.at(0).endDate, QStringLiteral("2025-03-09"));
    EXPECT_EQ(l.at(0).description, QStringLiteral("e1"));
    EXPECT_TRUE(l.at(0).comUpdatedAt);

    ASSERT_TRUE(TrovDatabase::appendJournal(dia.addSecs(3600), QStringLiteral("e2\n  - nota")));
    l = linhas();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.at(0).description, QStringLiteral("e1\ne2\n  - nota"));
}

TEST_F(TrovDatabaseTest, OnlyALiveJournalRowOfTheDayIsWrittenTo)
{
    sql("INSERT INTO projects (title, project_type, description) VALUES ('09/03/2025', 'project', "
        "'outro');"
        "INSERT INTO projects (title, project_type, archived, description)"
        " VALUES ('09/03/2025', 'journal', 1, 'arquivado');"
        "INSERT INTO projects (title, project_type, description) VALUES ('10/03/2025', 'journal', "
        "NULL);");
    ASSERT_TRUE(TrovDatabase::appendJournal(dia, QStringLiteral("novo")));
    ASSERT_TRUE(TrovDatabase::appendJournal(dia.addDays(1), QStringLiteral("amanhã")));
    const QList<LinhaDoDiarioDoTrov> l = linhas();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l.at(0).description, QStringLiteral("outro"));
    EXPECT_EQ(l.at(1).description, QStringLiteral("arquivado"));
    // A NULL description counts as empty.
    EXPECT_EQ(l.at(2).description, QStringLiteral("amanhã"));
    EXPECT_EQ(l.at(3).title, QStringLiteral("09/03/2025"));
    EXPECT_EQ(l.at(3).archived, 0);
    EXPECT_EQ(l.at(3).description, QStringLiteral("novo"));
}

TEST_F(TrovDatabaseTest, AnUpdateRefusedByTheDatabaseAnswersFalseAndUndoesTheNewRow)
{
    sql("CREATE TRIGGER recusa BEFORE UPDATE OF description ON projects"
        " WHEN NEW.description LIKE '%proibido%' BEGIN SELECT RAISE(ABORT, 'não'); END;");
    ASSERT_TRUE(TrovDatabase::appendJournal(dia, QStringLiteral("e1")));
    EXPECT_FALSE(TrovDatabase::appendJournal(dia, QStringLiteral("proibido")));
    EXPECT_FALSE(TrovDatabase::appendJournal(dia.addDays(1), QStringLiteral("proibido")));
    const QList<LinhaDoDiarioDoTrov> l = linhas();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.at(0).description, QStringLiteral("e1"));
}

TEST_F(TrovDatabaseTest, AMissingFolderOrTableOrAnEmptyPathAnswersFalse)
{
    qputenv("TROV_DB_PATH", QFile::encodeName(home.file(QStringLiteral("nao/existe/trov.db"))));
    EXPECT_FALSE(TrovDatabase::appendJournal(dia, QStringLiteral("e1")));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("nao"))));

    const QString vazio = home.file(QStringLiteral("trov/vazio.db"));
    qputenv("TROV_DB_PATH", QFile::encodeName(vazio));
    EXPECT_FALSE(TrovDatabase::appendJournal(dia, QStringLiteral("e1")));
    EXPECT_TRUE(QFileInfo::exists(vazio));

    // Set but empty is used as it is: a private temporary database without the table.
    qputenv("TROV_DB_PATH", QByteArray());
    EXPECT_EQ(TrovDatabase::dbPath(), QString());
    EXPECT_FALSE(TrovDatabase::appendJournal(dia, QStringLiteral("e1")));

    qunsetenv("TROV_DB_PATH");
    EXPECT_EQ(TrovDatabase::dbPath(), home.file(QStringLiteral(".trovbase/trovbase.db")));
    EXPECT_FALSE(TrovDatabase::appendJournal(dia, QStringLiteral("e1")));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral(".trovbase"))));
}

TEST(TrovSanitizeTest, LettersNumbersDotsAndHyphensStayAndEveryOtherCharacterIsOneUnderscore)
{
    const struct
    {
        QString texto;
        QString esperado;
    } casos[] = {
        {QStringLiteral("É a/b:c?"), QStringLiteral("É_a_b_c_")},
        {QStringLiteral("nota-1.md"), QStringLiteral("nota-1.md")},
        {QStringLiteral("ok 👍🏽!"), QStringLiteral("ok___")},
        {QStringLiteral("👨‍👩‍👧"), QStringLiteral("_")},
        // A decomposed accent stays with its letter.
        {QStringLiteral("Jose\u0301 日本"), QStringLiteral("Jose\u0301_日本")},
        {QString(), QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TrovDatabase::sanitize(c.texto), c.esperado) << c.texto.toStdString();
}
