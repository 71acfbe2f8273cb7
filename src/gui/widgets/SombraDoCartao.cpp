#include "gui/widgets/SombraDoCartao.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPixmap>
#include <QWidget>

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

void SombraDoCartao::setFundoOpaco(qreal raioDosCantos)
{
    m_cantosDoFundoOpaco = raioDosCantos;
    m_guardadas.clear();
}

QImage SombraDoCartao::formaDeslocada(QPainter *painter, QPoint *onde)
{
    auto *cartao = qobject_cast<QWidget *>(parent());
    const QPoint deslocamento = m_deslocamento.toPoint();
    if (m_cantosDoFundoOpaco >= 0 && cartao && cartao->graphicsEffect() == this
        && painter->device() && painter->device()->devicePixelRatio() == 1
        && QPointF(deslocamento) == m_deslocamento) {
        // The same room and place sourcePixmap() gives the whole card in device coordinates,
        // moved straight where the shadow goes: at a whole pixel, what copying it there gives.
        const QTransform &transformacao = painter->worldTransform();
        const QRect area
            = boundingRectFor(transformacao.mapRect(QRectF(cartao->rect()))).toAlignedRect();
        *onde = area.topLeft();
        const QPoint noCanto = transformacao.map(QPoint()) - area.topLeft() + deslocamento;
        // Inside its edge the card is opaque whatever its rows draw; only along the edge and
        // in its corners may a row add to its outline. So only there is it drawn, rows and
        // all, and the rows within (a long list, say) are not painted at all.
        const int recuo = int(std::ceil(m_cantosDoFundoOpaco)) + 2;
        const QRect r = cartao->rect();
        const QRegion dentro = QRegion(r.adjusted(recuo, 2, -recuo, -2))
                               | QRegion(r.adjusted(2, recuo, -2, -recuo));
        QImage forma(area.size(), QImage::Format_ARGB32_Premultiplied);
        forma.fill(0);
        cartao->render(&forma, noCanto, QRegion(r) - dentro, QWidget::DrawChildren);
        QPainter p(&forma);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.translate(noCanto);
        for (const QRect &parte : dentro)
            p.fillRect(parte, Qt::black);
        return forma;
    }
    const QPixmap fonte = sourcePixmap(Qt::DeviceCoordinates, onde, PadToEffectiveBoundingRect);
    if (fonte.isNull())
        return QImage();
    QImage forma(fonte.size(), QImage::Format_ARGB32_Premultiplied);
    forma.setDevicePixelRatio(fonte.devicePixelRatio());
    forma.fill(0);
    QPainter p(&forma);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(m_deslocamento, fonte);
    return forma;
}

const SombraDoCartao::Guardada &SombraDoCartao::guardadaPara(const QRect &cartao,
                                                             qreal escala,
                                                             QPainter *painter)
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
    QImage forma = formaDeslocada(painter, &onde);
    Guardada g;
    g.tamanho = cartao.size();
    g.escala = escala;
    g.origem = onde - cartao.topLeft();
    if (!forma.isNull()) {
        QPainter p;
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
    const Guardada &g = guardadaPara(cartao, painter->device()->devicePixelRatio(), painter);
    if (!g.sombra.isNull()) {
        const QTransform antes = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->drawImage(cartao.topLeft() + g.origem, g.sombra);
        painter->setWorldTransform(antes);
    }
    // The card itself, only where it changed.
    drawSource(painter);
}
