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

namespace {

class AmbienteDosEngasgosNoSistema final : public Ambiente
{
public:
    quint64 agoraNs() const override { return quint64(Monotonico::nanossegundos()); }
    void naPrincipal(std::function<void()> job) const override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
    }
    void naFila(int ms, std::function<void()> job) const override
    {
        // Kept for the life of the process: its thread only ever sleeps and posts.
        static SerialQueue *const fila = new SerialQueue(QStringLiteral("engasgos"));
        fila->async([ms, job = std::move(job)] {
            if (ms > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            job();
        });
    }
};

} // namespace

std::shared_ptr<const Ambiente> Ambiente::padrao()
{
    return std::make_shared<const AmbienteDosEngasgosNoSistema>();
}

void vigiar()
{
    vigiar(Ambiente::padrao());
}

void vigiar(std::shared_ptr<const Ambiente> a)
{
    a->naFila(0, [a] { cutucar(a); });
}

} // namespace Engasgos
