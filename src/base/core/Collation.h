#pragma once

#include <QString>

namespace Utils::Strings {

// Localised comparison in the current locale, ignoring letter case: below zero when `a` sorts
// first, zero when they sort alike, above zero otherwise.
int compareLocalizedCaseInsensitive(const QString &a, const QString &b);

// The file browser's order of names: case and accents ignored, runs of digits by their value
// ("a2" before "a10"). The one natural-order comparison: QCollator's numeric mode does not
// work in this Qt build.
bool naturalLess(const QString &a, const QString &b);

} // namespace Utils::Strings
