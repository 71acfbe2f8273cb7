#include "FakeUnixServer.h"

#include <chrono>
#include <cstring>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>

#include "support/AteQue.h"

FakeUnixServer::FakeUnixServer(const QString &path, Mode mode)
    : m_path(path)
    , m_mode(mode)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(native.size()) >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    ::unlink(native.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(fd, 8) != 0 || ::pipe(m_wake) != 0) {
        ::close(fd);
        return;
    }
    m_listen = fd;
    m_thread = std::thread([this] { run(); });
}

FakeUnixServer::~FakeUnixServer()
{
    if (m_listen < 0)
        return;
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &byte, 1);
    m_thread.join();
    ::close(m_listen);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    ::unlink(QFile::encodeName(m_path).constData());
}

void FakeUnixServer::setStatus(int status)
{
    const std::lock_guard lock(m_mutex);
    m_status = status;
}

std::vector<FakeUnixServer::Request> FakeUnixServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

bool FakeUnixServer::waitFor(size_t count) const
{
    std::unique_lock lock(m_mutex);
    return m_recorded.wait_for(lock, std::chrono::milliseconds(kPrazoDeTesteMs), [&] {
        return m_requests.size() >= count;
    });
}

void FakeUnixServer::serveUntilWoken(int listen, int wake, const std::function<void(int)> &serve)
{
    for (;;) {
        pollfd fds[2] = {{listen, POLLIN, 0}, {wake, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            return;
        const int client = ::accept4(listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            serve(client);
            ::close(client);
        }
    }
}

FakeUnixServer::Request FakeUnixServer::readHttpRequest(int fd)
{
    Request request;
    char buffer[4096];
    qsizetype headerEnd = -1;
    qsizetype length = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        request.raw.append(buffer, n);
        if (headerEnd < 0) {
            headerEnd = request.raw.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                continue;
            const QList<QByteArray> lines = request.raw.left(headerEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers[lines[i].left(colon).trimmed().toLower()]
                        = lines[i].mid(colon + 1).trimmed();
            }
            length = request.headers["content-length"].toLongLong();
        }
        if (request.raw.size() - (headerEnd + 4) >= length)
            break;
    }
    if (headerEnd >= 0)
        request.body = request.raw.mid(headerEnd + 4, length);
    return request;
}

void FakeUnixServer::run()
{
    serveUntilWoken(m_listen, m_wake[0], [this](int fd) { serve(fd); });
}

void FakeUnixServer::serve(int fd)
{
    Request request;
    if (m_mode == Mode::Http) {
        request = readHttpRequest(fd);
    } else {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            request.raw.append(buffer, n);
    }
    // Recorded before answering, so a client that has its answer finds its request here.
    int status = 200;
    {
        const std::lock_guard lock(m_mutex);
        status = m_status;
        m_requests.push_back(request);
        m_recorded.notify_all();
    }
    if (m_mode == Mode::Http) {
        const QByteArray answer = "HTTP/1.1 " + QByteArray::number(status)
                                  + " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        [[maybe_unused]] const ssize_t n = ::write(fd, answer.constData(), size_t(answer.size()));
    }
}

LoopbackListener::LoopbackListener(std::function<void(int)> serve)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(fd, 16) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) != 0
        || ::pipe(m_wake) != 0) {
        ::close(fd);
        return;
    }
    m_listen = fd;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this, serve = std::move(serve)] {
        FakeUnixServer::serveUntilWoken(m_listen, m_wake[0], serve);
    });
}

LoopbackListener::~LoopbackListener()
{
    if (m_listen < 0)
        return;
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &byte, 1);
    m_thread.join();
    ::close(m_listen);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void LoopbackListener::writeJsonAnswer(int fd,
                                       int status,
                                       const QByteArray &body,
                                       std::optional<qsizetype> sentBytes)
{
    const QByteArray text = "HTTP/1.1 " + QByteArray::number(status)
                            + " X\r\nContent-Type: application/json\r\nContent-Length: "
                            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
                            + (sentBytes ? body.left(*sentBytes) : body);
    [[maybe_unused]] const ssize_t n = ::write(fd, text.constData(), size_t(text.size()));
}
