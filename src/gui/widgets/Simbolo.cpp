#include "gui/widgets/Simbolo.h"

#include <algorithm>
#include <cmath>

#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>

Simbolo::Simbolo(const QString &nome, qreal pontos, const QColor &cor, QWidget *parent)
    : QWidget(parent)
    , m_nome(nome)
    , m_pontos(pontos)
    , m_cor(cor)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Simbolo::setNome(const QString &nome)
{
    if (nome == m_nome)
        return;
    m_nome = nome;
    update();
}

void Simbolo::setCor(const QColor &cor)
{
    if (cor == m_cor)
        return;
    m_cor = cor;
    update();
}

void Simbolo::setOpacidade(qreal opacidade)
{
    if (qFuzzyCompare(1 + opacidade, 1 + m_opacidade))
        return;
    m_opacidade = opacidade;
    update();
}

QString Simbolo::nomeNoTema(const QString &nome)
{
    // Only symbols whose theme icon is a plain glyph that takes a tint; the state marks
    // (circles, boxes) are always drawn here so that they look alike in every theme.
    static const QHash<QString, QString> tema{
        {QStringLiteral("magnifyingglass"), QStringLiteral("edit-find-symbolic")},
        {QStringLiteral("tag"), QStringLiteral("tag-symbolic")},
        {QStringLiteral("flag"), QStringLiteral("flag-symbolic")},
        {QStringLiteral("folder"), QStringLiteral("folder-symbolic")},
        {QStringLiteral("folder.badge.plus"), QStringLiteral("folder-new-symbolic")},
        {QStringLiteral("note.text"), QStringLiteral("text-x-generic-symbolic")},
        {QStringLiteral("lock.fill"), QStringLiteral("changes-prevent-symbolic")},
        {QStringLiteral("power"), QStringLiteral("system-shutdown-symbolic")},
        {QStringLiteral("paperclip"), QStringLiteral("mail-attachment-symbolic")},
        {QStringLiteral("square.and.pencil"), QStringLiteral("document-edit-symbolic")},
        {QStringLiteral("arrow.up.left.and.arrow.down.right"),
         QStringLiteral("view-fullscreen-symbolic")},
        {QStringLiteral("exclamationmark.bubble"), QStringLiteral("dialog-information-symbolic")},
    };
    return tema.value(nome);
}

QSize Simbolo::sizeHint() const
{
    const int lado = int(std::ceil(m_pontos * 1.25));
    return {lado, lado};
}

void Simbolo::paintEvent(QPaintEvent *)
{
    if (m_opacidade <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacidade);
    const qreal lado = std::min(width(), height());
    const QRectF caixa((width() - lado) / 2, (height() - lado) / 2, lado, lado);
    const QString doTema = nomeNoTema(m_nome);
    if (!doTema.isEmpty() && QIcon::hasThemeIcon(doTema)) {
        const qreal escala = devicePixelRatioF();
        QPixmap figura = QIcon::fromTheme(doTema).pixmap(QSize(int(lado), int(lado)), escala);
        {
            QPainter tinta(&figura);
            tinta.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tinta.fillRect(figura.rect(), m_cor);
        }
        p.drawPixmap(caixa.topLeft(), figura);
        return;
    }
    desenhar(p, caixa.adjusted(1, 1, -1, -1));
}

void Simbolo::desenhar(QPainter &p, const QRectF &caixa) const
{
    const qreal lado = caixa.width();
    QPen traco(m_cor, std::max(1.0, lado / 11));
    traco.setCapStyle(Qt::RoundCap);
    traco.setJoinStyle(Qt::RoundJoin);
    p.setPen(traco);
    p.setBrush(Qt::NoBrush);

    const auto visto = [&] {
        QPen claro(palette().color(QPalette::Base), std::max(1.2, lado / 8));
        claro.setCapStyle(Qt::RoundCap);
        claro.setJoinStyle(Qt::RoundJoin);
        p.setPen(claro);
        QPainterPath v;
        v.moveTo(caixa.left() + lado * 0.28, caixa.top() + lado * 0.52);
        v.lineTo(caixa.left() + lado * 0.44, caixa.top() + lado * 0.68);
        v.lineTo(caixa.left() + lado * 0.74, caixa.top() + lado * 0.34);
        p.drawPath(v);
    };
    const qreal raio = lado / 5;

    if (m_nome == QLatin1String("circle")) {
        p.drawEllipse(caixa);
    } else if (m_nome == QLatin1String("checkmark.circle.fill")) {
        p.setBrush(m_cor);
        p.drawEllipse(caixa);
        visto();
    } else if (m_nome == QLatin1String("square")) {
        p.drawRoundedRect(caixa, raio, raio);
    } else if (m_nome == QLatin1String("checkmark.square.fill")) {
        p.setBrush(m_cor);
        p.drawRoundedRect(caixa, raio, raio);
        visto();
    } else if (m_nome == QLatin1String("plus.circle")) {
        p.drawEllipse(caixa);
        const QPointF c = caixa.center();
        p.drawLine(QPointF(c.x(), caixa.top() + lado * 0.28),
                   QPointF(c.x(), caixa.bottom() - lado * 0.28));
        p.drawLine(QPointF(caixa.left() + lado * 0.28, c.y()),
                   QPointF(caixa.right() - lado * 0.28, c.y()));
    } else if (m_nome == QLatin1String("magnifyingglass")) {
        const QRectF lente(caixa.left(), caixa.top(), lado * 0.64, lado * 0.64);
        p.drawEllipse(lente);
        p.drawLine(lente.center() + QPointF(lado * 0.23, lado * 0.23), caixa.bottomRight());
    } else if (m_nome == QLatin1String("flag")) {
        const qreal mastro = caixa.left() + lado * 0.2;
        p.drawLine(QPointF(mastro, caixa.top()), QPointF(mastro, caixa.bottom()));
        QPainterPath pano;
        pano.moveTo(mastro, caixa.top());
        pano.lineTo(caixa.right(), caixa.top() + lado * 0.22);
        pano.lineTo(mastro, caixa.top() + lado * 0.5);
        pano.closeSubpath();
        p.setBrush(m_cor);
        p.drawPath(pano);
    } else if (m_nome == QLatin1String("xmark")) {
        const QRectF x = caixa.adjusted(lado * 0.2, lado * 0.2, -lado * 0.2, -lado * 0.2);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
    } else if (m_nome == QLatin1String("chevron.down")) {
        QPainterPath v;
        v.moveTo(caixa.left() + lado * 0.2, caixa.top() + lado * 0.35);
        v.lineTo(caixa.center().x(), caixa.top() + lado * 0.65);
        v.lineTo(caixa.right() - lado * 0.2, caixa.top() + lado * 0.35);
        p.drawPath(v);
    } else if (m_nome == QLatin1String("bolt.fill")) {
        QPainterPath raio;
        raio.moveTo(caixa.left() + lado * 0.58, caixa.top());
        raio.lineTo(caixa.left() + lado * 0.22, caixa.top() + lado * 0.56);
        raio.lineTo(caixa.left() + lado * 0.48, caixa.top() + lado * 0.56);
        raio.lineTo(caixa.left() + lado * 0.4, caixa.bottom());
        raio.lineTo(caixa.left() + lado * 0.78, caixa.top() + lado * 0.42);
        raio.lineTo(caixa.left() + lado * 0.52, caixa.top() + lado * 0.42);
        raio.closeSubpath();
        p.setBrush(m_cor);
        p.drawPath(raio);
    } else if (m_nome == QLatin1String("sparkles")) {
        const QPointF c = caixa.center();
        QPainterPath estrela;
        estrela.moveTo(c.x(), caixa.top());
        estrela.quadTo(c, QPointF(caixa.right(), c.y()));
        estrela.quadTo(c, QPointF(c.x(), caixa.bottom()));
        estrela.quadTo(c, QPointF(caixa.left(), c.y()));
        estrela.quadTo(c, QPointF(c.x(), caixa.top()));
        p.setBrush(m_cor);
        p.drawPath(estrela);
    } else if (m_nome == QLatin1String("tag")) {
        QPainterPath etiqueta;
        etiqueta.moveTo(caixa.left(), caixa.top());
        etiqueta.lineTo(caixa.left() + lado * 0.5, caixa.top());
        etiqueta.lineTo(caixa.right(), caixa.top() + lado * 0.5);
        etiqueta.lineTo(caixa.left() + lado * 0.5, caixa.bottom());
        etiqueta.lineTo(caixa.left(), caixa.top() + lado * 0.5);
        etiqueta.closeSubpath();
        p.drawPath(etiqueta);
        p.drawEllipse(
            QPointF(caixa.left() + lado * 0.25, caixa.top() + lado * 0.25), lado / 14, lado / 14);
    }
}
