#pragma once

// The windows the capture state and the facade drive, behind small interfaces so tests can
// stand in for them. The inbox window comes later: until one is installed, a stand-in writes
// "janela do inbox: ainda não disponível nesta versão" to the application's log and beeps.

// The floating capture panel.
class CapturePanel
{
public:
    virtual ~CapturePanel() = default;

    // The installed panel, or the real one.
    static CapturePanel &shared();
    // Installs the panel (not owned); nullptr brings the real one back.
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
