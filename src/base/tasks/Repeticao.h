#pragma once

#include <optional>
#include <variant>

#include <QDateTime>
#include <QString>

// How a task recurs: where the next date counts from and the pattern. Stored in two text
// fields of a task row ("relative"/"absolute" and the pattern's JSON text).
struct Repeticao
{
    enum class Tipo {
        relativa, // from the completion day: "relative"
        absoluta, // from the due date, or the completion day without one: "absolute"
    };

    struct Padrao
    {
        enum class Caso { dias, semanal, mensal, anual, diasUteis };

        Caso caso = Caso::diasUteis;
        // dias: the interval; semanal: weekday 0 = Sunday ... 6 = Saturday;
        // mensal and anual: the day of the month.
        qint64 numero = 0;
        // anual only: the month counted from 0 (January).
        qint64 mes = 0;

        static Padrao dias(qint64 intervalo) { return {Caso::dias, intervalo, 0}; }
        static Padrao semanal(qint64 diaDaSemana) { return {Caso::semanal, diaDaSemana, 0}; }
        static Padrao mensal(qint64 dia) { return {Caso::mensal, dia, 0}; }
        static Padrao anual(qint64 dia, qint64 mes) { return {Caso::anual, dia, mes}; }
        static Padrao diasUteis() { return {Caso::diasUteis, 0, 0}; }

        // The one text form of the pattern, e.g. {"type":"days","interval":3}.
        QString json() const;
        // A lenient scan of a pattern text: key order, spaces and surrounding text do not matter.
        static std::optional<Padrao> fromJson(const QString &json);

        bool operator==(const Padrao &) const = default;
    };

    Tipo tipo = Tipo::absoluta;
    Padrao padrao;

    static QString textoDoTipo(Tipo tipo);

    // The Portuguese description of the pattern ("todo dia", "toda segunda", ...).
    QString descricao() const;
    // The same as shown on screen, in the interface language.
    QString descricaoNaTela() const;
    // The next due date at 00:00 local time, or nothing when the calendar cannot form one.
    std::optional<QDateTime> proxima(const std::optional<QDateTime> &vencimento,
                                     const QDateTime &concluidaEm) const;

    bool operator==(const Repeticao &) const = default;
};
