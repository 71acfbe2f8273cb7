#pragma once

#include <QFont>
#include <QString>

// A font as the layout asks for it: the system font at a size in logical pixels.
struct TextFont
{
    double size = 14;
    QFont::Weight weight = QFont::Medium;
    bool italic = false;

    bool operator==(const TextFont &) const = default;

    // The system font of that size, weight and slant.
    QFont toQFont() const;
};

// Text measurement, so the layout can be tested with fixed widths.
class MedidorDeTexto
{
public:
    virtual ~MedidorDeTexto() = default;

    // Ascent + descent + leading (descent counted below the baseline).
    virtual double lineHeight(const TextFont &font) const = 0;
    // The advance of one line of text.
    virtual double lineWidth(const QString &line, const TextFont &font) const = 0;
    // The height of the text wrapped at `width`, line feeds included, leading included.
    virtual double wrappedHeight(const QString &text, double width, const TextFont &font) const = 0;

    // The process's measurer over the platform's fonts.
    static const MedidorDeTexto &platform();
};

class MedidorDeTextoQt final : public MedidorDeTexto
{
public:
    double lineHeight(const TextFont &font) const override;
    double lineWidth(const QString &line, const TextFont &font) const override;
    double wrappedHeight(const QString &text, double width, const TextFont &font) const override;
};
