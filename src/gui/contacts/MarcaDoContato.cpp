#include "gui/contacts/MarcaDoContato.h"

#include "base/core/Contraste.h"
#include "gui/widgets/CardParts.h"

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
        return Contraste::legivel(QColor(52, 199, 89), w->palette());
    case Contato::Tipo::gchat:
        return Contraste::legivel(QColor(0, 122, 255), w->palette());
    case Contato::Tipo::phone:
        break;
    }
    return CardParts::tom(w, CardParts::Tom::secundario);
}

} // namespace MarcaDoContato
