#pragma once

#include <QColor>

class DateFormatter;
class QPalette;

// The missions panel's two status colours and two time formats, shared by every view of it.
// The colours follow the appearance they are drawn in: read them at paint time (or again on a
// palette change), never keep them.
namespace CorDoTobrin {

// Dark when the palette's window colour is dark: Qt has no colour-scheme query of its own.
bool escuro(const QPalette &paleta);
// Waiting: the card border, the waiting pill, error notices.
QColor espera(bool escuro);
// Done: answered lines, success notices.
QColor ok(bool escuro);
// The same in the application's current palette.
QColor espera();
QColor ok();

// "HHmm" and "ddMMHHmm" in the interface locale, built once.
const DateFormatter &hora();
const DateFormatter &diaEHora();

} // namespace CorDoTobrin
