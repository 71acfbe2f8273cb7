#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "base/core/Result.h"

// One HTTP exchange as the client sends it.
struct HttpRequest
{
    QByteArray method = QByteArrayLiteral("GET");
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // When set, the body on the wire is `body`, then this file's bytes read from disk as they
    // are sent (never held whole in memory), then `bodyAfterFile`. The file's size is taken
    // when the exchange starts; a file that shrinks meanwhile ends it with an error.
    QString bodyFile;
    QByteArray bodyAfterFile;
    // When set, the request travels over this Unix-domain socket; the URL's host then
    // names no network host.
    QString unixSocket;
    // The whole exchange, connection included; 0 means no limit.
    int timeoutMs = 0;
    // Ends the exchange when no byte moves either way for this long (connection included);
    // 0 means no limit. Unlike `timeoutMs`, a long upload that keeps moving is not cut.
    int idleTimeoutS = 0;
    // The protocols the exchange may use, redirects included, as libcurl names them
    // ("https"); empty means "http,https".
    QByteArray allowedProtocols;
    // Redirects followed, at most this many; 0 follows none.
    int maxRedirects = 0;
    // The answer's body may not grow past this; a longer one ends the exchange with
    // `bodyTooLarge`. Below zero: no limit.
    qint64 maxBodyBytes = -1;
};

struct HttpResponse
{
    // 0 when no answer came (no connection, timed out before the status line).
    int status = 0;
    QByteArray body;
    // The transport's reason when the exchange did not complete; empty otherwise.
    QString error;
    // The body passed the request's `maxBodyBytes`; `body` holds what came before the cut.
    bool bodyTooLarge = false;

    // Why the exchange did not complete, in the log's words: the transport's reason, and after
    // a success's status line that its body did not arrive whole (cut or timed out), which no
    // decoder of the partial body should be left to tell. Nothing when it completed, or when
    // a failure's status already tells what happened.
    std::optional<QString> falhaDoTransporte() const
    {
        if (error.isEmpty() || (status != 0 && (status < 200 || status > 299)))
            return std::nullopt;
        if (status == 0)
            return error;
        return QStringLiteral("a resposta HTTP %1 não chegou inteira: %2")
            .arg(QString::number(status), error);
    }
};

// What a streamed exchange reports while it runs, on the thread that runs it.
struct RecepcaoHttp
{
    // The status once the answer's head arrived; false refuses the answer and ends the
    // exchange.
    std::function<bool(int status)> aoResponder;
    // Each piece of the body as it arrives.
    std::function<void(const QByteArray &pedaco)> aoReceber;
    // Set from any thread to end the exchange (within about a second).
    std::shared_ptr<std::atomic<bool>> cancelado;
};

// Blocking HTTP client over libcurl, for use off the main thread. Everything, headers and
// body included, stays in this process: nothing goes through a command line or a file.
class HttpClient final
{
public:
    // Fails only when the transport itself cannot be set up; a refused connection or a
    // timeout is a response with status 0 and the reason in `error`.
    static Result<HttpResponse> send(const HttpRequest &request);
    // A bearer token goes only over https, or plain http to this machine.
    static bool podeLevarToken(const QUrl &url);
    // A plain http address of another machine, which no token goes to: what the person reads
    // of it, naming the address and what is accepted; nothing for any other text.
    static std::optional<QString> recusaDoToken(const QString &endereco);
    // The same exchange with the body handed over piece by piece instead of collected, for
    // answers that never end (event streams). `body` of the answer stays empty.
    static Result<HttpResponse> transmitir(const HttpRequest &request,
                                           const RecepcaoHttp &recepcao);
};
