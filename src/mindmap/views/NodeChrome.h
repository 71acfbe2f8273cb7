#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QString>

class QPainter;
class QPainterPath;

// A node card's surface and outline, from its state. There is no glass material here, so a
// surface is always one or two flat fills.
namespace NodeChrome {

struct State
{
    std::optional<QString> fillHex; // the node's resolved fill
    bool isExporting = false;
    bool isSelected = false;
    bool isDropTarget = false;
    bool isSearchMatch = false;
    bool isHovered = false;
    bool isRoot = false;
    bool reduceTransparency = false;
    QColor searchHighlight;
    QColor selectionColor;
};

QColor stateTint(const State &state);
// The fills behind the content, the lowest first.
QList<QColor> surfaceFills(const State &state);

// The fills inside `shape`, then `shape` stroked centred on its edge.
void paint(QPainter &p,
           const QPainterPath &shape,
           const QList<QColor> &fills,
           const QColor &borderColor,
           double borderWidth);

} // namespace NodeChrome
