#pragma once

#include <QFont>

class QWidget;

// The platform's fixed-pitch font, for ids, paths, keys and counts that line up by column.
namespace FonteFixa {

// That font drawn `pixels` logical pixels high on `widget`'s screen (CardParts::emPontos).
QFont emPixels(const QWidget *widget, qreal pixels);

} // namespace FonteFixa
