#include "gui/missions/CorDoTobrin.h"

#include <QGuiApplication>
#include <QPalette>

#include "base/config/DateFormatter.h"
#include "base/core/Contraste.h"

namespace CorDoTobrin {

bool escuro(const QPalette &paleta)
{
    return paleta.color(QPalette::Window).lightnessF() < 0.5;
}

QColor espera(bool escuro)
{
    return escuro ? QColor::fromRgbF(0.94f, 0.65f, 0.29f) : QColor::fromRgbF(0.70f, 0.37f, 0.00f);
}

QColor ok(bool escuro)
{
    return escuro ? QColor::fromRgbF(0.45f, 0.78f, 0.53f) : QColor::fromRgbF(0.17f, 0.48f, 0.24f);
}

QColor espera()
{
    const QPalette paleta = QGuiApplication::palette();
    return Contraste::legivel(espera(escuro(paleta)), paleta);
}

QColor ok()
{
    const QPalette paleta = QGuiApplication::palette();
    return Contraste::legivel(ok(escuro(paleta)), paleta);
}

const DateFormatter &hora()
{
    static const DateFormatter f = DateFormatter::daInterface(QStringLiteral("HHmm"));
    return f;
}

const DateFormatter &diaEHora()
{
    static const DateFormatter f = DateFormatter::daInterface(QStringLiteral("ddMMHHmm"));
    return f;
}

} // namespace CorDoTobrin
