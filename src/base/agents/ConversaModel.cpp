#include "base/agents/ConversaModel.h"

#include <cmath>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/history/Texto.h"
#include "base/projects/ListaDeProjetos.h"

namespace {

const QString kArquivoDaConversa = QStringLiteral(".quenvar-conversa.json");

QString nomeDeQuem(MensagemDaConversa::Quem quem)
{
    switch (quem) {
    case MensagemDaConversa::Quem::pessoa:
        return QStringLiteral("pessoa");
    case MensagemDaConversa::Quem::agente:
        return QStringLiteral("agente");
    case MensagemDaConversa::Quem::aviso:
        return QStringLiteral("aviso");
    }
    return {};
}

std::optional<MensagemDaConversa::Quem> quemDe(const QJsonValue &valor)
{
    for (const auto quem : {MensagemDaConversa::Quem::pessoa,
                            MensagemDaConversa::Quem::agente,
                            MensagemDaConversa::Quem::aviso}) {
        if (valor == nomeDeQuem(quem))
            return quem;
    }
    return std::nullopt;
}

std::optional<MensagemDaConversa> mensagemDe(const QJsonValue &valor)
{
    const QJsonObject o = valor.toObject();
    const QJsonValue id = o.value(QLatin1String("id"));
    const QJsonValue texto = o.value(QLatin1String("texto"));
    const QJsonValue em = o.value(QLatin1String("em"));
    const QJsonValue detalhes = o.value(QLatin1String("detalhes"));
    const QJsonValue segundos = o.value(QLatin1String("segundos"));
    const auto quem = quemDe(o.value(QLatin1String("quem")));
    if (!valor.isObject() || !id.isString() || !quem || !texto.isString() || !em.isString()
        || !detalhes.isArray())
        return std::nullopt;
    MensagemDaConversa m;
    m.id = QUuid::fromString(id.toString());
    m.em = QDateTime::fromString(em.toString(), Qt::ISODate);
    if (m.id.isNull() || !m.em.isValid())
        return std::nullopt;
    m.quem = *quem;
    m.texto = texto.toString();
    for (const QJsonValue &d : detalhes.toArray()) {
        if (!d.isString())
            return std::nullopt;
        m.detalhes.append(d.toString());
    }
    if (segundos.isDouble())
        m.segundos = segundos.toDouble();
    else if (!segundos.isUndefined() && !segundos.isNull())
        return std::nullopt;
    return m;
}

// Whole seconds, as the file keeps them, so a reloaded conversation equals the live one.
QDateTime agoraEmSegundos()
{
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    return agora.addMSecs(-agora.time().msec());
}

QString expandida(const QString &pasta)
{
    if (pasta == QLatin1String("~") || pasta.startsWith(QLatin1String("~/")))
        return QDir::homePath() + pasta.mid(1);
    return pasta;
}

} // namespace

std::optional<ConversaEmDisco> ConversaEmDisco::fromJson(const QByteArray &json)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue sessao = o.value(QLatin1String("sessionId"));
    const QJsonValue mensagens = o.value(QLatin1String("mensagens"));
    if (!mensagens.isArray() || !(sessao.isString() || sessao.isUndefined() || sessao.isNull()))
        return std::nullopt;
    ConversaEmDisco conversa;
    if (sessao.isString())
        conversa.sessionId = sessao.toString();
    for (const QJsonValue &v : mensagens.toArray()) {
        const auto m = mensagemDe(v);
        if (!m)
            return std::nullopt;
        conversa.mensagens.append(*m);
    }
    return conversa;
}

QByteArray ConversaEmDisco::toJson() const
{
    QJsonArray lista;
    for (const MensagemDaConversa &m : mensagens) {
        QJsonObject o{{QStringLiteral("id"), m.id.toString(QUuid::WithoutBraces).toUpper()},
                      {QStringLiteral("quem"), nomeDeQuem(m.quem)},
                      {QStringLiteral("texto"), m.texto},
                      {QStringLiteral("em"), m.em.toUTC().toString(Qt::ISODate)},
                      {QStringLiteral("detalhes"), QJsonArray::fromStringList(m.detalhes)}};
        if (m.segundos)
            o.insert(QStringLiteral("segundos"), *m.segundos);
        lista.append(o);
    }
    QJsonObject raiz{{QStringLiteral("mensagens"), lista}};
    if (sessionId)
        raiz.insert(QStringLiteral("sessionId"), *sessionId);
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

ConversaModel::ConversaModel(QString nome, QString pasta, Enviar enviarTurno, QObject *parent)
    : FonteDeExecucao(parent)
    , m_nome(std::move(nome))
    , m_pasta(std::move(pasta))
    , m_enviarTurno(enviarTurno ? std::move(enviarTurno) : Enviar(&SessaoInvisivel::enviar))
{
    carregar();
}

ConversaModel::~ConversaModel() = default;

QString ConversaModel::arquivo(const QString &pasta)
{
    return pasta + QLatin1Char('/') + kArquivoDaConversa;
}

void ConversaModel::carregar()
{
    const QString caminho = arquivo(m_pasta);
    if (!QFileInfo::exists(caminho))
        return;
    const Result<QByteArray> lido = Utils::IO::readFile(caminho);
    const auto conversa = lido ? ConversaEmDisco::fromJson(*lido) : std::nullopt;
    if (!conversa) {
        m_arquivoIlegivel = true;
        return;
    }
    m_sessionId = conversa->sessionId;
    m_mensagens = conversa->mensagens;
}

void ConversaModel::salvar()
{
    if (m_arquivoIlegivel) {
        if (!m_avisouIlegivel)
            Log::write(QStringLiteral("conversa: arquivo ilegível — não gravei por cima"));
        m_avisouIlegivel = true;
        return;
    }
    // Errors are not reported: the conversation stays in memory either way.
    (void)Utils::IO::saveToFile(arquivo(m_pasta),
                                ConversaEmDisco{m_sessionId, m_mensagens}.toJson());
}

void ConversaModel::setRascunho(const QString &texto)
{
    if (m_rascunho == texto)
        return;
    m_rascunho = texto;
    emit rascunhoMudou(m_rascunho);
}

void ConversaModel::enviar()
{
    const QString texto = m_rascunho.trimmed();
    if (texto.isEmpty() || m_trabalhando)
        return;
    m_mensagens.append({QUuid::createUuid(),
                        MensagemDaConversa::Quem::pessoa,
                        texto,
                        agoraEmSegundos(),
                        {},
                        std::nullopt});
    emit mensagensMudaram();
    setRascunho(QString());
    m_trabalhando = true;
    m_segundos = 0;
    emit trabalhandoMudou(true);
    emit segundosMudaram(0);
    salvar();

    pararRelogio();
    m_relogio = new QTimer(this);
    m_relogio->setInterval(1000);
    connect(m_relogio, &QTimer::timeout, this, [this] {
        ++m_segundos;
        emit segundosMudaram(m_segundos);
    });
    m_relogio->start();

    m_interprete = InterpreteDoStream();
    m_tarefas.clear();
    m_eventos.clear();
    m_agora.reset();
    emit tarefasMudaram();
    emit eventosMudaram();
    emit agoraMudou();
    registrar(EventoDoStream::Tipo::inicio,
              QStringLiteral("início"),
              Texto::primeiros(texto, 160),
              false);

    const QPointer<ConversaModel> self(this);
    m_enviarTurno(
        texto,
        m_pasta,
        m_sessionId,
        [self](const QJsonObject &registro) {
            if (self)
                self->receber(registro);
        },
        [self](const SessaoInvisivel::Resposta &resposta) {
            if (self)
                self->terminar(resposta);
        });
}

void ConversaModel::receber(const QJsonObject &registro)
{
    for (const EventoDoStream &e :
         m_interprete.interpretar(registro, QDateTime::currentDateTimeUtc()))
        registrar(e.tipo, e.titulo, e.detalhe, e.falhou);
    if (m_tarefas != m_interprete.rastreador.tarefas) {
        m_tarefas = m_interprete.rastreador.tarefas;
        emit tarefasMudaram();
    }
    if (m_agora != m_interprete.agora) {
        m_agora = m_interprete.agora;
        emit agoraMudou();
    }
}

void ConversaModel::registrar(EventoDoStream::Tipo tipo,
                              const QString &titulo,
                              const QString &detalhe,
                              bool falhou)
{
    EventoDoStream evento;
    evento.em = QDateTime::currentDateTimeUtc();
    evento.tipo = tipo;
    evento.titulo = titulo;
    evento.detalhe = detalhe;
    evento.falhou = falhou;
    m_eventos.append(evento);
    if (m_eventos.size() > kMaximoDeEventos)
        m_eventos.remove(0, m_eventos.size() - kMaximoDeEventos);
    emit eventosMudaram();
    if (tipo == EventoDoStream::Tipo::tarefa || tipo == EventoDoStream::Tipo::fim
        || tipo == EventoDoStream::Tipo::erro)
        Log::write(QStringLiteral("conversa ") + m_nome + QStringLiteral(": ") + titulo
                   + QLatin1Char(' ') + detalhe);
}

void ConversaModel::terminar(const SessaoInvisivel::Resposta &resposta)
{
    pararRelogio();
    m_trabalhando = false;
    emit trabalhandoMudou(false);
    if (m_agora) {
        m_agora.reset();
        emit agoraMudou();
    }
    const auto chamadas = std::count_if(m_eventos.cbegin(), m_eventos.cend(), [](const auto &e) {
        return e.tipo == EventoDoStream::Tipo::ferramenta;
    });
    const auto feitas = std::count_if(m_tarefas.cbegin(), m_tarefas.cend(), [](const auto &t) {
        return t.estado == QLatin1String("completed");
    });
    const QString inteiros = QString::number(qint64(std::trunc(resposta.segundos)));
    const QString resumo = ::tr(QStringLiteral("em %@s · %@ chamadas · %@/%@ tarefas"),
                                inteiros,
                                QString::number(chamadas),
                                QString::number(feitas),
                                QString::number(m_tarefas.size()));
    if (resposta.falhou)
        registrar(EventoDoStream::Tipo::erro, QStringLiteral("falhou"), resumo, true);
    else
        registrar(EventoDoStream::Tipo::fim, QStringLiteral("fim"), resumo, false);
    if (resposta.sessionId)
        m_sessionId = resposta.sessionId;

    const SessaoInvisivel::Separado partes = SessaoInvisivel::separar(resposta.texto);
    m_mensagens.append(
        {QUuid::createUuid(),
         resposta.falhou ? MensagemDaConversa::Quem::aviso : MensagemDaConversa::Quem::agente,
         partes.prosa.isEmpty() ? resposta.texto : partes.prosa,
         agoraEmSegundos(),
         partes.detalhes,
         resposta.segundos});
    emit mensagensMudaram();
    salvar();
    Log::write(QStringLiteral("conversa ") + m_nome + QStringLiteral(": resposta em ") + inteiros
               + QLatin1Char('s') + (resposta.falhou ? QStringLiteral(" (erro)") : QString()));
}

void ConversaModel::pararRelogio()
{
    if (!m_relogio)
        return;
    m_relogio->stop();
    m_relogio->deleteLater();
    m_relogio = nullptr;
}

namespace ConversasVivas {

QHash<QString, ConversaModel *> &modelos()
{
    // Never destroyed: a conversation outlives its follow panel and lasts for the process.
    static auto *const tabela = new QHash<QString, ConversaModel *>();
    return *tabela;
}

ConversaModel *daPasta(const QString &pasta)
{
    const QString caminho = expandida(pasta);
    std::optional<ListaDeProjetos::Resumo> projeto;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
        if (r.pasta == caminho) {
            projeto = r;
            break;
        }
    }
    if (!projeto) {
        Log::write(QStringLiteral("conversa: ") + caminho
                   + QStringLiteral(" não é projeto do Relvo"));
        return nullptr;
    }
    ConversaModel *&modelo = modelos()[caminho];
    if (!modelo)
        modelo = new ConversaModel(projeto->nome, caminho);
    return modelo;
}

void esquecerParaTeste()
{
    qDeleteAll(modelos());
    modelos().clear();
}

} // namespace ConversasVivas
