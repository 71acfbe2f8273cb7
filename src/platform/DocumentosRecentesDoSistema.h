#pragma once

#include <QString>

// The desktop's own list of recent documents, recently-used.xbel in the XDG data home, read and
// written through GLib the way the desktop's programs do. Failures are ignored: the list is
// a convenience of the desktop.
namespace DocumentosRecentesDoSistema {

QString caminhoDaLista();
// Adds the file (an absolute path) under `applicationName`, with its type.
void note(const QString &path, const QString &applicationName, const QString &mimeType);
// Takes `applicationName` off every entry and drops the entries left with no application.
void clear(const QString &applicationName);

} // namespace DocumentosRecentesDoSistema
