#include "base/agents/AgentePadrao.h"

#include <mutex>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include "base/agents/Sessoes.h"
#include "base/config/Config.h"
#include "base/config/Log.h"

namespace {

constexpr int kIntervaloMs = 120'000;

QPointer<QTimer> g_relogioDoAgente;

// The check repeats every two minutes; a failure that stays is logged when it starts and when
// it ends, not at every check.
std::mutex g_mutexDaFalha;
// The folder and the line of the failure logged last, while it lasts.
std::optional<std::pair<QString, QString>> g_falhaAtual;

void relatarFalhaDoPadrao(const QString &pasta, const QString &linha)
{
    const std::lock_guard lock(g_mutexDaFalha);
    if (g_falhaAtual && g_falhaAtual->second == linha)
        return;
    g_falhaAtual = std::pair(pasta, linha);
    Log::write(linha);
}

// Logs `linha` (when given); without one, says that the folder's failure logged before ended.
void relatarSucesso(const QString &pasta, const std::optional<QString> &linha)
{
    const std::lock_guard lock(g_mutexDaFalha);
    const bool falhavaAqui = g_falhaAtual && g_falhaAtual->first == pasta;
    g_falhaAtual.reset();
    if (linha)
        Log::write(*linha);
    else if (falhavaAqui)
        Log::write(QStringLiteral("agente padrão: a sessão em %1 está de pé de novo").arg(pasta));
}

QString expandirTil(const QString &caminho)
{
    if (caminho == u"~" || caminho.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + caminho.mid(1);
    return caminho;
}

} // namespace

namespace AgentePadrao {

void garantir()
{
    if (!Config::load().agentesNoTmux)
        return;
    if (!Sessoes::tmux())
        return;
    const QString pasta = expandirTil(Config::load().pastaDoAgentePadrao);
    if (!QFileInfo::exists(pasta)) {
        relatarFalhaDoPadrao(
            pasta,
            QStringLiteral("agente padrão: a pasta %1 não existe — nada a subir").arg(pasta));
        return;
    }
    const QString nome = Sessoes::nome(pasta);
    if (Sessoes::rodar({QStringLiteral("has-session"), QStringLiteral("-t"), u'=' + nome}).saiu
        == 0) {
        relatarSucesso(pasta, std::nullopt);
        return;
    }
    // The default agent is a general assistant left running: it must not stop at every tool.
    if (const auto sessao = Sessoes::abrir(pasta, QStringLiteral("--dangerously-skip-permissions")))
        relatarSucesso(pasta,
                       QStringLiteral("agente padrão: %1 subiu no tmux em %2").arg(*sessao, pasta));
    else
        relatarFalhaDoPadrao(
            pasta, QStringLiteral("agente padrão: não consegui subir a sessão em %1").arg(pasta));
}

void vigiar()
{
    garantir();
    delete g_relogioDoAgente.data();
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(kIntervaloMs);
    QObject::connect(timer, &QTimer::timeout, timer, [] {
        QThreadPool::globalInstance()->start([] { garantir(); });
    });
    timer->start();
    g_relogioDoAgente = timer;
}

const QTimer *relogio()
{
    return g_relogioDoAgente.data();
}

} // namespace AgentePadrao
