#pragma once

#include <type_traits>
#include <utility>

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

namespace Utils::Async {

// Calls `feito` with the future's result (with nothing for a future without one) on the context's thread once it is ready; nothing is
// called when the context is destroyed first or the future was cancelled.
template <typename T, typename F>
void quandoPronto(QObject *contexto, const QFuture<T> &futuro, F &&feito)
{
    auto *vigia = new QFutureWatcher<T>(contexto);
    QObject::connect(vigia,
                     &QFutureWatcherBase::finished,
                     contexto,
                     [vigia, feito = std::forward<F>(feito)]() mutable {
                         vigia->deleteLater();
                         if constexpr (std::is_void_v<T>) {
                             if (!vigia->isCanceled())
                                 feito();
                         } else if (!vigia->isCanceled() && vigia->future().resultCount() > 0) {
                             feito(vigia->result());
                         }
                     });
    vigia->setFuture(futuro);
}

} // namespace Utils::Async
