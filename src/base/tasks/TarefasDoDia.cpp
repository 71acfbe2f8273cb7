#include "base/tasks/TarefasDoDia.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "base/core/Collation.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

using ListasDeTarefas::kDiario;

// A local date's instant costs a time-zone lookup each time it is read: a day over a large
// home reads each task's once, and compares the numbers. An invalid date comes before all.
qint64 instante(const QDateTime &data)
{
    return data.isValid() ? data.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

} // namespace

TarefasDoDia::Resultado TarefasDoDia::montar(const QDateTime &inicio, bool comConcluidas)
{
    // Calendar arithmetic, so a 23- or 25-hour day still ends at its own 23:59:59.
    QDateTime fim = inicio.addDays(1).addSecs(-1);
    if (!fim.isValid())
        fim = inicio;
    const bool ehHoje = inicio.toLocalTime().date() == Tarefa::agora().toLocalTime().date();

    const qint64 inicioMs = instante(inicio);
    const qint64 fimMs = instante(fim);
    const auto dentro = [&](qint64 data) { return data >= inicioMs && data <= fimMs; };

    Resultado out;
    // What the order reads of each task taken, read once.
    struct Chave
    {
        QString lista;
        std::optional<qint64> vence;
    };
    std::vector<Chave> chaves;
    const CaixaDeTarefas::Mapa mapa = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
    for (auto it = mapa.begin(); it != mapa.end(); ++it) {
        for (const Tarefa &row : it.value()) {
            if (row.migradaEm)
                continue;
            const bool recorrenteDeHoje = !row.vence && row.repeticao() && ehHoje;
            const std::optional<qint64> vence
                = row.vence ? std::optional<qint64>(instante(*row.vence)) : std::nullopt;
            bool tomar = false;
            if (!row.concluidaEm) {
                const std::optional<qint64> data = vence ? vence
                                                   : recorrenteDeHoje
                                                       ? std::optional<qint64>(inicioMs)
                                                       : std::nullopt;
                if (!data)
                    continue;
                tomar = *data <= fimMs && !(row.ehCabecalho() && *data < inicioMs);
            } else if (comConcluidas && !row.ehCabecalho()) {
                tomar = dentro(instante(*row.concluidaEm)) || (vence && dentro(*vence));
            }
            if (tomar) {
                out.donos.insert(row.id, it.key());
                out.tarefas.append(row);
                chaves.push_back({it.key(), vence});
            }
        }
    }

    std::vector<qsizetype> ordem(chaves.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = qsizetype(i);
    const auto antes = [&](qsizetype i, qsizetype j) {
        const Chave &a = chaves[size_t(i)];
        const Chave &b = chaves[size_t(j)];
        if (a.lista == b.lista) {
            if (a.vence == b.vence)
                return Utils::Strings::compareLocalizedCaseInsensitive(out.tarefas.at(i).titulo,
                                                                       out.tarefas.at(j).titulo)
                       < 0;
            if (!a.vence || !b.vence)
                return a.vence.has_value();
            return *a.vence < *b.vence;
        }
        if (a.lista == kDiario)
            return true;
        if (b.lista == kDiario)
            return false;
        return Utils::Strings::compareLocalizedCaseInsensitive(a.lista, b.lista) < 0;
    };
    std::stable_sort(ordem.begin(), ordem.end(), antes);
    QList<Tarefa> ordenadas;
    ordenadas.reserve(out.tarefas.size());
    for (const qsizetype i : ordem)
        ordenadas.append(out.tarefas.at(i));
    out.tarefas = std::move(ordenadas);
    return out;
}
