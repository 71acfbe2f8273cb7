#pragma once

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

// The folder that the application and the share hand-over share: one folder of the data home
// named after the application group. Header-only and Qt Core only, since the hand-over
// program links nothing of the application.
namespace ContainerDoGrupo {

inline const QString grupo = QStringLiteral("Q4M9X2R7K1.br.com.halvorn.tvxinbox");

// The container's path, made (0700) when missing; nothing when it cannot be made or what is
// there is not a folder of this user.
inline std::optional<QString> localizar()
{
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dados.isEmpty())
        return std::nullopt;
    const QString pasta = dados + u'/' + grupo;
    const QByteArray nativo = QFile::encodeName(pasta);
    struct stat st = {};
    if (::lstat(nativo.constData(), &st) != 0) {
        // Parents as the user's own data home would have them; the container itself private.
        if (!QDir().mkpath(dados))
            return std::nullopt;
        if (::mkdir(nativo.constData(), 0700) != 0 && errno != EEXIST)
            return std::nullopt;
        if (::lstat(nativo.constData(), &st) != 0)
            return std::nullopt;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return std::nullopt;
    return pasta;
}

} // namespace ContainerDoGrupo
