#pragma once

#include <QColor>
#include <QString>

#include "base/contacts/Contato.h"

class QWidget;

// How a contact's channel is drawn wherever a contact shows: its symbol and its colour.
namespace MarcaDoContato {

// "message.fill", "bubble.left.and.bubble.right.fill" or "phone.fill".
QString simbolo(Contato::Tipo tipo);
// WhatsApp green, chat blue, the telephone in the widget's secondary tone.
QColor cor(Contato::Tipo tipo, const QWidget *w);

} // namespace MarcaDoContato
