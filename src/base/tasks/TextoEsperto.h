#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

// The one-line task grammar: "amanhã 9h #casa *semanal //nota" becomes a title, a due date
// with or without a time of day, tags, a recurrence, notes and a link. Reads nothing but its
// input, `agora`, the current time zone and the user's date order.
namespace TextoEsperto {

struct Resultado
{
    QString titulo;
    std::optional<QDateTime> vence;
    bool comHora = false;
    std::optional<QString> repeticaoTipo;
    std::optional<QString> repeticaoPadrao;
    std::optional<QString> link;
    std::optional<QString> notas;
    QStringList tags;

    bool operator==(const Resultado &) const = default;
};

Resultado interpretar(const QString &linha, const QDateTime &agora);

// The date-and-time step: recognises at most one day and one time of day in the running text,
// sets `vence` and `comHora` and returns the text without the words it used.
QString extrairData(const QString &texto, const QDateTime &agora, Resultado &resultado);

// Case- and accent-insensitive form of a word, as the grammar compares words.
QString dobrar(const QString &texto);

} // namespace TextoEsperto
