#include "platform/MarcadorDeArquivo.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace MarcadorDeArquivo {

std::optional<QByteArray> make(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    const QJsonObject object{{QStringLiteral("caminho"), QDir::cleanPath(path)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<QString> resolve(const QByteArray &bookmark)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bookmark);
    const QJsonValue path = doc.object().value(QStringLiteral("caminho"));
    if (!doc.isObject() || !path.isString() || !QDir::isAbsolutePath(path.toString()))
        return std::nullopt;
    if (!QFileInfo(path.toString()).isFile())
        return std::nullopt;
    return path.toString();
}

} // namespace MarcadorDeArquivo
