#include "platform/Compositor.h"

#include <memory>

// Xlib's macros (Bool, Status) break Qt's headers: Qt goes first.
// clang-format off
#include <QByteArray>
#include <QGuiApplication>

#include <X11/Xlib.h>
// clang-format on

namespace {

struct DisplayCloser
{
    void operator()(Display *display) const { XCloseDisplay(display); }
};

} // namespace

namespace Platform::Compositor {

bool ativo()
{
    // A Wayland desktop is its own compositor: every surface is composited with its alpha,
    // so there is nothing to ask. Offscreen windows draw into images that keep it too.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return true;
    Display *d = display.get();
    const QByteArray selecao = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(d));
    const Atom atomo = XInternAtom(d, selecao.constData(), False);
    return XGetSelectionOwner(d, atomo) != None;
}

} // namespace Platform::Compositor
