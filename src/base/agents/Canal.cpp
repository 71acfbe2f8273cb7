#include "base/agents/Canal.h"

#include <cmath>
#include <functional>
#include <limits>
#include <mutex>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSet>
#include <QStringDecoder>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include "base/agents/Espera.h"
#include "base/agents/Sessoes.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/net/HttpClient.h"
#include "platform/Processes.h"

namespace {

constexpr int kEntregaTimeoutMs = 5000;
constexpr int kSaudeTimeoutMs = 2000;
constexpr qint64 kCacheMs = 10000;
// Tries at starting the reopened session, the first at once.
constexpr int kTentativasDeReabrir = 4;
constexpr int kVigiaMs = 60000;
constexpr qint64 kAvisoMs = 30000;

std::mutex g_ajudanteMutex;
QString g_ajudante;

// The project-channel cache; "invalid" stands for a refresh time in the distant past.
std::mutex g_cacheMutex;
bool g_cacheValido = false;
qint64 g_cacheEm = 0;
QSet<QString> g_cacheProjetos;

std::mutex g_passeMutex; // one health pass at a time
std::mutex g_saudaveisMutex;
QSet<qint32> g_saudaveis;

QPointer<QTimer> g_vigia;

QString pastaDosCanais()
{
    return Config::directory() + QStringLiteral("/canais");
}

QString caminhoDoSocket(qint32 pid)
{
    return pastaDosCanais() + QLatin1Char('/') + QString::number(pid) + QStringLiteral(".sock");
}

QString caminhoDoAnuncio(qint32 pid)
{
    return pastaDosCanais() + QLatin1Char('/') + QString::number(pid) + QStringLiteral(".json");
}

void naPrincipalDoCanal(std::function<void()> job)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        job();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
}

void esquecerCache()
{
    const std::lock_guard lock(g_cacheMutex);
    g_cacheValido = false;
}

QString textoOu(const QJsonObject &o, const char *key, const QString &fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : fallback;
}

QString localizado(const char *text)
{
    return traduzido(QString::fromUtf8(text));
}

} // namespace

namespace Canal {

QString ajudante()
{
    {
        const std::lock_guard lock(g_ajudanteMutex);
        if (!g_ajudante.isEmpty())
            return g_ajudante;
    }
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QDir::currentPath();
    return QDir::cleanPath(dir + QStringLiteral("/../libexec/quenvar/canal"));
}

void definirAjudanteParaTeste(const QString &caminho)
{
    const std::lock_guard lock(g_ajudanteMutex);
    g_ajudante = caminho;
}

bool instalado()
{
    const QFileInfo info(ajudante());
    return info.isFile() && info.isExecutable();
}

std::optional<QString> configMCP()
{
    if (!instalado())
        return std::nullopt;
    const QJsonObject servidor{{QStringLiteral("command"), ajudante()},
                               {QStringLiteral("args"), QJsonArray()}};
    const QJsonObject raiz{
        {QStringLiteral("mcpServers"), QJsonObject{{QStringLiteral("quenvar"), servidor}}}};
    const QString path = Config::directory() + QStringLiteral("/canal-mcp.json");
    Config::ensureDirectory();
    if (!Utils::IO::saveToFile(path, QJsonDocument(raiz).toJson(QJsonDocument::Indented)))
        return std::nullopt;
    return path;
}

QStringList argumentos()
{
    if (!Config::load().entregarPorCanal || !instalado())
        return {};
    const auto path = configMCP();
    if (!path)
        return {};
    return {QStringLiteral("--mcp-config"),
            *path,
            QStringLiteral("--dangerously-load-development-channels"),
            QStringLiteral("server:quenvar")};
}

std::optional<QString> token()
{
    QFile file(Config::directory() + QStringLiteral("/canal.token"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(file.readAll());
    if (decoder.hasError())
        return std::nullopt;
    return text.trimmed();
}

QList<Anuncio> anuncios()
{
    const QDir folder(pastaDosCanais());
    if (!folder.exists())
        return {};
    const QStringList names
        = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    QList<Anuncio> list;
    for (const QString &name : names) {
        if (!name.endsWith(QLatin1String(".json")))
            continue;
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
        if (!doc.isObject())
            continue;
        const QJsonObject o = doc.object();
        const QJsonValue pid = o.value(QLatin1String("pid"));
        const double number = pid.toDouble();
        // A pid that is no whole 32-bit number names no process; reading it as one would
        // probe (and later clean up) the wrong one.
        if (!pid.isDouble() || std::trunc(number) != number || number < 1
            || number > std::numeric_limits<qint32>::max())
            continue;
        Anuncio a;
        a.pid = qint32(number);
        a.projeto = textoOu(o, "projeto", QStringLiteral("?"));
        a.pasta = textoOu(o, "pasta", QString());
        a.desde = textoOu(o, "iniciadoEm", QString());
        a.vivo = Platform::Processes::exists(a.pid) && QFileInfo::exists(caminhoDoSocket(a.pid));
        list.append(a);
    }
    return list;
}

std::optional<QString> socket(qint32 daSessao)
{
    const QString sock = caminhoDoSocket(daSessao);
    if (QFileInfo::exists(caminhoDoAnuncio(daSessao)) && QFileInfo::exists(sock))
        return sock;
    return std::nullopt;
}

Entrega
entregar(const QString &texto, const QString &demanda, const QString &thread, const QString &socket)
{
    const auto chave = token();
    if (!chave || chave->isEmpty())
        return {false, 0, QStringLiteral("sem token")};
    // Without a socket the URL's host would be looked up on the network, token and all.
    if (socket.isEmpty())
        return {false, 0, QStringLiteral("HTTP 000")};
    const QJsonObject corpo{{QStringLiteral("conteudo"), texto},
                            {QStringLiteral("demanda"), demanda},
                            {QStringLiteral("thread"), thread},
                            {QStringLiteral("origem"), QStringLiteral("quenvar")}};
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.url = QStringLiteral("http://canal/pedido");
    request.unixSocket = socket;
    request.timeoutMs = kEntregaTimeoutMs;
    request.headers = {{QByteArrayLiteral("x-quenvar-token"), chave->toUtf8()},
                       {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    request.body = QJsonDocument(corpo).toJson(QJsonDocument::Compact);

    QElapsedTimer clock;
    clock.start();
    const Result<HttpResponse> answer = HttpClient::send(request);
    if (!answer)
        return {false, 0, QStringLiteral("curl: ") + answer.message()};
    const int status = answer->status;
    return {status == 200,
            clock.elapsed(),
            QStringLiteral("HTTP %1").arg(status, 3, 10, QLatin1Char('0'))};
}

void esperar(const QString &sessao, double limite)
{
    const qint64 deadline = Espera::agoraMs() + qint64(limite * 1000.0);
    while (Espera::agoraMs() < deadline) {
        const QList<LiveSession> sessions = Sessions::live();
        const auto found = std::find_if(
            sessions.cbegin(), sessions.cend(), [&](const auto &s) { return s.name == sessao; });
        if (found != sessions.cend() && found->pid && socket(*found->pid))
            return;
        Espera::dormir(250);
    }
    Log::write(QStringLiteral("canal: ") + sessao + QStringLiteral(" não subiu em ")
               + QString::number(qint64(limite))
               + QStringLiteral(" s — a entrega vai pelo caminho antigo"));
}

bool temCanal(const QString &projeto)
{
    const std::lock_guard lock(g_cacheMutex);
    const qint64 now = Espera::agoraMs();
    if (!g_cacheValido || now - g_cacheEm > kCacheMs) {
        g_cacheValido = true;
        g_cacheEm = now;
        g_cacheProjetos.clear();
        for (const Anuncio &a : anuncios()) {
            if (a.vivo)
                g_cacheProjetos.insert(a.projeto);
        }
    }
    return g_cacheProjetos.contains(projeto);
}

QList<QJsonObject> estado()
{
    QHash<qint32, QString> nomes;
    for (const LiveSession &s : Sessions::live()) {
        if (s.pid && !nomes.contains(*s.pid))
            nomes.insert(*s.pid, s.name);
    }
    QList<QJsonObject> list;
    for (const Anuncio &a : anuncios()) {
        list.append(QJsonObject{{QStringLiteral("sessao"), nomes.value(a.pid)},
                                {QStringLiteral("pid"), a.pid},
                                {QStringLiteral("projeto"), a.projeto},
                                {QStringLiteral("pasta"), a.pasta},
                                {QStringLiteral("desde"), a.desde},
                                {QStringLiteral("vivo"), a.vivo}});
    }
    return list;
}

// ---- health watch -----------------------------------------------------------------

void vigiar()
{
    if (g_vigia)
        delete g_vigia.data();
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(kVigiaMs);
    QObject::connect(timer, &QTimer::timeout, timer, [] {
        QThreadPool::globalInstance()->start([] { conferirAgora(); });
    });
    timer->start();
    g_vigia = timer;
    QThreadPool::globalInstance()->start([] { conferirAgora(); });
}

bool responde(qint32 pid)
{
    const auto chave = token();
    if (!chave || chave->isEmpty())
        return false;
    const QString sock = caminhoDoSocket(pid);
    if (!QFileInfo::exists(sock))
        return false;
    HttpRequest request;
    request.url = QStringLiteral("http://canal/saude");
    request.unixSocket = sock;
    request.timeoutMs = kSaudeTimeoutMs;
    request.headers = {{QByteArrayLiteral("x-quenvar-token"), chave->toUtf8()}};
    const Result<HttpResponse> answer = HttpClient::send(request);
    return answer && answer->status == 200;
}

void conferirAgora()
{
    const std::lock_guard pass(g_passeMutex);
    QSet<qint32> vistos;
    QStringList caidos;
    for (const Anuncio &a : anuncios()) {
        vistos.insert(a.pid);
        if (!Platform::Processes::exists(a.pid)) {
            QFile::remove(caminhoDoAnuncio(a.pid));
            QFile::remove(caminhoDoSocket(a.pid));
            {
                const std::lock_guard lock(g_saudaveisMutex);
                g_saudaveis.remove(a.pid);
            }
            const QString line = QStringLiteral("canal: ") + a.projeto + QStringLiteral(" (pid ")
                                 + QString::number(a.pid)
                                 + QStringLiteral(") — sessão encerrada, anúncio limpo");
            naPrincipalDoCanal([line] { Log::write(line); });
            continue;
        }
        const bool ok = responde(a.pid);
        const std::lock_guard lock(g_saudaveisMutex);
        if (ok) {
            g_saudaveis.insert(a.pid);
        } else if (g_saudaveis.remove(a.pid)) {
            caidos.append(a.projeto);
        }
    }
    {
        const std::lock_guard lock(g_saudaveisMutex);
        g_saudaveis.intersect(vistos);
    }
    naPrincipalDoCanal([] { esquecerCache(); });
    if (caidos.isEmpty())
        return;
    naPrincipalDoCanal([caidos] {
        for (const QString &name : caidos) {
            Log::write(QStringLiteral("canal: ") + name
                       + QStringLiteral(" caiu com a sessão viva — pedidos voltam ao claude -p"));
            Notifier::post(tr(QStringLiteral("Não entregue em %@"),
                              tr(QStringLiteral("Canal de %@ caiu"), name)),
                           localizado("Os pedidos voltam pelo claude -p. Reabra a sessão "
                                      "(espaço) para ter o canal de novo."),
                           true);
        }
    });
}

QList<qint32> saudaveis()
{
    const std::lock_guard lock(g_saudaveisMutex);
    return g_saudaveis.values();
}

// ---- reopening ----------------------------------------------------------------------

std::optional<LiveSession> sessaoSemCanal(const QString &pasta)
{
    const QString name = Sessoes::nome(pasta);
    if (Sessoes::rodar(
            {QStringLiteral("has-session"), QStringLiteral("-t"), QLatin1Char('=') + name})
            .saiu
        != 0)
        return std::nullopt;
    for (const LiveSession &s : Sessions::live()) {
        if (s.cwd == pasta && s.kind == QLatin1String("interactive") && (!s.pid || !socket(*s.pid)))
            return s;
    }
    return std::nullopt;
}

QString reabrirComCanal(const QString &pasta, const QString &flags)
{
    if (!Config::load().entregarPorCanal || !instalado())
        return localizado("O canal está desligado nos ajustes.");
    const auto session = sessaoSemCanal(pasta);
    if (!session)
        return localizado("Não há sessão sem canal deste projeto no tmux.");
    if (session->status != QLatin1String("idle"))
        return localizado("A sessão está trabalhando — espere ela parar e tente de novo.");
    if (!session->sessionId)
        return localizado("Não sei qual conversa retomar.");

    const Config config = Config::load();
    const QString name = Sessoes::nome(pasta);
    QStringList words{config.claudePath};
    words << flags.split(QLatin1Char(' '), Qt::SkipEmptyParts) << QStringLiteral("--resume")
          << *session->sessionId << argumentos();

    Sessoes::rodar({QStringLiteral("kill-session"), QStringLiteral("-t"), QLatin1Char('=') + name});
    // Killing a server's last session ends that server, and a new-session that reaches it while
    // it shuts down fails; a later try finds it gone and starts a server of its own.
    Sessoes::Saida started;
    for (int tentativa = 0; tentativa < kTentativasDeReabrir; ++tentativa) {
        if (tentativa > 0)
            QThread::msleep(50 * tentativa);
        started = Sessoes::novaSessao(name, pasta, words);
        if (started.saiu == 0)
            break;
    }
    if (started.saiu != 0) {
        Log::write(QStringLiteral("canal: não consegui reabrir ") + name);
        return localizado("Não consegui reabrir a sessão — veja o log.");
    }
    Log::write(QStringLiteral("canal: ") + name + QStringLiteral(" reaberta com canal, retomando ")
               + session->sessionId->left(8));
    responderAvisoNaPartida(name);
    return tr(QStringLiteral("Reabrindo %@ com o canal, na mesma conversa."), session->name);
}

void esperarAvisoNaPartida(const QString &sessao)
{
    const QString alvo = QLatin1Char('=') + sessao + QLatin1Char(':');
    const qint64 deadline = Espera::agoraMs() + kAvisoMs;
    while (Espera::agoraMs() < deadline) {
        const QString tela = Sessoes::rodar({QStringLiteral("capture-pane"),
                                             QStringLiteral("-p"),
                                             QStringLiteral("-t"),
                                             alvo})
                                 .saida;
        if (tela.contains(QLatin1String("I am using this for local development"))) {
            Sessoes::rodar(
                {QStringLiteral("send-keys"), QStringLiteral("-t"), alvo, QStringLiteral("Enter")});
            Log::write(QStringLiteral("canal: ") + sessao
                       + QStringLiteral(" — aviso do flag de desenvolvimento respondido"));
            return;
        }
        if (tela.contains(QLatin1String("Channels (experimental)"))) {
            Log::write(QStringLiteral("canal: ") + sessao
                       + QStringLiteral(" no ar sem tela de aviso pendente"));
            return;
        }
        Espera::dormir(500);
    }
    Log::write(QStringLiteral("canal: ") + sessao
               + QStringLiteral(" — a tela de aviso não apareceu em 30 s; confira com espaço"));
}

void responderAvisoNaPartida(const QString &sessao)
{
    QThreadPool::globalInstance()->start([sessao] { esperarAvisoNaPartida(sessao); });
}

} // namespace Canal
