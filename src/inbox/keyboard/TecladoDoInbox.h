#pragma once

#include <functional>

class QKeyEvent;

// The inbox module's one key monitor: an application event filter installed once, acting only
// while a window of the module (the capture panel, the inbox window, the image viewer) is the
// active window. There Ctrl+comma opens the application's settings; the capture panel's keys
// drive the capture state, its notifications and the panel; the inbox window's drive the list,
// the dictation about an item and the open migration form; the viewer's close it or annotate.
// Every key it does not take reaches the focused field unchanged, Qt's own Ctrl editing keys
// of the fields included. A key's characters come from its key code and Shift, never from the
// text the key types (which Ctrl changes). Ctrl, Alt and the Super key stand for Command,
// Option and Control.
namespace TecladoDoInbox {

enum class Desfecho {
    swallow,     // the module acted (or chose to ignore the key): no control sees it
    pass,        // the focused control gets the key
    naoDecidido, // the next step of the monitor decides
};

// Installs the monitor through the installation slot (by default the real monitor, once).
void instalar();
// Replaces the installation (tests); an empty function brings the real one back.
void definirInstalacao(std::function<void()> instalacao);

// A window of the inbox module is the active window.
bool janelaDoInboxEmFoco();
// The capture panel's keys, while it is the active window.
Desfecho handleCaptureKeys(const QKeyEvent &evento);
// The inbox window's keys, while it is the active window.
Desfecho handleInboxKeys(const QKeyEvent &evento);
// The image viewer's keys, while its panel is the active window.
Desfecho handleViewerKeys(const QKeyEvent &evento);
// The clipboard holds only files, or an image: something the capture panel can attach.
bool clipboardHasAttachment();

} // namespace TecladoDoInbox
