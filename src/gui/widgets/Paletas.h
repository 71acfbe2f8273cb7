#pragma once

#include <QPalette>

// The palettes the application lays over itself when no platform theme gives one of its own:
// every text role reads at 4.5:1 or more on the grounds it is drawn on.
namespace Paletas {

// For a desktop that prefers dark; the windows' dark schemes follow from its window colour.
QPalette escura();
// `paleta` with the roles that read under their floor mended: the highlight behind its text
// (and as a text on the window), the links and the placeholder text.
QPalette legivel(QPalette paleta);
// Whether a palette is a dark one: its window colour is darker than middle grey.
bool ehEscura(const QPalette &paleta);

} // namespace Paletas
