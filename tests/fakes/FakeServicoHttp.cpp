#include "fakes/FakeServicoHttp.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

struct FakeServicoHttp::Conexao
{
    QSocketNotifier *aviso = nullptr;
    QByteArray cabeca;
    bool cabecaLida = false;
    qint64 esperado = 0;
    Pedido pedido;
};

FakeServicoHttp::FakeServicoHttp()
{
    m_servidor.listen(QHostAddress::LocalHost, 0);
}

FakeServicoHttp::~FakeServicoHttp()
{
    while (!m_conexoes.empty())
        fechar(m_conexoes.begin()->first);
}

void FakeServicoHttp::Servidor::incomingConnection(qintptr descritor)
{
    const int fd = int(descritor);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    auto *c = new Conexao;
    c->aviso = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(
        c->aviso, &QSocketNotifier::activated, &m_dono, [this, fd] { m_dono.ler(fd); });
    m_dono.m_conexoes[fd] = c;
}

void FakeServicoHttp::fechar(int descritor)
{
    auto it = m_conexoes.find(descritor);
    if (it == m_conexoes.end())
        return;
    delete it->second->aviso;
    delete it->second;
    m_conexoes.erase(it);
    ::close(descritor);
}

QString FakeServicoHttp::endereco() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_servidor.serverPort());
}

void FakeServicoHttp::responder(const QByteArray &rota, std::deque<Resposta> respostas)
{
    m_respostas[rota] = std::move(respostas);
}

void FakeServicoHttp::ler(int descritor)
{
    auto it = m_conexoes.find(descritor);
    if (it == m_conexoes.end())
        return;
    static thread_local QByteArray pedaco(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const ssize_t lidos = ::recv(descritor, pedaco.data(), size_t(pedaco.size()), 0);
        if (lidos < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (lidos <= 0
            || !receber(descritor, it->second, QByteArrayView(pedaco.constData(), lidos))) {
            fechar(descritor);
            return;
        }
    }
}

bool FakeServicoHttp::receber(int descritor, Conexao *c, QByteArrayView chegouAgora)
{
    QByteArray chegou;
    if (!c->cabecaLida) {
        chegou = chegouAgora.toByteArray();
        c->cabeca += chegou;
        const qsizetype fim = c->cabeca.indexOf("\r\n\r\n");
        if (fim < 0)
            return true;
        chegou = c->cabeca.mid(fim + 4);
        const QByteArray cabeca = c->cabeca.left(fim);
        c->cabecaLida = true;
        c->pedido.bruto = cabeca + "\r\n\r\n";
        const QList<QByteArray> linhas = cabeca.split('\n');
        const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
        c->pedido.metodo = primeira.value(0);
        c->pedido.alvo = primeira.value(1);
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const qsizetype dois = linhas[i].indexOf(':');
            if (dois > 0)
                c->pedido.cabecalhos[linhas[i].left(dois).trimmed().toLower()]
                    = linhas[i].mid(dois + 1).trimmed();
        }
        c->esperado = c->pedido.cabecalhos["content-length"].toLongLong();
        chegouAgora = chegou;
    }
    Pedido &p = c->pedido;
    p.tamanhoDoCorpo += chegouAgora.size();
    if (limiteGuardado < 0 || p.corpo.size() < limiteGuardado) {
        const QByteArrayView guardado
            = limiteGuardado < 0 ? chegouAgora
                                 : chegouAgora.first(std::min<qsizetype>(
                                     chegouAgora.size(), limiteGuardado - p.corpo.size()));
        p.corpo += guardado;
        p.bruto += guardado;
    }
    if (chegouAgora.size() >= 256) {
        p.cauda = chegouAgora.last(256).toByteArray();
    } else {
        p.cauda += chegouAgora;
        p.cauda = p.cauda.right(256);
    }
    if (p.tamanhoDoCorpo < c->esperado)
        return true;

    QByteArray caminho = p.alvo;
    if (const qsizetype q = caminho.indexOf('?'); q >= 0)
        caminho.truncate(q);
    Resposta resposta{404, {}};
    auto roteiro = m_respostas.find(p.metodo + ' ' + caminho);
    if (roteiro != m_respostas.end() && !roteiro->second.empty()) {
        resposta = roteiro->second.front();
        if (roteiro->second.size() > 1)
            roteiro->second.pop_front();
    }
    const QByteArray rota = p.metodo + ' ' + caminho;
    m_pedidos.push_back(std::move(p));
    c->pedido = {};
    const QByteArray saida = "HTTP/1.1 " + QByteArray::number(resposta.status)
                             + " X\r\nContent-Length: " + QByteArray::number(resposta.corpo.size())
                             + "\r\nConnection: close\r\n\r\n" + resposta.corpo;
    if (auto segurado = m_segurados.find(rota); segurado != m_segurados.end()) {
        segurado->second.emplace_back(descritor, saida);
        return true;
    }
    escrever(descritor, saida);
    return false;
}

void FakeServicoHttp::escrever(int descritor, const QByteArray &saida)
{
    ::fcntl(descritor, F_SETFL, ::fcntl(descritor, F_GETFL) & ~O_NONBLOCK);
    qsizetype escritos = 0;
    while (escritos < saida.size()) {
        const ssize_t n = ::send(
            descritor, saida.constData() + escritos, size_t(saida.size() - escritos), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        escritos += n;
    }
}

void FakeServicoHttp::segurar(const QByteArray &rota)
{
    m_segurados[rota];
}

void FakeServicoHttp::soltar(const QByteArray &rota)
{
    auto segurado = m_segurados.find(rota);
    if (segurado == m_segurados.end())
        return;
    const auto esperando = std::move(segurado->second);
    m_segurados.erase(segurado);
    for (const auto &[descritor, saida] : esperando) {
        if (m_conexoes.count(descritor) == 0)
            continue;
        escrever(descritor, saida);
        fechar(descritor);
    }
}
