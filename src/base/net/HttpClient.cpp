#include "base/net/HttpClient.h"

#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace {

void initialiseOnce()
{
    // curl_global_init is not thread safe; the first caller does it for every thread.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t collect(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
    return size * count;
}

struct EasyDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};

struct ListDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

} // namespace

Result<HttpResponse> HttpClient::send(const HttpRequest &request)
{
    initialiseOnce();
    const std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle)
        return Result<HttpResponse>::failure(QStringLiteral("não consegui iniciar o libcurl"));
    CURL *curl = handle.get();

    const QByteArray url = request.url.toUtf8();
    const QByteArray socketPath = request.unixSocket.toUtf8();
    char errorText[CURL_ERROR_SIZE] = {};
    HttpResponse response;

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    if (!socketPath.isEmpty())
        curl_easy_setopt(curl, CURLOPT_UNIX_SOCKET_PATH, socketPath.constData());
    if (request.timeoutMs > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));

    if (request.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.method == "POST") {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
        } else {
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());
        }
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }

    curl_slist *raw = nullptr;
    for (const auto &[name, value] : request.headers) {
        const QByteArray line = name + ": " + value;
        curl_slist *next = curl_slist_append(raw, line.constData());
        if (!next) {
            curl_slist_free_all(raw);
            return Result<HttpResponse>::failure(QStringLiteral("sem memória para os cabeçalhos"));
        }
        raw = next;
    }
    // No "Expect: 100-continue" round trip for small bodies.
    raw = curl_slist_append(raw, "Expect:");
    const std::unique_ptr<curl_slist, ListDeleter> headers(raw);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    if (code != CURLE_OK)
        response.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
    return response;
}
