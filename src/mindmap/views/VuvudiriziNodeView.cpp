#include "mindmap/views/VuvudiriziNodeView.h"

#include <algorithm>
#include <cmath>

#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTextLayout>
#include <QTimer>
#include <QVariantAnimation>

#include "base/config/Traducao.h"
#include "base/core/Simbolos.h"
#include "mindmap/model/SystemColors.h"
#include "mindmap/views/DecodedImages.h"
#include "mindmap/views/NodeAccessibility.h"
#include "mindmap/views/NodeChrome.h"
#include "mindmap/views/NodeFurniture.h"
#include "mindmap/views/NodeShapes.h"
#include "mindmap/views/NodeTitleField.h"

namespace {

const QColor kRed(255, 59, 48);
const QColor kOrange(255, 149, 0);

constexpr double kHorizontalPadding = 16;
constexpr int kDimMilliseconds = 180;

// Up to three lines of the title wrapped at `width`, the last one cut with an ellipsis when
// the text goes on.
struct TitleLines
{
    QList<QString> texts;
    double lineHeight = 0;
};

TitleLines titleLines(const QString &title, const QFont &font, double width)
{
    QString laidOut = title;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    TitleLines out;
    const QFontMetricsF metrics(font);
    out.lineHeight = metrics.height();
    QList<QTextLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1.0));
        lines.append(line);
    }
    layout.endLayout();
    for (int i = 0; i < lines.size() && i < LayoutEngine::displayLineLimit; ++i) {
        const QTextLine &line = lines.at(i);
        QString text = title.mid(line.textStart(), line.textLength());
        const bool last = i == LayoutEngine::displayLineLimit - 1 && lines.size() > i + 1;
        if (last) {
            QString rest = title.mid(line.textStart());
            rest.replace(u'\n', u' ');
            text = metrics.elidedText(rest, Qt::ElideRight, width);
        }
        if (text.endsWith(u'\n'))
            text.chop(1);
        out.texts.append(text);
    }
    return out;
}

} // namespace

VuvudiriziNodeView::VuvudiriziNodeView(const NodeViewInputs &inputs,
                                       NodeViewPort &port,
                                       QWidget *parent)
    : QWidget(parent)
    , m_inputs(inputs)
    , m_port(port)
    , m_reduceTransparency(SystemColors::reduceTransparency())
    , m_darkAppearance(SystemColors::isDarkAppearance())
    , m_hoverClear(new QTimer(this))
    , m_checkbox(new NodeTaskCheckbox(this))
    , m_foldGroup(new NodeFoldGroup(this))
    , m_pill(new NodeNotePill(this))
    , m_indicator(new NodeNoteIndicator(this))
{
    NodeAccessibility::install();
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    m_hoverClear->setSingleShot(true);
    m_hoverClear->setInterval(hoverClearMilliseconds);
    connect(m_hoverClear, &QTimer::timeout, this, [this] {
        if (!m_isHovered)
            return;
        m_isHovered = false;
        refreshFurniture();
        relayout();
        update();
    });
    connect(m_checkbox, &QAbstractButton::clicked, this, [this] {
        m_port.toggleTaskDone(m_inputs.layoutNode.id);
    });
    connect(m_foldGroup->foldControl(), &QAbstractButton::clicked, this, [this] {
        m_port.toggleExpand(m_inputs.layoutNode.id);
    });
    connect(m_foldGroup->well(), &QAbstractButton::clicked, this, [this] {
        m_port.addChild(m_inputs.layoutNode.id);
    });
    connect(m_pill, &QAbstractButton::clicked, this, [this] {
        m_port.openNote(m_inputs.layoutNode.id);
    });
    for (NodeFurnitureButton *b : {static_cast<NodeFurnitureButton *>(m_foldGroup->foldControl()),
                                   static_cast<NodeFurnitureButton *>(m_foldGroup->well())})
        connect(b, &NodeFurnitureButton::faded, this, [this] { relayout(); });
    m_foldGroup->foldControl()->setShown(false, false);
    m_foldGroup->well()->setShown(false, false);
    m_pill->setShown(false, false);
    m_foldGroup->hide();
    if (m_inputs.isDimmed)
        m_dimOpacity = dimmedOpacity;
    animateDim();
    refreshFurniture();
    relayout();
}

VuvudiriziNodeView::~VuvudiriziNodeView() = default;

QMarginsF VuvudiriziNodeView::furnitureMargins() const
{
    // The badge and the ring on the left; the delete notice above; the fold group on the
    // right; the note pill and the detail line below.
    QMarginsF m(12, 34, 124, 22);
    if (m_inputs.isPendingDelete) {
        const double overhang = std::ceil(-noticeRect().left()) + 2;
        m.setLeft(std::max(m.left(), overhang));
        m.setRight(std::max(m.right(), overhang));
    }
    return m;
}

QPointF VuvudiriziNodeView::cardOrigin() const
{
    const QMarginsF m = furnitureMargins();
    return {m.left() * m_zoom, m.top() * m_zoom};
}

QRectF VuvudiriziNodeView::cardRect() const
{
    return toView(cardInDocument());
}

QRectF VuvudiriziNodeView::cardInDocument() const
{
    return {QPointF(0, 0), m_inputs.layoutNode.frame.size()};
}

QPointF VuvudiriziNodeView::toDocument(const QPointF &viewPoint) const
{
    const QMarginsF m = furnitureMargins();
    return viewPoint / m_zoom - QPointF(m.left(), m.top());
}

QRectF VuvudiriziNodeView::toView(const QRectF &r) const
{
    const QMarginsF m = furnitureMargins();
    return {(r.x() + m.left()) * m_zoom,
            (r.y() + m.top()) * m_zoom,
            r.width() * m_zoom,
            r.height() * m_zoom};
}

bool VuvudiriziNodeView::onCard(const QPointF &viewPoint) const
{
    return NodeShapes::cardPath(m_inputs.layoutNode.style.shape, m_inputs.isRoot, cardInDocument())
        .contains(toDocument(viewPoint));
}

void VuvudiriziNodeView::setInputs(const NodeViewInputs &inputs)
{
    if (inputs == m_inputs)
        return;
    const NodeViewInputs old = m_inputs;
    m_inputs = inputs;
    if (old.isDimmed != inputs.isDimmed)
        animateDim();
    if (!old.isEditing && inputs.isEditing && isVisible())
        prepareEditingSession();
    else if (old.isEditing && !inputs.isEditing)
        endTitleField();
    else if (inputs.isEditing && m_titleField)
        updateTitleField();
    refreshFurniture();
    relayout();
    update();
    if (old.isSelected != inputs.isSelected)
        NodeAccessibility::selectionChanged(this, inputs.isSelected);
}

void VuvudiriziNodeView::setZoom(double zoom)
{
    zoom = std::max(zoom, 0.01);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    if (m_titleField)
        updateTitleField();
    refreshFurniture();
    relayout();
    update();
}

void VuvudiriziNodeView::setFocusToken(const std::optional<QUuid> &token)
{
    m_focusToken = token;
    if (m_titleField && token != m_inputs.layoutNode.id && m_titleField->hasFocus())
        m_titleField->clearFocus();
}

void VuvudiriziNodeView::setReduceTransparency(bool reduce)
{
    m_reduceTransparency = reduce;
    refreshFurniture();
    update();
}

void VuvudiriziNodeView::setDarkAppearance(bool dark)
{
    m_darkAppearance = dark;
    refreshFurniture();
    update();
}

NodeCardStyle VuvudiriziNodeView::cardStyle() const
{
    return nodeCardStyle(
        m_inputs, m_isHovered, vuvudiriziTheme(this), {m_darkAppearance, m_reduceTransparency});
}

void VuvudiriziNodeView::updateChromeHover(bool hovering)
{
    if (hovering) {
        m_hoverClear->stop();
        if (!m_isHovered) {
            m_isHovered = true;
            refreshFurniture();
            relayout();
            update();
        }
        return;
    }
    m_hoverClear->start();
}

bool VuvudiriziNodeView::wellCondition() const
{
    return !m_inputs.isExporting && !m_inputs.isEditing && m_isHovered;
}

bool VuvudiriziNodeView::foldCondition() const
{
    return wellCondition() && m_inputs.layoutNode.hasChildren;
}

bool VuvudiriziNodeView::pillCondition() const
{
    return !m_inputs.isExporting && m_inputs.showNoteAction && m_isHovered;
}

bool VuvudiriziNodeView::showsNoteIndicator() const
{
    return !m_inputs.isExporting && m_inputs.showNoteIndicator;
}

bool VuvudiriziNodeView::showsDetailLine() const
{
    return m_inputs.detalhe && !m_inputs.detalhe->isEmpty() && !m_inputs.isExporting;
}

QRectF VuvudiriziNodeView::checkboxRect() const
{
    if (!m_inputs.showTaskCompleteness)
        return {};
    const double side = m_inputs.isRoot ? 20 : 18;
    const double h = m_inputs.layoutNode.frame.height();
    return {kHorizontalPadding, h / 2 - side / 2, side, side};
}

QRectF VuvudiriziNodeView::mediaRect() const
{
    if (!m_inputs.layoutNode.media.activeKind())
        return {};
    const double side = m_inputs.isRoot ? 22 : 20;
    const double spacing = 6;
    const QRectF box = checkboxRect();
    const double x = box.isNull() ? kHorizontalPadding : box.right() + spacing;
    const double h = m_inputs.layoutNode.frame.height();
    return {x, h / 2 - side / 2, side, side};
}

QRectF VuvudiriziNodeView::titleRect() const
{
    const QSizeF card = m_inputs.layoutNode.frame.size();
    const double vertical = m_inputs.isRoot ? 12 : 10;
    double x = kHorizontalPadding;
    for (const QRectF &before : {checkboxRect(), mediaRect()}) {
        if (!before.isNull())
            x = before.right() + 6;
    }
    return {x,
            vertical,
            std::max(0.0, card.width() - kHorizontalPadding - x),
            std::max(0.0, card.height() - 2 * vertical)};
}

QRectF VuvudiriziNodeView::noticeRect() const
{
    const QString text = NodeViewTexts::deleteNotice(m_inputs.pendingDeleteDescendants);
    const QFont f = NodeFurniture::font(11, QFont::DemiBold);
    const QFontMetricsF metrics(f);
    const double width = 9 + 11 + 6 + metrics.horizontalAdvance(text) + 9;
    const double height = 4 + metrics.height() + 4;
    const double w = m_inputs.layoutNode.frame.width();
    return {w / 2 - width / 2, -8 - height, width, height};
}

QRectF VuvudiriziNodeView::detailRect() const
{
    const QFont f = NodeFurniture::font(9.5, QFont::Medium);
    const QFontMetricsF metrics(f);
    const QString text = m_inputs.detalhe.value_or(QString());
    return {6,
            m_inputs.layoutNode.frame.height() + 2,
            std::ceil(metrics.horizontalAdvance(text)) + 1,
            metrics.height()};
}

QPointF VuvudiriziNodeView::canvasLocation(const QPointF &viewPoint) const
{
    return parentWidget() ? mapToParent(viewPoint) : viewPoint;
}

void VuvudiriziNodeView::relayout()
{
    const QMarginsF m = furnitureMargins();
    const QSizeF card = m_inputs.layoutNode.frame.size();
    resize(QSizeF((m.left() + card.width() + m.right()) * m_zoom,
                  (m.top() + card.height() + m.bottom()) * m_zoom)
               .toSize()
               .grownBy({0, 0, 1, 1}));

    m_checkbox->setZoom(m_zoom);
    m_checkbox->setGeometry(toView(checkboxRect()).toAlignedRect());

    NodeFoldControl *fold = m_foldGroup->foldControl();
    NodeAddChildWell *well = m_foldGroup->well();
    const bool withFold = foldCondition() || !fold->isHidden();
    const bool withWell = wellCondition() || !well->isHidden();
    const QSizeF group = m_foldGroup->documentSize(withFold, withWell);
    m_foldGroup->setGeometry(toView(QRectF(card.width(),
                                           card.height() / 2 - group.height() / 2,
                                           group.width(),
                                           group.height()))
                                 .toAlignedRect());
    m_foldGroup->arrange(m_zoom, withFold, withWell);
    m_foldGroup->setVisible(withFold || withWell);

    const QSizeF pill = m_pill->documentSize();
    m_pill->setZoom(m_zoom);
    m_pill->setGeometry(toView(QRectF(card.width() / 2 - pill.width() / 2,
                                      card.height() + 16 - pill.height(),
                                      pill.width(),
                                      pill.height()))
                            .toAlignedRect());

    const QPointF mark = noteIndicatorPosition(m_inputs.layoutNode.style.shape, card);
    m_indicator->setGeometry(toView(QRectF(mark - QPointF(7, 7), QSizeF(14, 14))).toAlignedRect());

    if (m_titleField)
        m_titleField->setGeometry(toView(titleRect()).toAlignedRect());

    // Only the card and what lies around it takes the pointer and is drawn; the rest of the
    // rectangle lets the canvas and the neighbours below through.
    const QRectF around = cardInDocument().adjusted(-14, -14, 14, 14);
    QRegion region(toView(around).toAlignedRect());
    if (m_inputs.isPendingDelete)
        region += toView(noticeRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (showsDetailLine())
        region += toView(detailRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (!m_foldGroup->isHidden())
        region += m_foldGroup->geometry();
    if (!m_pill->isHidden())
        region += m_pill->geometry();
    setMask(region);
}

void VuvudiriziNodeView::refreshFurniture()
{
    const NodeCardStyle style = cardStyle();
    const QUuid id = m_inputs.layoutNode.id;
    const bool animated = isVisible();

    m_checkbox->setObjectName(NodeViewTexts::identifier(QStringLiteral("nodeTaskCheckbox-"), id));
    const QString checkboxLabel = NodeViewTexts::taskCheckboxLabel(m_inputs.taskStatus);
    m_checkbox->setAccessibleName(checkboxLabel);
    m_checkbox->setToolTip(checkboxLabel);
    m_checkbox->setLook(NodeViewTexts::taskCheckboxSymbol(m_inputs.taskStatus),
                        style.checkboxColor,
                        style.checkboxSide,
                        style.checkboxPointSize);
    m_checkbox->setShown(m_inputs.showTaskCompleteness, false);

    NodeFoldControl *fold = m_foldGroup->foldControl();
    const LayoutNode &node = m_inputs.layoutNode;
    fold->setObjectName(NodeViewTexts::identifier(QStringLiteral("nodeFoldControl-"), id));
    fold->setAccessibleName(NodeViewTexts::foldControlLabel(node.isExpanded, node.childCount));
    fold->setToolTip(NodeViewTexts::foldControlHelp(node.isExpanded));
    fold->setLook(node.isExpanded,
                  node.childCount,
                  SystemColors::secondary(),
                  style.selectionColor,
                  m_reduceTransparency);
    fold->setShown(foldCondition(), animated);
    m_foldGroup->well()->setSelectionColor(style.selectionColor);
    m_foldGroup->well()->setShown(wellCondition(), animated);
    if (foldCondition() || wellCondition())
        m_foldGroup->show();

    m_pill->setObjectName(NodeViewTexts::identifier(QStringLiteral("nodeNotePill-"), id));
    m_pill->setAccessibleName(NodeViewTexts::notePillLabel(m_inputs.hasNote, style.displayTitle));
    m_pill->setLook(m_inputs.hasNote, style.selectionColor, m_reduceTransparency);
    m_pill->setShown(pillCondition(), animated);

    m_indicator->setObjectName(NodeViewTexts::identifier(QStringLiteral("nodeNoteIndicator-"), id));
    m_indicator->setAccessibleName(NodeViewTexts::noteIndicatorLabel(style.displayTitle));
    m_indicator->setLook(
        SystemColors::withOpacity(style.selectionColor, m_darkAppearance ? 0.45 : 0.36), m_zoom);
    m_indicator->setVisible(showsNoteIndicator());

    setAccessibleName(style.displayTitle);
}

void VuvudiriziNodeView::animateDim()
{
    const double target = m_inputs.isDimmed ? dimmedOpacity : 1.0;
    // The card fades in paintEvent: an opacity effect on this view would be drawn offset by
    // its mask, which starts below the view's top, away from its edges and its click area.
    // The furniture, unmasked, fades with an effect of its own.
    const auto apply = [this](double opacity) {
        m_dimOpacity = opacity;
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (opacity >= 1) {
                child->setGraphicsEffect(nullptr);
                continue;
            }
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(child->graphicsEffect());
            if (!effect) {
                effect = new QGraphicsOpacityEffect(child);
                child->setGraphicsEffect(effect);
            }
            effect->setOpacity(opacity);
        }
        update();
    };
    if (!m_dimAnimation) {
        m_dimAnimation = new QVariantAnimation(this);
        m_dimAnimation->setDuration(kDimMilliseconds);
        m_dimAnimation->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_dimAnimation, &QVariantAnimation::valueChanged, this, [apply](const QVariant &v) {
            apply(v.toDouble());
        });
        apply(m_dimOpacity);
        return;
    }
    m_dimAnimation->stop();
    m_dimAnimation->setStartValue(m_dimOpacity);
    m_dimAnimation->setEndValue(target);
    m_dimAnimation->start();
}

void VuvudiriziNodeView::prepareEditingSession()
{
    if (m_inputs.editSeed && !m_inputs.editSeed->isEmpty()) {
        m_draft = *m_inputs.editSeed;
        m_selectAllOnFocus = false;
    } else {
        m_draft = m_inputs.layoutNode.title;
        m_selectAllOnFocus = m_inputs.editSelectAll;
    }
    ++m_focusNonce;
    m_focusToken = m_inputs.layoutNode.id;
    m_port.setFocusToken(m_inputs.layoutNode.id);
    if (!m_titleField)
        m_titleField = new NodeTitleField(this);
    updateTitleField();
    m_titleField->show();
    update();
}

void VuvudiriziNodeView::updateTitleField()
{
    const NodeCardStyle style = cardStyle();
    TextFont font = style.titleFont;
    font.size *= m_zoom;
    NodeTitleField::Value v;
    v.text = m_draft;
    v.placeholder = m_inputs.isRoot ? ::tr(VuvudiriziNode::mainPlaceholder)
                                    : ::tr(VuvudiriziNode::nodePlaceholder);
    v.font = font.toQFont();
    v.textColor = style.textColor;
    v.placeholderColor = SystemColors::withOpacity(style.textColor, 0.45);
    v.focusNonce = m_focusNonce;
    v.selectAllOnFocus = m_selectAllOnFocus;
    v.setText = [this](const QString &text) { m_draft = text; };
    v.currentText = [this] { return m_port.currentDraft(); };
    v.onTextChange = [this](const QString &text) {
        const QString normalized = NodeViewTexts::normalizedTitle(text);
        m_draft = normalized;
        m_port.changeDraft(normalized);
        m_port.applyLiveTitle(m_inputs.layoutNode.id, normalized);
    };
    v.onCancel = [this] { m_port.cancelEdit(); };
    v.onBackspaceWhenEmpty = [this] { m_port.removeEmptyWhileEditing(); };
    m_titleField->setGeometry(toView(titleRect()).toAlignedRect());
    m_titleField->updateValue(v);
}

void VuvudiriziNodeView::endTitleField()
{
    if (!m_titleField)
        return;
    m_titleField->hide();
    m_titleField->deleteLater();
    m_titleField = nullptr;
    update();
}

void VuvudiriziNodeView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_inputs.isEditing && !m_titleField)
        prepareEditingSession();
}

void VuvudiriziNodeView::hideEvent(QHideEvent *event)
{
    m_hoverClear->stop();
    QWidget::hideEvent(event);
}

void VuvudiriziNodeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !onCard(event->position())) {
        event->ignore();
        return;
    }
    // In the canvas's coordinates: the canvas moves this view along while it is dragged.
    m_pressAt = canvasLocation(event->position());
    m_dragging = false;
    event->accept();
}

void VuvudiriziNodeView::mouseMoveEvent(QMouseEvent *event)
{
    const bool over = onCard(event->position());
    if (over != m_overCard) {
        m_overCard = over;
        updateChromeHover(over);
    }
    if (!m_pressAt || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF moved = canvasLocation(event->position()) - *m_pressAt;
    if (!m_dragging && std::hypot(moved.x(), moved.y()) < dragThreshold)
        return;
    m_dragging = true;
    if (!m_freeDragActive) {
        // A drag made while the title is edited moves nothing.
        if (m_inputs.isEditing)
            return;
        m_freeDragActive = true;
        m_port.select(m_inputs.layoutNode.id);
    }
    m_port.freeDragChanged(
        m_inputs.layoutNode.id, QSizeF(moved.x(), moved.y()), canvasLocation(event->position()));
}

void VuvudiriziNodeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressAt || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPointF moved = canvasLocation(event->position()) - *m_pressAt;
    if (m_dragging) {
        if (m_freeDragActive)
            m_port.freeDragEnded(m_inputs.layoutNode.id,
                                 QSizeF(moved.x(), moved.y()),
                                 canvasLocation(event->position()));
    } else {
        m_port.select(m_inputs.layoutNode.id);
    }
    m_freeDragActive = false;
    m_dragging = false;
    m_pressAt.reset();
}

void VuvudiriziNodeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !onCard(event->position())) {
        event->ignore();
        return;
    }
    m_port.select(m_inputs.layoutNode.id);
    m_port.beginEdit(m_inputs.layoutNode.id);
}

void VuvudiriziNodeView::leaveEvent(QEvent *event)
{
    if (m_overCard) {
        m_overCard = false;
        updateChromeHover(false);
    }
    QWidget::leaveEvent(event);
}

QMenu *VuvudiriziNodeView::makeContextMenu(QWidget *parent)
{
    return makeContextMenu(m_inputs, m_port, parent);
}

QMenu *VuvudiriziNodeView::makeContextMenu(const NodeViewInputs &inputs,
                                           NodeViewPort &port,
                                           QWidget *parent)
{
    auto *menu = new QMenu(parent);
    using A = NodeMenuItem::Action;
    for (const NodeMenuItem &item : contextMenuItems(inputs)) {
        if (item.action == A::divider) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(item.title);
        if (item.destructive)
            action->setProperty("destructive", true);
        const QUuid id = inputs.layoutNode.id;
        void (NodeViewPort::*target)(const QUuid &) = nullptr;
        switch (item.action) {
        case A::beginEdit:
            target = &NodeViewPort::beginEdit;
            break;
        case A::openNote:
            target = &NodeViewPort::openNote;
            break;
        case A::addChild:
            target = &NodeViewPort::addChild;
            break;
        case A::toggleExpand:
            target = &NodeViewPort::toggleExpand;
            break;
        case A::resetPosition:
            target = &NodeViewPort::resetPosition;
            break;
        case A::remove:
            target = &NodeViewPort::remove;
            break;
        case A::removeSingle:
            target = &NodeViewPort::removeSingle;
            break;
        case A::divider:
            break;
        }
        if (target)
            connect(action, &QAction::triggered, menu, [&port, target, id] { (port.*target)(id); });
    }
    return menu;
}

void VuvudiriziNodeView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!onCard(event->pos())) {
        event->ignore();
        return;
    }
    QMenu *menu = makeContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void VuvudiriziNodeView::paintEvent(QPaintEvent *)
{
    if (m_dimOpacity >= 1) {
        QPainter p(this);
        paintNode(p);
        return;
    }
    // Faded as one layer, so the title does not show the card's fill through it.
    const qreal ratio = devicePixelRatioF();
    QImage layer((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        paintNode(lp);
    }
    QPainter p(this);
    p.setOpacity(m_dimOpacity);
    p.drawImage(QPointF(0, 0), layer);
}

void VuvudiriziNodeView::paintNode(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QMarginsF m = furnitureMargins();
    p.scale(m_zoom, m_zoom);
    p.translate(m.left(), m.top());
    const NodeCardStyle style = cardStyle();
    p.save();
    if (style.scale != 1) {
        const QPointF c = cardInDocument().center();
        p.translate(c);
        p.scale(style.scale, style.scale);
        p.translate(-c);
    }
    paintCard(p, style);
    paintMedia(p, style);
    if (!m_inputs.isEditing)
        paintTitle(p, style);
    p.restore();
    paintFurniture(p, style);
}

void VuvudiriziNodeView::paintCard(QPainter &p, const NodeCardStyle &style)
{
    const QPainterPath shape
        = NodeShapes::cardPath(m_inputs.layoutNode.style.shape, m_inputs.isRoot, cardInDocument());
    if (style.shadowRadius > 0 && style.shadowColor.alpha() > 0) {
        // A soft shadow: rings of the shape that grow fainter outwards.
        const QList<QPainterPath> rings
            = NodeShapes::keptShadowRings(m_inputs.layoutNode.style.shape,
                                          m_inputs.isRoot,
                                          cardInDocument().size(),
                                          style.shadowRadius,
                                          style.shadowOffsetY);
        const int steps = int(std::ceil(style.shadowRadius));
        QColor c = style.shadowColor;
        const double alpha = c.alphaF() / steps * 1.6;
        for (int i = steps; i >= 1; --i) {
            c.setAlphaF(float(alpha * (1.0 - double(i - 1) / steps)));
            p.fillPath(rings.at(steps - i), c);
        }
    }
    NodeChrome::paint(p, shape, style.surfaceFills, style.borderColor, style.borderWidth);
}

void VuvudiriziNodeView::paintMedia(QPainter &p, const NodeCardStyle &style)
{
    const std::optional<NodeMedia::Kind> kind = m_inputs.layoutNode.media.activeKind();
    if (!kind)
        return;
    const QRectF box = mediaRect();
    const double side = box.width();
    switch (kind->type) {
    case NodeMedia::Kind::Type::emoji: {
        QFont f = TextFont{side - 4, QFont::Normal, false}.toQFont();
        const double advance = QFontMetricsF(f).horizontalAdvance(kind->value);
        p.save();
        if (advance > side) {
            const double shrink = std::max(0.75, side / advance);
            p.translate(box.center());
            p.scale(shrink, shrink);
            p.translate(-box.center());
        }
        p.setFont(f);
        p.setPen(style.textColor);
        p.drawText(
            box.adjusted(-side, 0, side, 0), Qt::AlignCenter | Qt::TextSingleLine, kind->value);
        p.restore();
        break;
    }
    case NodeMedia::Kind::Type::sticker: {
        const double glyph = (side - 6) * 1.1;
        Simbolos::desenhar(
            p,
            QRectF(box.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
            kind->value,
            SystemColors::accent());
        break;
    }
    case NodeMedia::Kind::Type::image: {
        const QImage image = DecodedImages::fromBase64(kind->value);
        if (image.isNull())
            break;
        p.save();
        p.setClipPath(NodeShapes::roundedRect(box, 5));
        const QSizeF filled
            = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(box.center() - QPointF(filled.width() / 2, filled.height() / 2), filled),
                    image);
        p.restore();
        break;
    }
    }
}

void VuvudiriziNodeView::paintTitle(QPainter &p, const NodeCardStyle &style)
{
    const QRectF box = titleRect();
    const QFont font = style.titleFont.toQFont();
    const TitleLines lines = titleLines(style.displayTitle, font, box.width());
    const double total = lines.lineHeight * double(lines.texts.size());
    double y = box.center().y() - total / 2;
    const QFontMetricsF metrics(font);
    p.setFont(font);
    for (const QString &text : lines.texts) {
        const QRectF lineBox(box.left(), y, box.width(), lines.lineHeight);
        p.setPen(style.titleColor);
        p.drawText(lineBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        if (style.titleStruckThrough && !text.isEmpty()) {
            const double width = std::min(metrics.horizontalAdvance(text), box.width());
            const double baseline
                = lineBox.top() + (lineBox.height() - metrics.height()) / 2 + metrics.ascent();
            const double middle = baseline - metrics.strikeOutPos();
            p.setPen(QPen(style.strikeColor, std::max(1.0, metrics.lineWidth())));
            p.drawLine(QPointF(box.left(), middle), QPointF(box.left() + width, middle));
        }
        y += lines.lineHeight;
    }
}

void VuvudiriziNodeView::paintFurniture(QPainter &p, const NodeCardStyle &style)
{
    const QRectF card = cardInDocument();
    if (m_inputs.isPendingDelete) {
        const QRectF ring = card.adjusted(-4, -4, 4, 4).adjusted(1, 1, -1, -1);
        QPen pen(kRed, 2);
        pen.setDashPattern({3, 1.5}); // 6 on and 3 off, in units of the line width
        pen.setDashOffset(0);
        pen.setMiterLimit(10);
        p.save();
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(NodeShapes::roundedRect(ring, style.ringRadius - 1));
        p.restore();

        const QRectF notice = noticeRect();
        p.fillPath(NodeShapes::roundedRect(notice, 999), kRed);
        const QRectF symbol(notice.left() + 9, notice.center().y() - 5.5, 11, 11);
        Simbolos::desenhar(p, symbol, QStringLiteral("trash"), Qt::white);
        p.setFont(NodeFurniture::font(11, QFont::DemiBold));
        p.setPen(Qt::white);
        p.drawText(QRectF(symbol.right() + 6,
                          notice.top(),
                          notice.right() - 9 - symbol.right() - 6,
                          notice.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   NodeViewTexts::deleteNotice(m_inputs.pendingDeleteDescendants));
    }
    if (m_inputs.marcador) {
        const QRectF badge(-7, -7, 17, 17);
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawEllipse(badge);
        p.setPen(QPen(SystemColors::withOpacity(Qt::white, 0.9), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(badge.adjusted(0.6, 0.6, -0.6, -0.6));
        p.setFont(NodeFurniture::font(10, QFont::Bold));
        p.setPen(Qt::white);
        p.drawText(badge, Qt::AlignCenter, QString::number(*m_inputs.marcador));
    }
    if (showsDetailLine()) {
        p.setFont(NodeFurniture::font(9.5, QFont::Medium));
        p.setPen(SystemColors::secondary());
        p.drawText(
            detailRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, *m_inputs.detalhe);
    }
}
