#pragma once

#include <QStringList>

// Finding addresses in a text. The drawing helpers of the same name live with the views.
namespace Destaque {

// Every address in the text, in order, duplicates included, trailing punctuation dropped.
QStringList links(const QString &texto);

} // namespace Destaque
