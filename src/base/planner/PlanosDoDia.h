#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "base/config/ArquivoIlegivel.h"
#include "base/core/Result.h"
#include "base/planner/PlanoDoDia.h"

// The plan files: ~/.quenvar/planejamento/yyyy-MM-dd.json, one per day, named by the day key
// of the current time zone whatever the interface language. No state, no cache; the one
// owner of a day's file is that day's planner model.
namespace PlanosDoDia {

// "2024-05-01.json" for any moment of that local day.
QString nomeDoArquivo(const QDateTime &dia);
// Creates the folder when it is missing (a failure to create it is left to the write).
QString url(const QDateTime &dia);

// Pretty-printed with sorted keys; the copy's blocks sorted stably by start.
QByteArray codificado(const PlanoDoDia &plano);
// Whether the bytes hold a plan: blank, a plan object or the earlier array of blocks.
bool decodifica(const QByteArray &bytes);

// Writes atomically; a failure leaves the old file in place. A file that is there but holds
// no plan is never written over: the write is refused, logged once, and `recusada` says why.
Result<void> gravar(const PlanoDoDia &plano, const QDateTime &dia);
// Why the day's file may not be written now: nothing when it is missing, empty or a plan.
std::optional<ArquivoIlegivel::Falha> recusada(const QDateTime &dia);

struct Leitura
{
    PlanoDoDia plano;
    // The file is there but holds no plan (or could not be read): why. The plan is then the
    // empty one, only to show; nothing may be built on it and written.
    std::optional<ArquivoIlegivel::Falha> falha;
};
// A missing or empty file is the empty plan.
Leitura ler(const QDateTime &dia);

} // namespace PlanosDoDia
