#include "base/config/Engasgos.h"

#include <chrono>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QMetaObject>

#include "base/config/Log.h"
#include "base/core/Monotonico.h"
#include "base/core/SerialQueue.h"

namespace Engasgos {

namespace {

constexpr double kLimiteDoEngasgoMs = 60.0;
constexpr int kIntervaloDoEngasgoMs = 100;

void cutucar(const std::shared_ptr<const Ambiente> &a)
{
    const quint64 inicio = a->agoraNs();
    a->naPrincipal([a, inicio] {
        const double ms = double(a->agoraNs() - inicio) / 1'000'000.0;
        if (ms > kLimiteDoEngasgoMs)
            Log::write(QString::asprintf("engasgo: tela parada %.0f ms", ms));
        a->naFila(kIntervaloDoEngasgoMs, [a] { cutucar(a); });
    });
}

} // namespace

Ambiente Ambiente::padrao()
{
    Ambiente a;
    a.agoraNs = [] { return quint64(Monotonico::nanossegundos()); };
    a.naPrincipal = [](std::function<void()> job) {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
    };
    a.naFila = [](int ms, std::function<void()> job) {
        // Kept for the life of the process: its thread only ever sleeps and posts.
        static SerialQueue *const fila = new SerialQueue(QStringLiteral("engasgos"));
        fila->async([ms, job = std::move(job)] {
            if (ms > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            job();
        });
    };
    return a;
}

void vigiar()
{
    vigiar(Ambiente::padrao());
}

void vigiar(Ambiente ambiente)
{
    const auto a = std::make_shared<const Ambiente>(std::move(ambiente));
    a->naFila(0, [a] { cutucar(a); });
}

} // namespace Engasgos
