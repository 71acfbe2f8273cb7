#include "base/core/PastaPrivada.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace PastaPrivada {

QString caminho()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath() + QStringLiteral("/quenvar-") + qEnvironmentVariable("USER");
    const QString pasta = runtime + QStringLiteral("/quenvar");
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pasta;
}

} // namespace PastaPrivada
