#include "base/report/Destaque.h"

#include <QRegularExpression>

namespace Destaque {

QStringList links(const QString &texto)
{
    static const QRegularExpression endereco(
        QStringLiteral("[A-Za-z][A-Za-z0-9+.\\-]*://[^\\s<>()\\[\\]\"'`]+"),
        QRegularExpression::UseUnicodePropertiesOption);
    QStringList out;
    if (!endereco.isValid())
        return out;
    static const QString finais = QStringLiteral(".,;:!?");
    auto it = endereco.globalMatch(texto);
    while (it.hasNext()) {
        QString addr = it.next().captured(0);
        while (!addr.isEmpty() && finais.contains(addr.back()))
            addr.chop(1);
        if (!addr.isEmpty())
            out.append(addr);
    }
    return out;
}

} // namespace Destaque
