#include "platform/Keychain.h"

#include <thread>

#include <QFile>
#include <QFileInfo>

#include "support/TestHome.h"

class KeychainTest : public HomeTest
{
protected:
    void SetUp() override { Keychain::definirSomenteArquivoParaTeste(true); }
    void TearDown() override { Keychain::definirSomenteArquivoParaTeste(false); }

    Keychain::Leitura read(const QString &service, const QString &account = {})
    {
        Keychain::Leitura result;
        bool answered = false;
        Keychain::ler(service, account, [&](const Keychain::Leitura &l) {
            result = l;
            answered = true;
        });
        EXPECT_TRUE(answered);
        return result;
    }

    Keychain::Status write(const QString &service, const QString &account, const QByteArray &secret)
    {
        Keychain::Status status = Keychain::Status::falha;
        Keychain::gravar(
            service, account, secret, [&](Keychain::Status s, const QString &) { status = s; });
        return status;
    }
};

TEST_F(KeychainTest, TheFileKeepsSecretsPrivateAndTellsNotFoundFromFailure)
{
    EXPECT_EQ(read(QStringLiteral("quenvar-openai")).status, Keychain::Status::naoEncontrado);

    ASSERT_EQ(write(QStringLiteral("quenvar-openai"), QString(), "sk-\x01\xff"),
              Keychain::Status::ok);
    ASSERT_EQ(write(QStringLiteral("quenvar-hospedagem"), QStringLiteral("ana"), "senha"),
              Keychain::Status::ok);
    const Keychain::Leitura key = read(QStringLiteral("quenvar-openai"));
    EXPECT_EQ(key.status, Keychain::Status::ok);
    EXPECT_EQ(key.dados, QByteArray("sk-\x01\xff"));
    EXPECT_EQ(read(QStringLiteral("quenvar-hospedagem"), QStringLiteral("ana")).dados, "senha");
    EXPECT_EQ(read(QStringLiteral("quenvar-hospedagem"), QStringLiteral("rui")).status,
              Keychain::Status::naoEncontrado);

    const QString file = Keychain::arquivoReserva();
    EXPECT_EQ(QFileInfo(file).permissions()
                  & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              0);

    Keychain::Status removed = Keychain::Status::falha;
    Keychain::apagar(QStringLiteral("quenvar-hospedagem"),
                     QStringLiteral("ana"),
                     [&](Keychain::Status s, const QString &) { removed = s; });
    EXPECT_EQ(removed, Keychain::Status::ok);
    EXPECT_EQ(read(QStringLiteral("quenvar-hospedagem"), QStringLiteral("ana")).status,
              Keychain::Status::naoEncontrado);
    EXPECT_EQ(read(QStringLiteral("quenvar-openai")).status, Keychain::Status::ok);

    // A damaged file is a failure, and a write never replaces it.
    home.write(QStringLiteral(".quenvar/chaveiro.json"), "{broken");
    const Keychain::Leitura damaged = read(QStringLiteral("quenvar-openai"));
    EXPECT_EQ(damaged.status, Keychain::Status::falha);
    EXPECT_FALSE(damaged.erro.isEmpty());
    EXPECT_EQ(write(QStringLiteral("quenvar-openai"), QString(), "novo"), Keychain::Status::falha);
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/chaveiro.json")), "{broken");
}

TEST_F(KeychainTest, TheBlockingFormsAnswerOnAWorkerThread)
{
    // Two threads writing the one file at once keep both items.
    std::thread outra([] {
        for (int i = 0; i < 20; ++i)
            Keychain::gravarAgora(QStringLiteral("s"), QStringLiteral("a%1").arg(i), "x");
    });
    for (int i = 0; i < 20; ++i)
        Keychain::gravarAgora(QStringLiteral("s"), QStringLiteral("b%1").arg(i), "y");
    outra.join();

    Keychain::Leitura lida;
    Keychain::Resposta apagada;
    Keychain::Resposta ausente;
    std::thread trabalhador([&] {
        lida = Keychain::lerAgora(QStringLiteral("s"), QStringLiteral("a19"));
        apagada = Keychain::apagarAgora(QStringLiteral("s"), QStringLiteral("a19"));
        ausente = Keychain::apagarAgora(QStringLiteral("s"), QStringLiteral("a19"));
    });
    trabalhador.join();
    EXPECT_EQ(lida.status, Keychain::Status::ok);
    EXPECT_EQ(lida.dados, QByteArray("x"));
    EXPECT_EQ(apagada.status, Keychain::Status::ok);
    EXPECT_EQ(ausente.status, Keychain::Status::naoEncontrado);
    EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("b19")).dados, QByteArray("y"));
    EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("a18")).dados, QByteArray("x"));
}
