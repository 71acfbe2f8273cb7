#include "base/annotation/ImagemAnotada.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ImagemAnotada {

const QStringList &extensoes()
{
    static const QStringList lista{QStringLiteral("bmp"),
                                   QStringLiteral("gif"),
                                   QStringLiteral("heic"),
                                   QStringLiteral("heif"),
                                   QStringLiteral("jpeg"),
                                   QStringLiteral("jpg"),
                                   QStringLiteral("png"),
                                   QStringLiteral("tif"),
                                   QStringLiteral("tiff"),
                                   QStringLiteral("webp")};
    return lista;
}

std::optional<QString> local(const QString &texto)
{
    QString caminho;
    if (texto.startsWith(QStringLiteral("file://"), Qt::CaseInsensitive)) {
        const QUrl url(texto, QUrl::StrictMode);
        if (!url.isValid() || url.path().isEmpty())
            return std::nullopt;
        caminho = url.path(QUrl::FullyDecoded);
    } else if (texto.contains(QStringLiteral("://"))) {
        return std::nullopt;
    } else {
        caminho = texto;
        if (caminho == u"~" || caminho.startsWith(QStringLiteral("~/")))
            caminho = QDir::homePath() + caminho.mid(1);
    }
    const QFileInfo info(caminho);
    if (!extensoes().contains(info.suffix().toLower()) || !info.exists())
        return std::nullopt;
    return info.absoluteFilePath();
}

} // namespace ImagemAnotada
