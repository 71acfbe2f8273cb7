#pragma once

#include <QList>
#include <QWidget>

#include "base/tasks/Flags.h"

// One flag as a small coloured capsule with its name on one line, never cut.
class SeloDeFlag final : public QWidget
{
    Q_OBJECT

public:
    SeloDeFlag(const Flag &flag, qreal tamanho, QWidget *parent = nullptr);

    const Flag &flag() const { return m_flag; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont fonte() const;

    Flag m_flag;
    qreal m_tamanho;
};

// A row of badges 4 points apart, in list order; an empty list takes no room at all.
class SelosDeFlag final : public QWidget
{
    Q_OBJECT

public:
    SelosDeFlag(const QList<Flag> &flags, qreal tamanho, QWidget *parent = nullptr);

    void setFlags(const QList<Flag> &flags);
    const QList<Flag> &flags() const { return m_flags; }
    QList<SeloDeFlag *> selos() const { return m_selos; }

private:
    void montar(const QList<Flag> &flags);

    QList<Flag> m_flags;
    QList<SeloDeFlag *> m_selos;
    qreal m_tamanho;
};
