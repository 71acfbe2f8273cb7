#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;

// The capsule behind the small controls of a node card. Without a glass material the
// capsule is solid when transparency is reduced, else tinted or the translucent material,
// with a hairline border.
struct GlassCapsuleLook
{
    QList<QColor> fills; // the lowest first
    QColor border;       // a 1-point line inside the edge
    bool operator==(const GlassCapsuleLook &) const = default;
};

namespace GlassCapsule {

// `interactive` asks for the glass's pointer response, which only glass has.
GlassCapsuleLook look(bool reduceTransparency, bool interactive, const std::optional<QColor> &tint);
void paint(QPainter &p, const QRectF &rect, const GlassCapsuleLook &look);

} // namespace GlassCapsule
