#pragma once

#include <optional>

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>

// The inbox's reading half of the way into the application's data: it reads the project
// registry, the projects' metadata, the tag registry, the task file and the reference folders
// afresh at every call, and never calls the application's code. Nothing is cached, nothing is
// written; whatever cannot be read contributes nothing.
namespace Quenvar {

struct Projeto
{
    QString id;
    QString nome;
    // The project folder's absolute path, as the registry has it.
    QString pasta;
    bool favorito = false;

    bool operator==(const Projeto &) const = default;
};

size_t qHash(const Projeto &projeto, size_t seed = 0);

// The user's home folder, read at each use.
QString casa();

// The registry's projects that carry a sync id, in file order; of two entries with one id
// only the first.
QList<Projeto> projetos();

// The first project whose name equals `nome` ignoring letter case (accents count, no trimming).
std::optional<Projeto> projeto(const QString &nome);

// The projects whose name contains the text (spaces and tabs trimmed; case and accents
// ignored), favourites first, then by name in the file browser's order; at most `limite`.
QList<Projeto> buscar(const QString &texto, int limite);

// Every tag of the tag registry and of the task file, once each, in the file browser's order.
QStringList etiquetas();

// The folders inside the project's reference folder, hidden ones skipped, as paths relative
// to it ("a", "a/b"), ordered by plain code units.
QStringList pastas(const Projeto &projeto);

} // namespace Quenvar
