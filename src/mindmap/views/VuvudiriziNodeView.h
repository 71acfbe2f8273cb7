#pragma once

#include <optional>

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QUuid>
#include <QWidget>

#include "mindmap/views/NodeCardStyle.h"

class NodeFoldGroup;
class NodeNoteIndicator;
class NodeNotePill;
class NodeTaskCheckbox;
class NodeTitleField;
class QMenu;
class QTimer;
class QVariantAnimation;

// What a node view asks of the canvas it sits on, for the node it shows. The canvas binds it
// to the store; it outlives every node view and menu made with it.
class NodeViewPort
{
public:
    virtual void select(const QUuid &node) = 0;
    virtual void beginEdit(const QUuid &node) = 0;
    virtual void cancelEdit() = 0;
    virtual void changeDraft(const QString &text) = 0;
    virtual void applyLiveTitle(const QUuid &node, const QString &text) = 0;
    // The edit's draft as it stands now, keys typed on the canvas included.
    virtual QString currentDraft() const = 0;
    virtual void toggleExpand(const QUuid &node) = 0;
    virtual void addChild(const QUuid &node) = 0;
    virtual void remove(const QUuid &node) = 0;
    virtual void removeSingle(const QUuid &node) = 0;
    virtual void removeEmptyWhileEditing() = 0;
    virtual void
    freeDragChanged(const QUuid &node, const QSizeF &translation, const QPointF &location)
        = 0;
    virtual void
    freeDragEnded(const QUuid &node, const QSizeF &translation, const QPointF &location)
        = 0;
    virtual void resetPosition(const QUuid &node) = 0;
    virtual void openNote(const QUuid &node) = 0;
    virtual void toggleTaskDone(const QUuid &node) = 0;
    // The focus binding: the node whose title editor holds the keyboard.
    virtual void setFocusToken(const std::optional<QUuid> &node) = 0;

protected:
    ~NodeViewPort() = default;
};

// One laid-out node of the mind map: its card in the node's shape with the state chrome, the
// task checkbox, media and title (or the title editor), and the furniture around the card.
// It paints in document units scaled by the zoom; its rectangle holds the card and, around
// it, the furniture's margins. It never changes the document: every action goes to its port,
// which the canvas binds to the store.
class VuvudiriziNodeView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VuvudiriziNodeView)

public:
    static constexpr int hoverClearMilliseconds = 140;
    static constexpr double dimmedOpacity = 0.38;
    // How far a press on a card moves before it drags the node.
    static constexpr double dragThreshold = 4;

    explicit VuvudiriziNodeView(const NodeViewInputs &inputs,
                                NodeViewPort &port,
                                QWidget *parent = nullptr);
    ~VuvudiriziNodeView() override;

    // Room around the card, in document units, for the furniture: wider on both sides while a
    // delete notice wider than the card is shown.
    QMarginsF furnitureMargins() const;
    // Where the card's top-left corner lies in this view, in the view's pixels.
    QPointF cardOrigin() const;
    // The card in the view's pixels.
    QRectF cardRect() const;

    const NodeViewInputs &inputs() const { return m_inputs; }
    void setInputs(const NodeViewInputs &inputs);
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void setFocusToken(const std::optional<QUuid> &token);
    // Read from the application's setting at construction.
    void setReduceTransparency(bool reduce);
    void setDarkAppearance(bool dark);

    NodeCardStyle cardStyle() const;

    // Hover tracking over the card, the fold-control group and the note pill.
    void updateChromeHover(bool hovering);
    bool isHovered() const { return m_isHovered; }
    QTimer *hoverClearTimer() const { return m_hoverClear; }

    bool wellCondition() const;
    bool foldCondition() const;
    bool pillCondition() const;
    bool showsNoteIndicator() const;
    bool showsDetailLine() const;
    double dimOpacity() const { return m_dimOpacity; }
    QVariantAnimation *dimAnimation() const { return m_dimAnimation; }

    const QString &draft() const { return m_draft; }
    int focusNonce() const { return m_focusNonce; }
    bool selectAllOnFocus() const { return m_selectAllOnFocus; }
    NodeTitleField *titleField() const { return m_titleField; }

    // The context menu of the card, its actions bound to the port.
    QMenu *makeContextMenu(QWidget *parent);
    // The same for a card drawn without a view.
    static QMenu *
    makeContextMenu(const NodeViewInputs &inputs, NodeViewPort &port, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class NodeFoldGroup;
    friend class NodeNotePill;

    QRectF cardInDocument() const;
    QPointF toDocument(const QPointF &viewPoint) const;
    QRectF toView(const QRectF &documentRect) const;
    bool onCard(const QPointF &viewPoint) const;
    QRectF titleRect() const;
    QRectF checkboxRect() const;
    QRectF mediaRect() const;
    QRectF noticeRect() const;
    QRectF detailRect() const;
    QPointF canvasLocation(const QPointF &viewPoint) const;

    void relayout();
    void refreshFurniture();
    void prepareEditingSession();
    void updateTitleField();
    void endTitleField();
    void animateDim();
    void paintNode(QPainter &p);
    void paintCard(QPainter &p, const NodeCardStyle &style);
    void paintMedia(QPainter &p, const NodeCardStyle &style);
    void paintTitle(QPainter &p, const NodeCardStyle &style);
    void paintFurniture(QPainter &p, const NodeCardStyle &style);

    NodeViewInputs m_inputs;
    NodeViewPort &m_port;
    double m_zoom = 1;
    std::optional<QUuid> m_focusToken;
    bool m_reduceTransparency = false;
    bool m_darkAppearance = false;

    QString m_draft;
    bool m_isHovered = false;
    bool m_overCard = false;
    int m_focusNonce = 0;
    bool m_selectAllOnFocus = true;
    bool m_freeDragActive = false;
    std::optional<QPointF> m_pressAt;
    bool m_dragging = false;
    QTimer *m_hoverClear = nullptr;

    double m_dimOpacity = 1;
    QVariantAnimation *m_dimAnimation = nullptr;

    NodeTaskCheckbox *m_checkbox = nullptr;
    NodeFoldGroup *m_foldGroup = nullptr;
    NodeNotePill *m_pill = nullptr;
    NodeNoteIndicator *m_indicator = nullptr;
    NodeTitleField *m_titleField = nullptr;
};
