#pragma once

#include <QPair>
#include <QSet>

class QObject;

// Records which observed fields are read on this thread while the scope is open, so that a
// view built inside it redraws only when one of those fields changes. One scope is current per
// thread; a scope opened inside another takes over until it closes, and the outer one then
// records again.
class ObservationScope final
{
public:
    ObservationScope();
    ~ObservationScope();
    ObservationScope(const ObservationScope &) = delete;
    ObservationScope &operator=(const ObservationScope &) = delete;

    // Called by the observed getters; nothing happens when no scope is open on this thread.
    template <typename Field>
    static void report(const QObject *source, Field field)
    {
        reportRead(source, int(field));
    }

    template <typename Field>
    bool hasRead(const QObject *source, Field field) const
    {
        return m_reads.contains({source, int(field)});
    }
    bool isEmpty() const { return m_reads.isEmpty(); }
    qsizetype readCount() const { return m_reads.size(); }

private:
    static void reportRead(const QObject *source, int field);

    QSet<QPair<const QObject *, int>> m_reads;
    ObservationScope *m_outer;
};
