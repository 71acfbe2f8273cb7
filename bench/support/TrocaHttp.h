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

// A client that keeps its connection for the next request, as a library client does; it
// connects again only after the server closed.
class ClienteMantido
{
public:
    explicit ClienteMantido(quint16 porta)
        : m_porta(porta)
    {}
    ~ClienteMantido() { fechar(); }
    ClienteMantido(const ClienteMantido &) = delete;
    ClienteMantido &operator=(const ClienteMantido &) = delete;

    // One exchange; false when no full 200 answer came.
    bool trocar(const QByteArray &pedido)
    {
        if (m_fd < 0 && !conectar())
            return false;
        if (::send(m_fd, pedido.constData(), size_t(pedido.size()), MSG_NOSIGNAL)
            != pedido.size()) {
            fechar();
            return false;
        }
        QByteArray resposta;
        char bloco[4096];
        qsizetype fim = -1;
        qint64 tamanho = 0;
        while (fim < 0 || resposta.size() < fim + 4 + tamanho) {
            const ssize_t n = ::recv(m_fd, bloco, sizeof bloco, 0);
            if (n <= 0) {
                fechar();
                return false;
            }
            resposta.append(bloco, n);
            if (fim < 0 && (fim = resposta.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray cabeca = resposta.left(fim).toLower();
                const qsizetype at = cabeca.indexOf("\r\ncontent-length:");
                if (at >= 0)
                    tamanho = cabeca.mid(at + 17, cabeca.indexOf("\r\n", at + 2) - at - 17)
                                  .trimmed()
                                  .toLongLong();
            }
        }
        if (resposta.left(fim).toLower().contains("\r\nconnection: close"))
            fechar();
        return resposta.startsWith("HTTP/1.1 200 OK\r\n");
    }

private:
    bool conectar()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_port = htons(m_porta);
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0) {
            fechar();
            return false;
        }
        const int um = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
        return true;
    }

    void fechar()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    quint16 m_porta;
    int m_fd = -1;
};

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
