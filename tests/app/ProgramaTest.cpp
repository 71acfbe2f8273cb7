#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtConcurrent>

#include "app/InstanciaUnica.h"
#include "base/config/Log.h"
#include "base/history/History.h"
#include "base/net/HttpClient.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

// The program as a user starts it: a running instance and the processes started after it.
namespace {

class ProgramaTest : public HomeTest
{
protected:
    void TearDown() override
    {
        if (m_principal.state() != QProcess::NotRunning) {
            m_principal.terminate();
            if (!m_principal.waitForFinished(kPrazoDeTesteMs))
                m_principal.kill();
            m_principal.waitForFinished();
        }
        HomeTest::TearDown();
    }

    QString log() const
    {
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    // Starts the first instance and answers the port of its local API.
    int iniciar()
    {
        home.write(QStringLiteral(".quenvar/config.json"), R"({"debugPort": 0})");
        m_principal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_principal.start(QStringLiteral(QUENVAR_BINARY), {});
        int porta = 0;
        const QRegularExpression linha(QStringLiteral("debug em http://127\\.0\\.0\\.1:(\\d+)"));
        ateQue([&] {
            const QRegularExpressionMatch achado = linha.match(log());
            porta = achado.hasMatch() ? achado.captured(1).toInt() : 0;
            return porta > 0 || m_principal.state() == QProcess::NotRunning;
        });
        return porta;
    }

    QJsonObject retrato(int porta)
    {
        HttpRequest pedido;
        pedido.method = "GET";
        pedido.url = QStringLiteral("http://127.0.0.1:%1/api/ui").arg(porta);
        pedido.timeoutMs = kPrazoDeTesteMs;
        QFuture<Result<HttpResponse>> futuro
            = QtConcurrent::run([pedido] { return HttpClient::send(pedido); });
        ateQue([&] { return futuro.isFinished(); });
        if (!futuro.isFinished() || !futuro.result().ok())
            return {};
        return QJsonDocument::fromJson(futuro.result().value().body).object();
    }

    QProcess m_principal;
};

} // namespace

TEST_F(ProgramaTest, ALinkOpenedWithASecondProcessSelectsItsThreadInTheRunningOne)
{
    History::Pedido pedido;
    pedido.transcript = QStringLiteral("consertar o menu");
    pedido.session = QStringLiteral("Casa");
    pedido.source = QStringLiteral("texto");
    pedido.delivered = true;
    pedido.at = QDateTime::currentDateTimeUtc();
    pedido.thread = QStringLiteral("casa-0001");
    pedido.tituloDaThread = QStringLiteral("Menu da casa");
    ASSERT_TRUE(History::append(pedido));

    const int porta = iniciar();
    ASSERT_GT(porta, 0) << log().toStdString();

    QProcess segundo;
    segundo.start(QStringLiteral(QUENVAR_BINARY), {QStringLiteral("quenvar://thread/casa-0001")});
    ASSERT_TRUE(segundo.waitForFinished(kPrazoDeTesteMs));
    EXPECT_EQ(segundo.exitCode(), 0);

    EXPECT_TRUE(ateQue([&] {
        return retrato(porta).value(QStringLiteral("selecionada")).toString()
               == QStringLiteral("casa-0001");
    })) << log().toStdString();
    EXPECT_EQ(m_principal.state(), QProcess::Running);
}

// Only an HTTP exchange needs libcurl and the libraries under it, and only the sync's cipher
// libcrypto; the launch does not map them.
TEST_F(ProgramaTest, TheLaunchListensWithoutTheHttpAndCipherLibrariesMapped)
{
    const int porta = iniciar();
    ASSERT_GT(porta, 0) << log().toStdString();
    QFile mapas(QStringLiteral("/proc/%1/maps").arg(m_principal.processId()));
    ASSERT_TRUE(mapas.open(QIODevice::ReadOnly));
    const QByteArray mapeado = mapas.readAll();
    EXPECT_TRUE(mapeado.contains("/libQt6Core.so"));
    for (const char *biblioteca : {"/libcurl.so", "/libcrypto.so", "/libnghttp2.so"})
        EXPECT_FALSE(mapeado.contains(biblioteca)) << biblioteca;
}

TEST_F(ProgramaTest, HelpVersionAndAnUnknownOptionAnswerAndStartNothing)
{
    const struct
    {
        QStringList argumentos;
        int status;
        QString saida, erro;
    } casos[] = {
        {{QStringLiteral("--help")}, 0, QStringLiteral("Usage: quenvar "), {}},
        {{QStringLiteral("--version")}, 0, QStringLiteral("Tarvix 0."), {}},
        {{QStringLiteral("--bogus"), QStringLiteral("quenvar://thread/casa-0001")},
         2,
         {},
         QStringLiteral("quenvar: unknown option: --bogus\nTo see the options: quenvar --help\n")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        QProcess programa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en_US"));
        ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        programa.setProcessEnvironment(ambiente);
        programa.start(QStringLiteral(QUENVAR_BINARY), caso.argumentos);
        ASSERT_TRUE(programa.waitForFinished(kPrazoDeTesteMs));
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa.exitCode(), caso.status);
        const QString saida = QString::fromUtf8(programa.readAllStandardOutput());
        const QString erro = QString::fromUtf8(programa.readAllStandardError());
        if (caso.saida.isEmpty())
            EXPECT_TRUE(saida.isEmpty()) << saida.toStdString();
        else
            EXPECT_TRUE(saida.startsWith(caso.saida)) << saida.toStdString();
        EXPECT_EQ(erro, caso.erro);
        // No instance listened, no data folder or log was made, no preference was written.
        EXPECT_FALSE(QFile::exists(InstanciaUnica::caminhoDoSocket()));
        EXPECT_FALSE(QFile::exists(home.dataFolder()));
        EXPECT_FALSE(QFile::exists(home.file(QStringLiteral(".config/quenvar/preferencias.ini"))));
    }
}
