#pragma once

#include <QString>
#include <QTime>

// The application log, quenvar.log in the data folder: one line per write, from any thread.
namespace Log {

// Stamps the line now and appends it on the log's own queue; returns at once.
void write(const QString &text);

// Installs the handlers that record a fatal exception or signal before the process ends.
// The application calls it once, right after its start line.
void instalarCaptura();

// Waits until every line written before this call is in the file.
void flush();

QString caminho();

// "HH:mm:ss.SSS", two blanks, the text, a line feed.
QString linha(const QTime &time, const QString &text);

// The fatal line's text (without the time): "EXCEÇÃO FATAL name: reason · f1 ← … ← f8".
QString textoFatal(const QString &name, const QString &reason, const QStringList &frames);

} // namespace Log
