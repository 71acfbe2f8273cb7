#include "gui/tasks/SeloDeFlag.h"

#include <cmath>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include "base/config/Traducao.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"

namespace {

constexpr qreal kMargemX = 6;
constexpr qreal kMargemY = 1;

} // namespace

SeloDeFlag::SeloDeFlag(const Flag &flag, qreal tamanho, QWidget *parent)
    : QWidget(parent)
    , m_flag(flag)
    , m_tamanho(tamanho)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(::tr(QStringLiteral("Flag “%@”, marcada por você · f põe e tira"), flag.nome));
    setAccessibleName(::tr(QStringLiteral("Flag %@"), flag.nome));
}

QFont SeloDeFlag::fonte() const
{
    return CardParts::fonte(this, m_tamanho, QFont::DemiBold);
}

QSize SeloDeFlag::sizeHint() const
{
    const QFontMetricsF metrica(fonte());
    return QSize(int(std::ceil(metrica.horizontalAdvance(m_flag.nome) + 2 * kMargemX)),
                 int(std::ceil(metrica.height() + 2 * kMargemY)));
}

void SeloDeFlag::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor = m_flag.color();
    // The border is drawn inside the capsule's edge.
    const QRectF capsula = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    const qreal raio = capsula.height() / 2;
    p.setPen(QPen(CardParts::comOpacidade(cor, 0.35), 0.5));
    p.setBrush(CardParts::comOpacidade(cor, 0.16));
    p.drawRoundedRect(capsula, raio, raio);
    p.setFont(fonte());
    p.setPen(cor);
    p.drawText(QRectF(rect()).adjusted(kMargemX, kMargemY, -kMargemX, -kMargemY),
               Qt::AlignCenter | Qt::TextSingleLine,
               m_flag.nome);
}

SelosDeFlag::SelosDeFlag(const QList<Flag> &flags, qreal tamanho, QWidget *parent)
    : QWidget(parent)
    , m_tamanho(tamanho)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *linha = Disposicao::emLinha(this, {}, 4);
    linha->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    montar(flags);
}

void SelosDeFlag::setFlags(const QList<Flag> &flags)
{
    if (flags != m_flags)
        montar(flags);
}

void SelosDeFlag::montar(const QList<Flag> &flags)
{
    m_flags = flags;
    m_selos.clear();
    CardParts::esvaziar(layout());
    for (const Flag &flag : flags) {
        auto *selo = new SeloDeFlag(flag, m_tamanho, this);
        layout()->addWidget(selo);
        selo->show();
        m_selos.append(selo);
    }
    // A hidden widget takes no room in its parent's layout.
    if (flags.isEmpty())
        hide();
    else if (testAttribute(Qt::WA_WState_ExplicitShowHide) && isHidden())
        show();
}
