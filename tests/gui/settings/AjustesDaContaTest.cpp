#include "gui/settings/AjustesDaConta.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include "base/settings/Preferencias.h"
#include "fakes/FakeVexhall.h"
#include "gui/settings/AjustesView.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"
#include "support/AmbienteDaContaDeTeste.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

class AjustesDaContaTest : public HomeTest
{
protected:
    AjustesDaContaTest()
    {
        Keychain::definirSomenteArquivoParaTeste(true);
        const auto pecas = std::make_shared<AmbienteDaContaDeTeste>();
        pecas->ganchos.configuracao = [this] {
            ContaDoVexhall::Configuracao c;
            c.issuer = vexhall.issuer();
            c.clientId = QStringLiteral("cli-1");
            return c;
        };
        // The browser: sends the sign-in's redirect back when the test lets it.
        pecas->ganchos.abrirNavegador = [this](const QUrl &url) {
            if (responder && url.path().endsWith(QLatin1String("authorize"))) {
                const QString retorno
                    = QStringLiteral("com.halvorn.quenvar:/oauth/callback?code=c-1&state=")
                      + QUrlQuery(url).queryItemValue(QStringLiteral("state"));
                QMetaObject::invokeMethod(
                    conta.get(),
                    [this, retorno] { conta->receberRetorno(retorno); },
                    Qt::QueuedConnection);
            }
            return true;
        };
        pecas->ganchos.agendar = [](std::chrono::milliseconds, std::function<void()>) {};
        conta = std::make_unique<ContaDoVexhall>(pecas);
        secao = std::make_unique<AjustesDaConta>(vista, *conta, [this] { ++sincroniasIniciadas; });
    }
    ~AjustesDaContaTest() override
    {
        secao.reset();
        conta.reset();
        Keychain::definirSomenteArquivoParaTeste(false);
    }

    QPushButton *botao(const char *nome) const
    {
        return secao->findChild<QPushButton *>(QString::fromLatin1(nome));
    }
    QStringList habilitados() const
    {
        QStringList out;
        for (const char *nome : {"google", "apple", "email", "criarConta"}) {
            QPushButton *b = botao(nome);
            EXPECT_TRUE(b) << nome;
            if (b && b->isEnabled())
                out << QString::fromLatin1(nome);
        }
        return out;
    }
    QString aviso() const
    {
        auto *l = secao->findChild<QLabel *>(QStringLiteral("avisoDaConta"));
        return l->isVisibleTo(secao.get()) ? l->text() : QString();
    }
    bool esperar(const std::function<bool()> &condicao)
    {
        return QTest::qWaitFor(condicao, kPrazoDeTesteMs);
    }

    FakeVexhall vexhall;
    Preferencias preferencias;
    AjustesView vista{preferencias, {}};
    bool responder = true;
    int sincroniasIniciadas = 0;
    std::unique_ptr<ContaDoVexhall> conta;
    std::unique_ptr<AjustesDaConta> secao;
};

const QStringList kTodos{"google", "apple", "email", "criarConta"};

TEST_F(AjustesDaContaTest, ACancelledSignInShowsNothingAndGivesTheButtonsBack)
{
    responder = false;
    EXPECT_EQ(habilitados(), kTodos);
    QTest::mouseClick(botao("email"), Qt::LeftButton);
    EXPECT_TRUE(secao->trabalhando());
    EXPECT_EQ(habilitados(), QStringList());
    conta->cancelarEntrada();
    ASSERT_TRUE(esperar([this] { return !secao->trabalhando(); }));
    EXPECT_EQ(habilitados(), kTodos);
    EXPECT_EQ(aviso(), QString());
    EXPECT_EQ(sincroniasIniciadas, 0);
    EXPECT_FALSE(conta->sessao());
}

TEST_F(AjustesDaContaTest, ASignInStartsTheSyncOnceAndWarnsWhenAnotherAccountOwnsTheData)
{
    UserDefaults::setString(QStringLiteral("contaDaSincronia"), QStringLiteral("abc"));
    QTest::mouseClick(botao("google"), Qt::LeftButton);
    ASSERT_TRUE(esperar([this] { return !secao->trabalhando(); }));
    EXPECT_EQ(aviso(), QStringLiteral("Pronto. A sincronia segue com a sua conta."));
    EXPECT_EQ(sincroniasIniciadas, 1);
    ASSERT_TRUE(conta->sessao());

    auto *linha = secao->findChild<QWidget *>(QStringLiteral("linhaDaSessao"));
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->findChild<QLabel *>(QStringLiteral("titulo"))->text(), QStringLiteral("Ana"));
    EXPECT_EQ(linha->findChild<QLabel *>(QStringLiteral("ajuda"))->text(),
              QStringLiteral("ana@exemplo.org"));
    auto *dono = secao->findChild<QLabel *>(QStringLiteral("textoDoDono"));
    ASSERT_TRUE(dono);
    EXPECT_TRUE(dono->text().startsWith(QStringLiteral(
        "Esta não é a conta dona dos dados deste computador (abc). A sincronia está parada")));

    // Signing out brings back the sign-in card; the notice stays until the next attempt.
    QTest::mouseClick(botao("sair"), Qt::LeftButton);
    ASSERT_TRUE(esperar([this] { return botao("email") != nullptr; }));
    EXPECT_EQ(habilitados(), kTodos);
    EXPECT_EQ(aviso(), QStringLiteral("Pronto. A sincronia segue com a sua conta."));
    EXPECT_EQ(sincroniasIniciadas, 1);
}

TEST_F(AjustesDaContaTest, TheOwnerAccountSeesNoWarningAndARefusalIsTheNotice)
{
    UserDefaults::setString(QStringLiteral("contaDaSincronia"), QStringLiteral("u-1"));
    QTest::mouseClick(botao("email"), Qt::LeftButton);
    ASSERT_TRUE(esperar([this] { return !secao->trabalhando(); }));
    EXPECT_FALSE(secao->findChild<QWidget *>(QStringLiteral("avisoDoDono")));
    QTest::mouseClick(botao("sair"), Qt::LeftButton);
    ASSERT_TRUE(esperar([this] { return botao("email") != nullptr; }));

    vexhall.responder(FakeVexhall::kToken, {{403, R"({"error":"access_denied"})"}});
    QTest::mouseClick(botao("criarConta"), Qt::LeftButton);
    EXPECT_EQ(aviso(), QString());
    ASSERT_TRUE(esperar([this] { return !secao->trabalhando(); }));
    EXPECT_FALSE(aviso().isEmpty());
    EXPECT_NE(aviso(), QStringLiteral("Pronto. A sincronia segue com a sua conta."));
    EXPECT_EQ(sincroniasIniciadas, 1);
    EXPECT_EQ(habilitados(), kTodos);
}

} // namespace

TEST_F(AjustesDaContaTest, APlainHttpSyncAddressOfAnotherMachineIsNamedUnderTheCard)
{
    const struct
    {
        const char *inbox;  // inbox.json's baseURL; empty: no file
        const char *config; // config.json's servidorDaSincronia
        bool recusado;
    } casos[] = {
        {"http://sync.exemplo.org/q", "", true},
        {"", "http://sync.exemplo.org", true},
        {"http://localhost:9/q", "", false},
        {"https://sync.exemplo.org/q", "http://sync.exemplo.org", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.inbox) + " " + c.config);
        QFile::remove(home.file(QStringLiteral(".quenvar/inbox.json")));
        if (*c.inbox)
            home.write(QStringLiteral(".quenvar/inbox.json"),
                       QByteArray(R"({"baseURL": ")") + c.inbox + R"(", "syncToken": "t"})");
        home.write(QStringLiteral(".quenvar/config.json"),
                   QByteArray(R"({"servidorDaSincronia": ")") + c.config + R"("})");
        AjustesDaConta nova(vista, *conta, [] {});
        auto *recusa = nova.findChild<QLabel *>(QStringLiteral("recusaDaBase"));
        ASSERT_TRUE(recusa);
        EXPECT_EQ(recusa->isVisibleTo(&nova), c.recusado);
        if (c.recusado) {
            EXPECT_TRUE(recusa->text().contains(QStringLiteral("http://sync.exemplo.org")));
            EXPECT_TRUE(recusa->text().contains(QStringLiteral("https://")));
        }
    }
}
