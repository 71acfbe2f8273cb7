#pragma once

#include <optional>

#include <QList>
#include <QString>

// The user's day/month order for numeric dates, fixed for the run.
class OrdemDaData final
{
public:
    enum Caso { doIdioma, diaMes, mesDia };

    static QList<Caso> todos() { return {doIdioma, diaMes, mesDia}; }
    static QString rawValue(Caso caso);
    static Caso fromRawValue(const QString &raw);

    // Stored under "ordemDaData"; a change shows from the next start.
    static Caso escolhida();
    static void setEscolhida(Caso caso);

    // Decided on first use and then constant for the process.
    static bool mesPrimeiro();
    // Swaps the numeric day and month fields of a date pattern when their order differs.
    static QString naOrdem(const QString &pattern);
    // The same with the order given (what naOrdem uses).
    static QString naOrdem(const QString &pattern, bool monthFirst);

    // Tests set the order per test; nullopt forgets it so the next use decides again.
    static void definirParaTeste(std::optional<bool> monthFirst);
};
