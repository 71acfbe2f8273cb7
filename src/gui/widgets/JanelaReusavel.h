#pragma once

#include <functional>

#include <QWidget>

class QScreen;

// A window that closing only hides: its controller keeps it for the next opening.
class JanelaReusavel final : public QWidget
{
public:
    JanelaReusavel();

    // Asked before closing; false keeps the window open.
    // A question with an answer (false keeps the window), asked at each close.
    std::function<bool()> podeFechar;
    // The window is closing.
    // A window-level notice set once by its owner; unset, closing only hides.
    std::function<void()> aoFechar;

    // In the middle of the primary screen's available area.
    void centrar();
    // Asks `tamanho` with `minimo` as its least, each bounded by the most its screen's free
    // area gives a window, and stands in the middle of that area: a design size larger than a
    // small screen (or one at a large scale) would put the title bar and an edge off it.
    void caberNaTela(QSize minimo, QSize tamanho);
    // The most of the free area of `tela` a window asks, leaving room for its frame.
    static QSize maiorTamanho(const QScreen *tela);

protected:
    void closeEvent(QCloseEvent *event) override;
};
