#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// The desktop entry that makes the desktop hand our link schemes and opened files to us.
namespace EntradaDoDesktop {

// The schemes declared: the application's links, the inbox share URL and the login redirect.
QStringList esquemas();

// $XDG_DATA_HOME/applications/quenvar.desktop (~/.local/share when unset or relative).
QString caminho();

// The entry for the executable at that path, with a key that marks it as the application's.
QByteArray conteudo(const QString &executavel);

// Whether the application wrote that entry, from whichever executable: it has the mark, or it
// is exactly what copies wrote before the mark.
bool escritaPeloAplicativo(const QByteArray &texto);

// An argument of Exec= as the desktop entry format wants it: quoted when needed, with
// "%" doubled.
QString argumentoDoExec(const QString &texto);

// The file name of the entry an installed copy carries (the application's id).
QString nomeDaEntradaInstalada();

// The entry of the installed copy that the executable belongs to:
// <its folder>/../share/applications/<nomeDaEntradaInstalada()>, when the file is there and
// its folder is one the desktop reads entries from (XDG_DATA_HOME, XDG_DATA_DIRS); else empty.
QString daCopiaInstalada(const QString &executavel);

// Writes the entry when it is missing or differs and the application wrote the one there;
// then, only in that case, `registrar` runs (by default: xdg-mime makes it the handler of
// each scheme, when xdg-mime is there). Answers whether the file was (re)written. A file the
// application did not write stays as it is.
// An installed copy with its own entry writes none: the menu would show the application
// twice. It removes an entry that any copy wrote before (escritaPeloAplicativo; any other
// file stays) and then registers its installed entry instead.
using Registrar = std::function<void(const QString &arquivoDoDesktop, const QStringList &tipos)>;
bool instalar(const QString &executavel = {}, const Registrar &registrar = {});

} // namespace EntradaDoDesktop
