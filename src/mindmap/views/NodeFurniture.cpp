#include "mindmap/views/NodeFurniture.h"

#include <algorithm>
#include <cmath>

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "base/config/Traducao.h"
#include "base/core/Simbolos.h"
#include "mindmap/layout/MedidorDeTexto.h"
#include "mindmap/model/SystemColors.h"
#include "mindmap/views/GlassCapsule.h"
#include "mindmap/views/NodeShapes.h"
#include "mindmap/views/VuvudiriziNodeView.h"

QFont NodeFurniture::font(double pointSize, QFont::Weight weight)
{
    return TextFont{pointSize, weight, false}.toQFont();
}

namespace {

// The system font's digits are of one width already.
QFont countFont()
{
    return NodeFurniture::font(11, QFont::DemiBold);
}

} // namespace

NodeFurnitureButton::NodeFurnitureButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void NodeFurnitureButton::setZoom(double zoom)
{
    m_zoom = std::max(zoom, 0.01);
    update();
}

void NodeFurnitureButton::setShown(bool shown, bool animated)
{
    if (shown == m_shown && (!m_fade || m_fade->state() != QAbstractAnimation::Running)) {
        setVisible(shown);
        return;
    }
    m_shown = shown;
    if (m_fade)
        m_fade->stop();
    if (!animated) {
        m_opacity = shown ? 1 : 0;
        setVisible(shown);
        update();
        return;
    }
    if (!m_fade) {
        m_fade = new QVariantAnimation(this);
        m_fade->setDuration(fadeMilliseconds);
        m_fade->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_opacity = v.toDouble();
            update();
        });
        connect(m_fade, &QVariantAnimation::finished, this, [this] {
            if (!m_shown)
                hide();
            emit faded();
        });
    }
    if (shown)
        show();
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(shown ? 1.0 : 0.0);
    m_fade->start();
}

void NodeFurnitureButton::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    p.scale(m_zoom, m_zoom);
    paintContent(p, QSizeF(width() / m_zoom, height() / m_zoom));
}

NodeTaskCheckbox::NodeTaskCheckbox(QWidget *parent)
    : NodeFurnitureButton(parent)
{}

void NodeTaskCheckbox::setLook(const QString &symbol,
                               const QColor &color,
                               double side,
                               double pointSize)
{
    m_symbol = symbol;
    m_color = color;
    m_side = side;
    m_pointSize = pointSize;
    update();
}

void NodeTaskCheckbox::paintContent(QPainter &p, const QSizeF &size)
{
    const QRectF box(QPointF(0, 0), size);
    const double glyph = m_pointSize * 1.1;
    Simbolos::desenhar(p,
                       QRectF(box.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
                       m_symbol,
                       m_color);
}

NodeFoldControl::NodeFoldControl(QWidget *parent)
    : NodeFurnitureButton(parent)
{}

void NodeFoldControl::setLook(bool isExpanded,
                              int childCount,
                              const QColor &secondary,
                              const QColor &selection,
                              bool reduceTransparency)
{
    m_expanded = isExpanded;
    m_childCount = childCount;
    m_secondary = secondary;
    m_selection = selection;
    m_reduceTransparency = reduceTransparency;
    update();
}

QSizeF NodeFoldControl::documentSize() const
{
    double label = 14;
    if (!m_expanded)
        label += 4 + QFontMetricsF(countFont()).horizontalAdvance(QString::number(m_childCount));
    const double padding = m_expanded ? 12 : 10;
    const double minimum = m_expanded ? 32 : 36;
    return {std::max(minimum, std::ceil(label + 2 * padding)), 30};
}

void NodeFoldControl::paintContent(QPainter &p, const QSizeF &size)
{
    const QRectF box(QPointF(0, 0), size);
    GlassCapsule::paint(
        p,
        box,
        GlassCapsule::look(m_reduceTransparency,
                           true,
                           m_expanded ? std::nullopt : std::optional<QColor>(m_selection)));
    const QString count = QString::number(m_childCount);
    const QFont f = countFont();
    const double countWidth = m_expanded ? 0 : 4 + QFontMetricsF(f).horizontalAdvance(count);
    const double left = box.center().x() - (14 + countWidth) / 2;
    const QRectF chevron(left, box.center().y() - 7, 14, 14);
    const double glyph = 12;
    Simbolos::desenhar(
        p,
        QRectF(chevron.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
        m_expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
        m_expanded ? m_secondary : m_selection);
    if (!m_expanded) {
        p.setFont(f);
        p.setPen(m_selection);
        p.drawText(QRectF(chevron.right() + 4, box.top(), countWidth, box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   count);
    }
}

NodeAddChildWell::NodeAddChildWell(QWidget *parent)
    : NodeFurnitureButton(parent)
{
    setToolTip(::tr(QStringLiteral("Add child")));
    setAccessibleName(::tr(QStringLiteral("Add child node")));
}

void NodeAddChildWell::setSelectionColor(const QColor &color)
{
    m_selection = color;
    update();
}

void NodeAddChildWell::paintContent(QPainter &p, const QSizeF &size)
{
    const QRectF circle = QRectF(QPointF(0, 0), size).adjusted(2, 1, -2, -3);
    // The shadow in the selection colour, then the circle on a gradient of it.
    for (int i = 4; i >= 1; --i) {
        QColor c = SystemColors::withOpacity(m_selection, 0.4 / 4);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(circle.translated(0, 1).adjusted(-i * 0.5, -i * 0.5, i * 0.5, i * 0.5));
    }
    QLinearGradient g(circle.topLeft(), circle.bottomLeft());
    g.setColorAt(0, m_selection.lighter(115));
    g.setColorAt(1, m_selection);
    p.setBrush(g);
    p.drawEllipse(circle);
    const double glyph = 13;
    Simbolos::desenhar(
        p,
        QRectF(circle.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
        QStringLiteral("plus"),
        Qt::white);
}

NodeFoldGroup::NodeFoldGroup(VuvudiriziNodeView *view)
    : QWidget(view)
    , m_view(view)
    , m_fold(new NodeFoldControl(this))
    , m_well(new NodeAddChildWell(this))
{}

QSizeF NodeFoldGroup::documentSize(bool withFold, bool withWell) const
{
    double w = 10;
    double h = 0;
    if (withFold) {
        w += m_fold->documentSize().width();
        h = std::max(h, m_fold->documentSize().height());
    }
    if (withWell) {
        w += (withFold ? 8 : 0) + m_well->documentSize().width();
        h = std::max(h, m_well->documentSize().height());
    }
    return {w, h + 20};
}

void NodeFoldGroup::arrange(double zoom, bool withFold, bool withWell)
{
    const QSizeF whole = documentSize(withFold, withWell);
    double x = 10;
    const auto place = [&](NodeFurnitureButton *b) {
        const QSizeF s = b->documentSize();
        b->setZoom(zoom);
        b->setGeometry(QRectF(x * zoom,
                              (whole.height() - s.height()) / 2 * zoom,
                              s.width() * zoom,
                              s.height() * zoom)
                           .toAlignedRect());
        x += s.width() + 8;
    };
    if (withFold)
        place(m_fold);
    if (withWell)
        place(m_well);
}

void NodeFoldGroup::enterEvent(QEnterEvent *event)
{
    m_view->m_overCard = false;
    m_view->updateChromeHover(true);
    QWidget::enterEvent(event);
}

void NodeFoldGroup::leaveEvent(QEvent *event)
{
    m_view->updateChromeHover(false);
    QWidget::leaveEvent(event);
}

NodeNotePill::NodeNotePill(VuvudiriziNodeView *view)
    : NodeFurnitureButton(view)
    , m_view(view)
{
    setAccessibleDescription(
        ::tr(QStringLiteral("Opens a centered note editor without creating another node.")));
}

void NodeNotePill::setLook(bool hasNote, const QColor &selection, bool reduceTransparency)
{
    m_hasNote = hasNote;
    m_selection = selection;
    m_reduceTransparency = reduceTransparency;
    update();
}

QSizeF NodeNotePill::documentSize() const
{
    const QString text = m_hasNote ? ::tr(QStringLiteral("Note")) : ::tr(QStringLiteral("+ Note"));
    const double textWidth
        = QFontMetricsF(NodeFurniture::font(10, QFont::DemiBold)).horizontalAdvance(text);
    return {std::ceil(9 + 12 + 4 + textWidth + 9), 22};
}

void NodeNotePill::paintContent(QPainter &p, const QSizeF &size)
{
    const QRectF box(QPointF(0, 0), size);
    GlassCapsule::paint(p,
                        box,
                        GlassCapsule::look(m_reduceTransparency,
                                           true,
                                           SystemColors::withOpacity(m_selection, 0.85)));
    const QString text = m_hasNote ? ::tr(QStringLiteral("Note")) : ::tr(QStringLiteral("+ Note"));
    const QColor ink = SystemColors::primary();
    Simbolos::desenhar(p,
                       QRectF(9, box.center().y() - 6, 12, 12),
                       m_hasNote ? QStringLiteral("note.text")
                                 : QStringLiteral("note.text.badge.plus"),
                       ink);
    p.setFont(NodeFurniture::font(10, QFont::DemiBold));
    p.setPen(ink);
    p.drawText(QRectF(9 + 12 + 4, 0, box.width() - 25, box.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               text);
}

void NodeNotePill::enterEvent(QEnterEvent *event)
{
    m_view->m_overCard = false;
    m_view->updateChromeHover(true);
    NodeFurnitureButton::enterEvent(event);
}

void NodeNotePill::leaveEvent(QEvent *event)
{
    m_view->updateChromeHover(false);
    NodeFurnitureButton::leaveEvent(event);
}

NodeNoteIndicator::NodeNoteIndicator(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void NodeNoteIndicator::setLook(const QColor &color, double zoom)
{
    m_color = color;
    m_zoom = std::max(zoom, 0.01);
    update();
}

void NodeNoteIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(m_zoom, m_zoom);
    const double glyph = 9 * 1.1;
    const QRectF box(0, 0, width() / m_zoom, height() / m_zoom);
    Simbolos::desenhar(p,
                       QRectF(box.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
                       QStringLiteral("note.text"),
                       m_color);
}
