#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

#include "platform/UserDefaults.h"

// The one rule for every store's file: a file that exists but cannot be read or decoded is
// never written over, since a write built on its empty reading would lose what it holds. Every
// store reads through `ler`, refuses through `recusar` and shows the person `aviso`.
namespace ArquivoIlegivel {

// Why a file that is there cannot be used: its path, and the fault in words, with the line and
// column where the JSON decoder stopped when it says.
struct Falha
{
    QString arquivo;
    QString motivo;

    bool operator==(const Falha &) const = default;
};

// Tells a store's bytes apart: accepted (or not) by the store's own decoder.
using Decodifica = std::function<bool(const QByteArray &)>;

struct Leitura
{
    enum class Estado { ausente, vazio, lido, ilegivel };

    Estado estado = Estado::ausente;
    QByteArray bytes;           // when lido
    std::optional<Falha> falha; // when ilegivel

    bool ilegivel() const { return estado == Estado::ilegivel; }
};

// Reads the file: absent, empty (no bytes at all), read (the decoder accepts it) or
// unreadable, with why (the JSON syntax error with its line and column, else that the content
// is not what the file holds, or the system's reason the read failed). A file that reads again is forgotten by `recusar`, so its next fault
// is logged again.
Leitura ler(const QString &caminho, const Decodifica &decodifica);

// The person's notice, in the interface's language: the file's name, why, and that it was kept.
QString aviso(const Falha &falha);

// Logs "‹area›: arquivo ilegível — não gravei por cima (‹file›: ‹why›)" the first time a file
// shows a fault; the same fault again is not logged again until the file has read in between.
// True when this call logged it.
bool recusar(const QString &area, const Falha &falha);

// The file read cleanly where `ler` did not see it (another reader): a later fault is new.
void legivel(const QString &caminho);

// Makes the INI preferences files (the application's and the inbox's) follow the rule: a
// refused write is logged once per fault and the person is told once, by a notification
// naming the file and why. The application calls it once at start.
void vigiarPreferencias();
// The fault of a refused INI write, in the interface's language.
Falha falhaDasPreferencias(const UserDefaults::Falha &falha);

// The fault of the last refusal of that file while the file is as it was then; nothing
// otherwise. A caller that got a plain "not written" learns from it whether that was why.
std::optional<Falha> recusada(const QString &caminho);

// Why the file at `caminho` may not be replaced: nothing when it is missing, empty or
// `decodifica` accepts its bytes; otherwise the fault, refused under `area`.
std::optional<Falha>
recusa(const QString &area, const QString &caminho, const Decodifica &decodifica);
// Whether the file may be replaced (no `recusa`).
bool podeGravar(const QString &area, const QString &caminho, const Decodifica &decodifica);

} // namespace ArquivoIlegivel
