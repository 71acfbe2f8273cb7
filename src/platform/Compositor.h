#pragma once

// Whether the desktop composites windows, so that the transparent pixels of a window show
// what lies behind it. Without a compositor an X server draws them black.
namespace Platform::Compositor {

// True when a compositing manager owns the X screen's _NET_WM_CM_S<n> selection. Outside
// X11 (Wayland composites every window; the offscreen platform has no desktop) always true.
bool ativo();

} // namespace Platform::Compositor
