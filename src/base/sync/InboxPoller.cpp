#include "base/sync/InboxPoller.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

#include <QDir>
#include <QJsonDocument>
#include <QTimer>
#include <QtConcurrent>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/core/QuandoPronto.h"
#include "base/intake/Attachments.h"
#include "base/net/HttpClient.h"
#include "base/sync/Sincronia.h"

namespace {

const QString kNomeInvalido = QStringLiteral("id ou nome de arquivo inválido");

// The id names a file and a folder of ours, so it must be one plain path component.
bool idUtilizavel(const QString &id)
{
    return !id.isEmpty() && id != u"." && id != u".." && !id.contains(u'/') && !id.contains(u'\\')
           && !id.contains(QChar(0));
}

QString ultimoComponenteDoNome(const QString &nome)
{
    return nome.section(u'/', -1);
}

bool nomeUtilizavel(const QString &nome)
{
    const QString ultimo = ultimoComponenteDoNome(nome);
    return !ultimo.isEmpty() && ultimo != u"." && ultimo != u".." && !ultimo.contains(QChar(0));
}

// Percent-encoded, dots included when the id is only dots, so no path step reads it as
// "here" or "up".
QString idNoCaminho(const QString &id)
{
    const bool soPontos = !id.isEmpty() && id.count(u'.') == id.size();
    return QString::fromLatin1(
        QUrl::toPercentEncoding(id, QByteArray(), soPontos ? QByteArray(".") : QByteArray()));
}

QString enderecoDoInbox(const QUrl &base, const QString &caminho)
{
    QString texto = base.toString(QUrl::FullyEncoded);
    if (!texto.endsWith(u'/'))
        texto += u'/';
    return texto + caminho;
}

QString origemDoItem(const QJsonObject &item, const QString &padrao)
{
    const QJsonValue origem = item.value(u"source");
    return origem.isString() ? origem.toString() : padrao;
}

} // namespace

// ---- Credentials ----------------------------------------------------------------------------

std::optional<InboxPoller::Credentials> InboxPoller::Credentials::load()
{
    const Result<QByteArray> bytes
        = Utils::IO::readFile(Config::directory() + QStringLiteral("/inbox.json"));
    if (!bytes)
        return std::nullopt;
    const QJsonDocument documento = QJsonDocument::fromJson(*bytes);
    if (!documento.isObject())
        return std::nullopt;
    const QJsonValue base = documento.object().value(u"baseURL");
    const QJsonValue token = documento.object().value(u"pollToken");
    if (!base.isString() || !token.isString() || token.toString().isEmpty())
        return std::nullopt;
    const QUrl url(base.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    return Credentials{url, token.toString()};
}

bool InboxPoller::Credentials::seguras() const
{
    return HttpClient::podeLevarToken(baseURL);
}

// ---- the poller -----------------------------------------------------------------------------

QDateTime AmbientePadraoDoInbox::agora()
{
    return QDateTime::currentDateTimeUtc();
}

void AmbientePadraoDoInbox::agendarReconexao(std::chrono::milliseconds espera,
                                             std::function<void()> fazer)
{
    // What is scheduled holds its owner weakly, so a plain timer is context enough.
    QTimer::singleShot(espera, std::move(fazer));
}

void AmbientePadraoDoInbox::cutucarSincronia()
{
    Sincronia::shared().cutucar(true);
}

void AmbientePadraoDoInbox::agendarConclusao(std::chrono::milliseconds espera,
                                             std::function<void()> fazer)
{
    QTimer::singleShot(espera, std::move(fazer));
}

InboxPoller::InboxPoller(std::shared_ptr<AmbienteDoInbox> ambiente, QObject *parent)
    : QObject(parent)
    , m_ambiente(ambiente ? std::move(ambiente) : std::make_shared<AmbientePadraoDoInbox>())
{}

InboxPoller::~InboxPoller()
{
    stop();
}

QDateTime InboxPoller::agora() const
{
    return m_ambiente->agora();
}

QSet<QString> InboxPoller::inFlight() const
{
    const QMutexLocker lock(&m_trava);
    return m_inFlight;
}

bool InboxPoller::aoVivo() const
{
    const QMutexLocker lock(&m_trava);
    return m_aoVivo;
}

void InboxPoller::definirAoVivo(bool aoVivo)
{
    const QMutexLocker lock(&m_trava);
    m_aoVivo = aoVivo;
}

QJsonObject InboxPoller::snapshot() const
{
    const std::optional<Credentials> credenciais = Credentials::load();
    const QMutexLocker lock(&m_trava);
    QJsonArray emCurso;
    for (const QString &id : m_inFlight)
        emCurso.append(id);
    return QJsonObject{
        {QStringLiteral("aoVivo"), m_aoVivo},
        {QStringLiteral("intervalSeconds"), m_intervalSeconds},
        {QStringLiteral("lastPoll"),
         m_lastPoll ? QJsonValue(m_lastPoll->toUTC().toString(Qt::ISODate)) : QJsonValue()},
        {QStringLiteral("lastError"), m_lastError ? QJsonValue(*m_lastError) : QJsonValue()},
        {QStringLiteral("pending"), m_lastPending},
        {QStringLiteral("inFlight"), emCurso},
        {QStringLiteral("configured"), credenciais && credenciais->seguras()},
    };
}

void InboxPoller::start(double seconds)
{
    stop();
    // A file that is there and does not read is named, not taken for a missing one.
    const bool ilegivel
        = Sincronia::Credenciais::avisarSeIlegivel(QStringLiteral("inbox")).has_value();
    const std::optional<Credentials> credenciais = Credentials::load();
    if (!credenciais) {
        if (ilegivel)
            Log::write(QStringLiteral("inbox: inbox.json ilegível — polling desligado"));
        else
            Log::write(QStringLiteral("inbox: sem ~/.quenvar/inbox.json — polling desligado"));
        return;
    }
    if (!credenciais->seguras()) {
        Log::write(QStringLiteral("inbox: recusado ") + credenciais->baseURL.toString()
                   + QStringLiteral(" — só https:// ou esta máquina; não mando o token; "
                                    "polling desligado"));
        return;
    }
    const int inteiro = int(seconds);
    {
        const QMutexLocker lock(&m_trava);
        m_intervalSeconds = inteiro;
    }
    Log::write(QStringLiteral("inbox: buscando a cada ") + QString::number(inteiro)
               + QStringLiteral("s"));
    abrirFluxo();
    m_timer = new QTimer(this);
    m_timer->setInterval(int(seconds * 1000));
    connect(m_timer, &QTimer::timeout, this, &InboxPoller::tick);
    m_timer->start();
    tick();
}

void InboxPoller::stop()
{
    delete m_timer;
    m_timer = nullptr;
    delete m_fluxo.data();
    definirAoVivo(false);
}

void InboxPoller::abrirFluxo()
{
    const std::optional<Credentials> c = Credentials::load();
    if (!c || !c->seguras())
        return;
    delete m_fluxo.data();
    const std::shared_ptr<AmbienteDoInbox> ambiente = m_ambiente;
    auto *fluxo = new FluxoDeEventos(
        QUrl(enderecoDoInbox(c->baseURL, QStringLiteral("api/events"))),
        c->pollToken,
        [ambiente](std::chrono::milliseconds espera, std::function<void()> fazer) {
            ambiente->agendarReconexao(espera, std::move(fazer));
        },
        this);
    m_fluxo = fluxo;
    connect(fluxo, &FluxoDeEventos::abriu, this, [this] {
        if (!aoVivo())
            Log::write(QStringLiteral("inbox: fluxo de avisos aberto — entrega imediata"));
        definirAoVivo(true);
    });
    connect(fluxo, &FluxoDeEventos::chegou, this, [this](const QString &nome, const QString &) {
        if (nome == u"mudou") {
            m_ambiente->cutucarSincronia();
        } else if (nome == u"novo") {
            Log::write(QStringLiteral("inbox: aviso de item novo — buscando agora"));
            tick();
        }
    });
    connect(fluxo, &FluxoDeEventos::caiu, this, [this](const QString &motivo) {
        if (aoVivo())
            Log::write(QStringLiteral("inbox: fluxo de avisos caiu (") + motivo
                       + QStringLiteral("); seguindo pelo relógio"));
        definirAoVivo(false);
    });
    m_fluxo->abrir();
}

void InboxPoller::enviar(const Credentials &c,
                         const QByteArray &metodo,
                         const QString &caminho,
                         const std::optional<QJsonObject> &corpo,
                         AoResponder pronto)
{
    HttpRequest pedido;
    pedido.method = metodo;
    pedido.url = enderecoDoInbox(c.baseURL, caminho);
    pedido.timeoutMs = kLimiteDoPedidoMs;
    pedido.headers = {{"Authorization", "Bearer " + c.pollToken.toUtf8()}};
    if (corpo) {
        pedido.headers.append(
            qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        pedido.body = QJsonDocument(*corpo).toJson(QJsonDocument::Compact);
    }
    const QFuture<Resposta> futuro = QtConcurrent::run([pedido] {
        Resposta r;
        const Result<HttpResponse> enviado = HttpClient::send(pedido);
        if (!enviado) {
            r.descricao = enviado.message();
        } else if (const std::optional<QString> falha = enviado->falhaDoTransporte()) {
            r.descricao = *falha;
        } else if (enviado->status < 200 || enviado->status > 299) {
            r.descricao = QStringLiteral("HTTP ") + QString::number(enviado->status);
        } else {
            r.ok = true;
            r.corpo = enviado->body;
        }
        return r;
    });
    Utils::Async::quandoPronto(this, futuro, std::move(pronto));
}

void InboxPoller::tick()
{
    const std::optional<Credentials> c = Credentials::load();
    if (!c || !c->seguras())
        return;
    const Credentials credenciais = *c;
    enviar(credenciais,
           "GET",
           QStringLiteral("api/recordings/pending"),
           std::nullopt,
           [this, credenciais](const Resposta &r) {
               if (!r.ok) {
                   if (m_consecutiveFailures++ == 0)
                       Log::write(QStringLiteral("inbox: falha ao buscar (") + r.descricao + u')');
                   const QMutexLocker lock(&m_trava);
                   m_lastError = r.descricao;
                   return;
               }
               m_consecutiveFailures = 0;
               {
                   const QMutexLocker lock(&m_trava);
                   m_lastError.reset();
                   m_lastPoll = agora();
               }
               QJsonParseError erro{};
               const QJsonDocument doc = QJsonDocument::fromJson(r.corpo, &erro);
               const QJsonValue pendentes = doc.object().value(u"pending");
               const QJsonArray lista = pendentes.toArray();
               const bool legivel
                   = pendentes.isArray()
                     && std::all_of(lista.begin(), lista.end(), [](const QJsonValue &v) {
                            return v.isObject();
                        });
               if (!legivel) {
                   if (!std::exchange(m_pendentesIlegiveis, true))
                       Log::write(
                           QStringLiteral("inbox: resposta de pendentes ilegível, ignorada (%1)")
                               .arg(erro.error != QJsonParseError::NoError
                                        ? erro.errorString() + QStringLiteral(" no byte ")
                                              + QString::number(erro.offset)
                                        : QStringLiteral("sem a lista \"pending\" de objetos")));
                   return;
               }
               m_pendentesIlegiveis = false;
               {
                   const QMutexLocker lock(&m_trava);
                   m_lastPending = lista;
               }
               if (!lerEntregues())
                   return;
               for (const QJsonValue &item : lista) {
                   const QJsonValue valor = item.toObject().value(u"id");
                   if (!valor.isString())
                       continue;
                   const QString id = valor.toString();
                   if (const auto tomado = m_entregues.constFind(id);
                       tomado != m_entregues.cend()) {
                       // Taken in a run whose done never reached the service.
                       if (!m_concluindo.contains(id)) {
                           m_concluindo.insert(id);
                           concluir(credenciais, id, tomado->sessao, tomado->entregue, 0);
                       }
                   } else if (!inFlight().contains(id)) {
                       claim(credenciais, item.toObject());
                   }
               }
           });
}

void InboxPoller::claim(const Credentials &c, const QJsonObject &item)
{
    const QString id = item.value(u"id").toString();
    {
        const QMutexLocker lock(&m_trava);
        m_inFlight.insert(id);
    }
    enviar(c,
           "POST",
           QStringLiteral("api/recordings/") + idNoCaminho(id) + QStringLiteral("/claim"),
           std::nullopt,
           [this, c, item, id](const Resposta &r) {
               if (!r.ok) {
                   // Claimed again at a later poll that still lists it.
                   if (!m_claimsFalhos.contains(id)) {
                       m_claimsFalhos.insert(id);
                       Log::write(QStringLiteral("inbox: não consegui reivindicar %1 (%2) — "
                                                 "fica para a próxima busca")
                                      .arg(id, r.descricao));
                   }
                   const QMutexLocker lock(&m_trava);
                   m_inFlight.remove(id);
                   return;
               }
               m_claimsFalhos.remove(id);
               reivindicado(c, item);
           });
}

void InboxPoller::reivindicado(const Credentials &c, const QJsonObject &item)
{
    const QString id = item.value(u"id").toString();
    const QString tipo = item.value(u"kind").toString();
    const QJsonValue texto = item.value(u"text");

    QStringList nomes;
    for (const QJsonValue &arquivo : item.value(u"files").toArray()) {
        const QJsonValue nome = arquivo.toObject().value(u"name");
        if (nome.isString())
            nomes << nome.toString();
    }
    // The id and the file names become paths of ours: nothing of the server's may lead
    // elsewhere.
    if (!idUtilizavel(id)
        || (tipo == u"attachment" && !std::all_of(nomes.cbegin(), nomes.cend(), nomeUtilizavel))) {
        release(c, id, kNomeInvalido);
        return;
    }

    if (tipo == u"text" && texto.isString()) {
        const QString origem = origemDoItem(item, QStringLiteral("inbox"));
        Log::write(QStringLiteral("inbox: texto ") + id + QStringLiteral(" de ") + origem
                   + QStringLiteral(" reivindicado"));
        if (m_destino)
            m_destino->texto(id, texto.toString(), origem, conclusao(c, id));
        else
            release(c, id, QStringLiteral("app sem manipulador de texto"));
        return;
    }
    if (tipo == u"attachment") {
        const QString origem = origemDoItem(item, QStringLiteral("iphone-compartilhar"));
        const QString mensagem = texto.toString();
        Log::write(QStringLiteral("inbox: pedido ") + id + QStringLiteral(" reivindicado, anexos: ")
                   + QString::number(nomes.size()));
        baixarAnexos(c, id, nomes, [this, c, id, origem, mensagem](const auto &baixados) {
            if (!baixados) {
                release(c, id, QStringLiteral("não consegui baixar os anexos"));
                return;
            }
            if (!m_destino) {
                release(c, id, QStringLiteral("app sem manipulador de texto"));
                return;
            }
            QList<QUrl> urls;
            for (const QString &caminho : *baixados)
                urls << QUrl::fromLocalFile(caminho);
            const QString corpo
                = (mensagem.isEmpty()
                       ? ::tr(QStringLiteral("Veja o que foi compartilhado do celular."))
                       : mensagem)
                  + Attachments::promptBlock(urls);
            m_destino->texto(id, corpo, origem, conclusao(c, id));
        });
        return;
    }
    Log::write(QStringLiteral("inbox: gravação ") + id + QStringLiteral(" reivindicada"));
    download(c, id, origemDoItem(item, QStringLiteral("iphone")));
}

InboxPoller::Completion InboxPoller::conclusao(const Credentials &c, const QString &id)
{
    const QPointer<InboxPoller> self(this);
    const auto chamada = std::make_shared<std::atomic<bool>>(false);
    return [self, c, id, chamada](const QString &session, bool delivered) {
        if (chamada->exchange(true) || !self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, c, id, session, delivered] {
                if (self)
                    self->finish(c, id, session, delivered);
            },
            Qt::QueuedConnection);
    };
}

void InboxPoller::download(const Credentials &c, const QString &id, const QString &origem)
{
    enviar(c,
           "GET",
           QStringLiteral("api/recordings/") + idNoCaminho(id) + QStringLiteral("/audio"),
           std::nullopt,
           [this, c, id, origem](const Resposta &r) {
               if (!r.ok || r.corpo.isEmpty()) {
                   release(c, id, QStringLiteral("download falhou"));
                   return;
               }
               const QString pasta = Config::directory() + QStringLiteral("/audio");
               const QString arquivo
                   = pasta + QStringLiteral("/inbox-") + id + QStringLiteral(".m4a");
               if (!QDir().mkpath(pasta) || !Utils::IO::saveToFile(arquivo, r.corpo)) {
                   release(c, id, QStringLiteral("não consegui salvar o áudio"));
                   return;
               }
               Log::write(QStringLiteral("inbox: ") + id + QStringLiteral(" baixado (")
                          + QString::number(r.corpo.size() / 1024) + QStringLiteral(" kB)"));
               if (m_destino)
                   m_destino->gravacao(id, arquivo, origem, conclusao(c, id));
               else
                   release(c, id, QStringLiteral("app sem manipulador"));
           });
}

void InboxPoller::baixarAnexos(const Credentials &c,
                               const QString &id,
                               const QStringList &nomes,
                               std::function<void(const std::optional<QStringList> &)> concluir)
{
    const QString pasta = Attachments::directory() + u'/' + id;
    // A failure shows in the writes below.
    QDir().mkpath(pasta);
    if (nomes.isEmpty()) {
        concluir(QStringList());
        return;
    }
    baixarAnexo(c, id, nomes, pasta, {}, std::move(concluir));
}

void InboxPoller::baixarAnexo(const Credentials &c,
                              const QString &id,
                              const QStringList &nomes,
                              const QString &pasta,
                              QStringList baixados,
                              std::function<void(const std::optional<QStringList> &)> concluir)
{
    const QString nome = nomes.at(baixados.size());
    const QByteArray codificado = QUrl::toPercentEncoding(nome, "/!$&'()*+,;=:@");
    enviar(c,
           "GET",
           QStringLiteral("api/recordings/") + idNoCaminho(id) + QStringLiteral("/files/")
               + QString::fromLatin1(codificado),
           std::nullopt,
           [this, c, id, nomes, pasta, baixados, concluir, nome](const Resposta &r) mutable {
               if (!r.ok) {
                   Log::write(QStringLiteral("inbox: anexo ") + nome + QStringLiteral(" de ") + id
                              + QStringLiteral(" não baixou"));
                   concluir(std::nullopt);
                   return;
               }
               const QString arquivo = pasta + u'/' + ultimoComponenteDoNome(nome);
               if (!Utils::IO::saveToFile(arquivo, r.corpo)) {
                   concluir(std::nullopt);
                   return;
               }
               baixados << arquivo;
               if (baixados.size() == nomes.size()) {
                   concluir(baixados);
                   return;
               }
               baixarAnexo(c, id, nomes, pasta, baixados, concluir);
           });
}

void InboxPoller::release(const Credentials &c, const QString &id, const QString &reason)
{
    {
        const QMutexLocker lock(&m_trava);
        m_inFlight.remove(id);
    }
    Log::write(QStringLiteral("inbox: devolvendo ") + id + QStringLiteral(" à fila — ") + reason);
    enviar(c,
           "POST",
           QStringLiteral("api/recordings/") + idNoCaminho(id) + QStringLiteral("/release"),
           std::nullopt,
           [](const Resposta &) {});
}

void InboxPoller::finish(const Credentials &c,
                         const QString &id,
                         const QString &session,
                         bool delivered)
{
    {
        const QMutexLocker lock(&m_trava);
        m_inFlight.remove(id);
    }
    guardarEntregue(id, {session, delivered});
    m_concluindo.insert(id);
    concluir(c, id, session, delivered, 0);
}

QString InboxPoller::caminhoDosEntregues()
{
    return Config::directory() + QStringLiteral("/inbox-entregues.jsonl");
}

bool InboxPoller::lerEntregues()
{
    if (m_entreguesLidos)
        return true;
    const QString caminho = caminhoDosEntregues();
    const Result<QByteArray> bytes = Utils::IO::readFile(caminho);
    if (!bytes && bytes.code() != ENOENT) {
        // Read as empty, it would hand over again every item already taken.
        if (m_entreguesIlegiveis != bytes.message()) {
            m_entreguesIlegiveis = bytes.message();
            Log::write(QStringLiteral("inbox: %1 ilegível (%2) — não reivindico nada até que ele "
                                      "se leia")
                           .arg(caminho, bytes.message()));
        }
        return false;
    }
    m_entreguesIlegiveis.reset();
    m_entreguesLidos = true;
    if (!bytes)
        return true;
    // A line that does not decode names no item: the rest still count.
    for (const QByteArray &linha : bytes->split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(linha).object();
        const QJsonValue id = o.value(u"id");
        if (id.isString())
            m_entregues.insert(id.toString(),
                               {o.value(u"session").toString(), o.value(u"delivered").toBool()});
    }
    return true;
}

void InboxPoller::guardarEntregue(const QString &id, const Desfecho &desfecho)
{
    m_entregues.insert(id, desfecho);
    Config::ensureDirectory();
    QByteArray linha
        = QJsonDocument(QJsonObject{{QStringLiteral("id"), id},
                                    {QStringLiteral("session"), desfecho.sessao},
                                    {QStringLiteral("delivered"), desfecho.entregue},
                                    {QStringLiteral("em"), agora().toString(Qt::ISODate)}})
              .toJson(QJsonDocument::Compact);
    linha.append('\n');
    if (const Result<void> gravado = Utils::IO::appendToFile(caminhoDosEntregues(), linha);
        !gravado)
        Log::write(QStringLiteral("inbox: não consegui guardar que %1 foi entregue (%2: %3) — "
                                  "depois de reiniciar, o serviço pode entregá-lo de novo")
                       .arg(id, caminhoDosEntregues(), gravado.message()));
}

void InboxPoller::concluir(
    const Credentials &c, const QString &id, const QString &session, bool delivered, int tentativa)
{
    // Eight tries over about eight minutes; the item is never handed over again meanwhile.
    constexpr int kTentativas = 8;
    const QString desfecho = QStringLiteral(" (") + session + QStringLiteral(", entregue=")
                             + (delivered ? QStringLiteral("true") : QStringLiteral("false"))
                             + u')';
    const QPointer<InboxPoller> self(this);
    enviar(c,
           "POST",
           QStringLiteral("api/recordings/") + idNoCaminho(id) + QStringLiteral("/done"),
           QJsonObject{{QStringLiteral("session"), session},
                       {QStringLiteral("delivered"), delivered},
                       {QStringLiteral("failed"), !delivered}},
           [self, c, id, session, delivered, tentativa, desfecho](const Resposta &r) {
               if (r.ok) {
                   Log::write(QStringLiteral("inbox: ") + id + QStringLiteral(" concluída")
                              + desfecho);
                   return;
               }
               if (!self)
                   return;
               if (tentativa + 1 >= kTentativas) {
                   Log::write(QStringLiteral("inbox: o serviço não aceitou a conclusão de %1%2 "
                                             "(%3) — desisti depois de %4 tentativas; não "
                                             "entrego de novo")
                                  .arg(id, desfecho, r.descricao, QString::number(kTentativas)));
                   return;
               }
               const auto espera = std::chrono::seconds(2LL << std::min(tentativa, 7));
               Log::write(QStringLiteral("inbox: o serviço não aceitou a conclusão de %1%2 (%3) — "
                                         "tento de novo em %4 s")
                              .arg(id, desfecho, r.descricao, QString::number(espera.count())));
               const auto denovo = [self, c, id, session, delivered, tentativa] {
                   if (self)
                       self->concluir(c, id, session, delivered, tentativa + 1);
               };
               self->m_ambiente->agendarConclusao(espera, denovo);
           });
}
