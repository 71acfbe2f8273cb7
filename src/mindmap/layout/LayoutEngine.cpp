#include "mindmap/layout/LayoutEngine.h"

#include <cmath>

#include "mindmap/notes/NodeNoteRendering.h"

namespace {

// The smallest rectangle with whole-point origin and size that holds the given one.
QRectF integralDoLayout(const QRectF &r)
{
    const double left = std::floor(r.left());
    const double top = std::floor(r.top());
    return QRectF(left, top, std::ceil(r.right()) - left, std::ceil(r.bottom()) - top);
}

bool notaDisposta(const VuvudiriziNode &node, VuvudiriziNoteInclusion inclusion)
{
    if (!node.note || node.note->isEmpty())
        return false;
    switch (inclusion) {
    case VuvudiriziNoteInclusion::all:
        return true;
    case VuvudiriziNoteInclusion::visible:
        return node.note->visibility == NodeNoteVisibility::shown;
    case VuvudiriziNoteInclusion::none:
        return false;
    }
    return false;
}

QString textoMedidoDoTitulo(const QString &title, bool isRoot)
{
    if (title.trimmed().isEmpty())
        return isRoot ? VuvudiriziNode::mainPlaceholder : VuvudiriziNode::nodePlaceholder;
    QString text = title;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(u'\t', u' ');
    return text;
}

} // namespace

QString LayoutEdge::id() const
{
    return VuvudiriziNode::idText(fromID) + u'-' + VuvudiriziNode::idText(toID);
}

LayoutEngine::LayoutEngine(const MedidorDeTexto &medidor)
    : m_medidor(&medidor)
{}

TextFont LayoutEngine::font(const NodeStyle &style, bool isRoot)
{
    TextFont f;
    f.size = style.fontSize.value_or(isRoot ? 16 : 14);
    f.weight = (isRoot || style.isBold) ? QFont::DemiBold : QFont::Medium;
    f.italic = style.isItalic;
    // The italic bold face is the bold trait, heavier than the semibold upright one.
    if (style.isItalic && style.isBold)
        f.weight = QFont::Bold;
    return f;
}

double LayoutEngine::measuredTextWidth(const QString &text, const TextFont &font) const
{
    // A word joiner and a full stop after the line make its trailing spaces count.
    const QString cauda = QStringLiteral("\u2060.");
    const double tail = m_medidor->lineWidth(cauda, font);
    double widest = 0;
    const QStringList pieces = text.split(u'\n');
    for (const QString &piece : pieces)
        widest = std::max(widest, std::max(0.0, m_medidor->lineWidth(piece + cauda, font) - tail));
    return widest;
}

QSizeF LayoutEngine::sizeForTitle(const QString &title,
                                  bool isRoot,
                                  const NodeStyle &style,
                                  bool isEditing) const
{
    const QString text = textoMedidoDoTitulo(title, isRoot);
    const TextFont f = font(style, isRoot);
    const double available = (isEditing ? 2 * maxNodeWidth : maxNodeWidth) - 2 * horizontalPadding;
    const double w = measuredTextWidth(text, f);
    const double lineHeight = std::ceil(m_medidor->lineHeight(f));
    double height = lineHeight;
    if (text.contains(u'\n') || w + textWidthFudge > available) {
        const double wrapped = std::ceil(m_medidor->wrappedHeight(text, available, f));
        height = std::min(wrapped, displayLineLimit * lineHeight);
    }
    double width = std::ceil(w) + textWidthFudge;
    width = std::max(width, minNodeWidth - 2 * horizontalPadding);
    width = std::min(width, available);
    return QSizeF(width, height);
}

LayoutEngine::SubtreeMetrics
LayoutEngine::measure(const VuvudiriziNode &node, bool isRoot, int depth, const Pedido &p) const
{
    const bool editing = p.liveTitle && p.liveTitle->id == node.id;
    const QSizeF text
        = sizeForTitle(editing ? p.liveTitle->title : node.title, isRoot, node.style, editing);
    double mediaRoom = 0;
    if (node.media.activeKind())
        mediaRoom = (isRoot ? mediaSlot : std::max(mediaSlot - 2, 16.0)) + mediaSpacing;
    double checkboxRoom = 0;
    if (p.showTaskCompleteness)
        checkboxRoom
            = (isRoot ? taskCheckboxSlot : std::max(taskCheckboxSlot - 2, 16.0)) + mediaSpacing;

    double width = (editing ? editingCaretPad : 0) + checkboxRoom + text.width() + mediaRoom
                   + 2 * horizontalPadding;
    double height = text.height() + 2 * (isRoot ? rootVerticalPadding : verticalPadding);
    if (node.style.shape == NodeShape::diamond) {
        width *= 1.15;
        height *= 1.2;
    }

    SubtreeMetrics m;
    m.nodeSize = QSizeF(width, height);
    double noteHeight = 0;
    if (notaDisposta(node, p.noteInclusion)) {
        const double noteWidth = std::min(std::max(width, minNoteWidth), maxNoteWidth);
        noteHeight
            = NodeNoteRendering::measuredHeight(*node.note, noteWidth, NodeNoteRenderMode::canvas)
              + noteSpacing;
        m.noteSize = QSizeF(noteWidth, noteHeight);
    }
    const double ownHeight = height + noteHeight;

    // Deeper than a readable document goes, a tree built in memory is cut off here rather
    // than exhaust the stack.
    const bool measureChildren
        = node.hasChildren()
          && (node.isExpanded || p.placementPolicy == LayoutPlacementPolicy::allDescendants)
          && depth < VuvudiriziNode::maxReadableDepth;
    if (!measureChildren) {
        m.subtreeHeight = ownHeight;
        return m;
    }
    double block = 0;
    m.children.reserve(node.children.size());
    for (const VuvudiriziNode &child : node.children) {
        m.children.append(measure(child, false, depth + 1, p));
        block += m.children.last().subtreeHeight;
    }
    block += siblingSpacing * double(m.children.size() - 1);
    m.subtreeHeight = std::max(ownHeight, block);
    return m;
}

QRectF LayoutEngine::place(const VuvudiriziNode &node,
                           const SubtreeMetrics &metrics,
                           const QPointF &origin,
                           int depth,
                           const Colocacao &c) const
{
    const double originX = origin.x();
    const double centerY = origin.y();
    const bool all = c.placementPolicy == LayoutPlacementPolicy::allDescendants;
    const double dx = node.offsetX.value_or(0);
    const double dy
        = (all || !node.hasChildren() || node.isExpanded) ? node.offsetY.value_or(0) : 0;
    const double noteHeight = metrics.noteSize ? metrics.noteSize->height() : 0;
    const QRectF frame
        = integralDoLayout(QRectF(originX + dx,
                                  centerY - (metrics.nodeSize.height() + noteHeight) / 2 + dy,
                                  metrics.nodeSize.width(),
                                  metrics.nodeSize.height()));

    LayoutNode out;
    out.id = node.id;
    out.title = node.title;
    out.frame = frame;
    out.isExpanded = node.isExpanded;
    out.hasChildren = node.hasChildren();
    out.childCount = int(node.children.size());
    out.depth = depth;
    out.style = node.style;
    out.media = node.media;
    out.hasNote = node.note && !node.note->isEmpty();
    if (metrics.noteSize) {
        out.note = node.note;
        out.noteFrame = integralDoLayout(QRectF(frame.left(),
                                                frame.bottom() + noteSpacing,
                                                metrics.noteSize->width(),
                                                std::max(noteHeight - noteSpacing, 1.0)));
    }
    out.hasManualPosition = node.hasManualPosition();
    out.branchHex = node.style.branchHex;
    out.isTaskDone = node.isTaskDone;
    c.result.nodes.append(out);

    if (!node.hasChildren() || metrics.children.isEmpty())
        return frame;
    const double columnX
        = originX
          + std::max(metrics.nodeSize.width(), metrics.noteSize ? metrics.noteSize->width() : 0.0)
          + levelGap;
    double block = 0;
    for (const SubtreeMetrics &child : metrics.children)
        block += child.subtreeHeight;
    block += siblingSpacing * double(metrics.children.size() - 1);
    double y = centerY - block / 2;
    const qsizetype pairs = std::min(node.children.size(), metrics.children.size());
    for (qsizetype i = 0; i < pairs; ++i) {
        const SubtreeMetrics &childMetrics = metrics.children.at(i);
        if (all || node.isExpanded) {
            const QRectF childFrame = place(node.children.at(i),
                                            childMetrics,
                                            QPointF(columnX, y + childMetrics.subtreeHeight / 2),
                                            depth + 1,
                                            c);
            c.result.edges.append({node.id,
                                   node.children.at(i).id,
                                   QPointF(frame.right(), frame.center().y()),
                                   QPointF(childFrame.left(), childFrame.center().y()),
                                   node.style.branchHex});
        }
        y += siblingSpacing + childMetrics.subtreeHeight;
    }
    return frame;
}

LayoutResult LayoutEngine::layout(const VuvudiriziNode &root,
                                  const std::optional<LiveTitleOverride> &liveTitle,
                                  VuvudiriziNoteInclusion noteInclusion,
                                  LayoutPlacementPolicy placementPolicy,
                                  bool showTaskCompleteness) const
{
    const Pedido pedido{liveTitle, noteInclusion, placementPolicy, showTaskCompleteness};
    const SubtreeMetrics metrics = measure(root, true, 0, pedido);
    LayoutResult result;
    place(root,
          metrics,
          QPointF(canvasPadding, canvasPadding + metrics.subtreeHeight / 2),
          0,
          {placementPolicy, result});

    double minX = result.nodes.first().frame.left();
    double minY = result.nodes.first().frame.top();
    for (const LayoutNode &n : std::as_const(result.nodes)) {
        minX = std::min(minX, n.frame.left());
        minY = std::min(minY, n.frame.top());
    }
    const double shiftX = minX < canvasPadding ? canvasPadding - minX : 0;
    const double shiftY = minY < canvasPadding ? canvasPadding - minY : 0;
    result.shift = QPointF(shiftX, shiftY);
    if (shiftX != 0 || shiftY != 0) {
        for (LayoutNode &n : result.nodes) {
            n.frame = integralDoLayout(n.frame.translated(shiftX, shiftY));
            if (n.noteFrame)
                n.noteFrame = integralDoLayout(n.noteFrame->translated(shiftX, shiftY));
        }
        // std::round takes halves away from zero.
        for (LayoutEdge &e : result.edges) {
            e.from = QPointF(std::round(e.from.x() + shiftX), std::round(e.from.y() + shiftY));
            e.to = QPointF(std::round(e.to.x() + shiftX), std::round(e.to.y() + shiftY));
        }
    }

    double maxX = 0;
    double maxY = 0;
    for (const LayoutNode &n : std::as_const(result.nodes)) {
        maxX = std::max(maxX, n.frame.right());
        maxY = std::max(maxY, n.frame.bottom());
        if (n.noteFrame) {
            maxX = std::max(maxX, n.noteFrame->right());
            maxY = std::max(maxY, n.noteFrame->bottom());
        }
    }
    for (const LayoutEdge &e : std::as_const(result.edges)) {
        maxX = std::max({maxX, e.from.x(), e.to.x()});
        maxY = std::max({maxY, e.from.y(), e.to.y()});
    }
    result.contentSize
        = QSizeF(std::max(canvasPadding + maxX + accessoryPadding, 2 * canvasPadding),
                 std::max(canvasPadding + maxY + accessoryPadding, 2 * canvasPadding));
    return result;
}
