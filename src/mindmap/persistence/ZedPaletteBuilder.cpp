#include "mindmap/persistence/ZedPaletteBuilder.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace ZedPaletteBuilder {

namespace {

double limitadoAUm(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

int byteDoCanal(double channel)
{
    if (channel <= 0)
        return 0;
    return int(std::round(std::min(channel, 1.0) * 255.0));
}

double linearizado(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

RGB corFixa(const char *hex)
{
    return *RGB::fromHex(QString::fromLatin1(hex));
}

std::optional<RGB> corDasChaves(std::initializer_list<const char *> keys,
                                const QJsonObject &style,
                                const RGB &background)
{
    for (const char *key : keys) {
        const QJsonValue value = style.value(QLatin1String(key));
        if (!value.isString())
            continue;
        if (const std::optional<RGB> color = RGB::fromHex(value.toString()))
            return color->composited(background);
    }
    return std::nullopt;
}

RGB textoLegivel(const RGB &preferred, const RGB &fill)
{
    if (contrast(preferred, fill) >= 4.5)
        return preferred;
    const RGB white = corFixa("#FFFFFF");
    const RGB nearBlack = corFixa("#1C1C1E");
    return contrast(fill, nearBlack) > contrast(fill, white) ? nearBlack : white;
}

} // namespace

std::optional<RGB> RGB::fromHex(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('#')))
        return std::nullopt;
    const QString digits = trimmed.mid(1);
    for (const QChar c : digits) {
        const bool hexDigit
            = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hexDigit)
            return std::nullopt;
    }
    QString pairs;
    if (digits.size() == 3 || digits.size() == 4) {
        for (const QChar c : digits)
            pairs += QString(2, c);
    } else if (digits.size() == 6 || digits.size() == 8) {
        pairs = digits;
    } else {
        return std::nullopt;
    }
    const auto component = [&pairs](int index) {
        return limitadoAUm(pairs.mid(index * 2, 2).toInt(nullptr, 16) / 255.0);
    };
    RGB color{component(0), component(1), component(2), 1.0};
    if (pairs.size() == 8)
        color.alpha = component(3);
    return color;
}

QString RGB::hex() const
{
    return QStringLiteral("#%1%2%3")
        .arg(QString::number(byteDoCanal(red), 16).rightJustified(2, u'0'),
             QString::number(byteDoCanal(green), 16).rightJustified(2, u'0'),
             QString::number(byteDoCanal(blue), 16).rightJustified(2, u'0'))
        .toUpper();
}

double RGB::luminance() const
{
    return 0.2126 * linearizado(red) + 0.7152 * linearizado(green) + 0.0722 * linearizado(blue);
}

RGB RGB::mixed(const RGB &other, double amount) const
{
    const double t = limitadoAUm(amount);
    return {limitadoAUm(red * (1 - t) + other.red * t),
            limitadoAUm(green * (1 - t) + other.green * t),
            limitadoAUm(blue * (1 - t) + other.blue * t),
            1.0};
}

RGB RGB::composited(const RGB &background) const
{
    if (alpha < 1) {
        return {limitadoAUm(red * alpha + background.red * (1 - alpha)),
                limitadoAUm(green * alpha + background.green * (1 - alpha)),
                limitadoAUm(blue * alpha + background.blue * (1 - alpha)),
                1.0};
    }
    return {limitadoAUm(red), limitadoAUm(green), limitadoAUm(blue), 1.0};
}

double contrast(const RGB &a, const RGB &b)
{
    const double la = a.luminance();
    const double lb = b.luminance();
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Palette build(const QJsonObject &style, bool isDark)
{
    const RGB fallbackBackground = corFixa(isDark ? "#1E1E1E" : "#FFFFFF");
    const RGB B = corDasChaves({"editor.background", "background", "surface.background"},
                               style,
                               fallbackBackground)
                      .value_or(fallbackBackground);
    const RGB T = corDasChaves({"editor.foreground", "text", "terminal.foreground"}, style, B)
                      .value_or(corFixa(isDark ? "#E6E6E6" : "#202020"));
    RGB A = corDasChaves(
                {"text.accent", "icon.accent", "border.focused", "terminal.ansi.blue"}, style, B)
                .value_or(corFixa(isDark ? "#5B9BD5" : "#0066CC"));
    if (contrast(A, B) < 2.0) {
        const RGB K = B.mixed(T, 0.72);
        if (contrast(A, B) < contrast(K, B))
            A = K;
    }
    const RGB S
        = corDasChaves(
              {"terminal.ansi.blue", "icon.accent", "text.accent", "border.focused"}, style, B)
              .value_or(A);

    std::optional<RGB> surface;
    for (const char *key :
         {"background", "surface.background", "panel.background", "element.background"}) {
        const std::optional<RGB> candidate = corDasChaves({key}, style, B);
        if (candidate && contrast(*candidate, B) >= 1.08) {
            surface = candidate;
            break;
        }
    }
    const RGB U = surface.value_or(B.mixed(T, isDark ? 0.10 : 0.07));

    const std::optional<RGB> P = corDasChaves(
        {"element.selected", "border.selected", "editor.active_line.background"}, style, B);
    const RGB choice = (P && contrast(*P, B) >= 1.22 && contrast(*P, U) >= 1.12) ? *P : S;
    const RGB R = (contrast(choice, B) < 1.3 || contrast(choice, U) < 1.12)
                      ? B.mixed(S, isDark ? 0.62 : 0.28)
                      : choice;

    RGB D = corDasChaves({"border", "border.variant", "editor.wrap_guide"}, style, B)
                .value_or(B.mixed(T, 0.18));
    if (contrast(D, B) < 1.12)
        D = B.mixed(T, isDark ? 0.22 : 0.14);

    RGB G = corDasChaves(
                {"editor.active_line.background", "editor.gutter.background", "border.variant"},
                style,
                B)
                .value_or(D);
    if (contrast(G, B) > 1.28)
        G = B.mixed(G, 0.42);

    const RGB C = corDasChaves({"toolbar.background",
                                "panel.background",
                                "surface.background",
                                "element.background"},
                               style,
                               B)
                      .value_or(U);
    const RGB M = corDasChaves({"text.muted", "editor.line_number", "text.placeholder"}, style, C)
                      .value_or(C.mixed(T, isDark ? 0.68 : 0.58));
    const RGB H
        = corDasChaves(
              {"search.active_match_background", "search.match_background", "element.selected"},
              style,
              B)
              .value_or(B.mixed(A, isDark ? 0.34 : 0.24));

    Palette palette;
    palette.canvasBackground = B.hex();
    palette.grid = G.hex();
    palette.chromeBackground = C.hex();
    palette.chromeForeground = textoLegivel(T, C).hex();
    palette.secondaryText = M.hex();
    palette.separator = D.hex();
    palette.rootFill = R.hex();
    palette.rootText = textoLegivel(T, R).hex();
    palette.nodeFill = U.hex();
    palette.nodeText = textoLegivel(T, U).hex();
    palette.branch = A.hex();
    palette.edge = D.hex();
    palette.selection = S.hex();
    palette.searchHighlight = H.hex();
    return palette;
}

} // namespace ZedPaletteBuilder
