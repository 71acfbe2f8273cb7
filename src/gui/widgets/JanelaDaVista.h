#pragma once

#include <functional>

#include <QWidget>

// A view without content that tells which window it sits in. Put it in a screen that every
// main window draws: each time it is shown or moved to another parent it reports its window,
// on the next turn of the event loop, when the move has settled; none when it sits in no
// window at all.
class JanelaDaVista final : public QWidget
{
    Q_OBJECT

public:
    using AoAchar = std::function<void(QWidget *janela)>;

    explicit JanelaDaVista(AoAchar aoAchar, QWidget *parent = nullptr);

    void setAoAchar(AoAchar aoAchar) { m_aoAchar = std::move(aoAchar); }

protected:
    bool event(QEvent *evento) override;

private:
    void relatar();

    AoAchar m_aoAchar;
};
