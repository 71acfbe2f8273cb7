#pragma once

#include <QDateTime>
#include <QString>

// The project-manager application's journal, as the inbox writes into it: one live row of its
// `projects` table per day (project type 'journal'), the day's entries being lines of the row's
// description. The database and its schema are the project manager's.
namespace TrovDatabase {

// Appends the entry as a new line of the day's journal row, making the row when the day has
// none. The read and the write happen in one transaction, so an append running meanwhile in
// another process is not lost. True only when the entry is stored.
bool appendJournal(const QDateTime &dia, const QString &entrada);

// TROV_DB_PATH when it is set (even empty), else ~/.trovbase/trovbase.db; read at every call.
QString dbPath();

// The text made safe as a file name: each character (grapheme) that is neither a letter nor a
// number, nor "." or "-", becomes one "_".
QString sanitize(const QString &texto);

} // namespace TrovDatabase
