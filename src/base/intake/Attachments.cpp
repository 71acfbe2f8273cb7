#include "base/intake/Attachments.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QStringList>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/core/BlocoDeAnexos.h"
#include "base/core/FileIO.h"
#include "base/core/PonteDoInbox.h"

namespace {

QString carimbo()
{
    // Local time; ASCII digits whatever the locale, since it names a file.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
}

// A name not yet taken in the folder. Two files in the same millisecond would share the
// stamp; the later one gets "-2", "-3"... after it, so the first keeps the plain pattern.
QString caminhoLivre(const QString &pasta, const QString &stamp, const QString &resto)
{
    QString path = pasta + QLatin1Char('/') + stamp + resto;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = pasta + QLatin1Char('/') + stamp + QLatin1Char('-') + QString::number(n) + resto;
    return path;
}

QByteArray comoPng(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return png;
}

QByteArray pngDaArea(const QMimeData &mime)
{
    const QByteArray png = mime.data(QStringLiteral("image/png"));
    if (!png.isEmpty())
        return png;
    const QByteArray tiff = mime.data(QStringLiteral("image/tiff"));
    if (!tiff.isEmpty())
        return comoPng(QImage::fromData(tiff, "TIFF"));
    // Clipboards on Linux often offer images in other formats only; Qt decodes those for us.
    if (mime.hasImage())
        return comoPng(qvariant_cast<QImage>(mime.imageData()));
    return {};
}

} // namespace

QString Attachments::directory()
{
    const QString pasta = Config::directory() + QStringLiteral("/anexos");
    Utils::IO::ensureFolder(pasta);
    return pasta;
}

QList<QUrl> Attachments::fromPasteboard(const QMimeData *pasteboard)
{
    if (!pasteboard)
        return {};
    QList<QUrl> files;
    for (const QUrl &url : pasteboard->urls()) {
        if (url.isLocalFile())
            files.append(fixado(url));
    }
    if (!files.isEmpty())
        return files;

    const QByteArray png = pngDaArea(*pasteboard);
    if (png.isEmpty())
        return {};
    const QString path = caminhoLivre(directory(), carimbo(), QStringLiteral(".png"));
    const Result<void> saved = Utils::IO::saveToFile(path, png);
    if (!saved) {
        Log::write(QStringLiteral("anexo: não consegui salvar a imagem — ")
                   + saved.error().message);
        return {};
    }
    return {QUrl::fromLocalFile(path)};
}

QList<QUrl> Attachments::fromPasteboard(const QClipboard *pasteboard)
{
    return pasteboard ? fromPasteboard(pasteboard->mimeData()) : QList<QUrl>{};
}

QUrl Attachments::fixado(const QUrl &url)
{
    QString pasta = PonteDoInbox::pastaMonitorada();
    if (pasta.isEmpty())
        return url;
    // Both sides cleaned, so "Inbox/../elsewhere" is not taken for a file of the inbox.
    pasta = QDir::cleanPath(pasta);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    const QString origem = QDir::cleanPath(url.isLocalFile() ? url.toLocalFile() : url.path());
    if (!origem.startsWith(pasta))
        return url;

    const QString destino
        = caminhoLivre(directory(), carimbo(), QLatin1Char('-') + QFileInfo(origem).fileName());
    QFile file(origem);
    if (!file.copy(destino)) {
        Log::write(QStringLiteral("anexo: não consegui copiar da pasta do inbox — ")
                   + file.errorString());
        return url;
    }
    return QUrl::fromLocalFile(destino);
}

QString Attachments::promptBlock(const QList<QUrl> &urls)
{
    return BlocoDeAnexos::escrito(urls);
}

QString Attachments::describe(const QUrl &url)
{
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (info.exists() && info.size() >= 1024)
        return name + QStringLiteral(" · ") + QString::number(info.size() / 1024)
               + QStringLiteral(" kB");
    return name;
}
