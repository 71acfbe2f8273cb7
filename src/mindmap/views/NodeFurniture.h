#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QVariantAnimation;
class VuvudiriziNodeView;

// The small controls a node view lays around its card. They paint in document units scaled
// by the view's zoom, and come and go with a short ease-out fade.
class NodeFurnitureButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int fadeMilliseconds = 120;

    explicit NodeFurnitureButton(QWidget *parent);

    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Shows at once and fades in, or fades out and then hides.
    void setShown(bool shown, bool animated);
    bool isShown() const { return m_shown; }
    double opacity() const { return m_opacity; }
    // The size in document units.
    virtual QSizeF documentSize() const = 0;

signals:
    // A fade ran to its end.
    void faded();

protected:
    void paintEvent(QPaintEvent *event) override;
    virtual void paintContent(QPainter &p, const QSizeF &size) = 0;

private:
    double m_zoom = 1;
    double m_opacity = 1;
    bool m_shown = true;
    QVariantAnimation *m_fade = nullptr;
};

class NodeTaskCheckbox final : public NodeFurnitureButton
{
    Q_OBJECT

public:
    explicit NodeTaskCheckbox(QWidget *parent);
    void setLook(const QString &symbol, const QColor &color, double side, double pointSize);
    QSizeF documentSize() const override { return {m_side, m_side}; }

protected:
    void paintContent(QPainter &p, const QSizeF &size) override;

private:
    QString m_symbol;
    QColor m_color;
    double m_side = 18;
    double m_pointSize = 14;
};

class NodeFoldControl final : public NodeFurnitureButton
{
    Q_OBJECT

public:
    explicit NodeFoldControl(QWidget *parent);
    void setLook(bool isExpanded,
                 int childCount,
                 const QColor &secondary,
                 const QColor &selection,
                 bool reduceTransparency);
    QSizeF documentSize() const override;

protected:
    void paintContent(QPainter &p, const QSizeF &size) override;

private:
    bool m_expanded = true;
    int m_childCount = 0;
    QColor m_secondary;
    QColor m_selection;
    bool m_reduceTransparency = false;
};

class NodeAddChildWell final : public NodeFurnitureButton
{
    Q_OBJECT

public:
    explicit NodeAddChildWell(QWidget *parent);
    void setSelectionColor(const QColor &color);
    QSizeF documentSize() const override { return {28, 28}; }

protected:
    void paintContent(QPainter &p, const QSizeF &size) override;

private:
    QColor m_selection;
};

// The fold control and the add-child well side by side, just outside the card's trailing
// edge; the pointer over the group keeps the node hovered.
class NodeFoldGroup final : public QWidget
{
    Q_OBJECT

public:
    NodeFoldGroup(VuvudiriziNodeView *view);
    NodeFoldControl *foldControl() const { return m_fold; }
    NodeAddChildWell *well() const { return m_well; }
    // The group's size in document units for what it shows.
    QSizeF documentSize(bool withFold, bool withWell) const;
    // Places the controls inside the group for the zoom.
    void arrange(double zoom, bool withFold, bool withWell);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    VuvudiriziNodeView *m_view;
    NodeFoldControl *m_fold;
    NodeAddChildWell *m_well;
};

class NodeNotePill final : public NodeFurnitureButton
{
    Q_OBJECT

public:
    NodeNotePill(VuvudiriziNodeView *view);
    void setLook(bool hasNote, const QColor &selection, bool reduceTransparency);
    QSizeF documentSize() const override;

protected:
    void paintContent(QPainter &p, const QSizeF &size) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    VuvudiriziNodeView *m_view;
    bool m_hasNote = false;
    QColor m_selection;
    bool m_reduceTransparency = false;
};

// The mark on a card that has a note; it takes no pointer events.
class NodeNoteIndicator final : public QWidget
{
    Q_OBJECT

public:
    explicit NodeNoteIndicator(QWidget *parent);
    void setLook(const QColor &color, double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    double m_zoom = 1;
};

namespace NodeFurniture {
// The fold control's label font and the pill's, in document units.
QFont font(double pointSize, QFont::Weight weight);
} // namespace NodeFurniture
