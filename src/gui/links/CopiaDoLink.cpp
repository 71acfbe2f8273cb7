#include "gui/links/CopiaDoLink.h"

#include <QClipboard>
#include <QGuiApplication>

#include "base/config/Traducao.h"

namespace Links {

QString copiar(const QString &link)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(link);
    return tr(QStringLiteral("Link copiado: %@"), link);
}

} // namespace Links
