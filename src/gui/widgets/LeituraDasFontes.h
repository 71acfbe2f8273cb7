#pragma once

#include <QFuture>

// The font database reads the system's font list the first time any text is measured, tens
// of milliseconds on the main thread. A window that has other work to do before its first text
// (its model to load) starts that reading on a worker; the first text on the main thread waits
// under the database's own lock for what is left of it. Once per process.
namespace LeituraDasFontes {

// The reading, started if nothing asked for it before; a finished future after the first call.
// Whoever holds it waits for it before it goes, so no reading outlives the application.
QFuture<void> comecar();

} // namespace LeituraDasFontes
