#pragma once

#include <functional>
#include <utility>

#include <QMutex>

// A hook closure set on the main thread and read on the server's thread.
template <typename Assinatura>
class Gancho;

template <typename R, typename... Args>
class Gancho<R(Args...)>
{
public:
    using Funcao = std::function<R(Args...)>;

    Gancho() = default;
    Gancho(const Gancho &) = delete;
    Gancho &operator=(const Gancho &) = delete;

    void set(Funcao funcao)
    {
        const QMutexLocker lock(&m_mutex);
        m_funcao = std::move(funcao);
    }
    Gancho &operator=(Funcao funcao)
    {
        set(std::move(funcao));
        return *this;
    }
    // A copy, so a call never runs under the lock and survives a concurrent set().
    Funcao get() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_funcao;
    }
    explicit operator bool() const { return bool(get()); }

private:
    mutable QMutex m_mutex;
    Funcao m_funcao;
};
