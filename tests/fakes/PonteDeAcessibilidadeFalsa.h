#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QList>
#include <QPair>
#include <QPointer>

// Holds key presses back the way the desktop's accessibility bridge does while a screen reader
// listens: every key press and release the window system delivers is taken before anything else
// sees it and, once `devolver` says the screen reader let it through, posted back to the object
// it was meant for as a copy that is not spontaneous.
class PonteDeAcessibilidadeFalsa final : public QObject
{
public:
    PonteDeAcessibilidadeFalsa() { QCoreApplication::instance()->installEventFilter(this); }
    ~PonteDeAcessibilidadeFalsa() override
    {
        for (const auto &par : segurar())
            delete par.second;
    }

    // Posts back what it holds, in order; the events run at the next turn of the loop.
    void devolver()
    {
        for (const auto &[alvo, copia] : segurar()) {
            if (alvo)
                QCoreApplication::postEvent(alvo, copia);
            else
                delete copia;
        }
    }
    qsizetype seguradas() const { return m_seguradas.size(); }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (!evento->spontaneous()
            || (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease))
            return false;
        const auto *e = static_cast<QKeyEvent *>(evento);
        m_seguradas.append({alvo,
                            new QKeyEvent(e->type(),
                                          e->key(),
                                          e->modifiers(),
                                          e->nativeScanCode(),
                                          e->nativeVirtualKey(),
                                          e->nativeModifiers(),
                                          e->text(),
                                          e->isAutoRepeat(),
                                          e->count())});
        return true;
    }

private:
    QList<QPair<QPointer<QObject>, QKeyEvent *>> segurar()
    {
        QList<QPair<QPointer<QObject>, QKeyEvent *>> fila;
        fila.swap(m_seguradas);
        return fila;
    }
    QList<QPair<QPointer<QObject>, QKeyEvent *>> m_seguradas;
};
