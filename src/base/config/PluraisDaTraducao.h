#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

// Plurals are numerus messages of the tables, keyed by the plural form as written; Qt picks
// their form by the rule lrelease compiles into each table from its language.
namespace Traducao {

// Which of a text's plural forms a count takes: the first only for 1, in both languages; 0 and
// a negative count take the form of many ("0 demandas", "0 requests").
int formaDoPlural(int count);
// The form for `count`: the table's numerus message for `plural`, or else the written singular
// or plural.
QString procurarPlural(int count, const QString &singular, const QString &plural);

// The plurals' side of a table a test puts in place (`substituirTabela`, which drops this one
// again): it answers with a plural text's forms in the order of the run's language (one, then
// many, in English and Portuguese).
using TabelaDePlurais = std::function<std::optional<QStringList>(const QString &plural)>;
void substituirPlurais(TabelaDePlurais plurais);

} // namespace Traducao
