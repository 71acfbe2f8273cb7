#pragma once

#include <optional>
#include <vector>

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QUuid>

#include "mindmap/views/NodeCardStyle.h"

class QPainter;
struct CanvasFrame;
struct CanvasFrameNode;

// The cards of a far zoomed-out canvas, too small to read, drawn by the canvas itself: each
// card in its shape, fill and border with a bar where each line of its title goes, a dimmed
// card faded, a marked one with its badge's dot. A card's picture is made once per look and
// size in pixels and stamped wherever it recurs, so a frame of thousands of cards shapes no
// text and builds no path per card.
class SimplifiedCards final
{
public:
    // Room around a card for its pending-delete ring and its badge, in document points.
    static constexpr double margin = 8;

    // Draws the frame's simplified nodes with the painter in the canvas's own coordinates,
    // the document drawn at `pan` and `zoom`: all, or those whose pictures reach the document
    // rectangle `only` when that is not null; of the frame's nodes, those from `from` to
    // before `to`, all when `to` is negative.
    void paint(QPainter &painter,
               const CanvasFrame &frame,
               const QSizeF &pan,
               double zoom,
               const NodeCardEnvironment &environment,
               const QRectF &only = QRectF(),
               qsizetype from = 0,
               qsizetype to = -1);
    // As above, the frame's nodes at `indices` only, in that order.
    void paint(QPainter &painter,
               const CanvasFrame &frame,
               const QSizeF &pan,
               double zoom,
               const NodeCardEnvironment &environment,
               const QList<qsizetype> &indices);
    // The document rectangle a node's card picture may cover.
    static QRectF extent(const CanvasFrameNode &node);
    // The simplified node whose card holds the document point, the one drawn last first.
    static std::optional<QUuid> nodeAt(const CanvasFrame &frame, const QPointF &documentPoint);

    // How many card pictures are kept, for the benchmark and the tests.
    qsizetype stampCount() const { return m_stamps.size(); }

    // What a card's picture depends on.
    struct Look
    {
        int width = 0; // device pixels
        int height = 0;
        NodeShape shape = NodeShape::roundedRect;
        bool isRoot = false;
        QList<QRgb> fills;
        QRgb border = 0;
        double borderWidth = 0;
        QRgb title = 0;
        int lines = 0;
        double titleLeft = 0; // document points from the card's left
        bool dimmed = false;
        bool marked = false;
        bool pendingDelete = false;

        bool operator==(const Look &) const = default;
        friend size_t qHash(const Look &look, size_t seed = 0)
        {
            return qHashMulti(seed,
                              look.width,
                              look.height,
                              int(look.shape),
                              look.isRoot,
                              qHashRange(look.fills.cbegin(), look.fills.cend()),
                              look.border,
                              look.borderWidth,
                              look.title,
                              look.lines,
                              look.titleLeft,
                              look.dimmed,
                              look.marked,
                              look.pendingDelete);
        }
    };

private:
    // A node's look, kept while its inputs stay the same.
    struct Known
    {
        NodeViewInputs inputs;
        Look look;
    };
    Look look(const NodeViewInputs &inputs);
    // Takes the frame's theme and the zoom, saves the painter and sets its transform aside;
    // the stamps' margin in device pixels.
    int begin(QPainter &painter,
              const CanvasFrame &frame,
              double zoom,
              const NodeCardEnvironment &environment);
    void paintNode(QPainter &painter, const CanvasFrameNode &node, const QSizeF &pan, int margin);
    const QImage &stamp(const Look &look);

    // Every kept look is of this theme and environment, every picture of this zoom and
    // device pixel ratio as well.
    double m_zoom = 0;
    double m_ratio = 0;
    AppTheme m_theme;
    NodeCardEnvironment m_environment;
    QHash<QUuid, Known> m_known;
    QHash<Look, QImage> m_stamps;
    // The line height of each title font met, few on any map, of the system font
    // `m_systemFont`.
    struct KnownLineHeight
    {
        TextFont font;
        double height = 0;
    };
    std::vector<KnownLineHeight> m_lineHeights;
    QFont m_systemFont;
};
