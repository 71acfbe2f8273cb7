#pragma once

#include <QString>

// The application's private runtime folder: "quenvar" under $XDG_RUNTIME_DIR (a scratch folder
// of the user's when the desktop gives none), made at each call and kept readable by its
// owner alone. What lives there dies with the session.
namespace PastaPrivada {

QString caminho();

} // namespace PastaPrivada
