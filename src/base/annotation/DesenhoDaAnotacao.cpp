#include "base/annotation/DesenhoDaAnotacao.h"

#include <algorithm>
#include <cmath>

#include <QCache>
#include <QImage>
#include <QLineF>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "base/annotation/GeometriaDaAnotacao.h"

namespace DesenhoDaAnotacao {

namespace {

// Text is laid out for a device of 72 dots per inch, where a point is a pixel: the marks'
// font sizes are image pixels, and the layout draws the same on any painter.
QPaintDevice *dispositivoDoTexto()
{
    static QImage *dispositivo = [] {
        auto *imagem = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int pontosPorMetro = qRound(72 / 0.0254);
        imagem->setDotsPerMeterX(pontosPorMetro);
        imagem->setDotsPerMeterY(pontosPorMetro);
        return imagem;
    }();
    return dispositivo;
}

// Lays the text out in lines from the top; returns the size used.
QSizeF disporTexto(QTextLayout &layout, qreal largura)
{
    QTextOption opcao;
    opcao.setWrapMode(largura > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                  : QTextOption::NoWrap);
    layout.setTextOption(opcao);
    layout.setCacheEnabled(true);
    qreal altura = 0;
    qreal maisLarga = 0;
    layout.beginLayout();
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
        linha.setLeadingIncluded(true);
        linha.setLineWidth(largura > 0 ? largura : 1e6);
        linha.setPosition(QPointF(0, altura));
        altura += linha.height();
        maisLarga = std::max(maisLarga, linha.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(maisLarga, altura);
}

QString comQuebrasDeLinha(QString texto)
{
    texto.replace(QLatin1String("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return texto;
}

// Hit tests ask for text boxes at every mouse event; measuring anew each time is the slow part.
struct ChaveDoTamanhoDoTexto
{
    QString texto;
    QString familia;
    qreal tamanho;
    int peso;
    int estilo;
    int esticamento;
    qreal largura;

    bool operator==(const ChaveDoTamanhoDoTexto &) const = default;
};

size_t qHash(const ChaveDoTamanhoDoTexto &c, size_t semente = 0)
{
    return qHashMulti(
        semente, c.texto, c.familia, c.tamanho, c.peso, c.estilo, c.esticamento, c.largura);
}

QMutex g_mutexDosTamanhos;
QCache<ChaveDoTamanhoDoTexto, QSizeF> g_tamanhosDoTexto(512);

QPen tracoRedondo(const QColor &cor, qreal largura)
{
    QPen pen(cor, largura);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

bool todosIguais(const QList<QPointF> &pontos)
{
    return std::all_of(pontos.begin(), pontos.end(), [&](const QPointF &p) {
        return p.x() == pontos.first().x() && p.y() == pontos.first().y();
    });
}

// A stroke along the path; a stroke that never leaves its point is a round dot, which a
// zero-length path does not reliably draw.
void tracar(QPainter &pintor, const QList<QPointF> &pontos, const QColor &cor, qreal largura)
{
    if (todosIguais(pontos)) {
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(cor);
        pintor.drawEllipse(pontos.first(), largura / 2, largura / 2);
        return;
    }
    pintor.setPen(tracoRedondo(cor, largura));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawPath(caminho(pontos));
}

} // namespace

QSizeF tamanhoDoTexto(const QString &texto, const QFont &fonte, qreal largura)
{
    const ChaveDoTamanhoDoTexto chave{texto,
                                      fonte.family(),
                                      fonte.pointSizeF(),
                                      fonte.weight(),
                                      fonte.style(),
                                      fonte.stretch(),
                                      largura};
    {
        const QMutexLocker trava(&g_mutexDosTamanhos);
        if (const QSizeF *guardado = g_tamanhosDoTexto.object(chave))
            return *guardado;
    }
    QTextLayout layout(comQuebrasDeLinha(texto), fonte, dispositivoDoTexto());
    const QSizeF tamanho = disporTexto(layout, largura);
    const QMutexLocker trava(&g_mutexDosTamanhos);
    g_tamanhosDoTexto.insert(chave, new QSizeF(tamanho));
    return tamanho;
}

void desenharTexto(QPainter &pintor,
                   const QString &texto,
                   const QFont &fonte,
                   const QColor &cor,
                   const QPointF &origem,
                   qreal largura)
{
    QTextLayout layout(comQuebrasDeLinha(texto), fonte, dispositivoDoTexto());
    disporTexto(layout, largura);
    pintor.save();
    pintor.setPen(cor);
    pintor.setBrush(Qt::NoBrush);
    layout.draw(&pintor, origem);
    pintor.restore();
}

QPainterPath caminho(const QList<QPointF> &pontos)
{
    QPainterPath path;
    if (pontos.isEmpty())
        return path;
    path.moveTo(pontos.first());
    if (pontos.size() >= 3) {
        QPointF f = pontos.first();
        for (qsizetype k = 1; k + 1 < pontos.size(); ++k) {
            const QPointF &controle = pontos[k];
            const QPointF c = (controle + pontos[k + 1]) / 2;
            path.cubicTo(f + 2.0 / 3.0 * (controle - f), c + 2.0 / 3.0 * (controle - c), c);
            f = c;
        }
    }
    path.lineTo(pontos.last());
    return path;
}

void seta(QPainter &pintor, const Anotacao &marca, const QPointF &de, const QPointF &ate)
{
    const QList<QPointF> asas = GeometriaDaAnotacao::abasDaSeta(marca, de, ate);
    if (asas.size() != 2)
        return;
    const QColor cor = CoresDeAnotacao::cor(marca.cor);
    const qreal e = marca.espessura;
    const qreal comprimento = QLineF(de, ate).length();
    const qreal theta = std::atan2(ate.y() - de.y(), ate.x() - de.x());
    const QPointF fimDaHaste
        = ate - 0.8 * std::min(comprimento, 4.5 * e) * QPointF(std::cos(theta), std::sin(theta));
    pintor.setPen(tracoRedondo(cor, e));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawLine(QLineF(de, fimDaHaste));

    QPainterPath cabeca;
    cabeca.moveTo(ate);
    cabeca.lineTo(asas[0]);
    cabeca.lineTo(asas[1]);
    cabeca.closeSubpath();
    pintor.setPen(tracoRedondo(cor, e / 2));
    pintor.setBrush(cor);
    pintor.drawPath(cabeca);
}

void numero(QPainter &pintor, const Anotacao &marca, const QPointF &centro)
{
    const qreal r = marca.fonte * 0.72;
    pintor.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.9), r * 0.12));
    pintor.setBrush(CoresDeAnotacao::cor(marca.cor));
    pintor.drawEllipse(centro, r, r);

    QFont fonte = marca.atributosDoTexto().fonte;
    fonte.setPointSizeF(std::max<qreal>(r * 1.15, 0.01));
    fonte.setWeight(QFont::Bold);
    const QString texto = QString::number(marca.numero);
    const QSizeF tamanho = tamanhoDoTexto(texto, fonte, 0);
    desenharTexto(pintor,
                  texto,
                  fonte,
                  CoresDeAnotacao::contraste(marca.cor),
                  QPointF(centro.x() - tamanho.width() / 2, centro.y() - tamanho.height() / 2),
                  0);
}

void desenhar(QPainter &pintor, const Anotacao &marca)
{
    if (marca.pontos.isEmpty())
        return;
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    const QPointF &a = marca.pontos.first();
    const QPointF &b = marca.pontos.last();
    const QColor cor = CoresDeAnotacao::cor(marca.cor);
    switch (marca.ferramenta) {
    case FerramentaDeAnotacao::caneta:
    case FerramentaDeAnotacao::linha:
        tracar(pintor, marca.pontos, cor, marca.espessura);
        break;
    case FerramentaDeAnotacao::marcaTexto: {
        QColor translucida = cor;
        translucida.setAlphaF(0.45f);
        tracar(pintor, marca.pontos, translucida, 4.67 * marca.espessura);
        break;
    }
    case FerramentaDeAnotacao::retangulo:
        pintor.setPen(tracoRedondo(cor, marca.espessura));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRoundedRect(
            GeometriaDaAnotacao::retanguloEntre(a, b), marca.espessura, marca.espessura);
        break;
    case FerramentaDeAnotacao::circulo:
        pintor.setPen(tracoRedondo(cor, marca.espessura));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawEllipse(GeometriaDaAnotacao::retanguloEntre(a, b));
        break;
    case FerramentaDeAnotacao::seta:
        seta(pintor, marca, a, b);
        break;
    case FerramentaDeAnotacao::contador:
        numero(pintor, marca, a);
        break;
    case FerramentaDeAnotacao::texto: {
        const QRectF caixa = marca.caixa();
        const qreal p = marca.fonte * 0.35;
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(cor);
        pintor.drawRoundedRect(caixa, p, p);
        const Anotacao::AtributosDoTexto atributos = marca.atributosDoTexto();
        desenharTexto(pintor,
                      marca.texto,
                      atributos.fonte,
                      atributos.cor,
                      caixa.topLeft() + QPointF(p, p),
                      marca.larguraDoTexto);
        break;
    }
    case FerramentaDeAnotacao::mover:
    case FerramentaDeAnotacao::borracha:
        break;
    }
    pintor.restore();
}

} // namespace DesenhoDaAnotacao
