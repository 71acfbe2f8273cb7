#include "base/net/HttpClient.h"

#include <chrono>
#include <future>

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
