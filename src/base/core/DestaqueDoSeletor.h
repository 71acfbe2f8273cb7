#pragma once

#include <QString>

// The highlighted row of a picker's list.
namespace DestaqueDoSeletor {

int descer(int destacado, qsizetype quantos);
int subir(int destacado);
// The search key: spaces and tabs trimmed, case and accents folded.
QString chave(const QString &busca);

} // namespace DestaqueDoSeletor
