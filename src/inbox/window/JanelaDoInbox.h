#pragma once

#include <QObject>
#include <QPointer>

#include "inbox/capture/JanelasDaCaptura.h"

class InboxListView;
class KeyableInboxPanel;

// The inbox window: one 520 by 680 floating panel made at the first show and only hidden after,
// above other windows and on every desktop, on the inbox card with the list inside its margin.
// Each show brings it forward with the keyboard and reloads the list. When another window
// takes the keyboard, a dictation under way is cancelled and the window hides, unless the
// migration form, the image viewer or the file preview is up.
class JanelaDoInbox final : public QObject, public InboxWindow
{
    Q_OBJECT

public:
    static constexpr int kLargura = 520;
    static constexpr int kAltura = 680;

    static JanelaDoInbox &shared();
    // Drops the window, so the next show makes it anew.
    static void redefinirParaTeste();

    void show() override;
    void hide() override;
    QWidget *window() const override;

    // Absent until the first show.
    KeyableInboxPanel *panel() const { return m_window; }
    InboxListView *lista() const { return m_lista; }

private:
    JanelaDoInbox() = default;
    KeyableInboxPanel *ensureWindow();
    void windowDidResignKey();

    QPointer<KeyableInboxPanel> m_window;
    QPointer<InboxListView> m_lista;
    bool m_ocultando = false;
};
