#pragma once

#include <functional>

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

// The launcher's launch memory under "lancador.uso" in the user defaults: per item, how many
// times it was launched and when last, at most 200 items.
namespace UsoDoLancador {

struct Uso
{
    int vezes = 0;
    // Seconds since 1970.
    double quando = 0;

    bool operator==(const Uso &) const = default;
};

using Tabela = QHash<QString, Uso>;

inline const QString kChave = QStringLiteral("lancador.uso");
constexpr int kMaximo = 200;

// Where the value lives: the user defaults unless a test puts its own.
struct Armazem
{
    // A pair of calls, so a test keeps the value in a map of its own.
    std::function<QVariant(const QString &)> ler;
    std::function<void(const QString &, const QVariant &)> gravar;
};
Armazem &padrao();
// Puts the user defaults back.
void restaurarPadrao();

// Records one launch of the item.
void lancou(const QString &id, const QDateTime &agora = QDateTime::currentDateTimeUtc());
// The stored table; entries that do not hold exactly two numbers are skipped.
Tabela ler();

} // namespace UsoDoLancador
