#include "base/settings/InboxNosAjustes.h"

#include <QHostAddress>
#include <QUrl>

namespace InboxNosAjustes {

bool tokenAberto(const QString &endereco)
{
    const QUrl url(endereco.trimmed());
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return false;
    const QString host = url.host();
    if (host.isEmpty())
        return false;
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return false;
    const QHostAddress endereco_(host);
    return endereco_.isNull() || !endereco_.isLoopback();
}

} // namespace InboxNosAjustes
