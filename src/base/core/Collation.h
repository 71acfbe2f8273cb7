#pragma once

#include <optional>
#include <vector>

#include <QCollator>
#include <QString>

namespace Utils::Strings {

// Localised comparison in the current locale, ignoring letter case: below zero when `a` sorts
// first, zero when they sort alike, above zero otherwise.
int compareLocalizedCaseInsensitive(const QString &a, const QString &b);
// The collator that comparison uses, for sorting many names: making one at every comparison
// was most of sorting a list of projects.
QCollator comparadorLocalizado();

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

// A name made ready for naturalLessDobrados's order once, so that sorting compares bytes: its
// folded runs of digits and of other characters, each of the latter as the collator's key.
// Comparing the runs' texts through the collator at every comparison was most of sorting
// thousands of names.
struct ChaveNatural
{
    struct Trecho
    {
        bool digitos = false;
        // The digits without their leading zeros; for other characters, the run's key.
        QString numero;
        std::optional<QCollatorSortKey> chave;
        // Where the run starts in the folded name.
        qsizetype inicio = 0;
    };
    std::vector<Trecho> trechos;
    qsizetype tamanho = 0;
    // The empty run's key, which a run of digits meets against one of other characters.
    std::optional<QCollatorSortKey> vazia;
};
// The key of a name folded by Dobra::simples, by `comparador`, a comparadorNatural().
ChaveNatural chaveNatural(const QString &dobrado, const QCollator &comparador);
// naturalLessDobrados(a, b, ...) for the names `a` and `b` the keys were made from, with the
// same collator; two names that fold alike are compared whole by it, as there.
bool naturalLessChaves(const QString &a,
                       const QString &b,
                       const ChaveNatural &x,
                       const ChaveNatural &y,
                       const QCollator &comparador);

} // namespace Utils::Strings
