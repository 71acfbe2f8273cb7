#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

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
// Writes atomically; a failure leaves the old file in place.
Result<void> gravar(const PlanoDoDia &plano, const QDateTime &dia);

struct Leitura
{
    PlanoDoDia plano;
    // The file is there but holds no plan: its content would be lost by the next write.
    bool ilegivel = false;
};
// A missing or empty file is the empty plan; so is an unreadable one, flagged.
Leitura ler(const QDateTime &dia);

// Moves the day's file aside as "<name>.ilegivel-<yyyyMMdd-HHmmss>" of the local time
// `agora`; the answer is the new name.
Result<QString> guardarIlegivel(const QDateTime &dia, const QDateTime &agora);

} // namespace PlanosDoDia
