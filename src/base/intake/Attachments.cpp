#include "base/intake/Attachments.h"

#include <QStringList>

QString Attachments::promptBlock(const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return {};
    QStringList lines;
    for (const QUrl &url : urls)
        lines.append(QStringLiteral("- ") + (url.isLocalFile() ? url.toLocalFile() : url.path()));
    return QStringLiteral("\n\nArquivos anexados (leia-os antes de responder):\n")
           + lines.join(QLatin1Char('\n'));
}
