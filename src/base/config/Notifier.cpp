#include "base/config/Notifier.h"

#include <atomic>
#include <mutex>

#include "base/config/Log.h"
#include "base/core/SerialQueue.h"
#include "platform/NotificationBackend.h"

namespace {

std::mutex g_mutexDoNotifier;
std::shared_ptr<NotificationBackend> g_backend;
Notifier::AoMudarServidor g_aoMudarServidor;
// Read and written on the notifier's queue only, but reset by setBackend from anywhere.
std::atomic<bool> g_falhando{false};

SerialQueue &filaDoNotifier()
{
    static SerialQueue q(QStringLiteral("com.halvorn.quenvar.notificacoes"));
    return q;
}

} // namespace

namespace Notifier {

void setBackend(std::shared_ptr<NotificationBackend> backend)
{
    const std::lock_guard lock(g_mutexDoNotifier);
    g_backend = std::move(backend);
    g_falhando = false;
}

void setAoMudarServidor(AoMudarServidor gancho)
{
    const std::lock_guard lock(g_mutexDoNotifier);
    g_aoMudarServidor = std::move(gancho);
}

std::shared_ptr<NotificationBackend> backend()
{
    const std::lock_guard lock(g_mutexDoNotifier);
    if (!g_backend)
        g_backend = std::make_shared<FreedesktopNotifications>(QStringLiteral("Tarvix"));
    return g_backend;
}

void requestAuthorization()
{
    Log::write(QStringLiteral("notificações: pedindo autorização"));
    const auto target = backend();
    filaDoNotifier().async([target] {
        const NotificationBackend::Authorization answer = target->requestAuthorization();
        Log::write(QStringLiteral("notificações: status %1").arg(answer.status));
        QString line = QStringLiteral("notificações: ")
                       + (answer.granted ? QStringLiteral("autorizadas") : QStringLiteral("negadas"));
        if (!answer.error.isEmpty())
            line += QStringLiteral(" — ") + answer.error;
        Log::write(line);
    });
}

void post(const QString &title, const QString &body, bool sound)
{
    const auto target = backend();
    filaDoNotifier().async([target, title, body, sound] {
        const std::optional<QString> failure = target->post(title, body, sound);
        // Only a change is told: a server that is not there fails every post the same way.
        if (failure.has_value() == g_falhando.load())
            return;
        g_falhando = failure.has_value();
        if (failure)
            Log::write(QStringLiteral("falha ao notificar: ") + *failure);
        else
            Log::write(QStringLiteral("notificações: voltaram a funcionar"));
        AoMudarServidor gancho;
        {
            const std::lock_guard lock(g_mutexDoNotifier);
            gancho = g_aoMudarServidor;
        }
        if (gancho)
            gancho(failure);
    });
}

void esperar()
{
    filaDoNotifier().drain();
}

} // namespace Notifier
