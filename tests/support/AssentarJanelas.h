#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QRect>
#include <QWidget>

#include "support/AteQue.h"

// Lets what opening or resizing a window posted (layouts, deferred fills, short timers) happen
// before the window is read: the event loop runs at least `minimoMs`, then on until a pass moves
// or shows no widget of any visible window. A fixed time alone is too short on a busy machine,
// where a layout may still be on its way when it runs out.
inline void assentarJanelas(int minimoMs)
{
    const auto retrato = [] {
        QList<QRect> lugares;
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            if (!janela->isVisible())
                continue;
            lugares.append(janela->geometry());
            for (const QWidget *w : janela->findChildren<QWidget *>())
                lugares.append(w->isVisible() ? w->geometry() : QRect());
        }
        return lugares;
    };
    const QDeadlineTimer minimo(minimoMs);
    while (!minimo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QDeadlineTimer prazo(kPrazoDeTesteMs);
    QList<QRect> antes = retrato();
    while (!prazo.hasExpired()) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QList<QRect> agora = retrato();
        if (agora == antes)
            return;
        antes = agora;
    }
}
