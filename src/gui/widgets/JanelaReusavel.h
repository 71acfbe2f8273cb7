#pragma once

#include <functional>

#include <QWidget>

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

protected:
    void closeEvent(QCloseEvent *event) override;
};
