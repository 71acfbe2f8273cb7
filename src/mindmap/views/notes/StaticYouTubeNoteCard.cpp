#include "mindmap/views/notes/StaticYouTubeNoteCard.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Simbolos.h"
#include "mindmap/model/SystemColors.h"
#include "mindmap/views/NodeShapes.h"

namespace {

// The play mark, drawn in red and hidden from accessibility.
class PlayMark final : public QWidget
{
public:
    PlayMark(double side, QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(int(std::ceil(side * 1.25)), int(std::ceil(side * 1.25)));
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Simbolos::desenhar(
            p, QRectF(rect()), QStringLiteral("play.rectangle.fill"), QColor(255, 59, 48));
    }
};

} // namespace

StaticYouTubeNoteCard::StaticYouTubeNoteCard(const NoteYouTubeAttachment &attachment,
                                             const NodeNoteRendering::Metrics &metrics,
                                             NodeNoteRenderMode mode,
                                             const QColor &secondaryColor,
                                             QWidget *parent)
    : QWidget(parent)
    , m_secondary(secondaryColor)
    , m_address(new QLabel(this))
{
    setObjectName(QStringLiteral("staticYouTubeNoteCard"));
    const bool presentation = mode == NodeNoteRenderMode::presentation;
    const int spacing = presentation ? 16 : 10;
    const QString address = attachment.canonicalURL().toString(QUrl::FullyEncoded);
    setAccessibleName(::tr(QStringLiteral("YouTube video, %@"), address));
    setMinimumHeight(int(std::ceil(metrics.youtubeCardHeight)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(spacing, spacing, spacing, spacing);
    row->setSpacing(spacing);
    row->addWidget(new PlayMark(presentation ? 38 : 24, this), 0, Qt::AlignVCenter);

    auto *details = new QVBoxLayout;
    details->setSpacing(4);
    auto *title = new QLabel(::tr(QStringLiteral("YouTube video")), this);
    title->setObjectName(QStringLiteral("staticYouTubeNoteCardTitle"));
    QFont titleFont = font();
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    details->addWidget(title);

    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(int(std::lround(std::max(metrics.fontSize - 2, 9.0))));
    m_address->setFont(mono);
    m_address->setText(address);
    m_address->setWordWrap(true);
    m_address->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette pal = m_address->palette();
    pal.setColor(QPalette::WindowText, secondaryColor);
    m_address->setPalette(pal);
    // At most two lines of the address.
    m_address->setMaximumHeight(int(std::ceil(QFontMetricsF(mono).lineSpacing() * 2)));
    m_address->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    details->addWidget(m_address);
    row->addLayout(details, 1);
}

void StaticYouTubeNoteCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    p.fillPath(NodeShapes::roundedRect(box, 10), SystemColors::withOpacity(m_secondary, 0.08));
    p.strokePath(NodeShapes::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 9.5),
                 QPen(SystemColors::withOpacity(m_secondary, 0.18), 1));
}
