#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/core/Result.h"

struct Config;

// What every engine hands back, once, on the main thread: the transcript or the failure
// whose message is what the user sees.
using TranscriptionCompletion = std::function<void(Result<QString>)>;

// A multipart/form-data body built in memory, CR LF lines, boundary "quenvar-" + UUID.
class Multipart final
{
public:
    explicit Multipart(QByteArray boundary = novoLimite());

    static QByteArray novoLimite();
    // A file name fit for a quoted header value: quotes and line breaks are percent-encoded.
    static QByteArray nomeSeguro(const QString &fileName);

    void campo(const QByteArray &name, const QString &value);
    void arquivo(const QByteArray &name, const QString &fileName, const QByteArray &bytes);
    // The body with its closing line.
    QByteArray fechado() const;
    QByteArray boundary() const { return m_boundary; }
    QByteArray contentType() const;

private:
    QByteArray m_boundary;
    QByteArray m_body;
};

// One HTTP request of an engine, and its answer.
struct PedidoHttp
{
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int timeoutMs = 60000;
};

struct RespostaHttp
{
    int status = 0; // 0 without an HTTP answer
    QByteArray body;
    bool temCorpo = false;
    QString erroDeTransporte; // set when the exchange failed (no connection, time-out)
};

// Carries an engine's request. post() blocks: the engines call it off the main thread.
class HttpTransport
{
public:
    virtual ~HttpTransport();
    virtual RespostaHttp post(const PedidoHttp &pedido) = 0;
};

namespace Transcricao {
// The transport the engines use: the project's HTTP client unless set (nullptr restores it).
void definirTransporte(std::shared_ptr<HttpTransport> transporte);
std::shared_ptr<HttpTransport> transporte();
} // namespace Transcricao

namespace Secrets {
// "openai.key" in the data folder, trimmed; tightened to 0600 when others could read it.
std::optional<QString> fromFile();
// OPENAI_AI_KEY when it is set, else OPENAI_API_KEY; an empty value counts as none.
std::optional<QString> fromEnvironment();
// The three sources in order. The answer comes before the call returns unless the keychain
// has to ask the Secret Service, whose answer arrives later on the main loop.
void openAIKey(std::function<void(std::optional<QString>)> answer);
} // namespace Secrets

namespace Audio {
std::optional<double> duration(const QString &path);
} // namespace Audio

namespace Transcritor {
QString nome(const Config &config);
} // namespace Transcritor

namespace OpenAITranscriber {

enum TranscriberError {
    http = 1,
    noKey,
    malformed,
    // The service's address is plain http to another machine: the message names it.
    enderecoRecusado,
};
Error erro(TranscriberError kind, int status = 0, const QString &message = {});

// The service's base address (https://api.openai.com unless set).
void definirEnderecoBase(const QUrl &base);
QUrl enderecoBase();

PedidoHttp montarPedido(const QString &key,
                        const QByteArray &audio,
                        const QString &fileName,
                        const QString &model,
                        const QString &language,
                        const QStringList &vocabulary,
                        const QByteArray &boundary = Multipart::novoLimite());
// The outcome of an answer; a success is the trimmed transcript. Logs the success line.
Result<QString>
interpretar(const RespostaHttp &resposta, const QString &model, const QElapsedTimer &inicio);

void transcribe(const QString &audio,
                const QString &model,
                const QString &language,
                const QStringList &vocabulary,
                TranscriptionCompletion completion);

bool looksLikeVocabularyEcho(const QString &transcript, const QStringList &vocabulary);

} // namespace OpenAITranscriber

namespace ServidorTranscriber {

enum Falha {
    servidor = 1,
    semConta,
    // The account's address is plain http to another machine: the message names it.
    enderecoRecusado,
};
Error erro(Falha kind, int status = 0, const QString &message = {});

// The maker's server: where it is and the bearer token of the signed-in account.
struct Credenciais
{
    QString base;
    QString token;
    std::optional<QString> conta;
};
using ObterCredenciais = std::function<void(std::function<void(std::optional<Credenciais>)>)>;
// Until account sign-in exists the default source answers "none", which gives semConta.
void definirCredenciais(ObterCredenciais obter);

PedidoHttp montarPedido(const Credenciais &credenciais,
                        const QByteArray &audio,
                        const QString &fileName,
                        std::optional<double> seconds,
                        const QString &language,
                        const QStringList &vocabulary,
                        const QByteArray &boundary = Multipart::novoLimite());
Result<QString> interpretar(const RespostaHttp &resposta, const QElapsedTimer &inicio);

void transcribe(const QString &audio,
                const QString &language,
                const QStringList &vocabulary,
                TranscriptionCompletion completion);

} // namespace ServidorTranscriber
