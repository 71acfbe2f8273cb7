#include "mindmap/model/ColorContrast.h"

#include <cmath>

#include "mindmap/model/HexColor.h"
#include "mindmap/model/VuvudiriziNode.h"

namespace {

const double kLimiteDeLuminanciaClara = 0.45;

double canalLinear(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

std::optional<ColorContrast::RGB> ColorContrast::parseRGB(const QString &hex)
{
    const std::optional<HexColor::Digits> digits = HexColor::parse(hex);
    if (!digits)
        return std::nullopt;
    const quint64 value = digits->value;
    return RGB{double((value >> 16) & 0xFF) / 255.0,
               double((value >> 8) & 0xFF) / 255.0,
               double(value & 0xFF) / 255.0};
}

std::optional<double> ColorContrast::relativeLuminance(const QString &hex)
{
    const std::optional<RGB> rgb = parseRGB(hex);
    if (!rgb)
        return std::nullopt;
    return 0.2126 * canalLinear(rgb->red) + 0.7152 * canalLinear(rgb->green)
           + 0.0722 * canalLinear(rgb->blue);
}

bool ColorContrast::prefersLightText(const QString &fill)
{
    const std::optional<double> l = relativeLuminance(fill);
    return l && *l < kLimiteDeLuminanciaClara;
}

std::optional<QString> ColorContrast::contrastingTextHex(const std::optional<QString> &fill)
{
    if (!fill || fill->trimmed().isEmpty())
        return std::nullopt;
    return prefersLightText(*fill) ? lightTextHex : darkTextHex;
}

std::optional<QString> ColorContrast::effectiveTextHex(const NodeStyle &style)
{
    if (style.textHex && !style.textHex->isEmpty())
        return style.textHex;
    return contrastingTextHex(style.fillHex);
}
