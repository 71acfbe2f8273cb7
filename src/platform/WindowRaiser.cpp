#include "platform/WindowRaiser.h"

#include <algorithm>
#include <array>
#include <memory>

// Qt first: Xlib's macros (Bool, Status) break its headers.
// clang-format off
#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>
// clang-format on

namespace {

struct DisplayCloser
{
    void operator()(Display *display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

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

namespace {

// Our own windows are X11 windows only on the xcb platform: on Wayland their ids mean
// nothing to an X server (XWayland's included), and the desktop keeps focus and workspaces
// to itself.
bool janelasNoX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool sessaoWayland()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

// The display our windows live on; none where they are not X11 windows or no X server answers.
DisplayPtr telaDasJanelas()
{
    if (!janelasNoX11() || qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    return DisplayPtr(XOpenDisplay(nullptr));
}

// A request about `window` to the window manager, which listens on the root window.
void pedirAoGerente(Display *d, Window root, Window window, Atom tipo, std::array<long, 4> dados)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = tipo;
    event.xclient.format = 32;
    std::copy(dados.begin(), dados.end(), event.xclient.data.l);
    XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void pedirAtivacao(Display *d, Window root, Window window)
{
    pedirAoGerente(d,
                   root,
                   window,
                   XInternAtom(d, "_NET_ACTIVE_WINDOW", False),
                   {2, // sent on the user's behalf, like a pager
                    CurrentTime,
                    0,
                    0});
}

} // namespace

std::optional<quint64> activeWindow()
{
    const DisplayPtr display = telaDasJanelas();
    if (!display)
        return std::nullopt;
    Display *d = display.get();
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    const auto items = property(d, DefaultRootWindow(d), active, XA_WINDOW);
    if (items.empty() || items.front() == 0)
        return std::nullopt;
    return quint64(items.front());
}

std::optional<QString> activate(quint64 window)
{
    if (!janelasNoX11())
        return QStringLiteral("janelas fora do X11");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("sem tela X11");
    const DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return QStringLiteral("sem tela X11");
    Display *d = display.get();
    pedirAtivacao(d, DefaultRootWindow(d), Window(window));
    XFlush(d);
    return std::nullopt;
}

std::optional<bool> mudancaDeFoco(const QByteArray &tipo, const void *evento, quint64 window)
{
    if (tipo != "xcb_generic_event_t" || !evento)
        return std::nullopt;
    const auto *generico = static_cast<const xcb_generic_event_t *>(evento);
    const uint8_t especie = generico->response_type & 0x7f;
    if (especie != XCB_FOCUS_IN && especie != XCB_FOCUS_OUT)
        return std::nullopt;
    // FocusIn and FocusOut share one layout.
    const auto *foco = static_cast<const xcb_focus_in_event_t *>(evento);
    if (foco->event != xcb_window_t(window) || foco->detail == XCB_NOTIFY_DETAIL_POINTER
        || foco->detail == XCB_NOTIFY_DETAIL_POINTER_ROOT || foco->detail == XCB_NOTIFY_DETAIL_NONE)
        return std::nullopt;
    return especie == XCB_FOCUS_IN;
}

std::optional<qint64> donoDaJanela(quint64 window)
{
    const DisplayPtr display = telaDasJanelas();
    if (!display)
        return std::nullopt;
    Display *d = display.get();
    const auto owner
        = property(d, Window(window), XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL);
    if (owner.empty())
        return std::nullopt;
    return qint64(owner.front());
}

void marcarEmTodasAsAreas(quint64 window)
{
    const DisplayPtr display = telaDasJanelas();
    if (!display)
        return;
    Display *d = display.get();
    const Window w = Window(window);
    // A withdrawn window states where it wants to be in its own properties; the window manager
    // reads them when it maps the window.
    const unsigned long todas = 0xFFFFFFFFUL;
    XChangeProperty(d,
                    w,
                    XInternAtom(d, "_NET_WM_DESKTOP", False),
                    XA_CARDINAL,
                    32,
                    PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&todas),
                    1);
    const Atom estado = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom fixa = XInternAtom(d, "_NET_WM_STATE_STICKY", False);
    std::vector<unsigned long> estados = property(d, w, estado, XA_ATOM);
    if (std::find(estados.begin(), estados.end(), fixa) == estados.end()) {
        estados.push_back(fixa);
        XChangeProperty(d,
                        w,
                        estado,
                        XA_ATOM,
                        32,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char *>(estados.data()),
                        int(estados.size()));
    }
    XFlush(d);
}

bool mapeada(const QByteArray &tipo, const void *evento, quint64 window)
{
    if (tipo != "xcb_generic_event_t" || !evento)
        return false;
    const auto *generico = static_cast<const xcb_generic_event_t *>(evento);
    if ((generico->response_type & 0x7f) != XCB_MAP_NOTIFY)
        return false;
    return static_cast<const xcb_map_notify_event_t *>(evento)->window == xcb_window_t(window);
}

void emTodasAsAreas(quint64 window)
{
    const DisplayPtr display = telaDasJanelas();
    if (!display)
        return;
    Display *d = display.get();
    const Window root = DefaultRootWindow(d);
    const auto pedir = [d, root, window](Atom tipo, long a, long b) {
        pedirAoGerente(d, root, Window(window), tipo, {a, b, 0, 2 /* on the user's behalf */});
    };
    pedir(XInternAtom(d, "_NET_WM_DESKTOP", False), 0xFFFFFFFFL, 2);
    pedir(XInternAtom(d, "_NET_WM_STATE", False),
          1, // add
          long(XInternAtom(d, "_NET_WM_STATE_STICKY", False)));
    XFlush(d);
}

std::optional<QRect> frameAt(const QPoint &point)
{
    const DisplayPtr display = telaDasJanelas();
    if (!display)
        return std::nullopt;
    Display *d = display.get();
    const Window root = DefaultRootWindow(d);
    const Atom stacking = XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False);
    const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    const auto windows = property(d, root, stacking, XA_WINDOW);
    // Bottom to top in the list: the first hit from its end is the one on top.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const Window window = Window(*it);
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(d, window, &attributes) || attributes.map_state != IsViewable)
            continue;
        int x = 0;
        int y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(d, window, root, 0, 0, &x, &y, &child))
            continue;
        QRect frame(x, y, attributes.width, attributes.height);
        const auto border = property(d, window, extents, XA_CARDINAL);
        if (border.size() == 4)
            frame.adjust(-int(border[0]), -int(border[2]), int(border[1]), int(border[3]));
        if (frame.contains(point))
            return frame;
    }
    return std::nullopt;
}

std::optional<QString> raise(qint32 pid)
{
    const DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return sessaoWayland()
                   ? QStringLiteral("o desktop Wayland não deixa trazer a janela do processo %1")
                         .arg(pid)
                   : QStringLiteral("sem tela X11");
    Display *d = display.get();
    const Window root = DefaultRootWindow(d);
    const Atom clientList = XInternAtom(d, "_NET_CLIENT_LIST", False);
    const Atom wmPid = XInternAtom(d, "_NET_WM_PID", False);

    for (const unsigned long window : property(d, root, clientList, XA_WINDOW)) {
        const auto owner = property(d, Window(window), wmPid, XA_CARDINAL);
        if (owner.empty() || qint32(owner.front()) != pid)
            continue;
        pedirAtivacao(d, root, Window(window));
        XMapRaised(d, Window(window));
        XFlush(d);
        return std::nullopt;
    }
    // A native Wayland window is not on XWayland's list, and no program may raise it.
    if (sessaoWayland())
        return QStringLiteral("o desktop Wayland não deixa trazer a janela do processo %1")
            .arg(pid);
    return QStringLiteral("nenhuma janela do processo %1").arg(pid);
}

} // namespace Platform::WindowRaiser
