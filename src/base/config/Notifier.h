#pragma once

#include <memory>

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

} // namespace Notifier
