#include "FakeVexhall.h"

#include <QUrl>
#include <QUrlQuery>

#include "FakeUnixServer.h"

FakeVexhall::FakeVexhall()
{
    m_respostas[kToken] = {{200,
                            R"({"access_token":"at-1","refresh_token":"rt-1","id_token":"id-1",)"
                            R"("expires_in":3600,"token_type":"Bearer"})"}};
    m_respostas[kUsuario] = {{200, R"({"sub":"u-1","name":"Ana","email":"ana@exemplo.org"})"}};

    m_escuta = std::make_unique<LoopbackListener>([this](int fd) { atender(fd); });
}

FakeVexhall::~FakeVexhall()
{
    m_escuta.reset();
}

QString FakeVexhall::issuer() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_escuta->port());
}

void FakeVexhall::responder(const QByteArray &caminho, std::deque<Resposta> respostas)
{
    const std::lock_guard lock(m_mutex);
    m_respostas[caminho] = std::move(respostas);
}

std::vector<FakeVexhall::Pedido> FakeVexhall::pedidos(const QByteArray &caminho) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<Pedido> escolhidos;
    for (const Pedido &pedido : m_pedidos)
        if (caminho.isEmpty() || pedido.caminho == caminho)
            escolhidos.push_back(pedido);
    return escolhidos;
}

void FakeVexhall::atender(int fd)
{
    const FakeUnixServer::Request cru = FakeUnixServer::readHttpRequest(fd);
    if (cru.method.isEmpty())
        return;
    Pedido pedido;
    pedido.metodo = cru.method;
    pedido.caminho = cru.target.split('?').value(0);
    pedido.cabecalhos = cru.headers;
    pedido.corpo = cru.body;
    const QUrlQuery formulario(QString::fromUtf8(pedido.corpo));
    for (const auto &[nome, valor] : formulario.queryItems(QUrl::FullyDecoded))
        pedido.formulario.insert(nome, valor);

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
    LoopbackListener::writeJsonAnswer(fd, resposta.status, resposta.corpo);
}
