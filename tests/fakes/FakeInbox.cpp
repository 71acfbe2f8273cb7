#include "FakeInbox.h"

#include <chrono>

#include <sys/socket.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QUrl>

#include "support/AteQue.h"

namespace {

constexpr auto kEsperaDoFakeInbox = std::chrono::milliseconds(kPrazoDeTesteMs);

void escreverRespostaDoInbox(int fd, int status, const QByteArray &corpo)
{
    const QByteArray texto = "HTTP/1.1 " + QByteArray::number(status)
                             + " X\r\nContent-Length: " + QByteArray::number(corpo.size())
                             + "\r\nConnection: close\r\n\r\n" + corpo;
    [[maybe_unused]] const ssize_t n
        = ::send(fd, texto.constData(), size_t(texto.size()), MSG_NOSIGNAL);
}

} // namespace

FakeInbox::FakeInbox()
{
    m_escuta = std::make_unique<LoopbackListener>([this](int fd) { atender(fd); });
}

FakeInbox::~FakeInbox()
{
    m_escuta.reset();
    fecharFluxo();
}

QString FakeInbox::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/inbox").arg(m_escuta->port());
}

void FakeInbox::pendentes(const QJsonArray &itens)
{
    const std::lock_guard lock(m_mutex);
    m_pendentes = itens;
}

void FakeInbox::audio(const QByteArray &id, const QByteArray &bytes)
{
    const std::lock_guard lock(m_mutex);
    m_audios[id] = bytes;
}

void FakeInbox::arquivo(const QByteArray &id, const QByteArray &nome, const QByteArray &bytes)
{
    const std::lock_guard lock(m_mutex);
    m_arquivos[id + '/' + nome] = bytes;
}

void FakeInbox::roteirizar(const QByteArray &rota, std::deque<Resposta> respostas)
{
    const std::lock_guard lock(m_mutex);
    m_roteiro[rota] = std::move(respostas);
}

std::vector<FakeInbox::Pedido> FakeInbox::pedidos(const QByteArray &rota) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<Pedido> escolhidos;
    for (const Pedido &p : m_pedidos)
        if (rota.isEmpty() || p.rota == rota)
            escolhidos.push_back(p);
    return escolhidos;
}

bool FakeInbox::esperarPedidos(const QByteArray &rota, size_t vezes) const
{
    std::unique_lock lock(m_mutex);
    return m_mudou.wait_for(lock, kEsperaDoFakeInbox, [&] {
        size_t n = 0;
        for (const Pedido &p : m_pedidos)
            n += p.rota == rota ? 1 : 0;
        return n >= vezes;
    });
}

bool FakeInbox::esperarFluxo() const
{
    std::unique_lock lock(m_mutex);
    return m_mudou.wait_for(lock, kEsperaDoFakeInbox, [&] { return m_fluxo >= 0; });
}

bool FakeInbox::escreverNoFluxo(const QByteArray &bytes)
{
    const std::lock_guard lock(m_mutex);
    if (m_fluxo < 0)
        return false;
    return ::send(m_fluxo, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL)
           == ssize_t(bytes.size());
}

void FakeInbox::fecharFluxo()
{
    const std::lock_guard lock(m_mutex);
    if (m_fluxo >= 0)
        ::close(m_fluxo);
    m_fluxo = -1;
}

int FakeInbox::conexoesDoFluxo() const
{
    const std::lock_guard lock(m_mutex);
    return m_conexoesDoFluxo;
}

void FakeInbox::atender(int fd)
{
    const FakeUnixServer::Request cru = FakeUnixServer::readHttpRequest(fd);
    if (cru.method.isEmpty())
        return;
    Pedido pedido;
    pedido.metodo = cru.method;
    const QByteArray prefixo = "/inbox/";
    pedido.caminho = cru.target.startsWith(prefixo) ? cru.target.mid(prefixo.size()) : cru.target;
    pedido.cabecalhos = cru.headers;
    pedido.corpo = cru.body;
    pedido.json = QJsonDocument::fromJson(cru.body).object();

    // api/recordings/<id>/<step>[/<name>], api/recordings/pending, api/events
    const QList<QByteArray> partes = pedido.caminho.split('/');
    QByteArray nome;
    if (pedido.caminho == "api/events") {
        pedido.rota = "events";
    } else if (pedido.caminho == "api/recordings/pending") {
        pedido.rota = "pending";
    } else if (partes.size() >= 4 && partes[0] == "api" && partes[1] == "recordings") {
        pedido.id = QByteArray::fromPercentEncoding(partes[2]);
        pedido.rota = partes[3];
        nome = QByteArray::fromPercentEncoding(partes.mid(4).join('/'));
    }

    Resposta resposta{404, {}};
    bool fluxo = false;
    {
        const std::lock_guard lock(m_mutex);
        m_pedidos.push_back(pedido);
        auto roteiro = m_roteiro.find(pedido.rota);
        if (roteiro != m_roteiro.end() && !roteiro->second.empty()) {
            resposta = roteiro->second.front();
            roteiro->second.pop_front();
        } else if (pedido.rota == "pending") {
            resposta = {200,
                        QJsonDocument(QJsonObject{{QStringLiteral("pending"), m_pendentes}})
                            .toJson(QJsonDocument::Compact)};
        } else if (pedido.rota == "claim" || pedido.rota == "release" || pedido.rota == "done") {
            resposta = {200, "{}"};
        } else if (pedido.rota == "audio" && m_audios.count(pedido.id)) {
            resposta = {200, m_audios[pedido.id]};
        } else if (pedido.rota == "files" && m_arquivos.count(pedido.id + '/' + nome)) {
            resposta = {200, m_arquivos[pedido.id + '/' + nome]};
        } else if (pedido.rota == "events") {
            fluxo = true;
            if (m_fluxo >= 0)
                ::close(m_fluxo);
            m_fluxo = ::dup(fd);
            ++m_conexoesDoFluxo;
            const QByteArray cabeca = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n"
                                      "Cache-Control: no-cache\r\n\r\n";
            [[maybe_unused]] const ssize_t n
                = ::send(m_fluxo, cabeca.constData(), size_t(cabeca.size()), MSG_NOSIGNAL);
        }
    }
    m_mudou.notify_all();
    if (!fluxo)
        escreverRespostaDoInbox(fd, resposta.status, resposta.corpo);
}
