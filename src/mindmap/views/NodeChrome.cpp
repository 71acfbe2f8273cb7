#include "mindmap/views/NodeChrome.h"

#include <QPainter>
#include <QPainterPath>

#include "mindmap/model/HexColor.h"
#include "mindmap/model/SystemColors.h"

QColor NodeChrome::stateTint(const State &s)
{
    using SystemColors::withOpacity;
    if (s.isDropTarget)
        return withOpacity(s.selectionColor, 0.28);
    if (s.isSearchMatch && !s.isSelected)
        return withOpacity(s.searchHighlight, 0.55);
    if (s.isSelected)
        return withOpacity(s.selectionColor, 0.18);
    if (s.isRoot)
        return withOpacity(s.selectionColor, 0.12);
    return SystemColors::controlBackground();
}

QList<QColor> NodeChrome::surfaceFills(const State &s)
{
    if (s.fillHex) {
        if (const std::optional<QColor> custom = HexColor::color(*s.fillHex))
            return {*custom};
    }
    if (s.isExporting)
        return {stateTint(s)};
    if (s.reduceTransparency)
        return {SystemColors::controlBackground(), stateTint(s)};
    return {stateTint(s)};
}

void NodeChrome::paint(QPainter &p,
                       const QPainterPath &shape,
                       const QList<QColor> &fills,
                       const QColor &borderColor,
                       double borderWidth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const QColor &fill : fills)
        p.fillPath(shape, fill);
    if (borderWidth > 0) {
        QPen pen(borderColor, borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(10);
        p.strokePath(shape, pen);
    }
    p.restore();
}
