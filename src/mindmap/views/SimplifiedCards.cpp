#include "mindmap/views/SimplifiedCards.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "mindmap/model/SystemColors.h"
#include "mindmap/views/CanvasController.h"
#include "mindmap/views/NodeChrome.h"
#include "mindmap/views/NodeShapes.h"
#include "mindmap/views/VuvudiriziNodeView.h"

namespace {

// As the node view lays its card out.
constexpr double kCardInset = 16;
constexpr double kSpacingBeforeTitle = 6;
// A line of text seen from afar covers about half its height, and lightly.
constexpr double kTitleBarHeight = 0.45;
constexpr double kTitleBarOpacity = 0.5;
// Past this many pictures the zoom's cache starts over.
constexpr qsizetype kCardPictureLimit = 4096;

int devicePixels(double logical, double ratio)
{
    return int(std::lround(logical * ratio));
}

int stampMargin(double zoom, double ratio)
{
    return int(std::ceil(SimplifiedCards::margin * zoom * ratio)) + 1;
}

} // namespace

SimplifiedCards::Look SimplifiedCards::look(const NodeViewInputs &inputs)
{
    // Kept without its size in pixels, which a zoom changes.
    const auto sized = [this, &inputs](Look l) {
        const QSizeF card = inputs.layoutNode.frame.size();
        l.width = std::max(1, devicePixels(card.width() * m_zoom, m_ratio));
        l.height = std::max(1, devicePixels(card.height() * m_zoom, m_ratio));
        return l;
    };
    auto it = m_known.find(inputs.layoutNode.id);
    if (it != m_known.end() && it->inputs == inputs)
        return sized(it->look);

    const NodeCardStyle style = nodeCardStyle(inputs, false, m_theme, m_environment);
    const LayoutNode &node = inputs.layoutNode;
    Look l;
    l.shape = node.style.shape;
    l.isRoot = inputs.isRoot;
    for (const QColor &fill : style.surfaceFills)
        l.fills.append(fill.rgba());
    l.border = style.borderColor.rgba();
    l.borderWidth = style.borderWidth;
    l.title = style.titleColor.rgba();
    // By the font's size, weight and slant, within the system font the paint began with: a
    // description of the whole font costs more than the rest of a card's look.
    const TextFont &titleFont = style.titleFont;
    const auto sameFont = [&titleFont](const KnownLineHeight &known) {
        return known.font == titleFont;
    };
    auto height = std::find_if(m_lineHeights.cbegin(), m_lineHeights.cend(), sameFont);
    if (height == m_lineHeights.cend()) {
        m_lineHeights.push_back({titleFont, QFontMetricsF(titleFont.toQFont()).height()});
        height = m_lineHeights.cend() - 1;
    }
    const double lineHeight = height->height;
    const double textHeight = node.frame.height() - 2 * style.verticalPadding;
    l.lines = lineHeight > 0 ? std::clamp(
                  int(std::lround(textHeight / lineHeight)), 1, LayoutEngine::displayLineLimit)
                             : 1;
    l.titleLeft = kCardInset;
    if (inputs.showTaskCompleteness)
        l.titleLeft += style.checkboxSide + kSpacingBeforeTitle;
    if (node.media.activeKind())
        l.titleLeft += style.mediaSide + kSpacingBeforeTitle;
    l.dimmed = inputs.isDimmed;
    l.marked = inputs.marcador.has_value();
    l.pendingDelete = inputs.isPendingDelete;
    if (it == m_known.end())
        it = m_known.insert(node.id, {inputs, l});
    else
        *it = {inputs, l};
    return sized(l);
}

const QImage &SimplifiedCards::stamp(const Look &l)
{
    auto it = m_stamps.constFind(l);
    if (it != m_stamps.cend())
        return *it;
    if (m_stamps.size() >= kCardPictureLimit)
        m_stamps.clear();

    const int margin = stampMargin(m_zoom, m_ratio);
    QImage layer(l.width + 2 * margin, l.height + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(margin, margin);
        const double k = m_zoom * m_ratio;
        p.scale(k, k);
        const QRectF card(0, 0, l.width / k, l.height / k);
        const QPainterPath shape = NodeShapes::cardPath(l.shape, l.isRoot, card);
        QList<QColor> fills;
        for (const QRgb fill : l.fills)
            fills.append(QColor::fromRgba(fill));
        NodeChrome::paint(p, shape, fills, QColor::fromRgba(l.border), l.borderWidth);

        const double lineHeight = (card.height() - 2 * (l.isRoot ? 12 : 10)) / l.lines;
        const double barHeight = lineHeight * kTitleBarHeight;
        const double right = card.width() - kCardInset;
        const QColor bar = SystemColors::withOpacity(QColor::fromRgba(l.title), kTitleBarOpacity);
        for (int i = 0; i < l.lines; ++i) {
            const double full = right - l.titleLeft;
            // The last of several lines seldom runs the whole width.
            const double width = (l.lines > 1 && i == l.lines - 1) ? full * 0.6 : full;
            if (width <= 0)
                break;
            const double y = (l.isRoot ? 12 : 10) + lineHeight * i + (lineHeight - barHeight) / 2;
            p.fillPath(
                NodeShapes::roundedRect(QRectF(l.titleLeft, y, width, barHeight), barHeight / 2),
                bar);
        }
        if (l.pendingDelete) {
            const double ring = NodeShapes::metrics(l.shape, l.isRoot).ringRadius;
            p.setPen(QPen(QColor(255, 59, 48), 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(NodeShapes::roundedRect(card.adjusted(-3, -3, 3, 3), ring - 1));
        }
        if (l.marked) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 149, 0));
            p.drawEllipse(QRectF(-7, -7, 17, 17));
        }
    }
    QImage picture = layer;
    if (l.dimmed) {
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setOpacity(VuvudiriziNodeView::dimmedOpacity);
        p.drawImage(0, 0, layer);
    }
    picture.setDevicePixelRatio(m_ratio);
    return *m_stamps.insert(l, picture);
}

void SimplifiedCards::paint(QPainter &painter,
                            const CanvasFrame &frame,
                            const QSizeF &pan,
                            double zoom,
                            const NodeCardEnvironment &environment,
                            const QRectF &only,
                            qsizetype from,
                            qsizetype to)
{
    const qsizetype end = to < 0 ? frame.nodes.size() : std::min(to, frame.nodes.size());
    const int margin = begin(painter, frame, zoom, environment);
    for (qsizetype i = std::max<qsizetype>(from, 0); i < end; ++i) {
        const CanvasFrameNode &node = frame.nodes.at(i);
        if (!node.simplified || (!only.isNull() && !extent(node).intersects(only)))
            continue;
        paintNode(painter, node, pan, margin);
    }
    painter.restore();
}

void SimplifiedCards::paint(QPainter &painter,
                            const CanvasFrame &frame,
                            const QSizeF &pan,
                            double zoom,
                            const NodeCardEnvironment &environment,
                            const QList<qsizetype> &indices)
{
    const int margin = begin(painter, frame, zoom, environment);
    for (const qsizetype i : indices) {
        const CanvasFrameNode &node = frame.nodes.at(i);
        if (node.simplified)
            paintNode(painter, node, pan, margin);
    }
    painter.restore();
}

int SimplifiedCards::begin(QPainter &painter,
                           const CanvasFrame &frame,
                           double zoom,
                           const NodeCardEnvironment &environment)
{
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (!(frame.theme == m_theme) || !(environment == m_environment)) {
        m_theme = frame.theme;
        m_environment = environment;
        m_known.clear();
        m_stamps.clear();
    }
    if (zoom != m_zoom || ratio != m_ratio) {
        m_zoom = zoom;
        m_ratio = ratio;
        m_stamps.clear();
    }
    // The line heights kept are of the system font as it is now.
    const QFont systemFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!(systemFont == m_systemFont)) {
        m_systemFont = systemFont;
        m_lineHeights.clear();
    }
    // The kept looks of nodes gone from view go once they outnumber the drawn ones.
    if (m_known.size() > 2 * frame.nodes.size() + 64)
        m_known.clear();
    painter.save();
    painter.resetTransform();
    return stampMargin(m_zoom, m_ratio);
}

void SimplifiedCards::paintNode(QPainter &painter,
                                const CanvasFrameNode &node,
                                const QSizeF &pan,
                                int margin)
{
    const QSizeF card = node.inputs.layoutNode.frame.size();
    const QPointF corner = (node.center - QPointF(card.width() / 2, card.height() / 2)) * m_zoom
                           + QPointF(pan.width(), pan.height());
    // Whole device pixels, so the picture is copied and not resampled.
    const QPointF at((devicePixels(corner.x(), m_ratio) - margin) / m_ratio,
                     (devicePixels(corner.y(), m_ratio) - margin) / m_ratio);
    painter.drawImage(at, stamp(look(node.inputs)));
}

QRectF SimplifiedCards::extent(const CanvasFrameNode &node)
{
    const QSizeF size = node.inputs.layoutNode.frame.size();
    return QRectF(node.center - QPointF(size.width() / 2, size.height() / 2), size)
        .adjusted(-margin, -margin, margin, margin);
}

std::optional<QUuid> SimplifiedCards::nodeAt(const CanvasFrame &frame, const QPointF &point)
{
    for (auto it = frame.nodes.crbegin(); it != frame.nodes.crend(); ++it) {
        if (!it->simplified)
            continue;
        const LayoutNode &node = it->inputs.layoutNode;
        const QSizeF size = node.frame.size();
        const QRectF card(it->center - QPointF(size.width() / 2, size.height() / 2), size);
        if (!card.contains(point))
            continue;
        if (node.style.shape == NodeShape::diamond
            && !NodeShapes::cardPath(node.style.shape, it->inputs.isRoot, card).contains(point))
            continue;
        return node.id;
    }
    return std::nullopt;
}
