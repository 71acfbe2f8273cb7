#pragma once

#include <optional>

#include <QString>

#include "base/sync/ContaDoVexhall.h"

// What the account section shows of a session, and whether the account signed in is the one
// that owns the data this machine already synced.
namespace ContaNosAjustes {

// The user defaults the sync engine writes when it first syncs this machine's data.
inline constexpr const char *kContaDaSincronia = "contaDaSincronia";
inline constexpr const char *kRotuloDaContaDaSincronia = "contaDaSincronia.rotulo";

// The session's label; under it its e-mail when that differs from the label, else
// "Conectada".
QString titulo(const ContaDoVexhall::Sessao &sessao);
QString detalhe(const ContaDoVexhall::Sessao &sessao);

// The owner's label (its stored identifier when no label was stored) when this machine's
// data belongs to another account than `sub`; nothing when it never synced or it is `sub`.
std::optional<QString> outroDono(const QString &sub);
// The warning with that label.
QString avisoDoDono(const QString &rotuloDoDono);

} // namespace ContaNosAjustes
