#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>

// Hands work to the main thread.
namespace NaPrincipal {

inline bool estaNaPrincipal()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Queues the call on the main thread; it is dropped when `contexto` is gone by then.
inline void enfileirar(QObject *contexto, std::function<void()> funcao)
{
    if (!contexto)
        return;
    QMetaObject::invokeMethod(contexto, std::move(funcao), Qt::QueuedConnection);
}

// Monotonic milliseconds.
inline qint64 relogioConstante()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// How long a call on the main thread is waited for.
struct Espera
{
    std::chrono::milliseconds limite;
    // Tests move the clock to run out the wait without sleeping.
    std::function<qint64()> relogio;          // monotonic milliseconds; steady if unset
    const std::atomic<bool> *parar = nullptr; // set: a call not yet begun is given up
    std::chrono::milliseconds passo{10};      // how often the clock is looked at
};

template <typename T>
struct Caixa
{
    enum class Estado { naFila, rodando, desistida };
    std::mutex mutex;
    std::condition_variable pronto;
    Estado estado = Estado::naFila;
    std::optional<T> valor;
};

// Queues `funcao` on the main thread and gives the box its answer will be put in; nothing
// when `contexto` is gone. `aguardar` waits for the answer; calls sent one after another run
// in that order.
template <typename T>
std::shared_ptr<Caixa<T>> enviar(QObject *contexto, std::function<T()> funcao)
{
    if (!contexto)
        return nullptr;
    using Estado = typename Caixa<T>::Estado;
    auto caixa = std::make_shared<Caixa<T>>();
    enfileirar(contexto, [caixa, funcao = std::move(funcao)] {
        {
            const std::lock_guard lock(caixa->mutex);
            if (caixa->estado == Estado::desistida)
                return;
            caixa->estado = Estado::rodando;
        }
        T valor = funcao();
        const std::lock_guard lock(caixa->mutex);
        caixa->valor = std::move(valor);
        caixa->pronto.notify_all();
    });
    return caixa;
}

// Waits for a call sent with `enviar`. When the limit passes (or `parar` is set) before the
// call has begun, the call is withdrawn: it never runs, and the answer is nothing, so a caller
// that reports a time-out reports something not done. A call that has begun is always waited
// for to its end, whatever the limit. Never on the main thread.
template <typename T>
std::optional<T> aguardar(Caixa<T> &caixa, const Espera &espera)
{
    using Estado = typename Caixa<T>::Estado;
    const auto agora = [&] { return espera.relogio ? espera.relogio() : relogioConstante(); };
    const qint64 fim = agora() + espera.limite.count();
    std::unique_lock lock(caixa.mutex);
    for (;;) {
        if (caixa.valor)
            return caixa.valor;
        if (caixa.estado == Estado::naFila) {
            const qint64 resta = fim - agora();
            if (resta <= 0 || (espera.parar && espera.parar->load())) {
                caixa.estado = Estado::desistida;
                return std::nullopt;
            }
            // The clock may be a test's: it is looked at again now and then.
            caixa.pronto.wait_for(lock, std::min(espera.passo, std::chrono::milliseconds(resta)));
        } else {
            caixa.pronto.wait(lock, [&] { return caixa.valor.has_value(); });
        }
    }
}

// Runs `funcao` on the main thread and waits for its answer, as `aguardar` does. Called on
// the main thread, it runs at once.
template <typename T>
std::optional<T> esperar(QObject *contexto, std::function<T()> funcao, const Espera &espera)
{
    if (estaNaPrincipal())
        return funcao();
    const auto caixa = enviar<T>(contexto, std::move(funcao));
    if (!caixa)
        return std::nullopt;
    return aguardar(*caixa, espera);
}

} // namespace NaPrincipal
