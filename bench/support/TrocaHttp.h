#pragma once

#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QEventLoop>
#include <QMetaObject>

// The local API's clients as benchmarks play them: a request, each on its own connection.

// One whole exchange on a fresh loopback connection; false when no full 200 answer came.
inline bool trocar(quint16 porta, const QByteArray &pedido, QByteArray *recebida = nullptr)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(porta);
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) == 0;
    const int um = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    ok = ok && ::send(fd, pedido.constData(), size_t(pedido.size()), MSG_NOSIGNAL) == pedido.size();
    QByteArray resposta;
    char bloco[4096];
    while (ok) {
        const ssize_t n = ::recv(fd, bloco, sizeof bloco, 0);
        if (n <= 0)
            break;
        resposta.append(bloco, n);
    }
    ::close(fd);
    if (recebida)
        *recebida = resposta;
    return ok && resposta.startsWith("HTTP/1.1 200 OK\r\n") && resposta.contains("\r\n\r\n");
}

inline QByteArray pedido(const char *linha, const QByteArray &corpo = {})
{
    QByteArray bytes = QByteArray(linha) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!corpo.isEmpty())
        bytes += "Content-Type: application/json\r\nContent-Length: "
                 + QByteArray::number(corpo.size()) + "\r\n";
    return bytes + "\r\n" + corpo;
}

// Waits for the clients with this thread's event loop turning, as the main thread's does while
// the writes hand it their part.
inline void esperarComOLacoGirando(std::vector<std::thread> &clientes)
{
    QEventLoop laco;
    std::thread vigia([&] {
        for (auto &t : clientes)
            t.join();
        QMetaObject::invokeMethod(&laco, &QEventLoop::quit, Qt::QueuedConnection);
    });
    laco.exec();
    vigia.join();
}
