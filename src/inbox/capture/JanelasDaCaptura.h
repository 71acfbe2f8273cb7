#pragma once

#include <QtGlobal>

class QWidget;

// The windows the capture state and the facade drive, behind small interfaces so tests can
// stand in for them; `shared()` is the installed one, else the real window.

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
    // Installs the window (not owned); nullptr brings the real one back.
    static void instalar(InboxWindow *janela);

    virtual void show() = 0;
    // Orders the window out.
    virtual void hide() = 0;
    // Absent until the first show.
    virtual QWidget *window() const { return nullptr; }
};
