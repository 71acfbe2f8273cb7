#pragma once

#include <QObject>
#include <QPointer>

#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/style/EstiloDoInbox.h"

class CaptureView;

// The floating capture panel: made on the first show and reused for the life of the process,
// 557 by 552, frameless, above other windows and on every desktop, centred and given the
// keyboard at each show. Losing the keyboard to another window hides it keeping the draft,
// unless the discard question is up.
class PainelDaCaptura final : public QObject, public CapturePanel
{
    Q_OBJECT

public:
    static constexpr int kLargura = 557;
    static constexpr int kAltura = 552;

    static PainelDaCaptura &shared();
    // Drops the window, so the next show makes it anew.
    static void redefinirParaTeste();

    void show() override;
    void hide(bool discardDraft) override;
    bool isVisible() const override;

    // Absent until the first show.
    EstiloDoInbox::GlassCard *panel() const { return m_panel; }
    CaptureView *vista() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    PainelDaCaptura() = default;
    EstiloDoInbox::GlassCard *ensurePanel();
    void centrar();
    void windowDidResignKey();

    QPointer<EstiloDoInbox::GlassCard> m_panel;
    QPointer<CaptureView> m_vista;
    // The first mapping after a show asks for the keyboard once more.
    bool m_ativarAoMapear = false;
    bool m_ocultando = false;
};
