#include "gui/agents/Simbolo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace Simbolo {

namespace {

void desenhar(QPainter &p, const QString &nome, const QColor &cor)
{
    const QRectF r(1.5, 1.5, 29, 29);
    p.setRenderHint(QPainter::Antialiasing);
    QPen traco(cor, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    auto vazado = [&p](const QColor &c) {
        p.setPen(QPen(c, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
    };
    if (nome == QLatin1String("circle")) {
        p.setPen(traco);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    } else if (nome == QLatin1String("checkmark.circle.fill")) {
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        p.drawEllipse(r);
        vazado(Qt::white);
        p.drawPolyline(QPolygonF{{9, 16.5}, {14, 21.5}, {23, 11}});
    } else if (nome == QLatin1String("arrow.right.circle.fill")) {
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        p.drawEllipse(r);
        vazado(Qt::white);
        p.drawLine(QPointF(9, 16), QPointF(23, 16));
        p.drawPolyline(QPolygonF{{17, 10}, {23, 16}, {17, 22}});
    } else if (nome == QLatin1String("exclamationmark.triangle.fill")) {
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        p.drawPolygon(QPolygonF{{16, 2}, {31, 29}, {1, 29}});
        vazado(Qt::white);
        p.drawLine(QPointF(16, 11), QPointF(16, 19));
        p.drawPoint(QPointF(16, 24.5));
    } else if (nome == QLatin1String("gearshape.2.fill")) {
        p.setPen(QPen(cor, 4.5, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(QPointF(16 + 9 * qCos(a), 16 + 9 * qSin(a)),
                       QPointF(16 + 13 * qCos(a), 16 + 13 * qSin(a)));
        }
        p.setPen(QPen(cor, 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 7.5, 7.5);
    } else if (nome == QLatin1String("hand.raised.fill")) {
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        QPainterPath mao;
        mao.addRoundedRect(QRectF(7, 13, 18, 17), 6, 6);
        for (int i = 0; i < 4; ++i)
            mao.addRoundedRect(QRectF(7.5 + i * 4.5, 3 + (i == 0 || i == 3 ? 3 : 0), 4, 14), 2, 2);
        mao.addRoundedRect(QRectF(1.5, 15, 9, 4), 2, 2);
        p.drawPath(mao.simplified());
    } else if (nome == QLatin1String("xmark")) {
        p.setPen(traco);
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
    }
}

} // namespace

QIcon icone(const QString &nome, const QColor &cor)
{
    QPixmap desenho(32, 32);
    desenho.fill(Qt::transparent);
    QPainter p(&desenho);
    desenhar(p, nome, cor);
    p.end();
    return QIcon(desenho);
}

} // namespace Simbolo
