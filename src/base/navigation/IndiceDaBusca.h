#pragma once

#include <memory>
#include <vector>

#include <QList>

#include "base/history/ThreadDeDemandas.h"
#include "base/mainwindow/AchadoDaBusca.h"

// What a build of the global search's index made, by task and by record, for the next build
// to reuse.
struct MemoriaDaBusca;

// The global search's index: the tasks, then the records of the threads, then the reference
// entries. Built off the main thread; a build keeps what it made beside the index, so the next
// one decodes and folds only the tasks and records whose inputs changed.
class IndiceDaBusca
{
public:
    struct Montagem
    {
        QList<AchadoDaBusca> indice;
        // For each hit, its date in milliseconds since the epoch (the distant past when it has
        // none), so ranking compares numbers rather than local times.
        std::vector<qint64> emMs;
        std::shared_ptr<const MemoriaDaBusca> memoria;
        // Hits made anew; the others came from `antes`.
        int refeitos = 0;
    };

    // Reads the task lists and the reference scan (both guarded for any thread) and indexes
    // them with the records of `threads`; any thread.
    static Montagem montar(const QList<ThreadDeDemandas> &threads,
                           const std::shared_ptr<const MemoriaDaBusca> &antes);

    // The ranked hits for a query: at most `limite`, a thread matched only by its title or
    // project once. `candidatos` restricts the scan to those positions when given (a query
    // that narrows the last one); `achados` receives every position that matched.
    struct Consulta
    {
        QStringList palavras;
        QString frase;
        bool incluiConcluidas = false;
    };
    static QList<AchadoDaBusca> filtrar(const QList<AchadoDaBusca> &indice,
                                        const std::vector<qint64> &emMs,
                                        const Consulta &consulta,
                                        const std::vector<qsizetype> *candidatos,
                                        std::vector<qsizetype> &achados,
                                        int limite);
    // Whether every hit of `nova` is also a hit of `antes`: each earlier word lies inside a word
    // of the new query, with the same choice about done tasks.
    static bool estreita(const Consulta &nova, const Consulta &antes);
};
