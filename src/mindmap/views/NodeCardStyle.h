#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include "mindmap/layout/LayoutEngine.h"
#include "mindmap/model/AppTheme.h"

// What the canvas hands a node view: the laid-out node and its flags.
struct NodeViewInputs
{
    LayoutNode layoutNode;
    bool isRoot = false;
    bool isSelected = false;
    bool isPendingDelete = false;
    int pendingDeleteDescendants = 0;
    std::optional<int> marcador;
    std::optional<QString> detalhe;
    bool isEditing = false;
    bool isDropTarget = false;
    bool isSearchMatch = false;
    bool isDimmed = false;
    bool isFreeDragging = false;
    bool isExporting = false;
    bool hasNote = false;
    bool showNoteAction = false;
    bool showNoteIndicator = false;
    bool showTaskCompleteness = false;
    NodeTaskStatus taskStatus = NodeTaskStatus::unchecked;
    std::optional<QString> editSeed;
    bool editSelectAll = false;

    bool operator==(const NodeViewInputs &) const = default;
};

// How a card is drawn, decided from its inputs without painting.
struct NodeCardStyle
{
    QColor selectionColor;
    QColor searchHighlight;
    bool paintsAsDark = false;
    QString displayTitle;
    bool isPlaceholder = false;
    TextFont titleFont;
    QColor textColor;
    QColor titleColor; // the text colour, faded for a finished task
    bool titleStruckThrough = false;
    QColor strikeColor;
    QColor borderColor;
    double borderWidth = 1;
    QColor shadowColor;
    double shadowRadius = 0;
    double shadowOffsetY = 0;
    QList<QColor> surfaceFills;
    double cornerRadius = 12;
    double ringRadius = 15;
    bool supportsRectangularGlass = true;
    double scale = 1;
    double contentSpacing = 0;
    double verticalPadding = 10;
    double mediaSide = 20;
    double checkboxSide = 18;
    double checkboxPointSize = 14;
    QColor checkboxColor;
};

// The environment a card is drawn in.
struct NodeCardEnvironment
{
    bool darkAppearance = false;
    bool reduceTransparency = false;

    bool operator==(const NodeCardEnvironment &) const = default;
};

NodeCardStyle nodeCardStyle(const NodeViewInputs &inputs,
                            bool isHovered,
                            const AppTheme &theme,
                            const NodeCardEnvironment &environment);

// The item of a node's context menu.
struct NodeMenuItem
{
    enum class Action {
        beginEdit,
        openNote,
        addChild,
        toggleExpand,
        resetPosition,
        divider,
        remove,
        removeSingle
    };
    Action action = Action::divider;
    QString title;
    bool destructive = false;
    bool operator==(const NodeMenuItem &) const = default;
};

namespace NodeViewTexts {

// The title as shown: the placeholder for a blank one, else its line breaks and tabs made plain.
QString displayTitle(const QString &title, bool isRoot);
// Carriage-return line-feed pairs and lone carriage returns to line feeds, tabs to spaces.
QString normalizedTitle(const QString &raw);
QString taskCheckboxLabel(NodeTaskStatus status);
QString taskCheckboxSymbol(NodeTaskStatus status);
QString foldControlLabel(bool isExpanded, int childCount);
QString foldControlHelp(bool isExpanded);
QString notePillLabel(bool hasNote, const QString &displayTitle);
QString noteIndicatorLabel(const QString &displayTitle);
QString deleteNotice(int descendants);
// The accessibility identifiers, the node's UUID in upper case after the prefix.
QString identifier(const QString &prefix, const QUuid &id);

} // namespace NodeViewTexts

QList<NodeMenuItem> contextMenuItems(const NodeViewInputs &inputs);

// Where the note indicator's centre sits on a card of that size.
QPointF noteIndicatorPosition(NodeShape shape, const QSizeF &card);
