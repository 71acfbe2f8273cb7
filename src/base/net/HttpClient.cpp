#include "base/net/HttpClient.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include <curl/curl.h>
#include <sys/stat.h>

#include <QFile>
#include <QHostAddress>
#include <QUrl>

#include "base/config/Traducao.h"
#include "base/core/BibliotecaPorNome.h"

namespace {

// libcurl and the score of libraries under it are opened at the first exchange, not when
// the program starts: nothing the launch shows speaks HTTP, and mapping them was one of the
// dearest steps before the local API listens.
struct BibliotecaCurl
{
    CURLcode (*globalInit)(long) = nullptr;
    CURL *(*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL *, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL *) = nullptr;
    CURLcode (*easyGetinfo)(CURL *, CURLINFO, ...) = nullptr;
    const char *(*easyStrerror)(CURLcode) = nullptr;
    void (*easyCleanup)(CURL *) = nullptr;
    curl_slist *(*slistAppend)(curl_slist *, const char *) = nullptr;
    void (*slistFreeAll)(curl_slist *) = nullptr;
    // Why the library or one of its functions was not found; empty once all are in place.
    QString falha;
};

BibliotecaCurl abrirCurl()
{
    BibliotecaCurl c;
    BibliotecaPorNome biblioteca("libcurl.so.4", "libcurl");
    biblioteca.achar("curl_global_init", c.globalInit);
    biblioteca.achar("curl_easy_init", c.easyInit);
    biblioteca.achar("curl_easy_setopt", c.easySetopt);
    biblioteca.achar("curl_easy_perform", c.easyPerform);
    biblioteca.achar("curl_easy_getinfo", c.easyGetinfo);
    biblioteca.achar("curl_easy_strerror", c.easyStrerror);
    biblioteca.achar("curl_easy_cleanup", c.easyCleanup);
    biblioteca.achar("curl_slist_append", c.slistAppend);
    biblioteca.achar("curl_slist_free_all", c.slistFreeAll);
    c.falha = biblioteca.falha();
    // curl_global_init is not thread safe; the first caller does it for every thread.
    if (c.falha.isEmpty())
        c.globalInit(CURL_GLOBAL_DEFAULT);
    return c;
}

// The library once opened, for every thread; its failure is every exchange's answer.
const BibliotecaCurl &bibliotecaCurl()
{
    static const BibliotecaCurl carregada = abrirCurl();
    return carregada;
}

// Where a collected answer goes, and how much of it may come.
struct CollectedBody
{
    HttpResponse *response = nullptr;
    qint64 limit = -1;
};

size_t collect(char *data, size_t size, size_t count, void *target)
{
    auto &collected = *static_cast<CollectedBody *>(target);
    const qint64 length = qint64(size * count);
    if (collected.limit >= 0 && collected.response->body.size() + length > collected.limit) {
        collected.response->bodyTooLarge = true;
        return 0; // ends the exchange
    }
    collected.response->body.append(data, qsizetype(length));
    return size * count;
}

// The body of a request that streams a file: the bytes before it, the file, the bytes after.
struct StreamedBody
{
    const QByteArray *before = nullptr;
    const QByteArray *after = nullptr;
    std::FILE *file = nullptr;
    curl_off_t fileSize = 0;
    curl_off_t sent = 0;
};

size_t feedStreamedBody(char *buffer, size_t size, size_t count, void *source)
{
    auto *body = static_cast<StreamedBody *>(source);
    const size_t room = size * count;
    size_t filled = 0;
    const curl_off_t beforeSize = body->before->size();
    const curl_off_t afterStart = beforeSize + body->fileSize;
    while (filled < room) {
        const curl_off_t at = body->sent;
        size_t take = 0;
        if (at < beforeSize) {
            take = size_t(std::min<curl_off_t>(beforeSize - at, curl_off_t(room - filled)));
            std::memcpy(buffer + filled, body->before->constData() + at, take);
        } else if (at < afterStart) {
            const size_t want
                = size_t(std::min<curl_off_t>(afterStart - at, curl_off_t(room - filled)));
            take = std::fread(buffer + filled, 1, want, body->file);
            if (take == 0)
                return CURL_READFUNC_ABORT; // the file shrank or could not be read
        } else {
            const curl_off_t inAfter = at - afterStart;
            if (inAfter >= body->after->size())
                break;
            take = size_t(
                std::min<curl_off_t>(body->after->size() - inAfter, curl_off_t(room - filled)));
            std::memcpy(buffer + filled, body->after->constData() + inAfter, take);
        }
        filled += take;
        body->sent += curl_off_t(take);
    }
    return filled;
}

struct BodyFileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};

struct EasyDeleter
{
    void operator()(CURL *handle) const { bibliotecaCurl().easyCleanup(handle); }
};

struct ListDeleter
{
    void operator()(curl_slist *list) const { bibliotecaCurl().slistFreeAll(list); }
};

// A streamed exchange as the curl callbacks see it.
struct StreamState
{
    CURL *curl = nullptr;
    const RecepcaoHttp *recepcao = nullptr;
    bool answered = false;
};

bool streamCancelled(const StreamState &state)
{
    return state.recepcao->cancelado && state.recepcao->cancelado->load();
}

size_t streamHeader(char *data, size_t size, size_t count, void *target)
{
    auto &state = *static_cast<StreamState *>(target);
    const size_t length = size * count;
    const QByteArray line = QByteArray::fromRawData(data, qsizetype(length)).trimmed();
    if (!line.isEmpty() || state.answered)
        return length;
    // The blank line ends a head; an interim 1xx head is followed by the real one.
    long status = 0;
    bibliotecaCurl().easyGetinfo(state.curl, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 100 && status < 200)
        return length;
    state.answered = true;
    if (state.recepcao->aoResponder && !state.recepcao->aoResponder(int(status)))
        return 0;
    return length;
}

size_t streamBody(char *data, size_t size, size_t count, void *target)
{
    auto &state = *static_cast<StreamState *>(target);
    if (streamCancelled(state))
        return 0;
    if (state.recepcao->aoReceber)
        state.recepcao->aoReceber(QByteArray(data, qsizetype(size * count)));
    return size * count;
}

int streamProgress(void *target, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return streamCancelled(*static_cast<StreamState *>(target)) ? 1 : 0;
}

// Sets up and runs one exchange; `prepare` says where the answer's bytes go.
template <typename Prepare>
Result<HttpResponse> performExchange(const HttpRequest &request, Prepare prepare)
{
    const BibliotecaCurl &c = bibliotecaCurl();
    if (!c.falha.isEmpty())
        return Result<HttpResponse>::failure(c.falha);
    const std::unique_ptr<CURL, EasyDeleter> handle(c.easyInit());
    if (!handle)
        return Result<HttpResponse>::failure(QStringLiteral("não consegui iniciar o libcurl"));
    CURL *curl = handle.get();

    const QByteArray url = request.url.toUtf8();
    const QByteArray socketPath = request.unixSocket.toUtf8();
    char errorText[CURL_ERROR_SIZE] = {};
    HttpResponse response;

    c.easySetopt(curl, CURLOPT_URL, url.constData());
    c.easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    c.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    const QByteArray protocols = request.allowedProtocols.isEmpty()
                                     ? QByteArrayLiteral("http,https")
                                     : request.allowedProtocols;
    c.easySetopt(curl, CURLOPT_PROTOCOLS_STR, protocols.constData());
    c.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols.constData());
    if (request.maxRedirects > 0) {
        c.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        c.easySetopt(curl, CURLOPT_MAXREDIRS, long(request.maxRedirects));
    }
    // An announced length over the limit is refused before any of the body comes.
    if (request.maxBodyBytes >= 0)
        c.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBodyBytes));
    if (!socketPath.isEmpty())
        c.easySetopt(curl, CURLOPT_UNIX_SOCKET_PATH, socketPath.constData());
    if (request.timeoutMs > 0)
        c.easySetopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));
    if (request.idleTimeoutS > 0) {
        c.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, long(request.idleTimeoutS));
        c.easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        c.easySetopt(curl, CURLOPT_LOW_SPEED_TIME, long(request.idleTimeoutS));
    }

    StreamedBody streamed;
    std::unique_ptr<std::FILE, BodyFileCloser> bodyFile;
    if (!request.bodyFile.isEmpty()) {
        bodyFile.reset(std::fopen(QFile::encodeName(request.bodyFile).constData(), "rb"));
        struct stat status = {};
        if (!bodyFile || fstat(fileno(bodyFile.get()), &status) != 0 || !S_ISREG(status.st_mode))
            return Result<HttpResponse>::failure(
                QStringLiteral("não consegui ler o arquivo do corpo: %1").arg(request.bodyFile));
        streamed = {
            &request.body, &request.bodyAfterFile, bodyFile.get(), curl_off_t(status.st_size), 0};
    }

    if (request.method == "GET") {
        c.easySetopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.method == "POST") {
            c.easySetopt(curl, CURLOPT_POST, 1L);
        } else {
            c.easySetopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());
        }
        if (streamed.file) {
            c.easySetopt(curl, CURLOPT_READFUNCTION, feedStreamedBody);
            c.easySetopt(curl, CURLOPT_READDATA, &streamed);
            c.easySetopt(curl,
                         CURLOPT_POSTFIELDSIZE_LARGE,
                         curl_off_t(request.body.size()) + streamed.fileSize
                             + curl_off_t(request.bodyAfterFile.size()));
        } else {
            c.easySetopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
            c.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        }
    }

    curl_slist *raw = nullptr;
    for (const auto &[name, value] : request.headers) {
        const QByteArray line = name + ": " + value;
        curl_slist *next = c.slistAppend(raw, line.constData());
        if (!next) {
            c.slistFreeAll(raw);
            return Result<HttpResponse>::failure(QStringLiteral("sem memória para os cabeçalhos"));
        }
        raw = next;
    }
    // No "Expect: 100-continue" round trip for small bodies.
    raw = c.slistAppend(raw, "Expect:");
    const std::unique_ptr<curl_slist, ListDeleter> headers(raw);
    c.easySetopt(curl, CURLOPT_HTTPHEADER, headers.get());

    prepare(curl, response);

    const CURLcode code = c.easyPerform(curl);
    long status = 0;
    c.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    if (code == CURLE_FILESIZE_EXCEEDED)
        response.bodyTooLarge = true;
    if (code != CURLE_OK)
        response.error = QString::fromUtf8(errorText[0] ? errorText : c.easyStrerror(code));
    return response;
}

} // namespace

Result<HttpResponse> HttpClient::send(const HttpRequest &request)
{
    CollectedBody collected;
    return performExchange(request, [&collected, &request](CURL *curl, HttpResponse &response) {
        const BibliotecaCurl &c = bibliotecaCurl();
        collected = {&response, request.maxBodyBytes};
        c.easySetopt(curl, CURLOPT_WRITEFUNCTION, collect);
        c.easySetopt(curl, CURLOPT_WRITEDATA, &collected);
    });
}

Result<HttpResponse> HttpClient::transmitir(const HttpRequest &request,
                                            const RecepcaoHttp &recepcao)
{
    StreamState state;
    state.recepcao = &recepcao;
    const Result<HttpResponse> result
        = performExchange(request, [&state](CURL *curl, HttpResponse &) {
              const BibliotecaCurl &c = bibliotecaCurl();
              state.curl = curl;
              c.easySetopt(curl, CURLOPT_HEADERFUNCTION, streamHeader);
              c.easySetopt(curl, CURLOPT_HEADERDATA, &state);
              c.easySetopt(curl, CURLOPT_WRITEFUNCTION, streamBody);
              c.easySetopt(curl, CURLOPT_WRITEDATA, &state);
              // Called about once a second even while nothing arrives, so a cancel is seen.
              c.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
              c.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, streamProgress);
              c.easySetopt(curl, CURLOPT_XFERINFODATA, &state);
          });
    // An answer without a head (not HTTP) is still reported, as status 0.
    if (result && !state.answered && !streamCancelled(state) && recepcao.aoResponder
        && result->error.isEmpty())
        recepcao.aoResponder(result->status);
    return result;
}

std::optional<QString> HttpClient::recusaDoToken(const QString &endereco)
{
    const QString limpo = endereco.trimmed();
    const QUrl url(limpo);
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0
        || url.host().isEmpty() || podeLevarToken(url))
        return std::nullopt;
    return tr(QStringLiteral("Recusado: %@ — só endereços https:// (ou desta própria máquina, "
                             "como localhost) são aceitos."),
              limpo);
}

bool HttpClient::podeLevarToken(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return false;
    const QString host = url.host();
    return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0
           || QHostAddress(host).isLoopback();
}
