#include "base/net/FluxoDeEventos.h"

#include <algorithm>

#include <QStringDecoder>
#include <QThread>
#include <QTimer>

#include "base/core/Strings.h"
#include "base/net/HttpClient.h"

namespace {

// Where a multi-byte character that the bytes end inside begins; the size when none does.
qsizetype inicioDoCaractereCortado(const QByteArray &bytes)
{
    qsizetype primeiro = bytes.size() - 1;
    while (primeiro >= 0 && bytes.size() - primeiro < 4
           && (uchar(bytes.at(primeiro)) & 0xC0) == 0x80)
        --primeiro;
    if (primeiro < 0)
        return bytes.size();
    const uchar lider = uchar(bytes.at(primeiro));
    const qsizetype tamanho = lider >= 0xF0 ? 4 : lider >= 0xE0 ? 3 : lider >= 0xC0 ? 2 : 1;
    return bytes.size() - primeiro < tamanho ? primeiro : bytes.size();
}

QString semRetornoNasPontas(QString linha)
{
    if (linha.startsWith(u'\r'))
        linha.remove(0, 1);
    if (linha.endsWith(u'\r'))
        linha.chop(1);
    return linha;
}

} // namespace

QList<LeitorDeEventos::Evento> LeitorDeEventos::receber(const QByteArray &pedaco)
{
    QByteArray bytes = m_incompleto + pedaco;
    m_incompleto.clear();
    const qsizetype corte = inicioDoCaractereCortado(bytes);
    const QByteArray resto = bytes.mid(corte);
    bytes.truncate(corte);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        return {};
    m_incompleto = resto;
    m_buffer += texto;

    QList<Evento> eventos;
    for (;;) {
        qsizetype fim = m_buffer.indexOf(QStringLiteral("\n\n"));
        qsizetype separador = 2;
        if (fim < 0) {
            fim = m_buffer.indexOf(QStringLiteral("\r\n\r\n"));
            separador = 4;
        }
        if (fim < 0)
            break;
        const QString bloco = m_buffer.left(fim);
        m_buffer.remove(0, fim + separador);
        if (const std::optional<Evento> evento = interpretar(bloco))
            eventos.append(*evento);
    }
    // An event that never ends cannot grow the buffer without bound.
    if (m_buffer.size() > kLimiteDoBuffer)
        m_buffer.clear();
    return eventos;
}

std::optional<LeitorDeEventos::Evento> LeitorDeEventos::interpretar(const QString &bloco)
{
    QString nome = QStringLiteral("message");
    QStringList dados;
    for (const QString &cru : bloco.split(u'\n')) {
        const QString linha = semRetornoNasPontas(cru);
        if (linha.startsWith(u':'))
            continue;
        if (linha.startsWith(u"event:"))
            nome = Utils::Strings::trimmedSpacesAndTabs(linha.mid(6));
        else if (linha.startsWith(u"data:"))
            dados << Utils::Strings::trimmedSpacesAndTabs(linha.mid(5));
    }
    if (dados.isEmpty() && nome == u"message")
        return std::nullopt;
    return Evento{nome, dados.join(u'\n')};
}

// ---- FluxoDeEventos -------------------------------------------------------------------------

FluxoDeEventos::FluxoDeEventos(const QUrl &url,
                               const QString &token,
                               Agendar agendar,
                               QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_token(token)
    , m_agendar(std::move(agendar))
{
    if (!m_agendar)
        m_agendar = [this](std::chrono::milliseconds espera, std::function<void()> fazer) {
            QTimer::singleShot(espera, this, std::move(fazer));
        };
}

FluxoDeEventos::~FluxoDeEventos()
{
    fechar();
    // Their reports are addressed to this object.
    for (const QPointer<QThread> &t : std::as_const(m_threads)) {
        if (t)
            t->wait();
    }
}

void FluxoDeEventos::abrir()
{
    m_fechado = false;
    conectar();
}

void FluxoDeEventos::fechar()
{
    m_fechado = true;
    ++m_reconexao;
    ++m_conexao;
    if (m_cancelado)
        m_cancelado->store(true);
}

void FluxoDeEventos::conectar()
{
    if (m_fechado)
        return;
    const quint64 conexao = ++m_conexao;
    if (m_cancelado)
        m_cancelado->store(true);
    const auto cancelado = std::make_shared<std::atomic<bool>>(false);
    m_cancelado = cancelado;

    HttpRequest pedido;
    pedido.url = m_url.toString(QUrl::FullyEncoded);
    pedido.headers
        = {{"Authorization", "Bearer " + m_token.toUtf8()}, {"Accept", "text/event-stream"}};

    // The thread reports to this object, which waits for it before it goes.
    QThread *thread = QThread::create([this, pedido, cancelado, conexao] {
        LeitorDeEventos leitor;
        bool recusado = false;
        RecepcaoHttp recepcao;
        recepcao.cancelado = cancelado;
        recepcao.aoResponder = [this, conexao, &recusado](int status) {
            if (status >= 200 && status < 300) {
                QMetaObject::invokeMethod(
                    this, [this, conexao] { aceita(conexao); }, Qt::QueuedConnection);
                return true;
            }
            recusado = true;
            const QString motivo = QStringLiteral("HTTP ") + QString::number(status);
            QMetaObject::invokeMethod(
                this, [this, conexao, motivo] { terminou(conexao, motivo); }, Qt::QueuedConnection);
            return false;
        };
        recepcao.aoReceber = [this, conexao, &leitor](const QByteArray &pedaco) {
            for (const LeitorDeEventos::Evento &e : leitor.receber(pedaco)) {
                QMetaObject::invokeMethod(
                    this,
                    [this, conexao, e] {
                        if (conexao == m_conexao && !m_fechado)
                            emit chegou(e.nome, e.dados);
                    },
                    Qt::QueuedConnection);
            }
        };
        const Result<HttpResponse> fim = HttpClient::transmitir(pedido, recepcao);
        // A refusal was reported with its status; a cancel comes from the owner.
        if (recusado || cancelado->load())
            return;
        const QString motivo = !fim                    ? fim.message()
                               : !fim->error.isEmpty() ? fim->error
                                                       : QStringLiteral("conexão encerrada");
        QMetaObject::invokeMethod(
            this, [this, conexao, motivo] { terminou(conexao, motivo); }, Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_threads.removeAll(QPointer<QThread>());
    m_threads.append(thread);
    thread->start();
}

void FluxoDeEventos::aceita(quint64 conexao)
{
    if (conexao != m_conexao || m_fechado)
        return;
    m_tentativas = 0;
    emit abriu();
}

void FluxoDeEventos::terminou(quint64 conexao, const QString &motivo)
{
    if (conexao != m_conexao || m_fechado)
        return;
    const QPointer<FluxoDeEventos> self(this);
    emit caiu(motivo);
    if (self)
        reconectar();
}

void FluxoDeEventos::reconectar()
{
    if (m_fechado)
        return;
    m_tentativas = std::min(m_tentativas + 1, kMaximoDeTentativas);
    const int segundos = std::min(1 << m_tentativas, kEsperaMaximaSegundos);
    const quint64 reconexao = ++m_reconexao;
    const QPointer<FluxoDeEventos> self(this);
    m_agendar(std::chrono::seconds(segundos), [self, reconexao] {
        if (self && self->m_reconexao == reconexao)
            self->conectar();
    });
}
