#include "base/assistant/EstadoDoClaude.h"

#include <QDateTime>
#include <QFile>

#include "support/TestHome.h"

namespace {

class EstadoDoClaudeTest : public HomeTest
{
protected:
    void instalar() { home.makeExecutable(QStringLiteral(".local/bin/claude")); }
    void configuracao(const QByteArray &json) { home.write(QStringLiteral(".claude.json"), json); }
};

} // namespace

TEST_F(EstadoDoClaudeTest, TheSignInComesFromTheAccountObjectOrAnApiKeyOfTheConfiguration)
{
    struct Caso
    {
        const char *json;
        bool conectado;
        std::optional<QString> conta;
    };
    const Caso casos[] = {
        {R"({"oauthAccount":{"emailAddress":"eu@exemplo.org"}})", true, "eu@exemplo.org"},
        {R"({"oauthAccount":{}})", true, std::nullopt},
        {R"({"oauthAccount":{"emailAddress":7}})", true, std::nullopt},
        {R"({"primaryApiKey":"sk-1"})", true, std::nullopt},
        {R"({"primaryApiKey":""})", false, std::nullopt},
        {R"({"oauthAccount":"eu@exemplo.org"})", false, std::nullopt},
        {R"([{"oauthAccount":{}}])", false, std::nullopt},
        {R"({"oauthAccount":{)", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.json);
        const auto [conectado, conta] = EstadoDoClaude::lerConta(caso.json);
        EXPECT_EQ(conectado, caso.conectado);
        EXPECT_EQ(conta, caso.conta);
    }
}

TEST_F(EstadoDoClaudeTest, WithoutTheProgramNothingIsReadAndWithItTheMissingFileIsNotSignedIn)
{
    configuracao(R"({"oauthAccount":{"emailAddress":"eu@exemplo.org"}})");
    EXPECT_EQ(EstadoDoClaude::conferir(), EstadoDoClaude{});

    home.write(QStringLiteral(".claude.json"), {});
    QFile::remove(home.file(QStringLiteral(".claude.json")));
    instalar();
    const EstadoDoClaude sem = EstadoDoClaude::conferir();
    EXPECT_EQ(sem.caminho, home.file(QStringLiteral(".local/bin/claude")));
    EXPECT_FALSE(sem.conectado);
    EXPECT_EQ(sem.versao, std::nullopt);

    configuracao(R"({"oauthAccount":{"emailAddress":"eu@exemplo.org"}})");
    const EstadoDoClaude com = EstadoDoClaude::conferir();
    EXPECT_TRUE(com.conectado);
    EXPECT_EQ(com.conta, QStringLiteral("eu@exemplo.org"));
}

TEST_F(EstadoDoClaudeTest, TheFileIsParsedAgainOnlyWhenItsSizeOrModificationTimeChanged)
{
    instalar();
    configuracao(R"({"oauthAccount":{"emailAddress":"a@exemplo.org"}})");
    EstadoDoClaude::conferir();
    const int depoisDaPrimeira = EstadoDoClaude::leiturasDoArquivo();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(EstadoDoClaude::conferir().conta, QStringLiteral("a@exemplo.org"));
    EXPECT_EQ(EstadoDoClaude::leiturasDoArquivo(), depoisDaPrimeira);

    // Another size.
    configuracao(R"({"oauthAccount":{"emailAddress":"bb@exemplo.org"}})");
    EXPECT_EQ(EstadoDoClaude::conferir().conta, QStringLiteral("bb@exemplo.org"));
    EXPECT_EQ(EstadoDoClaude::leiturasDoArquivo(), depoisDaPrimeira + 1);

    // The same size, written later.
    configuracao(R"({"oauthAccount":{"emailAddress":"cc@exemplo.org"}})");
    QFile arquivo(home.file(QStringLiteral(".claude.json")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    ASSERT_TRUE(arquivo.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                    QFileDevice::FileModificationTime));
    arquivo.close();
    EXPECT_EQ(EstadoDoClaude::conferir().conta, QStringLiteral("cc@exemplo.org"));
    EXPECT_EQ(EstadoDoClaude::leiturasDoArquivo(), depoisDaPrimeira + 2);

    // Gone: no longer signed in, and back it is read again.
    QFile::remove(home.file(QStringLiteral(".claude.json")));
    EXPECT_FALSE(EstadoDoClaude::conferir().conectado);
    configuracao(R"({"primaryApiKey":"sk"})");
    EXPECT_TRUE(EstadoDoClaude::conferir().conectado);
}

TEST_F(EstadoDoClaudeTest, TheVersionIsTheFirstWordOfTheOutput)
{
    struct Caso
    {
        QByteArray saida;
        std::optional<QString> versao;
    };
    const Caso casos[] = {
        {"2.0.14 (Claude Code)\n", QStringLiteral("2.0.14")},
        {"  1.2  \n", QStringLiteral("1.2")},
        {" \n\t \n", std::nullopt},
        {"", std::nullopt},
        {"\xff\xfe 1.0", std::nullopt},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.saida.toStdString());
        EXPECT_EQ(EstadoDoClaude::versaoDe(caso.saida), caso.versao);
    }
}

TEST_F(EstadoDoClaudeTest, AKnownVersionStaysOnlyWithTheSamePath)
{
    EstadoDoClaude anterior;
    anterior.caminho = QStringLiteral("/a/claude");
    anterior.versao = QStringLiteral("1.0");
    EstadoDoClaude mesma;
    mesma.caminho = QStringLiteral("/a/claude");
    mesma.conectado = true;
    EXPECT_EQ(EstadoDoClaude::comVersaoDe(mesma, anterior).versao, QStringLiteral("1.0"));
    EXPECT_TRUE(EstadoDoClaude::comVersaoDe(mesma, anterior).conectado);

    EstadoDoClaude movida;
    movida.caminho = QStringLiteral("/b/claude");
    EXPECT_EQ(EstadoDoClaude::comVersaoDe(movida, anterior).versao, std::nullopt);
    EXPECT_EQ(EstadoDoClaude::comVersaoDe(EstadoDoClaude{}, anterior).versao, std::nullopt);
}
