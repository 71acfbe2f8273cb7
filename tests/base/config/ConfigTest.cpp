#include "base/config/Config.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/ArquivosPequenos.h"
#include "support/TestHome.h"
#include "base/agents/Sessoes.h"
#include "base/config/Log.h"

class ConfigTest : public HomeTest
{
protected:
    QJsonObject savedObject() const
    {
        return QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/config.json"))).object();
    }
};

TEST_F(ConfigTest, FirstRunWritesEveryKeySortedWithTheTmuxChoice)
{
    struct Case
    {
        bool tmuxFound;
    } cases[] = {{true}, {false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tmuxFound ? "tmux found" : "no tmux");
        TestHome scratch;
        const QString tmux = c.tmuxFound ? scratch.makeExecutable(QStringLiteral("bin/tmux"))
                                         : scratch.file(QStringLiteral("bin/tmux"));
        Sessoes::definirCandidatosDoTmux({tmux});

        const Config config = Config::load();
        EXPECT_EQ(config.agentesNoTmux, c.tmuxFound);
        EXPECT_EQ(config.agentesNativos, !c.tmuxFound);
        EXPECT_EQ(config.transcritor, QStringLiteral("openai"));

        const QByteArray bytes = scratch.read(QStringLiteral(".quenvar/config.json"));
        const QJsonObject o = QJsonDocument::fromJson(bytes).object();
        EXPECT_EQ(o.size(), 43);
        EXPECT_FALSE(o.contains(QStringLiteral("hospedagem")));
        EXPECT_EQ(o.value(QStringLiteral("agentesNoTmux")).toBool(), c.tmuxFound);
        EXPECT_TRUE(bytes.contains("\"~/agentes/varnel\""));
        EXPECT_FALSE(bytes.contains("\\/"));

        // One key per line, in sorted order.
        QStringList keysInFile;
        for (const QByteArray &line : bytes.split('\n')) {
            if (line.startsWith("    \"") && line.contains("\": "))
                keysInFile << QString::fromUtf8(line.mid(5, line.indexOf("\":") - 5));
        }
        QStringList sorted = keysInFile;
        sorted.sort();
        EXPECT_EQ(keysInFile.size(), 43);
        EXPECT_EQ(keysInFile, sorted);
        EXPECT_EQ(Config::load(), config);
    }
}

TEST_F(ConfigTest, EmptyObjectLoadsDefaultsAndKeyFileDecidesChavePropria)
{
    home.write(QStringLiteral(".quenvar/config.json"), "{}");
    Config loaded = Config::load();
    EXPECT_EQ(loaded, Config::defaults());
    EXPECT_FALSE(loaded.chavePropria);
    // Nothing resolved differently, so the file is left as it was.
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/config.json")), "{}");

    home.write(QStringLiteral(".quenvar/openai.key"), "sk-test");
    loaded = Config::load();
    EXPECT_TRUE(loaded.chavePropria);
}

TEST_F(ConfigTest, EmptyObjectIsRewrittenWhenTheAgentPathResolves)
{
    const QString claude = home.makeExecutable(QStringLiteral(".local/bin/claude"));
    home.write(QStringLiteral(".quenvar/config.json"), "{}");
    EXPECT_EQ(Config::load().claudePath, claude);
    EXPECT_EQ(savedObject().size(), 43);
    EXPECT_EQ(savedObject().value(QStringLiteral("claudePath")).toString(), claude);
}

TEST_F(ConfigTest, StaleAgentPathIsReplacedAtTheNextLoad)
{
    home.write(QStringLiteral(".quenvar/config.json"), R"({"claudePath": "/gone/claude", "model": "opus"})");
    EXPECT_EQ(Config::load().claudePath, QString());
    EXPECT_EQ(savedObject().value(QStringLiteral("claudePath")).toString(), QString());
    EXPECT_EQ(savedObject().value(QStringLiteral("model")).toString(), QStringLiteral("opus"));

    // A leading tilde is not expanded, so it does not count as executable.
    const QString claude = home.makeExecutable(QStringLiteral(".claude/local/claude"));
    home.write(QStringLiteral(".quenvar/config.json"), R"({"claudePath": "~/.claude/local/claude"})");
    EXPECT_EQ(Config::load().claudePath, claude);
}

TEST_F(ConfigTest, EachKeyFallsBackOnItsOwn)
{
    struct Case
    {
        const char *json;
        std::function<void(const Config &)> check;
    } cases[] = {
        {R"({"debugPort": "9000"})", [](const Config &c) { EXPECT_EQ(c.debugPort, 8765); }},
        {R"({"debugPort": 9000})", [](const Config &c) { EXPECT_EQ(c.debugPort, 9000); }},
        {R"({"debugPort": 9000.5})", [](const Config &c) { EXPECT_EQ(c.debugPort, 8765); }},
        {R"({"minimumSeconds": 1})", [](const Config &c) { EXPECT_EQ(c.minimumSeconds, 1.0); }},
        {R"({"autoRoute": 0, "dryRun": true})",
         [](const Config &c) {
             EXPECT_TRUE(c.autoRoute);
             EXPECT_TRUE(c.dryRun);
         }},
        {R"({"hotkey": null, "session": "Outra"})",
         [](const Config &c) {
             EXPECT_EQ(c.hotkey, QStringLiteral("cmd+f11"));
             EXPECT_EQ(c.session, QStringLiteral("Outra"));
         }},
        {R"({"allowedTools": ["Bash", 3]})",
         [](const Config &c) { EXPECT_TRUE(c.allowedTools.isEmpty()); }},
        {R"({"destinations": [{"session": "a", "about": "x"}, {"session": "b"}]})",
         [](const Config &c) { EXPECT_TRUE(c.destinations.isEmpty()); }},
        {R"({"destinations": [{"session": "a", "about": "x", "title": 3}]})",
         [](const Config &c) { EXPECT_TRUE(c.destinations.isEmpty()); }},
        {R"({"destinations": [{"session": "a", "about": "x"}, {"session": "b", "about": "y", "title": "B"}]})",
         [](const Config &c) {
             ASSERT_EQ(c.destinations.size(), 2);
             EXPECT_EQ(c.destinations[0], (Destination{"a", "x", std::nullopt}));
             EXPECT_EQ(c.destinations[1].title, QStringLiteral("B"));
             EXPECT_NE(c.destinations[0], (Destination{"a", "x", QString()}));
         }},
        {R"({"hospedagem": {"endereco": "h", "usuario": "u", "porta": 22, "autenticacao": "chave",
              "chave": "/k", "dominio": "d", "notas": ""}})",
         [](const Config &c) {
             ASSERT_TRUE(c.hospedagem.has_value());
             EXPECT_EQ(c.hospedagem->porta, 22);
             EXPECT_FALSE(c.hospedagem->habilitada.has_value());
         }},
        {R"({"hospedagem": {"endereco": "h", "usuario": "u", "porta": "22", "autenticacao": "chave",
              "chave": "/k", "dominio": "d", "notas": ""}})",
         [](const Config &c) { EXPECT_FALSE(c.hospedagem.has_value()); }},
        {R"({"chavePropria": "yes"})", [](const Config &c) { EXPECT_FALSE(c.chavePropria); }},
        {R"({"issuer": "https://contas.exemplo.org", "clientId": 7, "idpGoogle": "g"})",
         [](const Config &c) {
             EXPECT_EQ(c.issuer, QStringLiteral("https://contas.exemplo.org"));
             EXPECT_TRUE(c.clientId.isEmpty());
             EXPECT_EQ(c.idpGoogle, QStringLiteral("g"));
             EXPECT_TRUE(c.idpApple.isEmpty());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto decoded = Config::fromJson(c.json, false);
        ASSERT_TRUE(decoded.has_value());
        c.check(*decoded);
    }
    EXPECT_FALSE(Config::fromJson("[1, 2]", false).has_value());
}

TEST_F(ConfigTest, EncodingRoundTripsAndOmitsAbsentOptionals)
{
    Config c;
    c.destinations = {{QStringLiteral("s"), QStringLiteral("about/it"), std::nullopt}};
    c.hospedagem = Hospedagem{QStringLiteral("h"), QStringLiteral("u"), 2222, QStringLiteral("senha"),
                              QString(), QString(), QString(), true};
    const QByteArray bytes = c.encoded();
    EXPECT_FALSE(bytes.contains("\"title\""));
    EXPECT_TRUE(bytes.contains("about/it"));
    const auto back = Config::fromJson(bytes, false);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c);
    EXPECT_EQ(back->toJson().size(), 44);
}

TEST_F(ConfigTest, AnUnreadableFileKeepsItsBytesEvenThroughSave)
{
    home.write(QStringLiteral(".quenvar/config.json"), "not json {");
    Config loaded = Config::load();
    EXPECT_EQ(loaded, Config::defaults());
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/config.json")), "not json {");

    loaded.vimMode = true;
    EXPECT_FALSE(loaded.save());
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/config.json")), "not json {");
    Log::flush();
    EXPECT_TRUE(home.read(QStringLiteral(".quenvar/quenvar.log"))
                    .contains("config: arquivo ilegível — não gravei por cima ("));

    // Mended by hand: the next save writes.
    home.write(QStringLiteral(".quenvar/config.json"), "{}");
    EXPECT_TRUE(loaded.save());
    EXPECT_TRUE(Config::load().vimMode);
}

// The copy of the last clean read is written only when it is not already the file's bytes,
// owner-only: a start over an unchanged file writes nothing before the API listens.
TEST_F(ConfigTest, TheLastCleanCopyIsRewrittenOnlyWhenItDiffersOrOthersMayReadIt)
{
    const auto inode = [](const QString &caminho) {
        struct stat info
        {
        };
        return ::stat(QFile::encodeName(caminho).constData(), &info) == 0 ? info.st_ino : 0;
    };
    const struct
    {
        const char *nome;
        bool mesmosBytes;
        QFile::Permissions permissoes;
        bool reescrita;
    } casos[] = {
        {"the same bytes, owner-only", true, QFile::ReadOwner | QFile::WriteOwner, false},
        {"other bytes", false, QFile::ReadOwner | QFile::WriteOwner, true},
        {"the same bytes, readable by others",
         true,
         QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther,
         true},
    };
    int porta = 9000;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Another port each time: the file differs from what this process copied last.
        const QByteArray bytes
            = QByteArray(R"({"debugPort": )") + QByteArray::number(++porta) + "}";
        home.write(QStringLiteral(".quenvar/config.json"), bytes);
        const QString copia = Config::caminhoDaUltimaLida();
        home.write(QStringLiteral(".quenvar/config.ultima-lida.json"),
                   caso.mesmosBytes ? bytes : QByteArray(R"({"debugPort": 1})"));
        ASSERT_TRUE(QFile::setPermissions(copia, caso.permissoes));
        const auto antes = inode(copia);
        EXPECT_EQ(Config::load().debugPort, porta);
        EXPECT_EQ(inode(copia) != antes, caso.reescrita);
        EXPECT_EQ(home.read(QStringLiteral(".quenvar/config.ultima-lida.json")), bytes);
        EXPECT_EQ(QFileInfo(copia).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    }
}

// One trailing comma does not move the API's port, agents or hot key to defaults: the last
// configuration that read cleanly stays in use, the fault is told with file, line and column,
// once, and the file is never written over. With none kept, the notice says it is defaults.
TEST_F(ConfigTest, AnUnreadableFileRunsOnTheLastCleanSettingsAndSaysSo)
{
    home.write(QStringLiteral(".quenvar/config.json"),
               R"({"debugPort": 9911, "hotkey": "ctrl+alt+d"})");
    EXPECT_EQ(Config::load().debugPort, 9911);
    EXPECT_EQ(Config::leituraRecusada(), std::nullopt);
    const QFileInfo copia(Config::caminhoDaUltimaLida());
    ASSERT_TRUE(copia.exists());
    EXPECT_EQ(copia.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    const QByteArray quebrado = "{\"debugPort\": 9911,\n \"hotkey\": \"ctrl+alt+d\",\n}";
    home.write(QStringLiteral(".quenvar/config.json"), quebrado);
    for (int i = 0; i < 2; ++i) {
        const Config lida = Config::load();
        EXPECT_EQ(lida.debugPort, 9911);
        EXPECT_EQ(lida.hotkey, QStringLiteral("ctrl+alt+d"));
    }
    const auto recusa = Config::leituraRecusada();
    ASSERT_TRUE(recusa);
    EXPECT_TRUE(recusa->naUltimaLida);
    EXPECT_EQ(recusa->falha.arquivo, Config::filePath());
    EXPECT_TRUE(recusa->falha.motivo.contains(QStringLiteral("3"))) << recusa->falha.motivo.toStdString();
    EXPECT_TRUE(Config::aviso(*recusa).contains(Config::filePath()));
    Config mudada = Config::load();
    mudada.vimMode = true;
    EXPECT_FALSE(mudada.save());
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/config.json")), quebrado);
    const auto contar = [&](const QString &trecho) {
        int n = 0;
        for (const QString &l : home.linhasDoLog())
            n += l.contains(trecho);
        return n;
    };
    EXPECT_EQ(contar(QStringLiteral("config: arquivo ilegível — não gravei por cima (")
                     + Config::filePath()),
              1);
    EXPECT_EQ(contar(QStringLiteral("config: sigo na última configuração lida sem erro")), 1);

    // Nothing kept: the defaults, and the notice says so.
    QFile::remove(Config::caminhoDaUltimaLida());
    EXPECT_EQ(Config::load().debugPort, Config::defaults().debugPort);
    ASSERT_TRUE(Config::leituraRecusada());
    EXPECT_FALSE(Config::leituraRecusada()->naUltimaLida);
    EXPECT_EQ(contar(QStringLiteral("config: nenhuma configuração anterior guardada — sigo nos padrões")), 1);

    // Mended: the notice goes.
    home.write(QStringLiteral(".quenvar/config.json"), "{}");
    (void)Config::load();
    EXPECT_EQ(Config::leituraRecusada(), std::nullopt);
}

TEST_F(ConfigTest, SaveThroughASymlinkKeepsTheLinkAndAFailedSaveIsLogged)
{
    home.write(QStringLiteral("dotfiles/config.json"), "{}");
    QDir().mkpath(home.dataFolder());
    ASSERT_TRUE(QFile::link(home.file(QStringLiteral("dotfiles/config.json")), Config::filePath()));
    Config c;
    c.session = QStringLiteral("Linked");
    c.save();
    EXPECT_TRUE(QFileInfo(Config::filePath()).isSymLink());
    EXPECT_TRUE(home.read(QStringLiteral("dotfiles/config.json")).contains("Linked"));

    // A write the disk cannot take fails: the old content stays.
    c.session = QStringLiteral("Outra");
    {
        const ArquivosPequenos pequenos(8);
        EXPECT_FALSE(c.save());
    }
    EXPECT_TRUE(home.read(QStringLiteral("dotfiles/config.json")).contains("Linked"));

    // A folder where the file should be cannot be read: nothing is written, a line is logged.
    QFile::remove(Config::filePath());
    QDir().mkpath(Config::filePath());
    EXPECT_FALSE(c.save());
    Log::flush();
    EXPECT_TRUE(home.read(QStringLiteral(".quenvar/quenvar.log"))
                    .contains("config: arquivo ilegível — não gravei por cima ("));
}

TEST_F(ConfigTest, LoneLegacyFolderMovesIntoPlaceWithItsFiles)
{
    home.write(QStringLiteral(".corvel/history.jsonl"), "{}\n");
    home.write(QStringLiteral(".corvel/sub/x"), "y");
    EXPECT_EQ(Config::directory(), home.dataFolder());
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral(".corvel"))));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/history.jsonl")), "{}\n");
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/sub/x")), "y");

    // With both folders present nothing moves.
    home.write(QStringLiteral(".corvel/other"), "z");
    Config::directory();
    EXPECT_TRUE(QFileInfo::exists(home.file(QStringLiteral(".corvel/other"))));
}

TEST_F(ConfigTest, DirectoryIsNotCreatedByTheAccessor)
{
    Config::directory();
    EXPECT_FALSE(QFileInfo::exists(home.dataFolder()));
    EXPECT_TRUE(Config::ensureDirectory());
    EXPECT_TRUE(QFileInfo(home.dataFolder()).isDir());
}
