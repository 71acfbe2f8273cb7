#pragma once

#include <optional>

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>

#include "mindmap/layout/MedidorDeTexto.h"
#include "mindmap/model/VuvudiriziNode.h"
#include "mindmap/model/VuvudiriziNoteInclusion.h"

enum class LayoutPlacementPolicy { expandedOnly, allDescendants };

struct LayoutNode
{
    QUuid id;
    QString title;
    QRectF frame;
    bool isExpanded = true;
    bool hasChildren = false;
    int childCount = 0;
    int depth = 0;
    NodeStyle style;
    NodeMedia media;
    bool hasNote = false;
    std::optional<NodeNote> note;
    std::optional<QRectF> noteFrame;
    bool hasManualPosition = false;
    std::optional<QString> branchHex;
    bool isTaskDone = false;

    bool operator==(const LayoutNode &) const = default;
};

struct LayoutEdge
{
    QUuid fromID;
    QUuid toID;
    QPointF from;
    QPointF to;
    std::optional<QString> colorHex;

    bool operator==(const LayoutEdge &) const = default;
    QString id() const;
};

struct LayoutResult
{
    QList<LayoutNode> nodes;
    QList<LayoutEdge> edges;
    QSizeF contentSize;
    // How far the whole tree was moved right and down so that no node lies left of or above
    // the padding (a node placed by hand there); the canvas moves its view by as much.
    QPointF shift;

    bool operator==(const LayoutResult &) const = default;
    static LayoutResult empty() { return {}; }
};

// A horizontal tidy tree: the root at the left, each level a column to the right, siblings
// stacked in order and every parent centred on its children's block.
class LayoutEngine
{
public:
    struct LiveTitleOverride
    {
        QUuid id;
        QString title;
        bool operator==(const LiveTitleOverride &) const = default;
    };

    explicit LayoutEngine(const MedidorDeTexto &medidor = MedidorDeTexto::platform());

    double horizontalPadding = 16;
    double verticalPadding = 10;
    double rootVerticalPadding = 12;
    double minNodeWidth = 100;
    double maxNodeWidth = 420;
    double levelGap = 80;
    double siblingSpacing = 16;
    double canvasPadding = 48;
    double accessoryPadding = 56;
    double textWidthFudge = 10;
    double editingCaretPad = 16;
    double mediaSlot = 22;
    double taskCheckboxSlot = 20;
    double mediaSpacing = 6;
    double noteSpacing = 8;
    double minNoteWidth = 300;
    double maxNoteWidth = 420;

    static constexpr int displayLineLimit = 3;

    LayoutResult layout(const VuvudiriziNode &root,
                        const std::optional<LiveTitleOverride> &liveTitle,
                        VuvudiriziNoteInclusion noteInclusion,
                        LayoutPlacementPolicy placementPolicy,
                        bool showTaskCompleteness) const;

    // The title's font; the node view draws with the same one.
    static TextFont font(const NodeStyle &style, bool isRoot);

private:
    struct SubtreeMetrics
    {
        QSizeF nodeSize;
        std::optional<QSizeF> noteSize;
        double subtreeHeight = 0;
        QList<SubtreeMetrics> children;
    };
    struct Pedido
    {
        const std::optional<LiveTitleOverride> &liveTitle;
        VuvudiriziNoteInclusion noteInclusion;
        LayoutPlacementPolicy placementPolicy;
        bool showTaskCompleteness;
    };

    SubtreeMetrics
    measure(const VuvudiriziNode &node, bool isRoot, int depth, const Pedido &p) const;
    // What every step of placing a tree shares: the policy, and the lists it fills.
    struct Colocacao
    {
        LayoutPlacementPolicy placementPolicy;
        LayoutResult &result;
    };
    // Places the node with its card's left edge at `origin`'s x and its block centred on
    // `origin`'s y, then its children.
    QRectF place(const VuvudiriziNode &node,
                 const SubtreeMetrics &metrics,
                 const QPointF &origin,
                 int depth,
                 const Colocacao &c) const;
    QSizeF
    sizeForTitle(const QString &title, bool isRoot, const NodeStyle &style, bool isEditing) const;
    double measuredTextWidth(const QString &text, const TextFont &font) const;

    const MedidorDeTexto *m_medidor;
};
