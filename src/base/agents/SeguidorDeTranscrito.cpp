#include "base/agents/SeguidorDeTranscrito.h"

#include <cmath>
#include <limits>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimer>

#include "base/config/Traducao.h"
#include "base/core/SerialQueue.h"
#include "platform/Processes.h"

namespace {

QString pastaDoAgente(const QString &sub)
{
    return QDir::homePath() + QStringLiteral("/.claude/") + sub;
}

std::optional<qint32> int32De(const QJsonValue &valor)
{
    if (!valor.isDouble())
        return std::nullopt;
    const double d = valor.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<qint32>::min()
        || d > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(d);
}

std::optional<QJsonObject> lerObjetoDoTranscrito(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(arquivo.readAll());
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

// The name without a short trailing "-xx" part, lower-cased: how the agent's generated
// suffixes are told apart from the name the session was given.
QString nomeSolto(const QString &nome)
{
    static const QRegularExpression sufixo(QStringLiteral("-[0-9a-z]{2,4}\\z"),
                                           QRegularExpression::CaseInsensitiveOption);
    return QString(nome).remove(sufixo).toLower();
}

} // namespace

SeguidorDeTranscrito::SeguidorDeTranscrito(QString nome,
                                           QString chaveDaJanela,
                                           QString sessao,
                                           QDateTime desde,
                                           Relogio relogio,
                                           QObject *parent)
    : FonteDeExecucao(parent)
    , m_nome(std::move(nome))
    , m_chaveDaJanela(std::move(chaveDaJanela))
    , m_sessao(std::move(sessao))
    , m_desde(std::move(desde))
    , m_relogio(std::move(relogio))
    , m_leitura(std::make_unique<SerialQueue>(QStringLiteral("quenvar.transcrito")))
{}

SeguidorDeTranscrito::~SeguidorDeTranscrito()
{
    // Reads still queued finish while the follower exists; what they post is then dropped
    // with the follower's pending events.
    m_leitura.reset();
}

QDateTime SeguidorDeTranscrito::agora() const
{
    return m_relogio ? m_relogio() : QDateTime::currentDateTimeUtc();
}

int SeguidorDeTranscrito::segundos() const
{
    return int(qMax<qint64>(0, m_desde.msecsTo(agora()) / 1000));
}

std::optional<QDateTime> SeguidorDeTranscrito::lerData(const QString &texto)
{
    static const QRegularExpression forma(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})\\.(\\d+)(Z|[+-]\\d{"
                       "2}:?\\d{2})\\z"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    auto n = [&m](int i) { return m.captured(i).toInt(); };
    const QDate dia(n(1), n(2), n(3));
    const QString fracao = (m.captured(7) + QStringLiteral("00")).left(3);
    const QTime hora(n(4), n(5), n(6), fracao.toInt());
    if (!dia.isValid() || !hora.isValid())
        return std::nullopt;
    QDateTime data(dia, hora, Qt::UTC);
    const QString zona = m.captured(8);
    if (zona != QLatin1String("Z")) {
        const QString digitos = QString(zona.mid(1)).remove(QLatin1Char(':'));
        const int horas = digitos.left(2).toInt();
        const int minutos = digitos.mid(2).toInt();
        if (horas > 23 || minutos > 59)
            return std::nullopt;
        const int desvio = (horas * 60 + minutos) * 60;
        data = data.addSecs(zona.startsWith(QLatin1Char('+')) ? -desvio : desvio);
    }
    return data;
}

std::optional<SeguidorDeTranscrito::SessaoAchada>
SeguidorDeTranscrito::acharSessao(const QString &nome)
{
    const QDir pasta(pastaDoAgente(QStringLiteral("sessions")));
    if (!pasta.exists())
        return std::nullopt;
    const QStringList entradas
        = pasta.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    const QString procurado = nomeSolto(nome);
    std::optional<SessaoAchada> candidata;
    for (const QString &entrada : entradas) {
        if (!entrada.endsWith(QLatin1String(".json")) || entrada == QLatin1String(".json"))
            continue;
        const QString caminho = pasta.filePath(entrada);
        const auto registro = lerObjetoDoTranscrito(caminho);
        if (!registro || registro->isEmpty())
            continue;
        const QJsonValue nomeDoRegistro = registro->value(QLatin1String("name"));
        if (!nomeDoRegistro.isString())
            continue;
        if (const auto pid = int32De(registro->value(QLatin1String("pid")));
            pid && !Platform::Processes::exists(*pid))
            continue;
        SessaoAchada achada;
        if (const QJsonValue id = registro->value(QLatin1String("sessionId")); id.isString())
            achada.sessionId = id.toString();
        if (const QJsonValue status = registro->value(QLatin1String("status")); status.isString())
            achada.status = status.toString();
        achada.registro = caminho;
        if (nomeDoRegistro.toString() == nome)
            return achada;
        if (nomeSolto(nomeDoRegistro.toString()) == procurado)
            candidata = achada;
    }
    return candidata;
}

std::optional<QString> SeguidorDeTranscrito::acharTranscrito(const QString &sessionId)
{
    // The id names a file; one that could climb out of the agent's folders names none.
    if (sessionId.isEmpty() || sessionId.contains(QLatin1Char('/')) || sessionId.contains(QChar(0))
        || sessionId == QLatin1String(".") || sessionId == QLatin1String(".."))
        return std::nullopt;
    const QDir projetos(pastaDoAgente(QStringLiteral("projects")));
    if (!projetos.exists())
        return std::nullopt;
    const QStringList entradas
        = projetos.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    for (const QString &entrada : entradas) {
        const QString caminho
            = projetos.filePath(entrada) + QLatin1Char('/') + sessionId + QStringLiteral(".jsonl");
        if (QFileInfo::exists(caminho))
            return caminho;
    }
    return std::nullopt;
}

void SeguidorDeTranscrito::iniciar()
{
    const auto sessao = acharSessao(m_sessao);
    const std::optional<QString> transcrito
        = sessao && sessao->sessionId ? acharTranscrito(*sessao->sessionId) : std::nullopt;
    if (!transcrito) {
        EventoDoStream falha;
        falha.em = agora();
        falha.tipo = EventoDoStream::Tipo::erro;
        falha.titulo = QStringLiteral("sessão");
        falha.detalhe = ::tr(
            "Não encontrei a sessão %@ aberta — sem ela não há transcrito para seguir.", m_sessao);
        falha.falhou = true;
        m_eventos = {falha};
        emit eventosMudaram();
        return;
    }
    m_arquivo = transcrito;
    m_registroDaSessao = sessao->registro;
    const bool ocupada = sessao->status == QLatin1String("busy");
    if (ocupada != m_trabalhando) {
        m_trabalhando = ocupada;
        emit trabalhandoMudou(m_trabalhando);
    }
    const qint64 tamanho = QFileInfo(*transcrito).size();
    m_posicao = tamanho > kJanelaInicial - 1 ? quint64(tamanho - kJanelaInicial) : 0;
    lerNovidades(m_posicao != 0);

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &SeguidorDeTranscrito::tique);
    m_timer->start();
}

void SeguidorDeTranscrito::tique()
{
    lerNovidades(false);
    if (!m_registroDaSessao)
        return;
    const auto registro = lerObjetoDoTranscrito(*m_registroDaSessao);
    if (!registro)
        return;
    const bool ocupada
        = registro->value(QLatin1String("status")).toString() == QLatin1String("busy");
    if (ocupada != m_trabalhando) {
        m_trabalhando = ocupada;
        emit trabalhandoMudou(m_trabalhando);
    }
}

void SeguidorDeTranscrito::lerNovidades(bool descartandoPrimeiraLinha)
{
    if (!m_arquivo)
        return;
    const QString caminho = *m_arquivo;
    const quint64 de = m_posicao;
    m_leitura->async([this, caminho, de, descartandoPrimeiraLinha] {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            return;
        arquivo.seek(qint64(de));
        const QByteArray dados = arquivo.readAll();
        arquivo.close();
        if (dados.isEmpty())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, de, dados, descartandoPrimeiraLinha] {
                // Another read from the same place already delivered these bytes.
                if (m_posicao != de)
                    return;
                m_posicao += quint64(dados.size());
                processar(dados, descartandoPrimeiraLinha);
            },
            Qt::QueuedConnection);
    });
}

void SeguidorDeTranscrito::processar(const QByteArray &dados, bool descartandoPrimeiraLinha)
{
    if (descartandoPrimeiraLinha)
        m_descartandoAteAQuebra = true;
    m_sobra.append(dados);
    QList<EventoDoStream> novos;
    qsizetype inicio = 0;
    for (qsizetype quebra = m_sobra.indexOf('\n'); quebra >= 0;
         quebra = m_sobra.indexOf('\n', inicio)) {
        const QByteArray linha = m_sobra.mid(inicio, quebra - inicio);
        inicio = quebra + 1;
        if (m_descartandoAteAQuebra) {
            m_descartandoAteAQuebra = false;
            continue;
        }
        if (linha.isEmpty())
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(linha);
        if (!doc.isObject())
            continue;
        const QJsonObject registro = doc.object();
        const QJsonValue carimbo = registro.value(QLatin1String("timestamp"));
        const QDateTime em
            = (carimbo.isString() ? lerData(carimbo.toString()) : std::nullopt).value_or(agora());
        const QList<EventoDoStream> eventos = m_interprete.interpretar(registro, em);
        // Older records still move the task list; only their events stay out of the feed.
        if (em >= m_desde)
            novos += eventos;
    }
    m_sobra.remove(0, inicio);
    if (novos.isEmpty())
        return;
    m_eventos += novos;
    if (m_eventos.size() > kMaximoDeEventos)
        m_eventos.remove(0, m_eventos.size() - kMaximoDeEventos);
    const bool outrasTarefas = m_interprete.rastreador.tarefas != m_tarefas;
    if (outrasTarefas)
        m_tarefas = m_interprete.rastreador.tarefas;
    emit eventosMudaram();
    if (outrasTarefas)
        emit tarefasMudaram();
}

void SeguidorDeTranscrito::esperarLeituras()
{
    m_leitura->drain();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}
