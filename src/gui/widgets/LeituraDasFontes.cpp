#include "gui/widgets/LeituraDasFontes.h"

#include <atomic>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QtConcurrent/QtConcurrentRun>

namespace LeituraDasFontes {

QFuture<void> comecar()
{
    static std::atomic_bool comecada = false;
    if (comecada.exchange(true))
        return QtFuture::makeReadyFuture();
    // The application's font makes the platform's font database here, on this thread: the
    // worker's reading only fills it.
    (void)QGuiApplication::font();
    return QtConcurrent::run([] { (void)QFontDatabase::families(); });
}

} // namespace LeituraDasFontes
