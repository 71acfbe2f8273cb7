#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QString>

// A peer on a Unix-domain socket, served from its own thread: either a small HTTP server
// that records each request and answers with a set status (the channel helper), or a
// stream reader that records what each connection wrote until it closed (the daemon).
class FakeUnixServer
{
public:
    enum class Mode { Http, Lines };

    struct Request
    {
        QByteArray method;
        QByteArray target;
        std::map<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;
        QByteArray raw;
    };

    FakeUnixServer(const QString &path, Mode mode);
    ~FakeUnixServer();
    FakeUnixServer(const FakeUnixServer &) = delete;
    FakeUnixServer &operator=(const FakeUnixServer &) = delete;

    // Shared with the other socket fakes: serves each connection accepted on `listen`, one
    // at a time, until a byte arrives on `wake`; reads one HTTP request, head and body.
    static void serveUntilWoken(int listen, int wake, const std::function<void(int)> &serve);
    static Request readHttpRequest(int fd);

    bool listening() const { return m_listen >= 0; }
    void setStatus(int status);
    std::vector<Request> requests() const;
    // Waits (up to the tests' deadline) until `count` connections were recorded.
    bool waitFor(size_t count) const;

private:
    void run();
    void serve(int fd);

    QString m_path;
    Mode m_mode;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_status = 200;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_recorded;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

// A TCP listener on 127.0.0.1 at a port the system chose, serving each connection in turn on
// its own thread until it is destroyed; the loopback fakes of outside servers share it.
class LoopbackListener
{
public:
    explicit LoopbackListener(std::function<void(int)> serve);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener &) = delete;
    LoopbackListener &operator=(const LoopbackListener &) = delete;

    int port() const { return m_port; }
    // A whole answer with a JSON body, the connection closed after it.
    // With `sentBytes`, the head still announces the whole body but only that many of its
    // bytes go out.
    static void writeJsonAnswer(int fd,
                                int status,
                                const QByteArray &body,
                                std::optional<qsizetype> sentBytes = std::nullopt);

private:
    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};
