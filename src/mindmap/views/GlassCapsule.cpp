#include "mindmap/views/GlassCapsule.h"

#include <QPainter>

#include "mindmap/model/SystemColors.h"
#include "mindmap/views/NodeShapes.h"

GlassCapsuleLook
GlassCapsule::look(bool reduceTransparency, bool interactive, const std::optional<QColor> &tint)
{
    Q_UNUSED(interactive)
    using SystemColors::withOpacity;
    if (reduceTransparency) {
        GlassCapsuleLook l{{SystemColors::controlBackground()}, {}};
        if (tint)
            l.fills << withOpacity(*tint, 0.24);
        l.border = tint ? withOpacity(*tint, 0.55) : withOpacity(SystemColors::primary(), 0.18);
        return l;
    }
    if (tint)
        return {{withOpacity(*tint, 0.18)}, withOpacity(*tint, 0.35)};
    return {{SystemColors::ultraThinMaterial()}, withOpacity(SystemColors::primary(), 0.08)};
}

void GlassCapsule::paint(QPainter &p, const QRectF &rect, const GlassCapsuleLook &look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double big = 999;
    const QPainterPath capsule = NodeShapes::roundedRect(rect, big);
    for (const QColor &fill : look.fills)
        p.fillPath(capsule, fill);
    p.strokePath(NodeShapes::roundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), big),
                 QPen(look.border, 1));
    p.restore();
}
