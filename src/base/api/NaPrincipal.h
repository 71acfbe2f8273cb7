#pragma once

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

// Hands work to the main thread. The result box is shared between the waiting thread and
// the queued call, so an answer that comes after the wait gave up lands in a box nobody
// reads any more, harmlessly.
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

template <typename T>
struct Caixa
{
    std::mutex mutex;
    std::condition_variable pronto;
    std::optional<T> valor;
};

// Runs `funcao` on the main thread and waits for its answer: at most `limite`, or without
// a limit when there is none (then only `parar` ends the wait). Nothing on a time-out;
// the call itself still runs to its end later. Called on the main thread, it runs at once.
template <typename T>
std::optional<T> esperar(QObject *contexto,
                         std::function<T()> funcao,
                         std::optional<std::chrono::milliseconds> limite,
                         const std::atomic<bool> *parar = nullptr)
{
    if (estaNaPrincipal())
        return funcao();
    if (!contexto)
        return std::nullopt;
    auto caixa = std::make_shared<Caixa<T>>();
    enfileirar(contexto, [caixa, funcao = std::move(funcao)] {
        T valor = funcao();
        const std::lock_guard lock(caixa->mutex);
        caixa->valor = std::move(valor);
        caixa->pronto.notify_all();
    });
    std::unique_lock lock(caixa->mutex);
    const auto temValor = [&] { return caixa->valor.has_value(); };
    if (limite) {
        caixa->pronto.wait_for(lock, *limite, temValor);
    } else {
        // Without a limit the wait still looks up now and then, so shutting down never hangs.
        while (!temValor() && !(parar && parar->load()))
            caixa->pronto.wait_for(lock, std::chrono::milliseconds(50), temValor);
    }
    return caixa->valor;
}

} // namespace NaPrincipal
