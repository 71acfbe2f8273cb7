#include "gui/widgets/NomesDasTeclas.h"

#include "base/intake/HotKeyCombo.h"

namespace NomesDasTeclas {

QString naTela(const QString &texto, Teclado teclado)
{
    const bool global = teclado == Teclado::atalhoGlobal;
    QString out;
    out.reserve(texto.size() + 16);
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'⌘':
            out += global ? QStringLiteral("Super+") : QStringLiteral("Ctrl+");
            break;
        case u'⌃':
            out += global ? QStringLiteral("Ctrl+") : QStringLiteral("Super+");
            break;
        case u'⌥':
            out += QStringLiteral("Alt+");
            break;
        case u'⇧':
            out += QStringLiteral("Shift+");
            break;
        // Linux keyboards print these keys' names, not the Mac's signs.
        case u'⏎':
            out += QStringLiteral("Enter");
            break;
        case u'⇥':
            out += QStringLiteral("Tab");
            break;
        case u'⌫':
            out += QStringLiteral("Backspace");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString doAtalhoGlobal(const QString &spec)
{
    return naTela(HotKeyCombo::display(spec), Teclado::atalhoGlobal);
}

} // namespace NomesDasTeclas
