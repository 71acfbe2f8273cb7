#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The system symbols the agent views name ("checkmark.circle.fill", ...), drawn by us: the
// desktop's monochrome theme icons cannot carry the colours these views give them.
namespace Simbolo {

QIcon icone(const QString &nome, const QColor &cor);

} // namespace Simbolo
