#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

class NotificationBackend;

// Posts the application's user notifications. Each call returns at once; the outcome
// is only logged. The backend is the desktop's notification server unless set otherwise.
namespace Notifier {

void requestAuthorization();
void post(const QString &title, const QString &body, bool sound);

void setBackend(std::shared_ptr<NotificationBackend> backend);
std::shared_ptr<NotificationBackend> backend();
// Waits for posts and requests already made (tests, quitting).
void esperar();

// A missing notification server is logged once, when posts start failing, and again only
// after one went through. The hook hears the same two changes, on the notifier's own thread:
// the reason when posts start failing, nothing when they work again.
using AoMudarServidor = std::function<void(const std::optional<QString> &falha)>;
void setAoMudarServidor(AoMudarServidor gancho);

} // namespace Notifier
