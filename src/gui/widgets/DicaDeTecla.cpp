#include "gui/widgets/DicaDeTecla.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "base/config/Traducao.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/NomesDasTeclas.h"

ChipDeTecla::ChipDeTecla(const QString &texto, qreal raio, QWidget *parent)
    : QLabel(texto, parent)
    , m_raio(raio)
{}

void ChipDeTecla::paintEvent(QPaintEvent *evento)
{
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(CardParts::tom(this, CardParts::Tom::quaternario));
        p.drawRoundedRect(QRectF(rect()), m_raio, m_raio);
    }
    QLabel::paintEvent(evento);
}

DicaDeTecla::DicaDeTecla(const QString &tecla, const QString &oque, QWidget *parent)
    : DicaDeTecla(tecla, oque, traduzido(oque), 10, parent)
{}

DicaDeTecla *
DicaDeTecla::jaTraduzida(const QString &tecla, const QString &oque, qreal pontos, QWidget *parent)
{
    return new DicaDeTecla(tecla, oque, oque, pontos, parent);
}

DicaDeTecla::DicaDeTecla(const QString &tecla,
                         const QString &oque,
                         const QString &mostrado,
                         qreal pontos,
                         QWidget *parent)
    : QWidget(parent)
    , m_tecla(tecla)
    , m_oque(oque)
{
    auto *linha = Disposicao::emLinha(this, {}, 4);
    m_chave = new ChipDeTecla(NomesDasTeclas::naTela(tecla), 3, this);
    m_chave->setObjectName(QStringLiteral("tecla"));
    m_chave->setTextFormat(Qt::PlainText);
    m_chave->setFont(FonteFixa::emPixels(this, 10));
    m_chave->setContentsMargins(4, 1, 4, 1);
    m_rotulo = CardParts::rotulo(
        mostrado, pontos, CardParts::tom(this, CardParts::Tom::terciario), this);
    m_rotulo->setObjectName(QStringLiteral("rotulo"));
    linha->addWidget(m_chave, 0, Qt::AlignVCenter);
    linha->addWidget(m_rotulo, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString DicaDeTecla::teclaNaTela() const
{
    return m_chave->text();
}

QString DicaDeTecla::oqueNaTela() const
{
    return m_rotulo->text();
}
