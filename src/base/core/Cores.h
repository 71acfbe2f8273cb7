#pragma once

#include <QColor>

// Small steps on a colour that the windows, the map and the inbox share.
namespace Cores {

// `cor` with its alpha multiplied by `opacidade`, the product rounded to a float as QColor keeps
// it; its spec and components stay.
QColor comOpacidade(QColor cor, qreal opacidade);

} // namespace Cores
