#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

// The one rule for every store's file: a file that exists but cannot be read or decoded is
// never written over, since a write built on its empty reading would lose what it holds.
namespace ArquivoIlegivel {

// Logs the refusal: "‹area›: arquivo ilegível — não gravei por cima".
void recusar(const QString &area);

// Whether the file at `caminho` may be replaced: yes when it is missing, empty or `decodifica`
// accepts its bytes; otherwise the refusal is logged under `area` and the answer is no.
bool podeGravar(const QString &area,
                const QString &caminho,
                const std::function<bool(const QByteArray &)> &decodifica);

} // namespace ArquivoIlegivel
