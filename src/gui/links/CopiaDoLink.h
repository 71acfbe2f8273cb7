#pragma once

#include <QString>

namespace Links {

// Puts the link on the clipboard as plain text and returns the notice that says so.
QString copiar(const QString &link);

} // namespace Links
