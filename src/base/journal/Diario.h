#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>

class DateFormatter;

// The journal keeps one thread per day: its key is "dia-" and the day written "yyyy-MM-dd".
namespace Diario {

// The day key: "yyyy-MM-dd" in the pt_BR locale whatever the interface language. It formats
// dates and local times as they are; `chave` takes any moment to the user's time zone first.
const DateFormatter &formatoDaChave();
// The day title in the interface language ("EEEEdMMMM": weekday, day and month), with the
// user's day/month order.
DateFormatter formatoDoTitulo();
// The day's title as every window shows it: that format with its first letter in capitals.
QString tituloDoDia(const QDate &dia);
QString tituloDoDia(const QDateTime &momento);

// The key of the user's local day that holds the moment.
QString chave(const QDateTime &momento);
QString chave(const QDate &dia);
// The day a key names; nothing for any other text.
std::optional<QDate> diaDaChave(const QString &chave);

inline const QString prefixoDaThread = QStringLiteral("dia-");
// The key of the day's journal thread: the prefix and the day key.
QString chaveDaThread(const QDateTime &momento);
QString chaveDaThread(const QDate &dia);
// The day a journal thread's key names; nothing for any other key.
std::optional<QDate> diaDaThread(const QString &chaveDaThread);

} // namespace Diario
