#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool Trash::move(const QString &path, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Qt only creates the home trash when its parent exists; without it the file is "trashed"
    // into files/ and info/ under the working folder.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data))
        return fail(QStringLiteral("no data folder for the trash"));

    // The folders a relative trash would make, as they are before the move.
    const QDir atual = QDir::current();
    const QStringList pastasDaLixeira{atual.filePath(QStringLiteral("files")),
                                      atual.filePath(QStringLiteral("info"))};
    QStringList jaExistiam;
    for (const QString &pasta : pastasDaLixeira) {
        if (QFileInfo::exists(pasta))
            jaExistiam.append(pasta);
    }

    QFile file(path);
    if (!file.moveToTrash())
        return fail(file.errorString());
    const QString landed = file.fileName();
    if (QFileInfo(landed).isAbsolute())
        return true;
    // Still a relative trash: put the file back rather than leave it in the working folder,
    // and take away the folders the move made there (rmdir leaves one that is not empty).
    const QString stray = QFileInfo(landed).absoluteFilePath();
    QFile::rename(stray, path);
    QFile::remove(atual.filePath(QStringLiteral("info/") + QFileInfo(landed).fileName()
                                 + QStringLiteral(".trashinfo")));
    for (const QString &pasta : pastasDaLixeira) {
        if (!jaExistiam.contains(pasta))
            QDir().rmdir(pasta);
    }
    return fail(QStringLiteral("no trash folder could be established"));
}
