#pragma once

#include <optional>

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Where each card sits, in kanban.json in the data folder (thread key -> place), shared by
// every board of the process. Read once per process; a file that cannot be read or decoded
// reads as no places, and is set aside before the first write would replace it.
namespace LugaresDoKanban {

struct Lugar
{
    std::optional<QString> coluna;
    std::optional<double> posicao;
    // The board the thread was handed to, in place of its own project's.
    std::optional<QString> quadro;
    std::optional<QString> agente;

    bool operator==(const Lugar &) const = default;
};

using Mapa = QHash<QString, Lugar>;

QString url();
const Mapa &todos();
// Replaces the cache, then writes the file; a failed write keeps the cache.
void salvar(const Mapa &lugares);
// Thread key -> column name: each key ends up in that column, keeping what else it had.
void prender(const QHash<QString, QString> &colunas);
// Carries the places of those keys over renamed columns and drops those in removed ones.
void trocarColunas(const QStringList &chaves,
                   const QHash<QString, QString> &renomes,
                   const QSet<QString> &removidas);

// Decodes the file's bytes; nothing when any member has the wrong type.
std::optional<Mapa> decodificado(const QByteArray &bytes);
// Compact, members sorted.
QByteArray codificado(const Mapa &lugares);
// Forgets the cache (each test has its own data folder).
void redefinirParaTeste();

} // namespace LugaresDoKanban
