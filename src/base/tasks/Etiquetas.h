#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "base/core/Result.h"

// The user's tags: the registry of known names (etiquetas.json), one description per tag
// (etiquetas-descricoes.json), and the operations that change a tag on every task list.
// Names match exactly, case included, except where creating a tag looks for duplicates.
class Etiquetas final
{
public:
    struct Etiqueta
    {
        QString nome;
        int usos = 0;
        std::optional<QString> descricao;

        bool operator==(const Etiqueta &) const = default;
    };

    static QString url();
    static QString urlDasDescricoes();

    // Registered tags and tags used on unmigrated rows, most used first, then by name.
    static QList<Etiqueta> todas();
    // Registers the normalised name; false when it is empty, already known ignoring case, or
    // the registry file cannot be read.
    static bool criar(const QString &texto);
    // Renames the tag on every row, merging into an existing tag of that name; answers the
    // number of rows changed. Refused, with the person's notice and nothing changed, while
    // the tasks, the registry, the descriptions or the colours file does not read.
    static Result<int> renomear(const QString &nome, const QString &para);
    // Takes the tag off every row and out of the registry; answers the number of rows.
    // Refused as a rename is.
    static Result<int> apagar(const QString &nome);
    // Sets the description, or clears it for a blank text. Refused, with the notice, while
    // the descriptions file does not read.
    static Result<void> descrever(const QString &nome, const QString &texto);

    // The name a typed text gives: trimmed, spaces made "-", and "#", "@" and punctuation
    // taken off both ends.
    static QString normalizado(const QString &texto);

    // The names of etiquetas.json's bytes: nothing unless they are a list of texts.
    static std::optional<QStringList> decodificarRegistro(const QByteArray &bytes);

    // Called after every successful write of the registry.
    static inline std::function<void()> aoGravar;

private:
    static bool moverDescricao(const QString &de, const std::optional<QString> &para);
    static bool gravarRegistro(const QStringList &nomes);
    static bool gravarDescricoes(const QMap<QString, QString> &descricoes);
};
