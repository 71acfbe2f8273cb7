#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

// Interface texts are written in Portuguese where they are used; that text is also the key
// of its English form. Only what the user reads passes through here: prompts and texts for
// agents stay Portuguese.
//
// Inside a QObject subclass, call these as ::tr(...): QObject's own tr would hide them.

namespace Traducao {

// The English form when the run is in English and the table has the text; otherwise the text.
QString procurar(const QString &text);
// Fills "%@" (and "%n$@") placeholders in one pass; "%%" is a percent sign. An argument
// that itself holds "%@" is not scanned again.
QString formatar(const QString &format, const QStringList &arguments);
// Forgets the loaded table, so the next lookup follows the run's current localisation.
void recarregar();

// A table a test puts in place of the run's, whatever the language: it answers every lookup,
// and an empty answer leaves the text as written. An empty function gives the run's table back.
using Tabela = std::function<std::optional<QString>(const QString &text)>;
void substituirTabela(Tabela tabela);

} // namespace Traducao

QString traduzido(const QString &text);
QString trList(const QString &text, const QStringList &arguments);
QString trPluralList(int count,
                     const QString &singular,
                     const QString &plural,
                     const QStringList &arguments);

template <typename... Args>
QString tr(const QString &text, const Args &...arguments)
{
    return trList(text, QStringList{QString(arguments)...});
}

template <typename... Args>
QString trPlural(int count, const QString &singular, const QString &plural, const Args &...arguments)
{
    return trPluralList(count, singular, plural, QStringList{QString(arguments)...});
}
