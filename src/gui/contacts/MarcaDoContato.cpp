#include "gui/contacts/MarcaDoContato.h"

#include "gui/tasks/CardParts.h"

namespace MarcaDoContato {

QString simbolo(Contato::Tipo tipo)
{
    switch (tipo) {
    case Contato::Tipo::whatsapp:
        return QStringLiteral("message.fill");
    case Contato::Tipo::gchat:
        return QStringLiteral("bubble.left.and.bubble.right.fill");
    case Contato::Tipo::phone:
        return QStringLiteral("phone.fill");
    }
    return {};
}

QColor cor(Contato::Tipo tipo, const QWidget *w)
{
    switch (tipo) {
    case Contato::Tipo::whatsapp:
        return QColor(52, 199, 89);
    case Contato::Tipo::gchat:
        return QColor(0, 122, 255);
    case Contato::Tipo::phone:
        break;
    }
    return CardParts::tom(w, CardParts::Tom::secundario);
}

} // namespace MarcaDoContato
