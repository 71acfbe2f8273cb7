#pragma once

#include <optional>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QSize>

#include "inbox/window/JanelasDoInbox.h"

class KeyableInboxPanel;

// The inbox's image viewer: a dark floating panel per picture, sized to the picture and the
// screen, with "Anotar (a)" (only for an item, and only where the application annotates) and
// "Fechar (esc)". Turning to another window closes it, and the inbox window too unless that
// window is the one taking the keyboard.
class VisualizadorDeImagem final : public QObject, public ImageViewer
{
    Q_OBJECT

public:
    static VisualizadorDeImagem &shared();
    // Drops the panel, so a test starts with none.
    static void redefinirParaTeste();

    // The panel's content size for a picture of that size on that visible frame: the picture
    // never enlarged and kept within 85 % of the frame, with at least 360 by 240 and the
    // buttons' 52 under it.
    static QSize tamanhoDoPainel(QSizeF imagem, const QRect &quadro);
    // The primary screen's available area; 1440 by 900 without a screen.
    static QRect quadroVisivel();

    bool panelVisible() const override;
    void show(const QImage &imagem, const std::optional<InboxWebItem> &item) override;
    void close(bool devolvendoFoco) override;
    void anotar() override;
    QWidget *panel() const override;

    const std::optional<InboxWebItem> &item() const { return m_item; }
    // The panel's annotate button, absent when the picture cannot be annotated.
    QPushButton *botaoAnotar() const { return m_anotar; }

private:
    VisualizadorDeImagem() = default;
    void windowDidResignKey();

    QPointer<KeyableInboxPanel> m_panel;
    QPointer<QPushButton> m_anotar;
    std::optional<InboxWebItem> m_item;
};
