#pragma once

#include <QString>

// What an installed copy keeps beside its executable: <prefix>/bin/quenvar finds its shared
// files in <prefix>/share/quenvar. A build tree has no such folder and uses what is compiled in.
namespace CopiaInstalada {

// <folder of the executable>/../share/quenvar when that folder exists, else empty. Without
// `pastaDoExecutavel`, the running executable's folder (empty before the application object).
QString pastaDeRecursos(const QString &pastaDoExecutavel = {});

// The file at that path inside the resource folder when it exists there, else empty.
QString recurso(const QString &relativo, const QString &pastaDoExecutavel = {});

} // namespace CopiaInstalada
