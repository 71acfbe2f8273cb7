#pragma once

#include <QString>

// The pages the local server hands to a browser.
namespace DebugPage {

// The page a short link answers with while the window moves to `identificador`.
QString abrindo(const QString &identificador);
// The diagnostics page at the server's root; everything it shows comes from /api/state.
QString diagnostico();

} // namespace DebugPage
