#pragma once

#include <optional>

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

// Other programs' windows on X11: bringing one to the front, finding one on the screen.
namespace Platform::WindowRaiser {

// Asks the window manager to activate the first top-level window whose owner is `pid`
// (X11 _NET_WM_PID and _NET_ACTIVE_WINDOW). Empty on success, otherwise the reason.
std::optional<QString> raise(qint32 pid);

// The window the window manager has active (_NET_ACTIVE_WINDOW), or nothing without X11.
std::optional<quint64> activeWindow();
// Asks the window manager to activate that window again. Empty on success, else the reason.
std::optional<QString> activate(quint64 window);

// A native event of the window system for `window`: true when it is the window getting the
// keyboard focus, false when it is the window losing it; nothing for any other event and
// for focus that only follows the pointer.
std::optional<bool> mudancaDeFoco(const QByteArray &tipo, const void *evento, quint64 window);

// The process that owns the window (_NET_WM_PID); nothing when it does not say, or without X11.
std::optional<qint64> donoDaJanela(quint64 window);
// Asks the window manager to show a mapped window on every desktop (_NET_WM_DESKTOP all,
// sticky); a window manager ignores these requests for a window it has not mapped yet.
void emTodasAsAreas(quint64 window);
// The same for a window about to be mapped: sets its own _NET_WM_DESKTOP to all desktops and
// adds the sticky state to its _NET_WM_STATE, which the window manager reads at the mapping.
void marcarEmTodasAsAreas(quint64 window);
// A native event of the window system for `window`: true when it is that window being mapped.
bool mapeada(const QByteArray &tipo, const void *evento, quint64 window);

// The frame (decorations included) of the topmost viewable managed window under the point,
// in X11 pixels of the root window; nothing without X11 or when no window is there.
std::optional<QRect> frameAt(const QPoint &point);

} // namespace Platform::WindowRaiser
