#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

// Installed as a widget's event filter: the region its paints covered since.
class RegiaoPintada final : public QObject
{
public:
    QRegion pintada;

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint)
            pintada += static_cast<QPaintEvent *>(evento)->region();
        return false;
    }
};
