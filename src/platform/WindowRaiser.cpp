#include "platform/WindowRaiser.h"

#include <memory>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct DisplayCloser
{
    void operator()(Display *display) const { XCloseDisplay(display); }
};

// One property of a window as a list of 32-bit items (Xlib hands them out as longs).
std::vector<unsigned long> property(Display *display, Window window, Atom name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display,
                           window,
                           name,
                           0,
                           1 << 16,
                           False,
                           type,
                           &actualType,
                           &format,
                           &count,
                           &after,
                           &data)
            == Success
        && data) {
        if (format == 32) {
            const auto *values = reinterpret_cast<const unsigned long *>(data);
            items.assign(values, values + count);
        }
        XFree(data);
    }
    return items;
}

} // namespace

namespace Platform::WindowRaiser {

std::optional<QString> raise(qint32 pid)
{
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return QStringLiteral("sem tela X11");
    Display *d = display.get();
    const Window root = DefaultRootWindow(d);
    const Atom clientList = XInternAtom(d, "_NET_CLIENT_LIST", False);
    const Atom wmPid = XInternAtom(d, "_NET_WM_PID", False);
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);

    for (const unsigned long window : property(d, root, clientList, XA_WINDOW)) {
        const auto owner = property(d, Window(window), wmPid, XA_CARDINAL);
        if (owner.empty() || qint32(owner.front()) != pid)
            continue;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = Window(window);
        event.xclient.message_type = active;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // sent on the user's behalf, like a pager
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XMapRaised(d, Window(window));
        XFlush(d);
        return std::nullopt;
    }
    return QStringLiteral("nenhuma janela do processo %1").arg(pid);
}

} // namespace Platform::WindowRaiser
