#pragma once

#include <optional>

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/tasks/Repeticao.h"

// Completions for the mark word ("#" tag, "!" date, "*" recurrence) typed at the end of a
// task line. Pure apart from the tasks' clock and the current locale.
namespace MarcasDoTexto {

struct Sugestao
{
    // What replaces everything from the mark character to the end of the line.
    QString texto;
    // Shown in the list; also the completion's identity.
    QString rotulo;
    // The formatted date, or the recurrence's description.
    std::optional<QString> detalhe;
    std::optional<Repeticao> repeticao;

    const QString &id() const { return rotulo; }
    bool operator==(const Sugestao &) const = default;
};

struct EmDigitacao
{
    QChar marca;
    // What follows the mark, possibly empty.
    QString escrito;

    bool operator==(const EmDigitacao &) const = default;
};

// The mark characters, in the order they are examined.
const QList<QChar> &marcas();
const QStringList &vocabularioDeRepeticoes();
// The date words offered, some of them weekday names counted from `agora`.
QStringList vocabularioDeDatas(const QDateTime &agora);

std::optional<EmDigitacao> emDigitacao(const QString &texto);
// `etiquetas` are the known tag names without "#", in the order they should be offered.
QList<Sugestao> sugestoes(const QString &texto, const QStringList &etiquetas);

} // namespace MarcasDoTexto
