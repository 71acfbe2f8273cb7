#include "base/intake/Transcription.h"

#include <mutex>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/net/HttpClient.h"
#include "platform/Keychain.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

const QByteArray kBoundary = "quenvar-0F8C4B1E-2D7A-4C3B-9E5F-6A1B2C3D4E5F";

// Answers every request with one canned answer and keeps what it was sent.
class FakeTransport final : public HttpTransport
{
public:
    RespostaHttp post(const PedidoHttp &pedido) override
    {
        const std::lock_guard lock(mutex);
        sent.append(pedido);
        return answer;
    }
    std::mutex mutex;
    QList<PedidoHttp> sent;
    RespostaHttp answer;
};

// A speech service on the loopback interface, served from the main loop: it keeps each
// request whole and answers with the set status and body.
class FakeSpeechServer final : public QObject
{
public:
    struct Request
    {
        QByteArray head;
        QByteArray body;
    };

    FakeSpeechServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString base() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }

    int status = 200;
    QByteArray answer;
    QList<Request> requests;

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        const QRegularExpressionMatch length
            = QRegularExpression(QStringLiteral("(?i)content-length: *(\\d+)"))
                  .match(QString::fromLatin1(head));
        const qsizetype wanted = length.hasMatch() ? length.captured(1).toLongLong() : 0;
        if (buffer.size() - end - 4 < wanted)
            return;
        requests.append({head, buffer.mid(end + 4, wanted)});
        m_buffers.remove(socket);
        socket->write("HTTP/1.1 " + QByteArray::number(status)
                      + " X\r\nContent-Length: " + QByteArray::number(answer.size())
                      + "\r\nConnection: close\r\n\r\n" + answer);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

RespostaHttp answer(int status, const QByteArray &body)
{
    return {status, body, true, {}};
}

QByteArray field(const QByteArray &name, const QByteArray &value)
{
    return "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n"
           + value + "\r\n";
}

} // namespace

class TranscriptionTest : public HomeTest
{
protected:
    void SetUp() override
    {
        for (const char *name : {"OPENAI_AI_KEY", "OPENAI_API_KEY"}) {
            saved.append({name, qgetenv(name)});
            qunsetenv(name);
        }
        Keychain::definirSomenteArquivoParaTeste(true);
        Transcricao::definirTransporte(transport);
        OpenAITranscriber::definirEnderecoBase(QUrl(QStringLiteral("https://stt.example")));
        Config::ensureDirectory();
        home.write(QStringLiteral(".quenvar/audio/fala.m4a"), "AUDIO");
        audio = home.file(QStringLiteral(".quenvar/audio/fala.m4a"));
    }
    void TearDown() override
    {
        for (const auto &[name, value] : std::as_const(saved)) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
        Keychain::definirSomenteArquivoParaTeste(false);
        Transcricao::definirTransporte(nullptr);
        ServidorTranscriber::definirCredenciais({});
        OpenAITranscriber::definirEnderecoBase(QUrl(QStringLiteral("https://api.openai.com")));
    }

    QByteArray log()
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }

    // Runs an engine and waits (on the event loop) for its one completion.
    Result<QString> run(const std::function<void(TranscriptionCompletion)> &engine,
                        bool *immediate = nullptr)
    {
        std::optional<Result<QString>> outcome;
        int calls = 0;
        engine([&](Result<QString> r) {
            ++calls;
            outcome = std::move(r);
        });
        if (immediate)
            *immediate = outcome.has_value();
        ateQue([&outcome] { return outcome.has_value(); });
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1);
        return outcome.value_or(Result<QString>(Error{-1, QStringLiteral("no completion")}));
    }

    Result<QString> openAI(const QStringList &vocabulary = {}, bool *immediate = nullptr)
    {
        return run(
            [&](TranscriptionCompletion done) {
                OpenAITranscriber::transcribe(audio,
                                              QStringLiteral("gpt-4o-transcribe"),
                                              QStringLiteral("pt-BR"),
                                              vocabulary,
                                              done);
            },
            immediate);
    }

    Result<QString> servidor()
    {
        return run([&](TranscriptionCompletion done) {
            ServidorTranscriber::transcribe(audio, QStringLiteral("pt-BR"), {}, done);
        });
    }

    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    QList<QPair<const char *, QByteArray>> saved;
    QString audio;
};

TEST_F(TranscriptionTest, CloudRequestFieldsComeInOrderWithCrLfFraming)
{
    const PedidoHttp pedido
        = OpenAITranscriber::montarPedido(QStringLiteral("sk-1"),
                                          "BYTES",
                                          QStringLiteral("20260304-090807.m4a"),
                                          QStringLiteral("gpt-4o-transcribe"),
                                          QStringLiteral("pt-BR"),
                                          {QStringLiteral("Varnel"), QStringLiteral("tmux")},
                                          kBoundary);
    EXPECT_EQ(pedido.url, QUrl(QStringLiteral("https://stt.example/v1/audio/transcriptions")));
    EXPECT_EQ(pedido.timeoutMs, 60000);
    ASSERT_EQ(pedido.headers.size(), 2);
    EXPECT_EQ(pedido.headers[0], qMakePair(QByteArray("Authorization"), QByteArray("Bearer sk-1")));
    EXPECT_EQ(pedido.headers[1].second, "multipart/form-data; boundary=" + kBoundary);
    const QByteArray expected
        = field("model", "gpt-4o-transcribe") + field("language", "pt")
          + field("prompt", "Varnel, tmux") + field("response_format", "json")
          + field("temperature", "0") + "--" + kBoundary
          + "\r\nContent-Disposition: form-data; name=\"file\"; "
            "filename=\"20260304-090807.m4a\"\r\nContent-Type: audio/mp4\r\n\r\n"
            "BYTES\r\n--"
          + kBoundary + "--\r\n";
    EXPECT_EQ(pedido.body, expected);

    // No vocabulary, no prompt; a one-letter language goes whole.
    const PedidoHttp bare = OpenAITranscriber::montarPedido(QStringLiteral("k"),
                                                            "",
                                                            QStringLiteral("a.m4a"),
                                                            QStringLiteral("m"),
                                                            QStringLiteral("x"),
                                                            {},
                                                            kBoundary);
    EXPECT_FALSE(bare.body.contains("name=\"prompt\""));
    EXPECT_TRUE(bare.body.contains(field("language", "x")));

    const QByteArray boundary = Multipart::novoLimite();
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral(
                        "^quenvar-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(QString::fromLatin1(boundary))
                    .hasMatch());
    EXPECT_NE(boundary, Multipart::novoLimite());
}

TEST_F(TranscriptionTest, ServerRequestCarriesSecondsLanguageAndAnEscapedFileName)
{
    const ServidorTranscriber::Credenciais cred{
        QStringLiteral("https://srv.example"), QStringLiteral("tok"), {}};
    const PedidoHttp pedido = ServidorTranscriber::montarPedido(cred,
                                                                "AB",
                                                                QStringLiteral("a\"b\r\nc.m4a"),
                                                                std::nullopt,
                                                                QStringLiteral("pt-BR"),
                                                                {},
                                                                kBoundary);
    EXPECT_EQ(pedido.url, QUrl(QStringLiteral("https://srv.example/api/v1/transcrever")));
    EXPECT_EQ(pedido.timeoutMs, 90000);
    EXPECT_EQ(pedido.headers[0].second, "Bearer tok");
    const QByteArray expected
        = field("segundos", "0.0") + field("idioma", "pt-BR") + "--" + kBoundary
          + "\r\nContent-Disposition: form-data; name=\"audio\"; "
            "filename=\"a%22b%0D%0Ac.m4a\"\r\nContent-Type: audio/mp4\r\n\r\nAB\r\n--"
          + kBoundary + "--\r\n";
    EXPECT_EQ(pedido.body, expected);
    const PedidoHttp withWords
        = ServidorTranscriber::montarPedido(cred,
                                            "",
                                            QStringLiteral("a.m4a"),
                                            4.26,
                                            QStringLiteral("pt-BR"),
                                            {QStringLiteral("a"), QStringLiteral("b")},
                                            kBoundary);
    EXPECT_TRUE(withWords.body.contains(field("segundos", "4.3") + field("idioma", "pt-BR")
                                        + field("vocabulario", "a, b")));
}

TEST_F(TranscriptionTest, AnswersBecomeTranscriptsOrTheEnginesMessages)
{
    QElapsedTimer started;
    started.start();
    const QString model = QStringLiteral("gpt-4o-transcribe");
    const QByteArray html = "<html>" + QByteArray(5000, 'x') + "</html>";
    struct Case
    {
        const char *name;
        RespostaHttp resposta;
        QString expected; // transcript, or the message when `fails`
        bool fails;
    } openAI[] = {
        {"trimmed text",
         answer(200, "{\"text\":\"  olá mundo\\n\"}"),
         QStringLiteral("olá mundo"),
         false},
        {"401 json",
         answer(401, "{\"error\":{\"message\":\"chave inválida\"}}"),
         QStringLiteral("OpenAI respondeu 401: chave inválida"),
         true},
        {"502 html",
         answer(502, html),
         QStringLiteral("OpenAI respondeu 502: ") + QString::fromLatin1(html.left(200)),
         true},
        {"cut inside a character",
         answer(500, QByteArray(199, 'a') + "é"),
         QStringLiteral("OpenAI respondeu 500: "),
         true},
        {"200 not json",
         answer(200, "oops"),
         QStringLiteral("Resposta da OpenAI em formato inesperado."),
         true},
        {"200 text not a string",
         answer(200, "{\"text\":3}"),
         QStringLiteral("Resposta da OpenAI em formato inesperado."),
         true},
        {"no body",
         RespostaHttp{200, {}, false, {}},
         QStringLiteral("Resposta da OpenAI em formato inesperado."),
         true},
    };
    for (const Case &c : openAI) {
        SCOPED_TRACE(c.name);
        const Result<QString> r = OpenAITranscriber::interpretar(c.resposta, model, started);
        EXPECT_EQ(!r.ok(), c.fails);
        EXPECT_EQ(r.ok() ? r.value() : r.message(), c.expected);
    }
    // The log counts the characters as received.
    EXPECT_TRUE(log().contains("OpenAI gpt-4o-transcribe: 12 chars em "));

    const QString semConta = QStringLiteral(
        "A transcrição pelo GPT-4o precisa de uma conta. Entre em Ajustes › Conta, "
        "ou use a transcrição Neste computador.");
    Case server[] = {
        {"text kept as is", answer(200, "{\"texto\":\" ok \"}"), QStringLiteral(" ok "), false},
        {"500 with error",
         answer(500, "{\"error\":\"sem GPU\"}"),
         QStringLiteral("O servidor de transcrição respondeu 500: sem GPU"),
         true},
        {"500 not json",
         answer(500, "<html>"),
         QStringLiteral("O servidor de transcrição respondeu 500: "),
         true},
        {"200 without texto",
         answer(200, "{}"),
         QStringLiteral("O servidor de transcrição respondeu 200: resposta sem texto"),
         true},
        {"401", answer(401, "{}"), semConta, true},
        {"403", answer(403, ""), semConta, true},
    };
    for (const Case &c : server) {
        SCOPED_TRACE(c.name);
        const Result<QString> r = ServidorTranscriber::interpretar(c.resposta, started);
        EXPECT_EQ(!r.ok(), c.fails);
        EXPECT_EQ(r.ok() ? r.value() : r.message(), c.expected);
    }
}

TEST_F(TranscriptionTest, KeyComesFromTheFileThenTheEnvironmentThenTheKeychain)
{
    transport->answer = answer(200, "{\"text\":\"oi\"}");
    const auto sentKey = [&] { return transport->sent.last().headers[0].second; };

    // A key file with a line break, readable by others: trimmed, and tightened.
    home.write(QStringLiteral(".quenvar/openai.key"), "sk-file\n");
    const QString keyFile = home.file(QStringLiteral(".quenvar/openai.key"));
    QFile::setPermissions(
        keyFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    qputenv("OPENAI_API_KEY", "sk-env");
    ASSERT_TRUE(openAI().ok());
    EXPECT_EQ(sentKey(), "Bearer sk-file");
    EXPECT_EQ(QFile::permissions(keyFile) & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_TRUE(QFile::permissions(keyFile) & QFile::ReadOwner);

    // A blank key file passes over to the environment.
    home.write(QStringLiteral(".quenvar/openai.key"), "  \n");
    ASSERT_TRUE(openAI().ok());
    EXPECT_EQ(sentKey(), "Bearer sk-env");

    // An empty OPENAI_AI_KEY hides OPENAI_API_KEY: the keychain is next.
    qputenv("OPENAI_AI_KEY", "");
    bool stored = false;
    Keychain::gravar(
        QStringLiteral("quenvar-openai"),
        QString(),
        " sk-chain \n",
        [&](Keychain::Status s, const QString &) { stored = s == Keychain::Status::ok; });
    ASSERT_TRUE(stored);
    ASSERT_TRUE(openAI().ok());
    EXPECT_EQ(sentKey(), "Bearer sk-chain");

    const QByteArray lines = log();
    EXPECT_TRUE(lines.contains("chave da OpenAI: arquivo"));
    EXPECT_TRUE(lines.contains("chave da OpenAI: ambiente"));
    EXPECT_TRUE(lines.contains("chave da OpenAI: keychain"));
    EXPECT_TRUE(lines.contains("0600"));
    EXPECT_FALSE(lines.contains("sk-"));
}

TEST_F(TranscriptionTest, NoKeyOrUnreadableAudioFailBeforeTranscribeReturns)
{
    bool immediate = false;
    const Result<QString> noKey = openAI({}, &immediate);
    EXPECT_TRUE(immediate);
    EXPECT_EQ(noKey.code(), OpenAITranscriber::noKey);
    EXPECT_EQ(
        noKey.message(),
        QStringLiteral(
            "Sem chave da OpenAI. Em Ajustes › Ditado, escolha a transcrição Neste computador, ou "
            "guarde a chave em ~/.quenvar/openai.key."));
    EXPECT_TRUE(log().contains("chave da OpenAI: nenhuma fonte"));

    qputenv("OPENAI_API_KEY", "sk-env");
    audio = home.file(QStringLiteral("missing.m4a"));
    const Result<QString> unreadable = openAI({}, &immediate);
    EXPECT_TRUE(immediate);
    EXPECT_EQ(unreadable.message(), QStringLiteral("Resposta da OpenAI em formato inesperado."));
    EXPECT_TRUE(transport->sent.isEmpty());
}

TEST_F(TranscriptionTest, BearerTokensTravelOnlyOverHttpsOrToThisMachine)
{
    struct Case
    {
        const char *url;
        bool allowed;
    } cases[] = {
        {"https://api.example", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:1", true},
        {"http://[::1]:9", true},
        {"http://api.example", false},
        {"ftp://api.example", false},
        {"http://127.0.0.1.evil.example", false},
        {"not a url", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HttpClient::podeLevarToken(QUrl(QString::fromLatin1(c.url))), c.allowed);
    }

    // Both engines refuse before sending and name the address, not a missing key or account.
    qputenv("OPENAI_API_KEY", "sk-env");
    OpenAITranscriber::definirEnderecoBase(QUrl(QStringLiteral("http://stt.example")));
    ServidorTranscriber::definirCredenciais([](auto answer) {
        answer(ServidorTranscriber::Credenciais{
            QStringLiteral("http://srv.example"), QStringLiteral("t"), {}});
    });
    const auto recusado = [](const char *endereco) {
        return QStringLiteral("Recusado: %1 — só endereços https:// (ou desta própria máquina, "
                              "como localhost) são aceitos.")
            .arg(QString::fromLatin1(endereco));
    };
    struct Road
    {
        const char *nome;
        Result<QString> outcome;
        int code;
        QString message;
    } roads[] = {
        {"OpenAI", openAI(), OpenAITranscriber::enderecoRecusado, recusado("http://stt.example")},
        {"servidor",
         servidor(),
         ServidorTranscriber::enderecoRecusado,
         recusado("http://srv.example")},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.nome);
        ASSERT_FALSE(road.outcome.ok());
        EXPECT_EQ(road.outcome.code(), road.code);
        EXPECT_EQ(road.outcome.message(), road.message);
    }
    EXPECT_TRUE(transport->sent.isEmpty());
}

TEST_F(TranscriptionTest, ServerEngineNeedsAnAccountAndPassesItsTextOnUntouched)
{
    // No account yet: the default source answers none.
    EXPECT_EQ(servidor().code(), ServidorTranscriber::semConta);

    ServidorTranscriber::definirCredenciais([](auto answer) {
        answer(ServidorTranscriber::Credenciais{
            QStringLiteral("https://srv.example"), QStringLiteral("tok"), {}});
    });
    transport->answer = answer(200, "{\"texto\":\" ok \"}");
    const Result<QString> r = servidor();
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), QStringLiteral(" ok "));
    ASSERT_EQ(transport->sent.size(), 1);
    // Not audio: no duration, so "0.0".
    EXPECT_TRUE(transport->sent[0].body.contains("name=\"segundos\"\r\n\r\n0.0\r\n"));

    transport->answer = RespostaHttp{0, {}, false, QStringLiteral("Connection refused")};
    EXPECT_EQ(servidor().message(), QStringLiteral("Connection refused"));
}

TEST_F(TranscriptionTest, EchoFilterAndEngineNames)
{
    const QStringList vocabulary{QStringLiteral("Karabiner"),
                                 QStringLiteral("tmux"),
                                 QStringLiteral("git"),
                                 QStringLiteral("deploy"),
                                 QStringLiteral("launcher")};
    struct Case
    {
        const char *transcript;
        bool echo;
    } cases[] = {
        {"Karabiner, tmux, deploy", true},
        {"deploy the launcher", true},
        {"deploy it now", false},
        {"REDEPLOYMENT of the Launcher", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.transcript);
        EXPECT_EQ(
            OpenAITranscriber::looksLikeVocabularyEcho(QString::fromUtf8(c.transcript), vocabulary),
            c.echo);
    }
    EXPECT_FALSE(OpenAITranscriber::looksLikeVocabularyEcho(QStringLiteral("Karabiner tmux deploy"),
                                                            {QStringLiteral("Karabiner"),
                                                             QStringLiteral("tmux"),
                                                             QStringLiteral("deploy"),
                                                             QStringLiteral("git")}));

    Config config;
    config.transcritor = QStringLiteral("apple");
    EXPECT_EQ(Transcritor::nome(config), QStringLiteral("reconhecedor deste computador"));
    config.transcritor = QStringLiteral("Apple");
    config.chavePropria = true;
    EXPECT_EQ(Transcritor::nome(config), QStringLiteral("gpt-4o-transcribe (chave própria)"));
    config.chavePropria = false;
    EXPECT_EQ(Transcritor::nome(config), QStringLiteral("gpt-4o-transcribe (servidor)"));
}

TEST_F(TranscriptionTest, BothEnginesSpeakHttpToALoopbackServer)
{
    Transcricao::definirTransporte(nullptr);
    FakeSpeechServer server;
    qputenv("OPENAI_API_KEY", "sk-loop");
    OpenAITranscriber::definirEnderecoBase(QUrl(server.base()));

    server.status = 401;
    server.answer = "{\"error\":{\"message\":\"chave inválida\"}}";
    const Result<QString> refused = openAI({QStringLiteral("Varnel")});
    EXPECT_EQ(refused.message(), QStringLiteral("OpenAI respondeu 401: chave inválida"));
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray head = server.requests[0].head;
    EXPECT_TRUE(head.startsWith("POST /v1/audio/transcriptions HTTP/1.1\r\n"));
    EXPECT_TRUE(head.contains("Authorization: Bearer sk-loop\r\n"));
    EXPECT_TRUE(head.contains("Content-Type: multipart/form-data; boundary=quenvar-"));
    const QByteArray body = server.requests[0].body;
    EXPECT_LT(body.indexOf("name=\"model\""), body.indexOf("name=\"language\""));
    EXPECT_LT(body.indexOf("name=\"prompt\"\r\n\r\nVarnel\r\n"),
              body.indexOf("name=\"response_format\""));
    EXPECT_LT(body.indexOf("name=\"temperature\"\r\n\r\n0\r\n"),
              body.indexOf("filename=\"fala.m4a\"\r\nContent-Type: audio/mp4\r\n\r\nAUDIO\r\n"));
    EXPECT_TRUE(body.endsWith("--\r\n"));

    ServidorTranscriber::definirCredenciais([&](auto give) {
        give(ServidorTranscriber::Credenciais{server.base(), QStringLiteral("tok"), {}});
    });
    server.status = 500;
    server.answer = "<html>falhou</html>";
    EXPECT_EQ(servidor().message(), QStringLiteral("O servidor de transcrição respondeu 500: "));
    EXPECT_TRUE(server.requests.last().head.startsWith("POST /api/v1/transcrever HTTP/1.1\r\n"));
    EXPECT_TRUE(server.requests.last().head.contains("Authorization: Bearer tok\r\n"));

    server.status = 200;
    server.answer = "{\"texto\":\"abrir o Varnel\"}";
    const Result<QString> text = servidor();
    ASSERT_TRUE(text.ok()) << text.message().toStdString();
    EXPECT_EQ(text.value(), QStringLiteral("abrir o Varnel"));
}
