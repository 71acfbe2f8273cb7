#include "base/config/Notifier.h"

#include <mutex>

#include "base/config/Log.h"
#include "base/core/SerialQueue.h"
#include "platform/NotificationBackend.h"

namespace {

std::mutex g_mutexDoNotifier;
std::shared_ptr<NotificationBackend> g_backend;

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
        if (const auto failure = target->post(title, body, sound))
            Log::write(QStringLiteral("falha ao notificar: ") + *failure);
    });
}

void esperar()
{
    filaDoNotifier().drain();
}

} // namespace Notifier
