#include "ClienteDeTeste.h"

#include <cerrno>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/AteQue.h"

ClienteDeTeste::ClienteDeTeste(quint16 porta)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(porta);
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_fd, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    const int um = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    // A test never hangs on a server that stopped answering.
    const timeval limite{20, 0};
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof limite);
    ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &limite, sizeof limite);
}

ClienteDeTeste::~ClienteDeTeste()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ClienteDeTeste::enviar(const QByteArray &bytes)
{
    qsizetype enviados = 0;
    while (enviados < bytes.size()) {
        const ssize_t n = ::send(
            m_fd, bytes.constData() + enviados, size_t(bytes.size() - enviados), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        enviados += n;
    }
    return true;
}

bool ClienteDeTeste::enviarAosBytes(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (!enviar(QByteArray(1, c)))
            return false;
    return true;
}

void ClienteDeTeste::terminarEnvio()
{
    ::shutdown(m_fd, SHUT_WR);
}

QByteArray ClienteDeTeste::lerAteFechar()
{
    QByteArray tudo;
    char bloco[65536];
    for (;;) {
        const ssize_t n = ::recv(m_fd, bloco, sizeof bloco, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            ADD_FAILURE() << "the server neither answered nor closed";
            return tudo;
        }
        if (n <= 0)
            return tudo;
        tudo.append(bloco, n);
    }
}

bool ClienteDeTeste::fechadoAgora()
{
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    char c;
    return ::recv(m_fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

QByteArray pedidoHttp(const QString &metodo,
                      const QString &alvo,
                      const QByteArray &corpo,
                      const QByteArray &maisCabecalhos)
{
    QByteArray bytes = metodo.toUtf8() + ' ' + alvo.toUtf8()
                       + " HTTP/1.1\r\nHost: 127.0.0.1:8765\r\nConnection: close\r\n";
    if (metodo == QLatin1String("POST"))
        bytes += "Content-Type: application/json\r\n";
    bytes += maisCabecalhos;
    if (!corpo.isEmpty())
        bytes += "Content-Length: " + QByteArray::number(corpo.size()) + "\r\n";
    return bytes + "\r\n" + corpo;
}

QByteArray pedidoMantido(const QString &metodo,
                         const QString &alvo,
                         const QByteArray &corpo,
                         const QByteArray &maisCabecalhos)
{
    return pedidoHttp(metodo, alvo, corpo, maisCabecalhos).replace("Connection: close\r\n", "");
}

QByteArray ClienteDeTeste::lerResposta()
{
    QByteArray tudo;
    char bloco[65536];
    for (;;) {
        const qsizetype fim = tudo.indexOf("\r\n\r\n");
        if (fim >= 0) {
            const QByteArray cabeca = tudo.left(fim).toLower();
            const qsizetype at = cabeca.indexOf("\r\ncontent-length:");
            const qint64 tamanho
                = at < 0 ? 0
                         : cabeca.mid(at + 17, cabeca.indexOf("\r\n", at + 2) - at - 17)
                               .trimmed()
                               .toLongLong();
            if (tudo.size() >= fim + 4 + tamanho)
                return tudo;
        }
        const ssize_t n = ::recv(m_fd, bloco, sizeof bloco, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            ADD_FAILURE() << "the server sent no whole answer";
        if (n <= 0)
            return tudo;
        tudo.append(bloco, n);
    }
}

QByteArray trocar(quint16 porta, const QByteArray &pedido)
{
    ClienteDeTeste cliente(porta);
    if (!cliente.conectado() || !cliente.enviar(pedido))
        return {};
    return cliente.lerAteFechar();
}

bool processarAte(const std::function<bool()> &condicao)
{
    if (ateQue(condicao))
        return true;
    ADD_FAILURE() << "gave up waiting";
    return false;
}
