#pragma once

#include <QCollator>
#include <QString>

namespace Utils::Strings {

// Localised comparison in the current locale, ignoring letter case: below zero when `a` sorts
// first, zero when they sort alike, above zero otherwise.
int compareLocalizedCaseInsensitive(const QString &a, const QString &b);

// The file browser's order of names: case and accents ignored, runs of digits by their value
// ("a2" before "a10"). The one natural-order comparison: QCollator's numeric mode does not
// work in this Qt build.
bool naturalLess(const QString &a, const QString &b);
// The same order, for many comparisons: `x` and `y` are `a` and `b` folded by Dobra::simples,
// and `comparador` compares in the current locale ignoring case. Folding both names and making
// a collator at every comparison was most of sorting a long list.
bool naturalLessDobrados(const QString &a,
                         const QString &b,
                         const QString &x,
                         const QString &y,
                         const QCollator &comparador);
// A collator as naturalLess compares with.
QCollator comparadorNatural();

} // namespace Utils::Strings
