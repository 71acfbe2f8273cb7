#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include "base/projects/ListaDeProjetos.h"

// A project's reference folder, <project folder>/reference: its listing, the copies put into
// it and the notes written there. Every operation looks the project up afresh and holds no
// state; all of them run on the caller's thread.
namespace PastaDeReferencias {

// The reference folder of a registered project; nothing for a name the registry does not know.
std::optional<QString> pasta(const QString &projeto);

// The folder's direct entries (hidden ones left out), newest content first; empty when the
// project or the folder is missing.
QList<QUrl> arquivos(const QString &projeto);
// The same, with the project's record (or its absence) already looked up in the registry.
QList<QUrl> arquivos(const std::optional<ListaDeProjetos::Resumo> &registro);

// Copies files and folders (with their contents; symbolic links as links) into the folder
// under free names, each copy dated now so it lists first. A source already in the folder
// is skipped; one that cannot be copied is logged and left out. Returns the copies in order.
QList<QUrl> copiar(const QList<QUrl> &fontes, const QString &projeto);

// Writes a new note "<title>.md" (or "Nota <date>.md" without a title) under a free name,
// never over an existing file. Nothing when the project is unknown or nothing was written.
std::optional<QUrl> criarNota(const QString &titulo,
                              const QString &texto,
                              const QString &projeto,
                              const QDateTime &agora = QDateTime::currentDateTime());

// A title made fit to be a file name: no "/" or ":", one line, no leading dots, at most 120
// characters; "Nota" when nothing is left.
QString nomeDeArquivo(const QString &titulo);

} // namespace PastaDeReferencias
