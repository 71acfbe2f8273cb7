#include "base/agents/AgenteNativo.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <set>
#include <variant>

#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>

#include "base/agents/Espera.h"
#include "base/agents/Runner.h"
#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/core/SerialQueue.h"
#include "base/core/Strings.h"
#include "base/history/History.h"
#include "base/history/Texto.h"

namespace {

constexpr int kAvisoPadraoMs = 30 * 60 * 1000;
constexpr std::chrono::milliseconds kCarenciaAoSair = std::chrono::seconds(3);
constexpr int kLinhasDoRelato = 400;

std::atomic<int> avisoMs{kAvisoPadraoMs};
std::atomic<std::chrono::milliseconds::rep> carenciaMs{kCarenciaAoSair.count()};

// The queue table and the conversations file share one lock. The table is never freed:
// its queues live as long as the process, and a queue's thread must not be joined from a
// static destructor while a child may still be running.
std::mutex &trava()
{
    static auto *m = new std::mutex;
    return *m;
}

std::map<QString, SerialQueue *> &filas()
{
    static auto *m = new std::map<QString, SerialQueue *>;
    return *m;
}

// What quitting needs to know: the process groups of the children now running, and how many
// runs are still inside their queue item (a report may be being written after the child ends).
struct Execucoes
{
    std::mutex mutex;
    std::condition_variable mudou;
    std::set<qint64> grupos;
    int ativas = 0;
    bool parando = false;
    bool ligadoAoSair = false;
};

Execucoes &execucoes()
{
    static auto *e = new Execucoes;
    return *e;
}

bool comecar()
{
    Execucoes &e = execucoes();
    const std::lock_guard lock(e.mutex);
    if (e.parando)
        return false;
    ++e.ativas;
    return true;
}

void terminar()
{
    Execucoes &e = execucoes();
    {
        const std::lock_guard lock(e.mutex);
        --e.ativas;
    }
    e.mudou.notify_all();
}

bool parando()
{
    Execucoes &e = execucoes();
    const std::lock_guard lock(e.mutex);
    return e.parando;
}

void registrarFilho(qint64 pid)
{
    Execucoes &e = execucoes();
    const std::lock_guard lock(e.mutex);
    e.grupos.insert(pid);
    // Quitting may have signalled the others just before this child existed.
    if (e.parando)
        ::kill(-pid_t(pid), SIGTERM);
}

void esquecerFilho(qint64 pid)
{
    Execucoes &e = execucoes();
    const std::lock_guard lock(e.mutex);
    e.grupos.erase(pid);
}

void ligarAoSair()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    Execucoes &e = execucoes();
    {
        const std::lock_guard lock(e.mutex);
        if (e.ligadoAoSair)
            return;
        e.ligadoAoSair = true;
    }
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { AgenteNativo::encerrar(); });
}

QString utf8OuVazio(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

// The stored conversations, or the fault of a file that is there and is not a JSON object.
std::variant<QJsonObject, ArquivoIlegivel::Falha> lerConversas()
{
    const ArquivoIlegivel::Leitura lida
        = ArquivoIlegivel::ler(AgenteNativo::caminhoDasConversas(), [](const QByteArray &bytes) {
              return QJsonDocument::fromJson(bytes).isObject();
          });
    if (lida.ilegivel())
        return *lida.falha;
    if (lida.estado != ArquivoIlegivel::Leitura::Estado::lido)
        return QJsonObject();
    return QJsonDocument::fromJson(lida.bytes).object();
}

std::optional<QString> conversaGuardada(const QString &pasta)
{
    // No lock: the file is only ever replaced whole, so this sees the old or the new content.
    // A file that does not read only means this run starts a new conversation.
    const auto conversas = lerConversas();
    const auto *lidas = std::get_if<QJsonObject>(&conversas);
    const QJsonValue id = lidas ? lidas->value(pasta) : QJsonValue();
    if (!id.isString())
        return std::nullopt;
    return id.toString();
}

void guardar(const QString &conversa, const QString &pasta)
{
    const std::lock_guard lock(trava());
    // Every other folder's conversation is in the file: one that does not read is kept as it
    // is (refused once in the log), and this conversation is not kept.
    auto lidas = lerConversas();
    if (const auto *falha = std::get_if<ArquivoIlegivel::Falha>(&lidas)) {
        ArquivoIlegivel::recusar(QStringLiteral("agente nativo"), *falha);
        return;
    }
    // Entries this code does not use stay as they are.
    QJsonObject conversas = std::get<QJsonObject>(std::move(lidas));
    conversas.insert(pasta, conversa);
    Config::ensureDirectory();
    // A conversation that cannot be kept only means the next run starts a new one.
    (void)Utils::IO::saveToFile(AgenteNativo::caminhoDasConversas(),
                                QJsonDocument(conversas).toJson(QJsonDocument::Compact));
}

bool relatou(const QString &demanda)
{
    const QString id = QLatin1Char('"') + demanda + QLatin1Char('"');
    const QStringList linhas = History::ultimasLinhas(kLinhasDoRelato);
    for (auto it = linhas.crbegin(); it != linhas.crend(); ++it) {
        if (it->contains(QLatin1String("\"report\"")) && it->contains(id))
            return true;
    }
    return false;
}

// The first executable "claude" in the application's PATH, as a shell finds it; entries that
// are empty or relative would name the working folder and are passed over.
std::optional<QString> claudeNoPath()
{
    const QString path = qEnvironmentVariable("PATH");
    for (const QString &pasta : path.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!QDir::isAbsolutePath(pasta))
            continue;
        const QFileInfo candidato(QDir(pasta).filePath(QStringLiteral("claude")));
        if (candidato.isFile() && candidato.isExecutable())
            return candidato.absoluteFilePath();
    }
    return std::nullopt;
}

std::optional<QString> executavelDoAgente(const Config &config)
{
    if (!config.claudePath.isEmpty())
        return config.claudePath;
    if (const auto found = Config::acharClaude())
        return *found;
    return claudeNoPath();
}

QString pathDoAgente()
{
    return QDir::homePath()
           + QStringLiteral("/.local/bin:/opt/homebrew/bin:/usr/local/bin:/usr/bin:/bin:/usr/sbin:"
                            "/sbin");
}

void relatarFalha(const AgenteNativo::Pedido &p, const QString &detalhe, qint64 segundos)
{
    Log::write(QStringLiteral("agente nativo: ") + p.projeto + QStringLiteral(" falhou em ")
               + QString::number(segundos) + QStringLiteral("s — ")
               + Texto::primeiros(detalhe, 300));
    Notifier::post(
        tr(QStringLiteral("Não entregue em %@"), p.projeto), Texto::primeiros(detalhe, 200), true);
    (void)History::appendReport({
        .projeto = p.projeto,
        .resumo
        = tr(QStringLiteral("O agente não conseguiu concluir: %@"), Texto::primeiros(detalhe, 500)),
        .ok = false,
        .demanda = Utils::Strings::nilSeVazio(p.demanda),
        .thread = Utils::Strings::nilSeVazio(p.thread),
    });
}

// The agent did not start: logged, and told to the person as a request not delivered.
void naoRodou(const AgenteNativo::Pedido &p, const QString &motivo)
{
    Log::write(QStringLiteral("agente nativo: ") + p.projeto + QStringLiteral(" não rodou — ")
               + motivo);
    Notifier::post(tr(QStringLiteral("Não entregue em %@"), p.projeto),
                   tr(QStringLiteral("O Claude Code não rodou: %@"), motivo),
                   true);
}

void rodar(const AgenteNativo::Pedido &p, bool retomar)
{
    const std::optional<QString> achado = executavelDoAgente(p.config);
    if (!achado) {
        naoRodou(p, Runner::claudeNaoEncontrado());
        return;
    }
    const QString &programa = *achado;
    QStringList args{QStringLiteral("-p"),
                     Runner::textoDoPrompt(p.texto),
                     QStringLiteral("--output-format"),
                     QStringLiteral("json")};
    args << p.flags.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const std::optional<QString> anterior = retomar ? conversaGuardada(p.pasta) : std::nullopt;
    if (anterior)
        args << QStringLiteral("--resume") << *anterior;

    QProcess process;
    process.setProgram(programa);
    process.setArguments(args);
    process.setWorkingDirectory(p.pasta);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), pathDoAgente());
    process.setProcessEnvironment(env);
    // A tray application's standard input is nothing an agent should wait on.
    process.setStandardInputFile(QProcess::nullDevice());
    const pid_t pai = ::getpid();
    process.setChildProcessModifier([pai] {
        // Its own group, so quitting ends whatever the agent started; and should the
        // application die without quitting, the kernel ends the agent itself.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != pai)
            ::_exit(127);
    });

    const qint64 inicioMs = Espera::agoraMs();
    Log::write(QStringLiteral("agente nativo: ") + p.projeto + QStringLiteral(" — ")
               + (anterior ? QStringLiteral("retomando ") + Texto::primeiros(*anterior, 8)
                           : QStringLiteral("conversa nova"))
               + QStringLiteral(" em ") + p.pasta);

    process.start();
    if (!process.waitForStarted(-1)) {
        naoRodou(p, process.errorString());
        return;
    }
    const qint64 pid = process.processId();
    registrarFilho(pid);
    // No time limit: an agent may rightly work for hours. Waiting reads both pipes as they
    // fill, so neither can stall the child.
    if (!process.waitForFinished(avisoMs.load()) && process.state() != QProcess::NotRunning) {
        Log::write(QStringLiteral("agente nativo: ") + p.projeto
                   + QStringLiteral(" passou de 30 min e segue rodando em ") + p.pasta);
        process.waitForFinished(-1);
    }
    esquecerFilho(pid);
    const qint64 segundos = (Espera::agoraMs() - inicioMs) / 1000;
    const QString erro = utf8OuVazio(process.readAllStandardError());
    const QJsonDocument doc = QJsonDocument::fromJson(process.readAllStandardOutput());
    const QJsonObject saida = doc.isObject() ? doc.object() : QJsonObject();
    const QJsonValue sessao = saida.value(QLatin1String("session_id"));
    if (sessao.isString())
        guardar(sessao.toString(), p.pasta);
    const QJsonValue resultado = saida.value(QLatin1String("result"));
    const QString resposta = resultado.isString() ? resultado.toString() : QString();

    const bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                    && saida.value(QLatin1String("is_error")) != QJsonValue(true);
    if (!ok) {
        if (parando()) {
            relatarFalha(
                p, tr(QStringLiteral("o app foi fechado antes de o agente terminar")), segundos);
            return;
        }
        if (anterior
            && (erro + resposta).contains(QLatin1String("conversation"), Qt::CaseInsensitive)) {
            Log::write(QStringLiteral("agente nativo: ") + p.projeto
                       + QStringLiteral(" — a conversa anterior não existe mais; começando outra"));
            rodar(p, false);
            return;
        }
        QString detalhe = resposta;
        if (detalhe.isEmpty())
            detalhe = erro.trimmed();
        if (detalhe.isEmpty())
            detalhe = tr(QStringLiteral("código %@"), QString::number(process.exitCode()));
        relatarFalha(p, detalhe, segundos);
        return;
    }

    Log::write(QStringLiteral("agente nativo: ") + p.projeto + QStringLiteral(" terminou em ")
               + QString::number(segundos) + QStringLiteral("s"));
    if (resposta.isEmpty() || relatou(p.demanda))
        return;
    Log::write(QStringLiteral("agente nativo: ") + p.projeto + QStringLiteral(" não relatou ")
               + p.demanda + QStringLiteral(" — a resposta final vira o relato"));
    (void)History::appendReport({
        .projeto = p.projeto,
        .resumo = resposta,
        .ok = true,
        .demanda = Utils::Strings::nilSeVazio(p.demanda),
        .thread = Utils::Strings::nilSeVazio(p.thread),
    });
}

} // namespace

namespace AgenteNativo {

SerialQueue &fila(const QString &pasta)
{
    ligarAoSair();
    const std::lock_guard lock(trava());
    SerialQueue *&queue = filas()[pasta];
    if (!queue) {
        const QString nome = QFileInfo(QDir::cleanPath(pasta)).fileName();
        queue = new SerialQueue(QStringLiteral("agente-nativo.") + nome);
    }
    return *queue;
}

void entregar(Pedido pedido)
{
    SerialQueue &queue = fila(pedido.pasta);
    queue.async([pedido = std::move(pedido)] {
        if (!comecar()) {
            Log::write(QStringLiteral("agente nativo: ") + pedido.projeto
                       + QStringLiteral(" não rodou — o app está saindo"));
            return;
        }
        rodar(pedido, true);
        terminar();
    });
}

QString caminhoDasConversas()
{
    return Config::directory() + QStringLiteral("/conversas-dos-agentes.json");
}

Encerramento encerrar()
{
    Execucoes &e = execucoes();
    std::unique_lock lock(e.mutex);
    e.parando = true;
    if (e.ativas == 0)
        return Encerramento::semExecucoes;
    Log::write(QStringLiteral("agente nativo: o app vai sair; agentes a parar: ")
               + QString::number(e.grupos.size()));
    const std::chrono::milliseconds carencia(carenciaMs.load());
    const auto acabaram = [&e] { return e.ativas == 0; };
    for (const qint64 pid : std::as_const(e.grupos))
        ::kill(-pid_t(pid), SIGTERM);
    if (e.mudou.wait_for(lock, carencia, acabaram))
        return Encerramento::pararam;
    for (const qint64 pid : std::as_const(e.grupos))
        ::kill(-pid_t(pid), SIGKILL);
    return e.mudou.wait_for(lock, carencia, acabaram) ? Encerramento::mortas
                                                      : Encerramento::restaram;
}

void definirCarenciaAoSairParaTeste(std::optional<std::chrono::milliseconds> carencia)
{
    carenciaMs = carencia.value_or(kCarenciaAoSair).count();
}

void definirAvisoDeDemoraParaTeste(std::optional<int> milissegundos)
{
    avisoMs = milissegundos.value_or(kAvisoPadraoMs);
}

void esperarParaTeste()
{
    std::vector<SerialQueue *> todas;
    {
        const std::lock_guard lock(trava());
        for (const auto &[pasta, queue] : filas())
            todas.push_back(queue);
    }
    for (SerialQueue *queue : todas)
        queue->drain();
}

void redefinirParaTeste()
{
    esperarParaTeste();
    {
        Execucoes &e = execucoes();
        const std::lock_guard lock(e.mutex);
        e.parando = false;
    }
    avisoMs = kAvisoPadraoMs;
    carenciaMs = kCarenciaAoSair.count();
}

} // namespace AgenteNativo
