#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the hand-over of a mission into a thread offers: a few projects matching the search,
// then a few of the chosen project's open threads.
namespace EscolhaDaThread {

inline constexpr int kMaxProjetos = 8;
inline constexpr int kMaxThreads = 10;

struct Thread
{
    QString chave;
    QString titulo;
    bool operator==(const Thread &) const = default;
};

// The names that hold the search loosely (case and accents folded, spaces and tabs at the
// ends ignored; an empty search holds everything), in the file browser's order, the first
// `kMaxProjetos` of them.
QStringList projetos(const QStringList &nomes, const QString &busca);
// The first `kMaxThreads`, in the order given (most recently active first).
QList<Thread> threads(const QList<Thread> &abertas);

} // namespace EscolhaDaThread
