#pragma once

#include <functional>

class QWidget;

// A switch of the desktop's colour scheme while windows are open. Qt hands the new palette on
// to every widget, but a widget with a style sheet keeps the palette it was polished with, and
// colours a widget took from its palette when it was built (a tinted icon, a tone of its text)
// stay as they were. This polishes the first again and runs the painting of the second again.
namespace Repintura {

// Once per application, before any window is shown; again does nothing.
void instalar();

// Runs `pintar` now and again after each change of the application's palette, while `widget`
// lives. `pintar` reads the colours it needs from the palette `widget` has then.
void aoMudarAPaleta(QWidget *widget, std::function<void()> pintar);

} // namespace Repintura
