#pragma once

#include <optional>

#include <QString>

#include "base/core/Result.h"
#include "base/sync/ChaveDaSincronia.h"

// The texts of the sync key's card in the settings window.
namespace ChaveNosAjustes {

// The key row's detail: where the key is, or that it has not arrived.
QString detalhe(const std::optional<ChaveDaSincronia::Onde> &onde);
// The notice after a paste.
QString avisoDaColagem(const Result<ChaveDaSincronia::Onde> &resultado);

} // namespace ChaveNosAjustes
