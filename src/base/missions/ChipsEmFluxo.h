#pragma once

#include <optional>

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Chips laid out in rows that wrap: each child keeps its ideal size (one wider than the room
// sits alone on its row and runs past the edge), rows are top-aligned and as tall as their
// tallest child, and `espaco` separates neighbours and rows alike.
namespace ChipsEmFluxo {

// The room the children take in `largura` (none: one row).
QSizeF tamanho(const QList<QSizeF> &filhos, qreal espaco, std::optional<qreal> largura);
// The top-left corner of each child inside `limites`.
QList<QPointF> posicoes(const QList<QSizeF> &filhos, qreal espaco, const QRectF &limites);

} // namespace ChipsEmFluxo
