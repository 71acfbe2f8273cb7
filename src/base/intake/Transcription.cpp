#include "base/intake/Transcription.h"

#include <mutex>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QThreadPool>
#include <QUuid>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/net/HttpClient.h"
#include "platform/AudioCodec.h"
#include "platform/Keychain.h"

HttpTransport::~HttpTransport() = default;

namespace {

// The engines' requests over the project's HTTP client.
class CurlTransport final : public HttpTransport
{
public:
    RespostaHttp post(const PedidoHttp &pedido) override
    {
        HttpRequest request;
        request.method = QByteArrayLiteral("POST");
        request.url = pedido.url.toString(QUrl::FullyEncoded);
        request.headers = pedido.headers;
        request.body = pedido.body;
        request.timeoutMs = pedido.timeoutMs;
        const Result<HttpResponse> sent = HttpClient::send(request);
        RespostaHttp resposta;
        if (!sent) {
            resposta.erroDeTransporte = sent.message();
            return resposta;
        }
        resposta.status = sent->status;
        resposta.body = sent->body;
        resposta.erroDeTransporte = sent->error;
        resposta.temCorpo = sent->error.isEmpty();
        return resposta;
    }
};

std::mutex g_mutexDaTranscricao;
std::shared_ptr<HttpTransport> g_transporte = std::make_shared<CurlTransport>();
QUrl g_openAIBase(QStringLiteral("https://api.openai.com"));

ServidorTranscriber::ObterCredenciais &credenciais()
{
    static ServidorTranscriber::ObterCredenciais obter;
    return obter;
}

QString seconds(const QElapsedTimer &inicio)
{
    return QString::number(inicio.isValid() ? inicio.elapsed() / 1000.0 : 0.0, 'f', 1);
}

// Runs the request off the main thread and hands the outcome back to it.
void enviar(const PedidoHttp &pedido,
            std::function<Result<QString>(const RespostaHttp &)> decidir,
            TranscriptionCompletion completion)
{
    const std::shared_ptr<HttpTransport> transporte = Transcricao::transporte();
    QThreadPool::globalInstance()->start([transporte, pedido, decidir, completion] {
        const RespostaHttp resposta = transporte->post(pedido);
        Result<QString> outcome = resposta.erroDeTransporte.isEmpty()
                                      ? decidir(resposta)
                                      : Result<QString>(Error{0, resposta.erroDeTransporte});
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [completion, outcome] { completion(outcome); },
            Qt::QueuedConnection);
    });
}

void later(TranscriptionCompletion completion, Result<QString> outcome)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [completion, outcome] { completion(outcome); },
        Qt::QueuedConnection);
}

} // namespace

// ---- Multipart --------------------------------------------------------------------------

Multipart::Multipart(QByteArray boundary)
    : m_boundary(std::move(boundary))
{}

QByteArray Multipart::novoLimite()
{
    return "quenvar-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1();
}

QByteArray Multipart::nomeSeguro(const QString &fileName)
{
    QByteArray name = fileName.toUtf8();
    name.replace("%", "%25").replace("\"", "%22").replace("\r", "%0D").replace("\n", "%0A");
    return name;
}

void Multipart::campo(const QByteArray &name, const QString &value)
{
    m_body += "--" + m_boundary + "\r\n";
    m_body += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
    m_body += value.toUtf8() + "\r\n";
}

void Multipart::arquivo(const QByteArray &name, const QString &fileName, const QByteArray &bytes)
{
    m_body += "--" + m_boundary + "\r\n";
    m_body += "Content-Disposition: form-data; name=\"" + name + "\"; filename=\""
              + nomeSeguro(fileName) + "\"\r\n";
    m_body += "Content-Type: audio/mp4\r\n\r\n";
    m_body += bytes + "\r\n";
}

QByteArray Multipart::fechado() const
{
    return m_body + "--" + m_boundary + "--\r\n";
}

QByteArray Multipart::contentType() const
{
    return "multipart/form-data; boundary=" + m_boundary;
}

// ---- Shared ------------------------------------------------------------------------------

namespace Transcricao {

void definirTransporte(std::shared_ptr<HttpTransport> transporte)
{
    const std::lock_guard lock(g_mutexDaTranscricao);
    g_transporte = transporte ? std::move(transporte) : std::make_shared<CurlTransport>();
}

std::shared_ptr<HttpTransport> transporte()
{
    const std::lock_guard lock(g_mutexDaTranscricao);
    return g_transporte;
}

} // namespace Transcricao

namespace Secrets {

std::optional<QString> fromFile()
{
    const QString path = Config::directory() + QStringLiteral("/openai.key");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (file.permissions() & others) {
        if (file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            Log::write(QStringLiteral("chave da OpenAI: openai.key podia ser lido por outros; "
                                      "agora só o dono lê (0600)"));
    }
    const QString key = QString::fromUtf8(file.readAll()).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

std::optional<QString> fromEnvironment()
{
    const QString value = qEnvironmentVariableIsSet("OPENAI_AI_KEY")
                              ? qEnvironmentVariable("OPENAI_AI_KEY")
                              : qEnvironmentVariable("OPENAI_API_KEY");
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

void openAIKey(std::function<void(std::optional<QString>)> answer)
{
    if (const auto key = fromFile()) {
        Log::write(QStringLiteral("chave da OpenAI: arquivo"));
        answer(key);
        return;
    }
    if (const auto key = fromEnvironment()) {
        Log::write(QStringLiteral("chave da OpenAI: ambiente"));
        answer(key);
        return;
    }
    Keychain::ler(
        QStringLiteral("quenvar-openai"), QString(), [answer](const Keychain::Leitura &leitura) {
            std::optional<QString> key;
            if (leitura.status == Keychain::Status::ok) {
                QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
                const QString text = utf8.decode(leitura.dados);
                if (!utf8.hasError() && !text.trimmed().isEmpty())
                    key = text.trimmed();
            } else if (leitura.status == Keychain::Status::falha) {
                Log::write(QStringLiteral("keychain: status ") + leitura.erro);
            }
            if (key)
                Log::write(QStringLiteral("chave da OpenAI: keychain"));
            else
                Log::write(QStringLiteral("chave da OpenAI: nenhuma fonte"));
            answer(key);
        });
}

} // namespace Secrets

namespace Audio {

std::optional<double> duration(const QString &path)
{
    return AudioFile::duracao(path);
}

} // namespace Audio

namespace Transcritor {

QString nome(const Config &config)
{
    if (config.transcritor == u"apple")
        return QStringLiteral("reconhecedor deste computador");
    if (config.chavePropria)
        return QStringLiteral("gpt-4o-transcribe (chave própria)");
    return QStringLiteral("gpt-4o-transcribe (servidor)");
}

} // namespace Transcritor

// ---- The outside service -------------------------------------------------------------------

namespace OpenAITranscriber {

Error erro(TranscriberError kind, int status, const QString &message)
{
    switch (kind) {
    case http:
        return {kind, tr("OpenAI respondeu %@: %@", QString::number(status), message)};
    case noKey:
        return {kind,
                tr("Sem chave da OpenAI. Em Ajustes › Ditado, escolha a transcrição Neste "
                   "computador, ou guarde a chave em ~/.quenvar/openai.key.")};
    case malformed:
        return {kind, tr("Resposta da OpenAI em formato inesperado.")};
    case enderecoRecusado:
        return {kind, HttpClient::recusaDoToken(message).value_or(message)};
    }
    return {};
}

void definirEnderecoBase(const QUrl &base)
{
    const std::lock_guard lock(g_mutexDaTranscricao);
    g_openAIBase = base;
}

QUrl enderecoBase()
{
    const std::lock_guard lock(g_mutexDaTranscricao);
    return g_openAIBase;
}

PedidoHttp montarPedido(const QString &key,
                        const QByteArray &audio,
                        const QString &fileName,
                        const QString &model,
                        const QString &language,
                        const QStringList &vocabulary,
                        const QByteArray &boundary)
{
    Multipart body(boundary);
    body.campo("model", model);
    body.campo("language", language.left(2));
    if (!vocabulary.isEmpty())
        body.campo("prompt", vocabulary.join(QStringLiteral(", ")));
    body.campo("response_format", QStringLiteral("json"));
    body.campo("temperature", QStringLiteral("0"));
    body.arquivo("file", fileName, audio);

    PedidoHttp pedido;
    QString base = enderecoBase().toString();
    while (base.endsWith(u'/'))
        base.chop(1);
    pedido.url = QUrl(base + QStringLiteral("/v1/audio/transcriptions"));
    pedido.headers
        = {{"Authorization", "Bearer " + key.toUtf8()}, {"Content-Type", body.contentType()}};
    pedido.body = body.fechado();
    pedido.timeoutMs = 60000;
    return pedido;
}

Result<QString>
interpretar(const RespostaHttp &resposta, const QString &model, const QElapsedTimer &inicio)
{
    if (!resposta.temCorpo)
        return erro(malformed);
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.body);
    if (resposta.status == 200) {
        const QJsonValue text = doc.object().value(QStringLiteral("text"));
        if (!doc.isObject() || !text.isString())
            return erro(malformed);
        const QString transcript = text.toString();
        Log::write(QStringLiteral("OpenAI %1: %2 chars em %3s")
                       .arg(model, QString::number(transcript.size()), seconds(inicio)));
        return transcript.trimmed();
    }
    QString message;
    const QJsonValue error = doc.object().value(QStringLiteral("error"));
    const QJsonValue inner = error.toObject().value(QStringLiteral("message"));
    if (doc.isObject() && error.isObject() && inner.isString()) {
        message = inner.toString();
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString head = utf8.decode(resposta.body.left(200));
        if (!utf8.hasError())
            message = head;
    }
    return erro(http, resposta.status, message);
}

void transcribe(const QString &audio,
                const QString &model,
                const QString &language,
                const QStringList &vocabulary,
                TranscriptionCompletion completion)
{
    Secrets::openAIKey([=](const std::optional<QString> &key) {
        if (!key) {
            completion(erro(noKey));
            return;
        }
        QFile file(audio);
        if (!file.open(QIODevice::ReadOnly)) {
            completion(erro(malformed));
            return;
        }
        const PedidoHttp pedido = montarPedido(
            *key, file.readAll(), QFileInfo(audio).fileName(), model, language, vocabulary);
        // The key is never sent in the clear to another machine; the person is told which
        // address was refused, not that a key is missing.
        if (!HttpClient::podeLevarToken(pedido.url)) {
            const QString base = enderecoBase().toString();
            later(completion,
                  HttpClient::recusaDoToken(base) ? erro(enderecoRecusado, 0, base) : erro(noKey));
            return;
        }
        QElapsedTimer inicio;
        inicio.start();
        enviar(
            pedido,
            [model, inicio](const RespostaHttp &resposta) {
                return interpretar(resposta, model, inicio);
            },
            completion);
    });
}

bool looksLikeVocabularyEcho(const QString &transcript, const QStringList &vocabulary)
{
    QStringList kept;
    for (const QString &entry : vocabulary) {
        if (entry.size() > 3)
            kept << entry.toLower();
    }
    if (kept.size() < 4)
        return false;
    const QString lowered = transcript.toLower();
    int found = 0;
    for (const QString &entry : std::as_const(kept)) {
        if (lowered.contains(entry))
            ++found;
    }
    return double(found) / double(kept.size()) >= 0.5;
}

} // namespace OpenAITranscriber

// ---- The maker's server ----------------------------------------------------------------

namespace ServidorTranscriber {

Error erro(Falha kind, int status, const QString &message)
{
    switch (kind) {
    case servidor:
        return {kind,
                tr("O servidor de transcrição respondeu %@: %@", QString::number(status), message)};
    case semConta:
        return {kind,
                tr("A transcrição pelo GPT-4o precisa de uma conta. Entre em Ajustes › Conta, ou "
                   "use a transcrição Neste computador.")};
    case enderecoRecusado:
        return {kind, HttpClient::recusaDoToken(message).value_or(message)};
    }
    return {};
}

void definirCredenciais(ObterCredenciais obter)
{
    credenciais() = std::move(obter);
}

PedidoHttp montarPedido(const Credenciais &cred,
                        const QByteArray &audio,
                        const QString &fileName,
                        std::optional<double> seconds,
                        const QString &language,
                        const QStringList &vocabulary,
                        const QByteArray &boundary)
{
    Multipart body(boundary);
    body.campo("segundos", QString::number(seconds.value_or(0.0), 'f', 1));
    body.campo("idioma", language);
    if (!vocabulary.isEmpty())
        body.campo("vocabulario", vocabulary.join(QStringLiteral(", ")));
    body.arquivo("audio", fileName, audio);

    PedidoHttp pedido;
    pedido.url = QUrl(cred.base + QStringLiteral("/api/v1/transcrever"), QUrl::StrictMode);
    pedido.headers = {{"Authorization", "Bearer " + cred.token.toUtf8()},
                      {"Content-Type", body.contentType()}};
    pedido.body = body.fechado();
    pedido.timeoutMs = 90000;
    return pedido;
}

Result<QString> interpretar(const RespostaHttp &resposta, const QElapsedTimer &inicio)
{
    const QJsonObject answer = QJsonDocument::fromJson(resposta.body).object();
    if (resposta.status == 200) {
        const QJsonValue texto = answer.value(QStringLiteral("texto"));
        if (!texto.isString())
            return erro(servidor, 200, tr("resposta sem texto"));
        Log::write(QStringLiteral("GPT-4o pelo servidor: %1 chars em %2s")
                       .arg(QString::number(texto.toString().size()), seconds(inicio)));
        return texto.toString();
    }
    if (resposta.status == 401 || resposta.status == 403)
        return erro(semConta);
    return erro(servidor, resposta.status, answer.value(QStringLiteral("error")).toString());
}

void transcribe(const QString &audio,
                const QString &language,
                const QStringList &vocabulary,
                TranscriptionCompletion completion)
{
    const ObterCredenciais obter = credenciais();
    const auto continuar = [=](const std::optional<Credenciais> &cred) {
        if (!cred) {
            later(completion, erro(semConta));
            return;
        }
        const QUrl url(cred->base + QStringLiteral("/api/v1/transcrever"), QUrl::StrictMode);
        if (HttpClient::recusaDoToken(cred->base)) {
            later(completion, erro(enderecoRecusado, 0, cred->base));
            return;
        }
        if (!url.isValid() || url.host().isEmpty() || !HttpClient::podeLevarToken(url)) {
            later(completion, erro(semConta));
            return;
        }
        QFile file(audio);
        if (!file.open(QIODevice::ReadOnly)) {
            later(completion, Error{0, file.errorString()});
            return;
        }
        const PedidoHttp pedido = montarPedido(*cred,
                                               file.readAll(),
                                               QFileInfo(audio).fileName(),
                                               Audio::duration(audio),
                                               language,
                                               vocabulary);
        QElapsedTimer inicio;
        inicio.start();
        enviar(
            pedido,
            [inicio](const RespostaHttp &resposta) { return interpretar(resposta, inicio); },
            completion);
    };
    if (obter)
        obter(continuar);
    else
        continuar(std::nullopt);
}

} // namespace ServidorTranscriber
