#pragma once

#include <optional>

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "base/config/ArquivoIlegivel.h"

// Where each card sits, in kanban.json in the data folder (thread key -> place), shared by
// every board of the process. Read once per process, on a worker when a board asks ahead. A
// file that cannot be read or decoded shows as no places (read again at each look until it
// reads) and is never written over: every change is refused with its fault.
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

using Falha = ArquivoIlegivel::Falha;

// Why a change did not reach the file: the file is there and does not read (never written
// over), or the write itself failed (the file and the cache stay as they were).
struct Recusa
{
    std::optional<Falha> ilegivel;
    // The system's reason, when the write failed.
    QString gravacao;

    bool operator==(const Recusa &) const = default;
    // The person's notice, naming the file and why.
    QString aviso() const;
};

QString url();
// Reads and decodes the file on a worker while nothing is kept yet, for the next `todos` to
// take: a long board's file costs the main thread nothing. A file the worker did not get to
// decode is read again by `todos` on its own thread, so its fault is told as always.
void lerAoLado();
const Mapa &todos();
// Why the file did not read, when the places `todos` last gave stand for no reading.
std::optional<Falha> falha();
// Why a change may not be written now: the file did not read, or no longer reads. Logged
// once; nothing when changes may go.
std::optional<Falha> recusa();
// Writes the file, then replaces the cache: a failed write changes nothing, so no card shows
// a place the file does not hold. Refused, with nothing changed, under `recusa`.
std::optional<Recusa> salvar(const Mapa &lugares);
// Thread key -> column name: each key ends up in that column, keeping what else it had.
std::optional<Recusa> prender(const QHash<QString, QString> &colunas);
// Carries the places of those keys over renamed columns and drops those in removed ones.
std::optional<Recusa> trocarColunas(const QStringList &chaves,
                                    const QHash<QString, QString> &renomes,
                                    const QSet<QString> &removidas);

// Decodes the file's bytes; nothing when any member has the wrong type.
std::optional<Mapa> decodificado(const QByteArray &bytes);
// Compact, members sorted.
QByteArray codificado(const Mapa &lugares);
// Forgets the cache (each test has its own data folder).
void redefinirParaTeste();

} // namespace LugaresDoKanban
