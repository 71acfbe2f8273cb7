#pragma once

#include <QWidget>

// The small agent icon of the timeline's avatars: the terminal glyph of "Symbols Nerd Font"
// where that font is installed, else the "apple.terminal.fill" symbol.
class IconeAgente final : public QWidget
{
    Q_OBJECT

public:
    explicit IconeAgente(qreal tamanho, QWidget *parent = nullptr);

    // Whether the glyph of the font is drawn.
    bool comFonte() const { return m_comFonte; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_tamanho;
    bool m_comFonte = false;
};
