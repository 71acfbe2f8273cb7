#pragma once

#include <QString>

namespace Utils::Strings {

// Localised comparison in the current locale, ignoring letter case: below zero when `a` sorts
// first, zero when they sort alike, above zero otherwise.
int compareLocalizedCaseInsensitive(const QString &a, const QString &b);

} // namespace Utils::Strings
