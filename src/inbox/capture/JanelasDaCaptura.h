#pragma once

#include <functional>

// The windows the capture state and the facade drive, behind small interfaces so the windows
// can come later and tests can stand in for them. Until a window is installed, a stand-in
// writes "... ainda não disponível nesta versão" to the application's log and beeps.

// The floating capture panel.
class CapturePanel
{
public:
    virtual ~CapturePanel() = default;

    // The installed panel, or the stand-in.
    static CapturePanel &shared();
    // Installs the panel (not owned); nullptr brings the stand-in back.
    static void instalar(CapturePanel *painel);

    virtual void show() = 0;
    // Orders the panel out; with the draft discarded the capture state is reset, otherwise
    // its draft is saved.
    virtual void hide(bool discardDraft) = 0;
    virtual bool isVisible() const = 0;
};

// The inbox window: `show()` makes it when needed, brings it forward and starts a load.
class InboxWindow
{
public:
    virtual ~InboxWindow() = default;

    static InboxWindow &shared();
    static void instalar(InboxWindow *janela);

    virtual void show() = 0;
    // Orders the window out; the stand-in has nothing to hide.
    virtual void hide() {}
};

// The inbox module's one key monitor of its windows.
namespace TecladoDoInbox {

// Installs the monitor through the installed slot (nothing while none is).
void instalar();
void definirInstalacao(std::function<void()> instalacao);

} // namespace TecladoDoInbox
