#include "base/net/HttpClient.h"

#include <QElapsedTimer>

#include "fakes/FakeUnixServer.h"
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
    request.timeoutMs = 5000;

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

    // A peer that reads but never answers is cut off by the time limit.
    FakeUnixServer silent(path(), FakeUnixServer::Mode::Lines);
    request.timeoutMs = 200;
    QElapsedTimer clock;
    clock.start();
    const Result<HttpResponse> late = HttpClient::send(request);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(late->status, 0);
    EXPECT_FALSE(late->error.isEmpty());
}
