#pragma once

#include <QDateTime>
#include <QString>

// A moment as a short text relative to another ("há 5 min.", "5 min. ago"), in the interface
// language, numeric style: the largest unit that fits, truncated.
namespace TempoRelativo {

QString curto(const QDateTime &momento, const QDateTime &referencia);

} // namespace TempoRelativo
