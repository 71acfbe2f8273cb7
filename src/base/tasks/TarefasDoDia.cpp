#include "base/tasks/TarefasDoDia.h"

#include <algorithm>

#include "base/core/Collation.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

using ListasDeTarefas::kDiario;

bool dentro(const QDateTime &data, const QDateTime &inicio, const QDateTime &fim)
{
    return data >= inicio && data <= fim;
}

} // namespace

TarefasDoDia::Resultado TarefasDoDia::montar(const QDateTime &inicio, bool comConcluidas)
{
    // Calendar arithmetic, so a 23- or 25-hour day still ends at its own 23:59:59.
    QDateTime fim = inicio.addDays(1).addSecs(-1);
    if (!fim.isValid())
        fim = inicio;
    const bool ehHoje = inicio.toLocalTime().date() == Tarefa::agora().toLocalTime().date();

    Resultado out;
    const CaixaDeTarefas::Mapa mapa = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
    for (auto it = mapa.begin(); it != mapa.end(); ++it) {
        for (const Tarefa &row : it.value()) {
            if (row.migradaEm)
                continue;
            const bool recorrenteDeHoje = !row.vence && row.repeticao() && ehHoje;
            bool tomar = false;
            if (!row.concluidaEm) {
                const std::optional<QDateTime> data = row.vence ? row.vence
                                                      : recorrenteDeHoje
                                                          ? std::optional<QDateTime>(inicio)
                                                          : std::nullopt;
                if (!data)
                    continue;
                tomar = *data <= fim && !(row.ehCabecalho() && *data < inicio);
            } else if (comConcluidas && !row.ehCabecalho()) {
                tomar = dentro(*row.concluidaEm, inicio, fim)
                        || (row.vence && dentro(*row.vence, inicio, fim));
            }
            if (tomar) {
                out.donos.insert(row.id, it.key());
                out.tarefas.append(row);
            }
        }
    }

    const auto antes = [&out](const Tarefa &a, const Tarefa &b) {
        const QString listaA = out.donos.value(a.id);
        const QString listaB = out.donos.value(b.id);
        if (listaA == listaB) {
            if (a.vence == b.vence)
                return Utils::Strings::compareLocalizedCaseInsensitive(a.titulo, b.titulo) < 0;
            if (!a.vence || !b.vence)
                return a.vence.has_value();
            return *a.vence < *b.vence;
        }
        if (listaA == kDiario)
            return true;
        if (listaB == kDiario)
            return false;
        return Utils::Strings::compareLocalizedCaseInsensitive(listaA, listaB) < 0;
    };
    std::stable_sort(out.tarefas.begin(), out.tarefas.end(), antes);
    return out;
}
