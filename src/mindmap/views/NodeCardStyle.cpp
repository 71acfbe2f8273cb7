#include "mindmap/views/NodeCardStyle.h"

#include <algorithm>

#include "base/config/Traducao.h"
#include "mindmap/model/HexColor.h"
#include "mindmap/model/NoteText.h"
#include "mindmap/model/SystemColors.h"
#include "mindmap/store/VuvudiriziStore.h"
#include "mindmap/views/NodeChrome.h"
#include "mindmap/views/NodeShapes.h"

namespace {

QColor themeColorOr(const QString &hex, const QColor &fallback)
{
    if (hex.isEmpty())
        return fallback;
    return HexColor::color(hex).value_or(fallback);
}

bool isBlank(const QString &text)
{
    return NoteText::trimmedNoteWhitespace(text).isEmpty();
}

} // namespace

QString NodeViewTexts::normalizedTitle(const QString &raw)
{
    return VuvudiriziStore::lightlyCleanedTitle(raw);
}

QString NodeViewTexts::displayTitle(const QString &title, bool isRoot)
{
    if (isBlank(title))
        return isRoot ? VuvudiriziNode::mainPlaceholder : VuvudiriziNode::nodePlaceholder;
    return normalizedTitle(title);
}

QString NodeViewTexts::taskCheckboxLabel(NodeTaskStatus status)
{
    switch (status) {
    case NodeTaskStatus::unchecked:
        return ::tr(QStringLiteral("Mark done"));
    case NodeTaskStatus::partial:
        return ::tr(QStringLiteral("Mark all done"));
    case NodeTaskStatus::checked:
        return ::tr(QStringLiteral("Mark not done"));
    }
    return {};
}

QString NodeViewTexts::taskCheckboxSymbol(NodeTaskStatus status)
{
    switch (status) {
    case NodeTaskStatus::unchecked:
        return QStringLiteral("circle");
    case NodeTaskStatus::partial:
        return QStringLiteral("circle.lefthalf.filled");
    case NodeTaskStatus::checked:
        return QStringLiteral("checkmark.circle.fill");
    }
    return {};
}

QString NodeViewTexts::foldControlLabel(bool isExpanded, int childCount)
{
    if (isExpanded)
        return ::tr(QStringLiteral("Collapse child nodes"));
    return ::tr(QStringLiteral("Expand %@ child nodes"), QString::number(childCount));
}

QString NodeViewTexts::foldControlHelp(bool isExpanded)
{
    return isExpanded ? ::tr(QStringLiteral("Collapse branch"))
                      : ::tr(QStringLiteral("Expand branch"));
}

QString NodeViewTexts::notePillLabel(bool hasNote, const QString &displayTitle)
{
    return hasNote ? ::tr(QStringLiteral("Edit note for %@"), displayTitle)
                   : ::tr(QStringLiteral("Add note to %@"), displayTitle);
}

QString NodeViewTexts::noteIndicatorLabel(const QString &displayTitle)
{
    return ::tr(QStringLiteral("Note present for %@"), displayTitle);
}

QString NodeViewTexts::deleteNotice(int descendants)
{
    if (descendants < 1)
        return ::tr(QStringLiteral("d apaga · esc desiste"));
    return ::tr(QStringLiteral("d apaga este e %@ abaixo · esc desiste"),
                QString::number(descendants));
}

QString NodeViewTexts::identifier(const QString &prefix, const QUuid &id)
{
    return prefix + VuvudiriziNode::idText(id);
}

NodeCardStyle nodeCardStyle(const NodeViewInputs &in,
                            bool isHovered,
                            const AppTheme &theme,
                            const NodeCardEnvironment &env)
{
    using SystemColors::withOpacity;
    const LayoutNode &node = in.layoutNode;
    const NodeStyle &style = node.style;
    NodeCardStyle s;
    s.selectionColor = themeColorOr(theme.selection, SystemColors::accent());
    s.searchHighlight = themeColorOr(theme.searchHighlight, withOpacity(QColor(Qt::yellow), 0.28));
    s.paintsAsDark = theme.isSystem() ? env.darkAppearance : theme.isDark;
    s.isPlaceholder = isBlank(node.title);
    s.displayTitle = NodeViewTexts::displayTitle(node.title, in.isRoot);
    s.titleFont = LayoutEngine::font(style, in.isRoot);
    s.textColor = theme.resolvedTextColor(style, in.isRoot, s.isPlaceholder);

    const bool checkedTask = in.showTaskCompleteness && in.taskStatus == NodeTaskStatus::checked;
    s.titleColor = checkedTask ? withOpacity(s.textColor, 0.55) : s.textColor;
    s.titleStruckThrough = checkedTask;
    s.strikeColor = withOpacity(s.titleColor, 0.75);

    // Selection comes before free dragging for the colour, after it for the width.
    if (in.isDropTarget || in.isSelected)
        s.borderColor = s.selectionColor;
    else if (in.isSearchMatch)
        s.borderColor = QColor(255, 149, 0);
    else if (in.isFreeDragging)
        s.borderColor = withOpacity(s.selectionColor, 0.8);
    else if (const std::optional<QColor> own = HexColor::color(style.borderHex.value_or(QString())))
        s.borderColor = *own;
    else
        s.borderColor = withOpacity(SystemColors::primary(), s.paintsAsDark ? 0.18 : 0.1);
    const double base = style.borderWidth.value_or(in.isRoot ? 1.5 : 1);
    if (in.isDropTarget || in.isFreeDragging)
        s.borderWidth = 2.5;
    else if (in.isSelected)
        s.borderWidth = std::max(base, 2.0);
    else if (in.isSearchMatch)
        s.borderWidth = 1.5;
    else
        s.borderWidth = base;

    if (in.isSelected || in.isDropTarget || in.isFreeDragging)
        s.shadowColor = withOpacity(s.selectionColor, 0.35);
    else if (!isHovered && !in.isRoot)
        s.shadowColor = Qt::transparent;
    else
        s.shadowColor = withOpacity(QColor(Qt::black), s.paintsAsDark ? 0.36 : 0.07);
    if (in.isSelected) {
        s.shadowRadius = 10;
        s.shadowOffsetY = 3;
    } else if (in.isDropTarget || in.isFreeDragging) {
        s.shadowRadius = 10;
        s.shadowOffsetY = 1;
    } else {
        s.shadowOffsetY = 1;
        s.shadowRadius = (in.isRoot || isHovered) ? 3 : 0;
    }

    NodeChrome::State chrome;
    chrome.fillHex = theme.resolvedFillHex(style, in.isRoot);
    chrome.isExporting = in.isExporting;
    chrome.isSelected = in.isSelected;
    chrome.isDropTarget = in.isDropTarget;
    chrome.isSearchMatch = in.isSearchMatch;
    chrome.isHovered = in.isSelected || isHovered;
    chrome.isRoot = in.isRoot;
    chrome.reduceTransparency = env.reduceTransparency;
    chrome.searchHighlight = s.searchHighlight;
    chrome.selectionColor = s.selectionColor;
    s.surfaceFills = NodeChrome::surfaceFills(chrome);

    const NodeShapeMetrics metrics = NodeShapes::metrics(style.shape, in.isRoot);
    s.cornerRadius = metrics.cornerRadius;
    s.ringRadius = metrics.ringRadius;
    s.supportsRectangularGlass = metrics.supportsRectangularGlass;
    s.scale = in.isFreeDragging ? 1.03 : 1;
    s.contentSpacing = (node.media.activeKind() || in.showTaskCompleteness) ? 6 : 0;
    s.verticalPadding = in.isRoot ? 12 : 10;
    s.mediaSide = in.isRoot ? 22 : 20;
    s.checkboxSide = in.isRoot ? 20 : 18;
    s.checkboxPointSize = in.isRoot ? 15 : 14;
    s.checkboxColor = in.taskStatus == NodeTaskStatus::unchecked ? withOpacity(s.textColor, 0.45)
                                                                 : SystemColors::accent();
    return s;
}

QList<NodeMenuItem> contextMenuItems(const NodeViewInputs &in)
{
    using A = NodeMenuItem::Action;
    const LayoutNode &node = in.layoutNode;
    QList<NodeMenuItem> items;
    items.append({A::beginEdit, ::tr(QStringLiteral("Edit Title"))});
    if (in.showNoteAction)
        items.append(
            {A::openNote,
             in.hasNote ? ::tr(QStringLiteral("Open Note")) : ::tr(QStringLiteral("Add Note"))});
    items.append({A::addChild, ::tr(QStringLiteral("Add Child Idea"))});
    if (node.hasChildren)
        items.append({A::toggleExpand,
                      node.isExpanded ? ::tr(QStringLiteral("Fold Branch"))
                                      : ::tr(QStringLiteral("Unfold Branch"))});
    if (node.hasManualPosition)
        items.append({A::resetPosition, ::tr(QStringLiteral("Reset Position"))});
    items.append({A::divider, {}});
    if (!in.isRoot) {
        items.append({A::remove, ::tr(QStringLiteral("Delete")), true});
        items.append({A::removeSingle, ::tr(QStringLiteral("Delete Node Only"))});
    }
    return items;
}

QPointF noteIndicatorPosition(NodeShape shape, const QSizeF &card)
{
    const double w = card.width();
    const double h = card.height();
    if (shape == NodeShape::diamond)
        return {0.66 * w, 0.3 * h};
    return {std::max(w - 13, 7.0), std::min(std::max(h - 7, 7.0), 12.0)};
}
