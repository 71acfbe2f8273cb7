#include "base/net/HttpExchange.h"

Result<HttpResponse> HttpClientExchange::send(const HttpRequest &request)
{
    HttpRequest restricted = request;
    restricted.allowedProtocols = m_options.allowPlainHttpForTests ? QByteArrayLiteral("http,https")
                                                                   : QByteArrayLiteral("https");
    return HttpClient::send(restricted);
}

HttpClientExchange &HttpClientExchange::standard()
{
    static HttpClientExchange transport;
    return transport;
}
