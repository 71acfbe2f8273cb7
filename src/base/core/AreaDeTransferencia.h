#pragma once

#include <functional>

#include <QString>

// The desktop's clipboard, for plain text. The widget layer installs the real one; until then
// (and headless) nothing is copied, and tests install a recorder.
namespace AreaDeTransferencia {

void copiar(const QString &texto);
void definir(std::function<void(const QString &texto)> copia);
bool definida();

} // namespace AreaDeTransferencia
