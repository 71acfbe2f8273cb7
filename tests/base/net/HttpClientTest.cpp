#include "base/net/HttpClient.h"

#include <chrono>
#include <future>

#include <QUrl>

#include "base/config/Idioma.h"
#include "fakes/FakeUnixServer.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

class HttpClientTest : public HomeTest
{
protected:
    QString path() const { return home.file(QStringLiteral("peer.sock")); }
};

TEST_F(HttpClientTest, SendsMethodHeadersAndBodyOverAUnixSocketAndReadsTheAnswer)
{
    FakeUnixServer peer(path(), FakeUnixServer::Mode::Http);
    peer.setStatus(201);
    HttpRequest request;
    request.method = QByteArrayLiteral("PUT");
    request.url = QStringLiteral("http://peer/coisa?x=1");
    request.unixSocket = path();
    request.headers = {{QByteArrayLiteral("X-Um"), QByteArrayLiteral("1")}};
    request.body = QByteArray("corpo\0binário", 14);
    // Only a safety net: the answer ends the exchange.
    request.timeoutMs = 20'000;

    const Result<HttpResponse> answer = HttpClient::send(request);
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->status, 201);
    EXPECT_EQ(answer->body, QByteArray("ok"));
    EXPECT_TRUE(answer->error.isEmpty());
    const FakeUnixServer::Request seen = peer.requests().at(0);
    EXPECT_EQ(seen.method, QByteArray("PUT"));
    EXPECT_EQ(seen.target, QByteArray("/coisa?x=1"));
    EXPECT_EQ(seen.headers.at("x-um"), QByteArray("1"));
    EXPECT_EQ(seen.body, request.body);
    EXPECT_EQ(seen.headers.count("expect"), 0u);
}

TEST_F(HttpClientTest, NoListenerOrNoAnswerInTimeIsStatusZeroWithAReason)
{
    HttpRequest request;
    request.url = QStringLiteral("http://peer/");
    request.unixSocket = path();
    const Result<HttpResponse> refused = HttpClient::send(request);
    ASSERT_TRUE(refused.ok());
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(refused->error.isEmpty());

    // A peer that reads but never answers is cut off by the time limit, long before the
    // test's own deadline however busy the machine.
    FakeUnixServer silent(path(), FakeUnixServer::Mode::Lines);
    request.timeoutMs = 200;
    std::future<Result<HttpResponse>> exchange
        = std::async(std::launch::async, [&request] { return HttpClient::send(request); });
    ASSERT_TRUE(ateQue([&exchange] {
        return exchange.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }));
    const Result<HttpResponse> late = exchange.get();
    ASSERT_TRUE(late.ok());
    EXPECT_EQ(late->status, 0);
    EXPECT_FALSE(late->error.isEmpty());
}

TEST_F(HttpClientTest, APlainHttpAddressOfAnotherMachineIsRefusedByName)
{
    const std::pair<QString, bool> casos[] = {
        {QStringLiteral("http://inbox.exemplo.com"), true},
        {QStringLiteral(" HTTP://10.0.0.2:8080/api "), true},
        {QStringLiteral("https://inbox.exemplo.com"), false},
        {QStringLiteral("http://127.8.0.1"), false},
        {QStringLiteral("http://localhost:8765"), false},
        {QStringLiteral("http://[::1]:8765"), false},
        {QStringLiteral("inbox.exemplo.com"), false},
        {QString(), false},
    };
    for (const auto &[endereco, recusado] : casos) {
        SCOPED_TRACE(endereco.toStdString());
        const std::optional<QString> recusa = HttpClient::recusaDoToken(endereco);
        EXPECT_EQ(recusa.has_value(), recusado);
        if (recusa) {
            EXPECT_FALSE(HttpClient::podeLevarToken(QUrl(endereco.trimmed())));
            EXPECT_TRUE(recusa->contains(endereco.trimmed()));
            EXPECT_TRUE(recusa->contains(QStringLiteral("só endereços https://")));
        }
    }
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    EXPECT_EQ(HttpClient::recusaDoToken(QStringLiteral("http://inbox.exemplo.com")),
              QStringLiteral("Refused: http://inbox.exemplo.com — only https:// addresses (or this "
                             "machine's own, such as localhost) are accepted."));
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
}
