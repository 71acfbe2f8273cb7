#pragma once

#include <map>

#include <QStringList>

#include "platform/SleepInhibitor.h"

// The desktop's sleep locks as a list: what is held now and every take and release in order.
class FakeSleepInhibitor final : public SleepInhibitor
{
public:
    Hold hold(Kind kind, const QString &name, std::chrono::seconds timeout) override
    {
        if (failWith)
            return {0, failWith, QStringLiteral("refused")};
        const quint32 id = ++m_next;
        held[id] = kind;
        lastTimeout = timeout;
        events
            << QStringLiteral("hold %1 %2").arg(kind == Kind::Display ? "display" : "idle").arg(id);
        names << name;
        return {id, 0, {}};
    }
    void release(quint32 id) override
    {
        held.erase(id);
        events << QStringLiteral("release %1").arg(id);
    }
    void watchSession(std::function<void(bool)> changed) override
    {
        ++watchers;
        sessionChanged = std::move(changed);
    }

    std::map<quint32, Kind> held;
    QStringList events;
    QStringList names;
    std::chrono::seconds lastTimeout{0};
    int failWith = 0;
    int watchers = 0;
    std::function<void(bool)> sessionChanged;

private:
    quint32 m_next = 0;
};
