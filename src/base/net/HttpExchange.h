#pragma once

#include "base/net/HttpClient.h"

// One HTTP exchange to an outside service, replaceable in tests. Blocking: call it off the
// main thread.
class HttpExchange
{
public:
    virtual ~HttpExchange() = default;
    // Fails only when the transport cannot be set up; a refused connection or a timeout is a
    // response with status 0 and the reason in `error`.
    virtual Result<HttpResponse> send(const HttpRequest &request) = 0;
};

// The real transport, over HttpClient. It speaks https only, redirects included, with TLS
// verification on; plain http only when a test asks for it.
class HttpClientExchange final : public HttpExchange
{
public:
    struct Options
    {
        bool allowPlainHttpForTests = false;
    };

    HttpClientExchange() = default;
    explicit HttpClientExchange(Options options)
        : m_options(options)
    {}

    Result<HttpResponse> send(const HttpRequest &request) override;

    // The process's transport with the default options.
    static HttpClientExchange &standard();

private:
    Options m_options;
};
