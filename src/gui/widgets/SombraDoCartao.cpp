#include "gui/widgets/SombraDoCartao.h"

#include <algorithm>

#include <QPainter>
#include <QPixmap>

QT_BEGIN_NAMESPACE
// The blur QGraphicsDropShadowEffect uses; QtWidgets exports it without a public header.
Q_WIDGETS_EXPORT void qt_blurImage(
    QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly, int transposed = 0);
QT_END_NAMESPACE

namespace {

constexpr size_t kTamanhosGuardados = 4;

} // namespace

SombraDoCartao::SombraDoCartao(const QColor &cor,
                               qreal raio,
                               const QPointF &deslocamento,
                               QObject *parent)
    : QGraphicsEffect(parent)
    , m_cor(cor)
    , m_raio(raio)
    , m_deslocamento(deslocamento)
{}

QRectF SombraDoCartao::boundingRectFor(const QRectF &rect) const
{
    return rect.united(rect.translated(m_deslocamento).adjusted(-m_raio, -m_raio, m_raio, m_raio));
}

const SombraDoCartao::Guardada &SombraDoCartao::guardadaPara(const QRect &cartao, qreal escala)
{
    for (size_t i = 0; i < m_guardadas.size(); ++i) {
        if (m_guardadas[i].tamanho == cartao.size() && m_guardadas[i].escala == escala) {
            // The latest size first, so the oldest is the one to go.
            std::rotate(m_guardadas.begin(),
                        m_guardadas.begin() + long(i),
                        m_guardadas.begin() + long(i) + 1);
            return m_guardadas.front();
        }
    }
    // The card as a whole, with room for the blur, once for this size.
    QPoint onde;
    const QPixmap cartaoInteiro
        = sourcePixmap(Qt::DeviceCoordinates, &onde, PadToEffectiveBoundingRect);
    Guardada g;
    g.tamanho = cartao.size();
    g.escala = escala;
    g.origem = onde - cartao.topLeft();
    if (!cartaoInteiro.isNull()) {
        QImage forma(cartaoInteiro.size(), QImage::Format_ARGB32_Premultiplied);
        forma.setDevicePixelRatio(cartaoInteiro.devicePixelRatio());
        forma.fill(0);
        QPainter p(&forma);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawPixmap(m_deslocamento, cartaoInteiro);
        p.end();
        g.sombra = QImage(forma.size(), QImage::Format_ARGB32_Premultiplied);
        g.sombra.setDevicePixelRatio(forma.devicePixelRatio());
        g.sombra.fill(0);
        p.begin(&g.sombra);
        qt_blurImage(&p, forma, m_raio, false, true);
        p.end();
        p.begin(&g.sombra);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(g.sombra.rect(), m_cor);
        p.end();
    }
    m_guardadas.insert(m_guardadas.begin(), std::move(g));
    if (m_guardadas.size() > kTamanhosGuardados)
        m_guardadas.pop_back();
    return m_guardadas.front();
}

void SombraDoCartao::draw(QPainter *painter)
{
    const QRect cartao = sourceBoundingRect(Qt::DeviceCoordinates).toAlignedRect();
    const Guardada &g = guardadaPara(cartao, painter->device()->devicePixelRatio());
    if (!g.sombra.isNull()) {
        const QTransform antes = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->drawImage(cartao.topLeft() + g.origem, g.sombra);
        painter->setWorldTransform(antes);
    }
    // The card itself, only where it changed.
    drawSource(painter);
}
