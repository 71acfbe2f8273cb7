#include "base/config/CopiaInstalada.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace CopiaInstalada {

QString pastaDeRecursos(const QString &pastaDoExecutavel)
{
    QString bin = pastaDoExecutavel;
    if (bin.isEmpty() && QCoreApplication::instance())
        bin = QCoreApplication::applicationDirPath();
    if (bin.isEmpty())
        return {};
    const QString pasta = QDir::cleanPath(bin + QStringLiteral("/../share/quenvar"));
    return QFileInfo(pasta).isDir() ? pasta : QString();
}

QString recurso(const QString &relativo, const QString &pastaDoExecutavel)
{
    const QString pasta = pastaDeRecursos(pastaDoExecutavel);
    if (pasta.isEmpty())
        return {};
    const QString arquivo = pasta + u'/' + relativo;
    return QFileInfo(arquivo).isFile() ? arquivo : QString();
}

} // namespace CopiaInstalada
