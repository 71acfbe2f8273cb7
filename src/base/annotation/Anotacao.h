#pragma once

#include <optional>

#include <QChar>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUuid>

// The drawing tools, in the toolbar's order. The raw value is the stored form.
enum class FerramentaDeAnotacao {
    mover,
    caneta,
    seta,
    linha,
    marcaTexto,
    retangulo,
    circulo,
    contador,
    texto,
    borracha,
};

namespace FerramentasDeAnotacao {

const QList<FerramentaDeAnotacao> &todas();
QString rawValue(FerramentaDeAnotacao ferramenta);
std::optional<FerramentaDeAnotacao> deRawValue(const QString &texto);
// The Portuguese label, which is also its key in the string tables.
QString nome(FerramentaDeAnotacao ferramenta);
QChar tecla(FerramentaDeAnotacao ferramenta);
QString simbolo(FerramentaDeAnotacao ferramenta);

} // namespace FerramentasDeAnotacao

// The palette, in its order. The raw value is the stored form.
enum class CorDeAnotacao {
    vermelho,
    laranja,
    amarelo,
    verde,
    azul,
    roxo,
    branco,
    preto,
};

namespace CoresDeAnotacao {

const QList<CorDeAnotacao> &todas();
QString rawValue(CorDeAnotacao cor);
std::optional<CorDeAnotacao> deRawValue(const QString &texto);
// The sRGB colour, opaque.
QColor cor(CorDeAnotacao cor);
// Black or white: what text on this colour is drawn in.
QColor contraste(CorDeAnotacao cor);

} // namespace CoresDeAnotacao

// One mark on an image. Coordinates, widths and font sizes are image pixels, y downward.
struct Anotacao
{
    QUuid id;
    FerramentaDeAnotacao ferramenta = FerramentaDeAnotacao::caneta;
    QList<QPointF> pontos;
    CorDeAnotacao cor = CorDeAnotacao::vermelho;
    qreal espessura = 0;
    qreal fonte = 0;
    QString texto;
    qint64 numero = 0;
    // The width a text mark wraps at; 0 means no limit.
    qreal larguraDoTexto = 0;

    // Exact, field by field: QPointF's own == is fuzzy, and a move by a hair must count.
    bool operator==(const Anotacao &outra) const;

    struct AtributosDoTexto
    {
        QFont fonte;
        QColor cor;
    };
    // The semibold system font at `fonte` pixels, in the contrast colour of `cor`.
    AtributosDoTexto atributosDoTexto() const;

    // The selection box, and the box text and badges are hit-tested and laid out in.
    QRectF caixa() const;
    // The geometry without line width; absent ("null") when there is nothing to measure.
    // Kept apart from an empty rectangle: a one-point mark still has a place.
    std::optional<QRectF> esqueleto() const;
    // What the mark paints; absent like `esqueleto`.
    std::optional<QRectF> tinta() const;
    bool toca(const QPointF &ponto, qreal folga) const;
};
