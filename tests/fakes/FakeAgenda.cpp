#include "FakeAgenda.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "FakeUnixServer.h"
#include "support/AteQue.h"

FakeAgenda::FakeAgenda()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0
        || ::listen(fd, 16) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0
        || ::pipe(m_acordar) != 0) {
        ::close(fd);
        return;
    }
    m_escuta = fd;
    m_porta = ntohs(endereco.sin_port);
    m_thread = std::thread([this] { rodar(); });
}

FakeAgenda::~FakeAgenda()
{
    if (m_escuta < 0)
        return;
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(m_acordar[1], &byte, 1);
    m_thread.join();
    ::close(m_escuta);
    ::close(m_acordar[0]);
    ::close(m_acordar[1]);
}

QString FakeAgenda::endereco() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_porta);
}

void FakeAgenda::responder(const QByteArray &caminho, std::deque<Resposta> respostas)
{
    const std::lock_guard lock(m_mutex);
    m_respostas[caminho] = std::move(respostas);
}

std::vector<FakeAgenda::Pedido> FakeAgenda::pedidos() const
{
    const std::lock_guard lock(m_mutex);
    return m_pedidos;
}

std::vector<FakeAgenda::Pedido> FakeAgenda::pedidos(const QByteArray &metodo) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<Pedido> escolhidos;
    for (const Pedido &p : m_pedidos) {
        if (p.metodo == metodo)
            escolhidos.push_back(p);
    }
    return escolhidos;
}

size_t FakeAgenda::quantos() const
{
    const std::lock_guard lock(m_mutex);
    return m_pedidos.size();
}

bool FakeAgenda::esperar(const std::function<bool()> &condicao)
{
    return ateQue(condicao);
}

void FakeAgenda::rodar()
{
    FakeUnixServer::serveUntilWoken(m_escuta, m_acordar[0], [this](int fd) { atender(fd); });
}

void FakeAgenda::atender(int fd)
{
    const FakeUnixServer::Request cru = FakeUnixServer::readHttpRequest(fd);
    if (cru.method.isEmpty())
        return;
    Pedido pedido;
    pedido.metodo = cru.method;
    pedido.alvo = cru.target;
    pedido.caminho = cru.target.split('?').value(0);
    pedido.cabecalhos = cru.headers;
    pedido.corpo = cru.body;
    pedido.cru = cru.raw;

    Resposta resposta{404, "{}"};
    {
        const std::lock_guard lock(m_mutex);
        m_pedidos.push_back(pedido);
        auto it = m_respostas.find(pedido.caminho);
        if (it != m_respostas.end() && !it->second.empty()) {
            resposta = it->second.front();
            if (it->second.size() > 1)
                it->second.pop_front();
        }
    }
    const QByteArray texto = "HTTP/1.1 " + QByteArray::number(resposta.status)
                             + " X\r\nContent-Type: application/json\r\nContent-Length: "
                             + QByteArray::number(resposta.corpo.size())
                             + "\r\nConnection: close\r\n\r\n" + resposta.corpo;
    [[maybe_unused]] const ssize_t n = ::write(fd, texto.constData(), size_t(texto.size()));
}
