#pragma once

#include <QWidget>

// The round mark in front of a bubble's header: the user's in the accent colour with a
// person, the agent's pale green with the agent icon and a green ring.
class Avatar final : public QWidget
{
    Q_OBJECT

public:
    explicit Avatar(bool voce, QWidget *parent = nullptr);

    bool voce() const { return m_voce; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_voce;
};
