#include "mindmap/layout/MedidorDeTexto.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

QFont TextFont::toQFont() const
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Qt sizes in whole pixels; the layout's sizes are logical pixels.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(weight);
    font.setItalic(italic);
    return font;
}

const MedidorDeTexto &MedidorDeTexto::platform()
{
    static const MedidorDeTextoQt medidor;
    return medidor;
}

double MedidorDeTextoQt::lineHeight(const TextFont &font) const
{
    // Qt's descent is positive below the baseline.
    const QFontMetricsF metrics(font.toQFont());
    return metrics.ascent() + metrics.descent() + metrics.leading();
}

double MedidorDeTextoQt::lineWidth(const QString &line, const TextFont &font) const
{
    return QFontMetricsF(font.toQFont()).horizontalAdvance(line);
}

double
MedidorDeTextoQt::wrappedHeight(const QString &text, double width, const TextFont &font) const
{
    QString laidOut = text;
    // QTextLayout breaks lines only at the line separator.
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font.toQFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}
