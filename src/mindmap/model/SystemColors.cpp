#include "mindmap/model/SystemColors.h"

#include <cmath>

#include <QGuiApplication>
#include <QPalette>

#include "base/core/Cores.h"
#include "platform/UserDefaults.h"

namespace {

QColor fromPalette(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(QPalette::Active, role);
}

double linear(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

QColor SystemColors::controlBackground()
{
    return fromPalette(QPalette::Base);
}

QColor SystemColors::primary()
{
    return fromPalette(QPalette::WindowText);
}

QColor SystemColors::secondary()
{
    return fromPalette(QPalette::PlaceholderText);
}

QColor SystemColors::accent()
{
    return fromPalette(QPalette::Highlight);
}

QColor SystemColors::textBackground()
{
    return fromPalette(QPalette::Base);
}

QColor SystemColors::window()
{
    return fromPalette(QPalette::Window);
}

QColor SystemColors::ultraThinMaterial()
{
    return withOpacity(window(), 0.7);
}

bool SystemColors::isDarkAppearance()
{
    const QColor w = window().toRgb();
    const double luminance
        = 0.2126 * linear(w.redF()) + 0.7152 * linear(w.greenF()) + 0.0722 * linear(w.blueF());
    return luminance < 0.5;
}

bool SystemColors::reduceTransparency()
{
    return UserDefaults::boolean(QString::fromLatin1(reduceTransparencyKey)).value_or(false);
}

QColor SystemColors::withOpacity(QColor color, double opacity)
{
    return Cores::comOpacidade(color, opacity);
}
