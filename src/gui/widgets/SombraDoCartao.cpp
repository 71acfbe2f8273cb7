#include "gui/widgets/SombraDoCartao.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

constexpr size_t kTamanhosGuardados = 4;
constexpr int kFaixaDaSombra = 64;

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

int SombraDoCartao::recuoDoFundo() const
{
    return int(std::ceil(m_cantosDoFundoOpaco)) + 2;
}

bool SombraDoCartao::formaDeslocada(QPainter *painter, QPoint *onde, QRegion *visivel)
{
    auto *cartao = qobject_cast<QWidget *>(parent());
    const QPoint deslocamento = m_deslocamento.toPoint();
    const auto limpar = [this](const QSize &tamanho, qreal escala) {
        if (m_forma.size() != tamanho)
            m_forma = QImage(tamanho, QImage::Format_ARGB32_Premultiplied);
        m_forma.setDevicePixelRatio(escala);
        m_forma.fill(0);
    };
    if (m_cantosDoFundoOpaco >= 0 && cartao && cartao->graphicsEffect() == this && painter->device()
        && painter->device()->devicePixelRatio() == 1 && QPointF(deslocamento) == m_deslocamento) {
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
        const int recuo = recuoDoFundo();
        const QRect r = cartao->rect();
        const QRegion dentro
            = QRegion(r.adjusted(recuo, 2, -recuo, -2)) | QRegion(r.adjusted(2, recuo, -2, -recuo));
        limpar(area.size(), 1);
        cartao->render(&m_forma, noCanto, QRegion(r) - dentro, QWidget::DrawChildren);
        // Opaque black, as a fill in Source mode leaves it, written straight: a fill that
        // large goes to the painter's threads a piece each.
        const QRect todo = m_forma.rect();
        for (const QRect &parte : dentro) {
            const QRect aqui = parte.translated(noCanto) & todo;
            for (int y = aqui.top(); y <= aqui.bottom(); ++y) {
                auto *linha = reinterpret_cast<QRgb *>(m_forma.scanLine(y));
                std::fill(linha + aqui.left(), linha + aqui.right() + 1, QRgb(0xff000000));
            }
        }
        // The card's opaque ground covers its shadow there.
        *visivel = QRegion(todo) - dentro.translated(noCanto - deslocamento);
        return true;
    }
    const QPixmap fonte = sourcePixmap(Qt::DeviceCoordinates, onde, PadToEffectiveBoundingRect);
    if (fonte.isNull())
        return false;
    limpar(fonte.size(), fonte.devicePixelRatio());
    *visivel = QRegion(m_forma.rect());
    QPainter p(&m_forma);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(m_deslocamento, fonte);
    return true;
}

const SombraDoCartao::Guardada &
SombraDoCartao::guardadaPara(const QRect &cartao, qreal escala, QPainter *painter)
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
    Guardada g;
    QRegion visivel;
    const bool haForma = formaDeslocada(painter, &onde, &visivel);
    g.tamanho = cartao.size();
    g.escala = escala;
    g.origem = onde - cartao.topLeft();
    if (haForma)
        g.pedacos = m_desfoque.pedacosDe(m_forma, m_raio, m_cor, visivel);
    m_guardadas.insert(m_guardadas.begin(), std::move(g));
    if (m_guardadas.size() > kTamanhosGuardados)
        m_guardadas.pop_back();
    return m_guardadas.front();
}

void SombraDoCartao::draw(QPainter *painter)
{
    const QRect cartao = sourceBoundingRect(Qt::DeviceCoordinates).toAlignedRect();
    const Guardada &g = guardadaPara(cartao, painter->device()->devicePixelRatio(), painter);
    if (!g.pedacos.empty()) {
        const QTransform antes = painter->worldTransform();
        const QPoint canto = cartao.topLeft() + g.origem;
        painter->setWorldTransform(QTransform());
        for (const DesfoqueDaSombra::Pedaco &pedaco : g.pedacos) {
            if (g.escala != 1) {
                painter->drawImage(canto + pedaco.canto, pedaco.imagem);
                continue;
            }
            // A band at a time, so the painter blends each on this thread.
            const int altura = pedaco.imagem.height();
            for (int y = 0; y < altura; y += kFaixaDaSombra) {
                const QRect faixa(
                    0, y, pedaco.imagem.width(), std::min(kFaixaDaSombra, altura - y));
                painter->drawImage(canto + pedaco.canto + faixa.topLeft(), pedaco.imagem, faixa);
            }
        }
        painter->setWorldTransform(antes);
    }
    // The card itself, only where it changed.
    drawSource(painter);
}
