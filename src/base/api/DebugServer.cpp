#include "base/api/DebugServer.h"

#include <chrono>
#include <mutex>
#include <unordered_map>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include "base/api/Http.h"
#include "base/api/NaPrincipal.h"
#include "base/api/RotasDoServidor.h"
#include "base/config/Log.h"
#include "base/core/Result.h"

namespace {

// Lets an answer that comes late (from the main thread) find out whether the listener
// still exists, and reach it safely if so.
struct Vida
{
    std::mutex mutex;
    QObject *ouvinte = nullptr;
};

} // namespace

class DebugServer::Ouvinte final : public QObject
{
public:
    Ouvinte(RotasDoServidor &rotas, LimitesDoServidor limites)
        : m_rotas(rotas)
        , m_limites(std::move(limites))
        , m_vida(std::make_shared<Vida>())
    {
        if (!m_limites.relogio)
            m_limites.relogio = NaPrincipal::relogioConstante;
        m_vida->ouvinte = this;
    }

    // On the server's thread.
    Result<quint16> ouvir(quint16 porta)
    {
        if (!m_varredura) {
            m_varredura = new QTimer(this);
            m_varredura->setInterval(m_limites.varredura);
            connect(m_varredura, &QTimer::timeout, this, [this] { varrer(); });
            m_varredura->start();
        }
        delete m_servidor;
        m_servidor = new QTcpServer(this);
        if (!m_servidor->listen(QHostAddress(QHostAddress::LocalHost), porta)) {
            const QString erro = m_servidor->errorString();
            delete m_servidor;
            m_servidor = nullptr;
            return Result<quint16>::failure(erro);
        }
        connect(m_servidor, &QTcpServer::newConnection, this, [this] { aceitar(); });
        return m_servidor->serverPort();
    }

    // On the server's thread: drops everything and hands the object back to the main thread.
    void encerrar(QThread *principal)
    {
        {
            const std::lock_guard lock(m_vida->mutex);
            m_vida->ouvinte = nullptr;
        }
        for (auto &[id, conexao] : m_conexoes) {
            if (conexao.socket) {
                conexao.socket->disconnect(this);
                conexao.socket->abort();
                delete conexao.socket;
            }
            fecharReserva(conexao);
        }
        m_conexoes.clear();
        delete m_servidor;
        m_servidor = nullptr;
        delete m_varredura;
        m_varredura = nullptr;
        moveToThread(principal);
    }

private:
    struct Conexao
    {
        QTcpSocket *socket = nullptr;
        DebugHttp::Leitor leitor;
        qint64 ultimoByte = 0;
        bool despachada = false;
        bool respondida = false;
        // Requests read on this connection so far.
        int atendidos = 0;
        // The next request waits until the client has taken most of the answers already out.
        bool aguardandoEscrita = false;
        // A second descriptor of the connection: a client that half-closes after its request
        // makes the socket close at the end of its input, and the answer still goes out here.
        int reserva = -1;
        QSocketNotifier *escrita = nullptr;
        QByteArray pendente;
    };

    // Idle time leaves out the time this thread spent handling requests, waits included.
    qint64 agora() const { return m_limites.relogio() - m_pausado; }

    void aceitar()
    {
        while (QTcpSocket *socket = m_servidor->nextPendingConnection()) {
            const quint64 id = ++m_ultimoId;
            socket->setParent(this);
            Conexao conexao;
            conexao.socket = socket;
            conexao.ultimoByte = agora();
            conexao.reserva = int(::fcntl(int(socket->socketDescriptor()), F_DUPFD_CLOEXEC, 0));
            m_conexoes[id] = std::move(conexao);
            connect(socket, &QTcpSocket::readyRead, this, [this, id] { ler(id); });
            connect(socket, &QTcpSocket::disconnected, this, [this, id] { terminou(id); });
            connect(socket, &QTcpSocket::bytesWritten, this, [this, id] { escreveu(id); });
            if (socket->bytesAvailable() > 0)
                ler(id);
        }
    }

    void ler(quint64 id)
    {
        auto it = m_conexoes.find(id);
        if (it == m_conexoes.end() || it->second.despachada || it->second.aguardandoEscrita)
            return;
        Conexao &conexao = it->second;
        while (conexao.socket->bytesAvailable() > 0) {
            const QByteArray pedaco = conexao.socket->read(DebugHttp::maximoPorLeitura);
            if (pedaco.isEmpty())
                break;
            conexao.ultimoByte = agora();
            if (!seguir(id, conexao.leitor.acrescentar(pedaco)))
                return;
        }
    }

    // Acts on what the bytes so far amount to; false once the connection needs no more.
    bool seguir(quint64 id, DebugHttp::Leitura leitura)
    {
        switch (leitura) {
        case DebugHttp::Leitura::Incompleto:
            return true;
        case DebugHttp::Leitura::Fechar:
            cancelar(id);
            return false;
        case DebugHttp::Leitura::Interrompido:
            recusar(id, DebugHttp::interrompido());
            return false;
        case DebugHttp::Leitura::GrandeDemais:
            recusar(id, DebugHttp::grandeDemais());
            return false;
        case DebugHttp::Leitura::Malformado:
            recusar(id, DebugHttp::malformado());
            return false;
        case DebugHttp::Leitura::Pronto:
            despachar(id);
            return false;
        }
        return false;
    }

    // A request that cannot be read is answered why, and nothing of it is routed.
    void recusar(quint64 id, const DebugHttp::Resposta &resposta)
    {
        m_conexoes.at(id).despachada = true;
        responderA(id, false)(resposta);
    }

    void terminou(quint64 id)
    {
        auto it = m_conexoes.find(id);
        if (it == m_conexoes.end())
            return;
        Conexao &conexao = it->second;
        if (!conexao.despachada) {
            // The peer stopped sending: what it sent is answered as it stands, whole or not.
            while (conexao.socket->bytesAvailable() > 0)
                conexao.leitor.acrescentar(conexao.socket->read(DebugHttp::maximoPorLeitura));
            soltarSocket(conexao);
            seguir(id, conexao.leitor.terminou());
            return;
        }
        if (!conexao.respondida) {
            // Answered later, through the second descriptor.
            soltarSocket(conexao);
            return;
        }
        if (!conexao.socket || conexao.socket->bytesToWrite() == 0)
            esquecer(id);
    }

    // The socket is done with (its peer closed its side); the second descriptor stays.
    void soltarSocket(Conexao &conexao)
    {
        if (!conexao.socket)
            return;
        conexao.socket->disconnect(this);
        conexao.socket->deleteLater();
        conexao.socket = nullptr;
    }

    static void fecharReserva(Conexao &conexao)
    {
        delete conexao.escrita;
        conexao.escrita = nullptr;
        if (conexao.reserva >= 0)
            ::close(conexao.reserva);
        conexao.reserva = -1;
    }

    // Writes what is left of the answer on the second descriptor, as far as the peer takes
    // it now; the rest when it can take more. Closes the connection once all is out.
    void escreverNaReserva(quint64 id)
    {
        auto it = m_conexoes.find(id);
        if (it == m_conexoes.end())
            return;
        Conexao &conexao = it->second;
        while (!conexao.pendente.isEmpty()) {
            const ssize_t n = ::send(conexao.reserva,
                                     conexao.pendente.constData(),
                                     size_t(conexao.pendente.size()),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!conexao.escrita) {
                    conexao.escrita
                        = new QSocketNotifier(conexao.reserva, QSocketNotifier::Write, this);
                    connect(conexao.escrita, &QSocketNotifier::activated, this, [this, id] {
                        escreverNaReserva(id);
                    });
                }
                conexao.escrita->setEnabled(true);
                return;
            }
            if (n <= 0)
                break;
            conexao.pendente.remove(0, n);
        }
        ::shutdown(conexao.reserva, SHUT_WR);
        esquecer(id);
    }

    void despachar(quint64 id)
    {
        Conexao &conexao = m_conexoes.at(id);
        conexao.despachada = true;
        ++conexao.atendidos;
        const DebugHttp::Pedido pedido = conexao.leitor.pedido();
        const bool manter = pedido.manter && conexao.atendidos < m_limites.pedidosPorConexao
                            && m_conexoes.size() <= size_t(qMax(0, m_limites.conexoesMantidas));
        const qint64 inicio = m_limites.relogio();
        m_rotas.atender(pedido, responderA(id, manter));
        m_pausado += m_limites.relogio() - inicio;
    }

    RotasDoServidor::Responder responderA(quint64 id, bool manter)
    {
        auto respondido = std::make_shared<std::atomic<bool>>(false);
        return [vida = m_vida, id, manter, respondido](const DebugHttp::Resposta &resposta) {
            if (respondido->exchange(true))
                return;
            const QByteArray bytes = DebugHttp::escrever(resposta, manter);
            const std::lock_guard lock(vida->mutex);
            if (auto *ouvinte = static_cast<Ouvinte *>(vida->ouvinte))
                QMetaObject::invokeMethod(
                    ouvinte, [ouvinte, id, bytes, manter] { ouvinte->enviar(id, bytes, manter); });
        };
    }

    // Answers beyond this, written and not yet taken by the client, hold its next request.
    static constexpr qint64 maximoPorEscrever = 1 << 20;

    void enviar(quint64 id, const QByteArray &bytes, bool manter)
    {
        auto it = m_conexoes.find(id);
        if (it == m_conexoes.end())
            return;
        Conexao &conexao = it->second;
        conexao.respondida = true;
        QTcpSocket *socket = conexao.socket;
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
            if (conexao.reserva < 0) {
                cancelar(id);
                return;
            }
            soltarSocket(conexao);
            conexao.pendente = bytes;
            escreverNaReserva(id);
            return;
        }
        if (!manter) {
            fecharReserva(conexao);
            socket->write(bytes);
            // Closes once everything is written; `disconnected` then forgets the connection.
            socket->disconnectFromHost();
            return;
        }
        // Ready for the next request, which may have come already behind this one.
        conexao.despachada = false;
        conexao.respondida = false;
        conexao.leitor = DebugHttp::Leitor(conexao.leitor.restante());
        conexao.ultimoByte = agora();
        socket->write(bytes);
        // Sent now rather than on the loop's next turn: the client waits for it. A failed
        // write ends the connection from inside, so it is looked up again.
        socket->flush();
        it = m_conexoes.find(id);
        if (it == m_conexoes.end() || it->second.socket != socket)
            return;
        // Read from the loop, not from here, so a long line of requests does not nest calls.
        if (it->second.leitor.tamanho() > 0 || socket->bytesAvailable() > 0)
            QMetaObject::invokeMethod(
                this, [this, id] { continuar(id); }, Qt::QueuedConnection);
    }

    // Reads on a kept connection after its answer: what came behind the last request first.
    void continuar(quint64 id)
    {
        auto it = m_conexoes.find(id);
        if (it == m_conexoes.end() || it->second.despachada || !it->second.socket)
            return;
        Conexao &conexao = it->second;
        if (conexao.socket->bytesToWrite() > maximoPorEscrever) {
            conexao.aguardandoEscrita = true;
            return;
        }
        conexao.aguardandoEscrita = false;
        if (conexao.leitor.tamanho() > 0 && !seguir(id, conexao.leitor.acrescentar({})))
            return;
        ler(id);
    }

    void escreveu(quint64 id)
    {
        auto it = m_conexoes.find(id);
        if (it != m_conexoes.end() && it->second.aguardandoEscrita && it->second.socket
            && it->second.socket->bytesToWrite() <= maximoPorEscrever)
            continuar(id);
    }

    void cancelar(quint64 id)
    {
        auto it = m_conexoes.find(id);
        if (it == m_conexoes.end())
            return;
        QTcpSocket *socket = it->second.socket;
        fecharReserva(it->second);
        m_conexoes.erase(it);
        if (!socket)
            return;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }

    void esquecer(quint64 id)
    {
        auto it = m_conexoes.find(id);
        if (it == m_conexoes.end())
            return;
        if (it->second.socket)
            it->second.socket->deleteLater();
        fecharReserva(it->second);
        m_conexoes.erase(it);
    }

    // A client that opened a connection and went quiet does not keep it for ever; one that
    // was answered and sends nothing more has it closed sooner.
    void varrer()
    {
        QList<quint64> ociosas;
        QList<quint64> entrePedidos;
        for (const auto &[id, conexao] : m_conexoes) {
            if (conexao.despachada)
                continue;
            const bool semPedido = conexao.atendidos > 0 && conexao.leitor.tamanho() == 0;
            const qint64 limite = (semPedido ? m_limites.entrePedidos : m_limites.ocioso).count();
            if (agora() - conexao.ultimoByte >= limite)
                (semPedido ? entrePedidos : ociosas) << id;
        }
        for (const quint64 id : std::as_const(ociosas))
            cancelar(id);
        for (const quint64 id : std::as_const(entrePedidos))
            fecharComCalma(id);
    }

    // Closes an idle kept connection as an answer would, once what is written has gone out.
    void fecharComCalma(quint64 id)
    {
        auto it = m_conexoes.find(id);
        if (it == m_conexoes.end())
            return;
        Conexao &conexao = it->second;
        if (!conexao.socket) {
            cancelar(id);
            return;
        }
        conexao.despachada = true;
        conexao.respondida = true;
        fecharReserva(conexao);
        // `disconnected` forgets the connection, at once when nothing is left to write.
        conexao.socket->disconnectFromHost();
    }

    RotasDoServidor &m_rotas;
    LimitesDoServidor m_limites;
    std::shared_ptr<Vida> m_vida;
    QTcpServer *m_servidor = nullptr;
    QTimer *m_varredura = nullptr;
    std::unordered_map<quint64, Conexao> m_conexoes;
    quint64 m_ultimoId = 0;
    qint64 m_pausado = 0;
};

DebugServer::DebugServer(std::shared_ptr<ServicosDoServidor> servicos, LimitesDoServidor limites)
    : m_principal(std::make_unique<QObject>())
    , m_rotas(
          std::make_unique<RotasDoServidor>(*this, std::move(servicos), m_principal.get(), limites))
    , m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("com.halvorn.quenvar.debug"));
    m_ouvinte = new Ouvinte(*m_rotas, std::move(limites));
    m_ouvinte->moveToThread(m_thread.get());
    m_thread->start();
}

DebugServer::~DebugServer()
{
    m_rotas->parar();
    QThread *principal = QThread::currentThread();
    QMetaObject::invokeMethod(
        m_ouvinte,
        [this, principal] { m_ouvinte->encerrar(principal); },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_ouvinte;
}

void DebugServer::start(quint16 port)
{
    Result<quint16> resultado = Result<quint16>::failure(QString());
    QMetaObject::invokeMethod(
        m_ouvinte, [&] { resultado = m_ouvinte->ouvir(port); }, Qt::BlockingQueuedConnection);
    if (!resultado) {
        m_porta = 0;
        m_rotas->definirPorta(0);
        Log::write(QStringLiteral("debug não subiu na porta %1: %2")
                       .arg(QString::number(port), resultado.message()));
        return;
    }
    m_porta = *resultado;
    m_rotas->definirPorta(*resultado);
    Log::write(QStringLiteral("debug em http://127.0.0.1:%1").arg(*resultado));
}

quint16 DebugServer::portaDaConfig(int valor)
{
    if (valor >= 0 && valor <= 65535)
        return quint16(valor);
    Log::write(QStringLiteral("debug: porta %1 fora do intervalo, uso 8765").arg(valor));
    return 8765;
}
