#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// A moment as a short text relative to another ("há 5 min.", "5 min. ago"), in the interface
// language, numeric style: the largest unit that fits, truncated.
namespace TempoRelativo {

// Each of many moments against one reference, the interface language looked up once for all.
QStringList curtos(const QList<QDateTime> &momentos, const QDateTime &referencia);

} // namespace TempoRelativo
