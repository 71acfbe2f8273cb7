#pragma once

#include <QList>

struct AppTheme;

// The themes imported from an editor's theme packages, file after file.
namespace ThemeLibrary {
// Importing is not built yet: there are no imported themes.
QList<AppTheme> themes();
} // namespace ThemeLibrary
