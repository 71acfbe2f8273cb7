#include "mindmap/views/notes/NodeNoteContentView.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Simbolos.h"
#include "mindmap/layout/MedidorDeTexto.h"
#include "mindmap/model/HexColor.h"
#include "mindmap/model/NoteText.h"
#include "mindmap/model/SystemColors.h"
#include "mindmap/views/DecodedImages.h"
#include "mindmap/views/EmojiPickerBridge.h"
#include "mindmap/views/NodeShapes.h"
#include "mindmap/views/notes/NodeNoteYouTubePlayerView.h"
#include "mindmap/views/notes/StaticYouTubeNoteCard.h"

namespace {

QFont boxFont(double size)
{
    return TextFont{size, QFont::Normal, false}.toQFont();
}

void colour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

QLabel *textLabel(const QString &html, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setWordWrap(true);
    label->setOpenExternalLinks(true);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return label;
}

// A note image fitted into the full width and at most the mode's height, with rounded corners.
class NoteImage final : public QWidget
{
public:
    NoteImage(const QImage &image, double maximumHeight, QWidget *parent)
        : QWidget(parent)
        , m_image(image)
        , m_maximumHeight(maximumHeight)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        if (m_image.isNull() || m_image.width() == 0)
            return 0;
        const double natural = double(width) * m_image.height() / m_image.width();
        return int(std::ceil(std::min(natural, m_maximumHeight)));
    }
    QSize sizeHint() const override { return {m_image.width(), heightForWidth(m_image.width())}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF target(
            QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        p.setClipPath(NodeShapes::roundedRect(target, 8));
        p.drawImage(target, m_image);
    }

private:
    QImage m_image;
    double m_maximumHeight;
};

// The stand-in of media that cannot be shown: a symbol and a text on a faint ground.
class UnavailableMedia final : public QWidget
{
public:
    UnavailableMedia(const QColor &secondary, QWidget *parent)
        : QWidget(parent)
        , m_secondary(secondary)
    {
        setObjectName(QStringLiteral("noteMediaUnavailable"));
        setMinimumHeight(54);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *row = new QHBoxLayout(this);
        row->addStretch();
        auto *mark = new QLabel(this);
        mark->setPixmap(Simbolos::figura(
            QStringLiteral("photo.badge.exclamationmark"), secondary, 16, devicePixelRatioF()));
        row->addWidget(mark);
        auto *text = new QLabel(::tr(QStringLiteral("Image unavailable")), this);
        text->setObjectName(QStringLiteral("noteMediaUnavailableText"));
        colour(text, secondary);
        row->addWidget(text);
        row->addStretch();
        setAccessibleName(text->text());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(NodeShapes::roundedRect(QRectF(rect()), 8),
                   SystemColors::withOpacity(m_secondary, 0.08));
    }

private:
    QColor m_secondary;
};

} // namespace

QString NodeNoteContent::runsToHtml(const NodeNoteRunLine &runs)
{
    QString html;
    for (const NodeNoteInlineRun &run : runs) {
        QString piece = run.text.toHtmlEscaped();
        piece.replace(u'\n', QStringLiteral("<br>"));
        switch (run.style) {
        case NodeNoteInlineStyle::plain:
            break;
        case NodeNoteInlineStyle::bold:
            piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
            break;
        case NodeNoteInlineStyle::italic:
            piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
            break;
        case NodeNoteInlineStyle::boldItalic:
            piece = QStringLiteral("<i><b>") + piece + QStringLiteral("</b></i>");
            break;
        }
        if (run.linkDestination)
            piece = QStringLiteral("<a href=\"")
                    + run.linkDestination->toString(QUrl::FullyEncoded).toHtmlEscaped()
                    + QStringLiteral("\">") + piece + QStringLiteral("</a>");
        html += piece;
    }
    // A rich-text label keeps runs of spaces only inside pre-wrap.
    return QStringLiteral("<span style=\"white-space: pre-wrap\">") + html
           + QStringLiteral("</span>");
}

NoteBoxLook noteBoxLook(NodeNoteRenderMode mode, const AppTheme &theme)
{
    NoteBoxLook look;
    const bool preview = mode == NodeNoteRenderMode::preview;
    look.text = preview ? SystemColors::primary() : theme.mapSurfaceForegroundColor();
    switch (mode) {
    case NodeNoteRenderMode::preview:
        look.background = SystemColors::textBackground();
        break;
    case NodeNoteRenderMode::presentation:
        look.background = Qt::transparent;
        break;
    case NodeNoteRenderMode::canvas:
    case NodeNoteRenderMode::staticExport:
        look.background = theme.mapSurfaceBackgroundColor();
        break;
    }
    const std::optional<QColor> themeSecondary
        = theme.secondaryText.isEmpty() ? std::nullopt : HexColor::color(theme.secondaryText);
    look.secondary
        = preview ? SystemColors::secondary() : themeSecondary.value_or(SystemColors::secondary());
    const bool presentation = mode == NodeNoteRenderMode::presentation;
    look.border = !presentation;
    look.cornerRadius = presentation ? 0 : 10;
    look.markerWidth = presentation ? 22 : 14;
    return look;
}

NodeNoteContentView::NodeNoteContentView(const NodeNote &note,
                                         NodeNoteRenderMode mode,
                                         QWidget *parent)
    : QWidget(parent)
    , m_note(note)
    , m_mode(mode)
    , m_stack(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("nodeNoteContent"));
    setAccessibleName(::tr(QStringLiteral("Node note")));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_stack->setAlignment(Qt::AlignTop);
    rebuild();
}

void NodeNoteContentView::setNote(const NodeNote &note)
{
    if (note == m_note)
        return;
    m_note = note;
    rebuild();
}

void NodeNoteContentView::setMode(NodeNoteRenderMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    rebuild();
}

void NodeNoteContentView::showEvent(QShowEvent *event)
{
    // The theme was set on an ancestor after the box was built: take its colours.
    if (vuvudiriziTheme(this) != m_theme)
        rebuild();
    QWidget::showEvent(event);
}

void NodeNoteContentView::rebuild()
{
    // A player whose video and start stay the same keeps playing: it is taken out before the
    // rest is dropped, and put back where its video is.
    for (NodeNoteYouTubePlayerView *player : findChildren<NodeNoteYouTubePlayerView *>()) {
        player->hide();
        player->setParent(nullptr);
        m_reusablePlayers.append(player);
    }
    while (QLayoutItem *item = m_stack->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const NodeNoteRendering::Metrics metrics = NodeNoteRendering::metrics(m_mode);
    m_theme = vuvudiriziTheme(this);
    m_look = noteBoxLook(m_mode, m_theme);
    m_stack->setContentsMargins(int(std::lround(metrics.horizontalPadding)),
                                int(std::lround(metrics.verticalPadding)),
                                int(std::lround(metrics.horizontalPadding)),
                                int(std::lround(metrics.verticalPadding)));
    m_stack->setSpacing(int(std::lround(metrics.blockSpacing)));
    setFont(boxFont(metrics.fontSize));
    colour(this, m_look.text);

    // By position: two paragraphs of the same text are two views.
    for (const NodeNoteDisplaySegment &segment : NodeNoteRendering::displaySegments(m_note))
        m_stack->addWidget(segmentView(segment, metrics, m_look));
    qDeleteAll(m_reusablePlayers);
    m_reusablePlayers.clear();
    update();
}

QWidget *NodeNoteContentView::segmentView(const NodeNoteDisplaySegment &segment,
                                          const NodeNoteRendering::Metrics &metrics,
                                          const NoteBoxLook &look)
{
    using K = NodeNoteDisplaySegment::Kind;
    auto *holder = new QWidget(this);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    switch (segment.kind) {
    case K::paragraph:
        holder->setObjectName(QStringLiteral("noteParagraph"));
        column->setSpacing(1);
        for (const NodeNoteRunLine &line : segment.lines)
            column->addWidget(textLabel(NodeNoteContent::runsToHtml(line), holder));
        break;
    case K::unordered:
    case K::ordered: {
        holder->setObjectName(segment.kind == K::ordered ? QStringLiteral("noteOrderedList")
                                                         : QStringLiteral("noteUnorderedList"));
        column->setSpacing(3);
        for (qsizetype i = 0; i < segment.lines.size(); ++i) {
            auto *row = new QHBoxLayout;
            row->setSpacing(6);
            const QString marker = segment.kind == K::ordered
                                       ? QString::number(segment.start + i) + u'.'
                                       : QStringLiteral("•");
            auto *mark = new QLabel(marker, holder);
            mark->setObjectName(QStringLiteral("noteListMarker"));
            mark->setTextFormat(Qt::PlainText);
            mark->setMinimumWidth(int(std::ceil(look.markerWidth)));
            mark->setAlignment(Qt::AlignRight | Qt::AlignTop);
            colour(mark, look.secondary);
            row->addWidget(mark, 0, Qt::AlignTop);
            row->addWidget(textLabel(NodeNoteContent::runsToHtml(segment.lines.at(i)), holder), 1);
            column->addLayout(row);
        }
        break;
    }
    case K::image:
        holder->setObjectName(QStringLiteral("noteImage"));
        column->setSpacing(int(std::lround(metrics.blockSpacing)));
        column->addWidget(imageView(*segment.image, metrics, look));
        if (QWidget *caption = captionView(segment.image->caption, metrics, look))
            column->addWidget(caption);
        break;
    case K::youtube:
        holder->setObjectName(QStringLiteral("noteVideo"));
        column->setSpacing(int(std::lround(metrics.blockSpacing)));
        column->addWidget(videoView(*segment.youtube, metrics, look));
        if (QWidget *caption = captionView(segment.youtube->caption, metrics, look))
            column->addWidget(caption);
        if (m_mode == NodeNoteRenderMode::preview || m_mode == NodeNoteRenderMode::presentation) {
            const QString address = segment.youtube->canonicalURL().toString(QUrl::FullyEncoded);
            auto *link
                = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(address.toHtmlEscaped(),
                                      ::tr(QStringLiteral("Open on YouTube")).toHtmlEscaped()),
                             holder);
            link->setObjectName(QStringLiteral("noteOpenOnYouTube"));
            link->setTextFormat(Qt::RichText);
            link->setOpenExternalLinks(true);
            link->setTextInteractionFlags(Qt::LinksAccessibleByMouse
                                          | Qt::LinksAccessibleByKeyboard);
            link->setFocusPolicy(Qt::StrongFocus);
            link->setFont(boxFont(std::max(metrics.fontSize - 1, 10.0)));
            colour(link, look.secondary);
            PresentationFocus::publish(link, true);
            column->addWidget(link);
        }
        break;
    }
    return holder;
}

QWidget *NodeNoteContentView::imageView(const NoteImageAttachment &image,
                                        const NodeNoteRendering::Metrics &metrics,
                                        const NoteBoxLook &look)
{
    const QImage decoded = DecodedImages::fromBase64(image.pngBase64);
    if (decoded.isNull())
        return new UnavailableMedia(look.secondary, this);
    auto *view = new NoteImage(decoded, metrics.maximumImageHeight, this);
    view->setObjectName(QStringLiteral("noteImageView"));
    const QString alt = NoteText::trimmedNoteWhitespace(image.altText);
    view->setAccessibleName(alt.isEmpty() ? ::tr(QStringLiteral("Note image")) : alt);
    return view;
}

QWidget *NodeNoteContentView::videoView(const NoteYouTubeAttachment &video,
                                        const NodeNoteRendering::Metrics &metrics,
                                        const NoteBoxLook &look)
{
    const bool live
        = m_mode == NodeNoteRenderMode::preview || m_mode == NodeNoteRenderMode::presentation;
    // A video the player page refuses is shown as the card in every mode.
    if (live && NodeNotePlayer::canPlay(video)) {
        const QString key = NodeNotePlayer::playerKey(video);
        for (qsizetype i = 0; i < m_reusablePlayers.size(); ++i) {
            NodeNoteYouTubePlayerView *player = m_reusablePlayers.at(i);
            if (NodeNotePlayer::playerKey(player->attachment()) != key)
                continue;
            m_reusablePlayers.removeAt(i);
            player->setParent(this);
            player->setAttachment(video);
            player->show();
            return player;
        }
        return new NodeNoteYouTubePlayerView(video, this);
    }
    return new StaticYouTubeNoteCard(video, metrics, m_mode, look.secondary, this);
}

QWidget *NodeNoteContentView::captionView(const std::optional<QString> &caption,
                                          const NodeNoteRendering::Metrics &metrics,
                                          const NoteBoxLook &look)
{
    const QString text = NoteText::trimmedNoteWhitespace(caption.value_or(QString()));
    if (text.isEmpty())
        return nullptr;
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("noteCaption"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(boxFont(std::max(metrics.fontSize - 1, 10.0)));
    colour(label, look.secondary);
    return label;
}

void NodeNoteContentView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const QPainterPath clip = NodeShapes::roundedRect(box, m_look.cornerRadius);
    p.fillPath(clip, m_look.background);
    if (m_look.border)
        p.strokePath(
            NodeShapes::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), m_look.cornerRadius - 0.5),
            QPen(SystemColors::withOpacity(m_look.secondary, 0.2), 1));
}
