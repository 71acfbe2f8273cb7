#pragma once

#include <algorithm>
#include <functional>

// Under callgrind (--collect-atstart=no) the turns a benchmark picks are the ones counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#ifndef CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_TOGGLE_COLLECT
#endif
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QThread>
#include <QTimer>

// The event loop's turns, each one delivery from the loop at the outermost level.
class AplicacaoMedida final : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *alvo, QEvent *evento) override
    {
        // Other threads' loops (the local API's server, the readers) deliver here too, at the
        // same time: they are not the main thread's turns, nor its depth.
        if (QThread::currentThread() != thread())
            return QApplication::notify(alvo, evento);
        if (m_profundidade > 0 || !medindo) {
            const bool pintura = evento->type() == QEvent::Paint;
            ++m_profundidade;
            const bool r = QApplication::notify(alvo, evento);
            --m_profundidade;
            if (pintura && medindo)
                pintou = true;
            return r;
        }
        ++m_profundidade;
        // The event and its target may be gone once delivered (a deferred delete).
        const int tipo = evento->type();
        const char *classe = alvo->metaObject()->className();
        QElapsedTimer volta;
        volta.start();
        // Decided before the delivery, which may delete the target.
        const bool vigiada = vigiar && vigiar(alvo);
        if (vigiada)
            CALLGRIND_TOGGLE_COLLECT;
        const bool r = QApplication::notify(alvo, evento);
        if (vigiada)
            CALLGRIND_TOGGLE_COLLECT;
        const double ms = double(volta.nsecsElapsed()) / 1e6;
        --m_profundidade;
        if (vigiada) {
            voltaVigiada = std::max(voltaVigiada, ms);
            ++vigiadas;
        }
        ++voltas;
        if (ms > piorVolta) {
            piorVolta = ms;
            piorEvento = tipo;
            piorAlvo = QString::fromLatin1(classe);
        }
        if (tipo == QEvent::Paint)
            pintou = true;
        return r;
    }

    bool medindo = false;
    bool pintou = false;
    double piorVolta = 0;
    // The turns delivered while measuring.
    int voltas = 0;
    // The turns delivered to the targets it picks, timed (and, under callgrind, counted) apart.
    std::function<bool(QObject *)> vigiar;
    double voltaVigiada = 0;
    int vigiadas = 0;
    int piorEvento = 0;
    QString piorAlvo;

private:
    int m_profundidade = 0;
};

inline AplicacaoMedida *app()
{
    return static_cast<AplicacaoMedida *>(QCoreApplication::instance());
}

inline void rodarOLaco(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

// Until the loop has gone half a second with no turn over 20 ms: the model's first read of
// the history hands its result back in one turn, which is not any window's opening.
inline void assentarOLaco()
{
    AplicacaoMedida *a = app();
    QElapsedTimer espera;
    espera.start();
    do {
        a->piorVolta = 0;
        a->medindo = true;
        rodarOLaco(500);
        a->medindo = false;
    } while (a->piorVolta > 20 && espera.elapsed() < 60000);
}
