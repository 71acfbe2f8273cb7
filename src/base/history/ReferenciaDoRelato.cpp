#include "base/history/ReferenciaDoRelato.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include "base/core/Strings.h"
#include "platform/DesktopOpener.h"

namespace {

const QString kTrimSet = QStringLiteral(" \n\t.,;:)]}>\"'`");
const QString kPunctuation = QStringLiteral(".,;:");
// Characters an address or path runs through in a report's text.
const QString kAllowed = QStringLiteral(R"([^\s"'<>`)\]]+)");

QString expand(const QString &path)
{
    if (path.startsWith(QLatin1Char('~')))
        return QDir::homePath() + path.mid(1);
    return path;
}

QRegularExpression buildPathPattern(const QString &home)
{
    // Reports written on the Mac name "/Users/..."; here the home folder is elsewhere, so
    // its real prefix counts too.
    QStringList prefixes{QStringLiteral("~"), QStringLiteral("/Users")};
    if (home.size() > 1 && home != QLatin1String("/Users"))
        prefixes.append(QRegularExpression::escape(home));
    return QRegularExpression(QStringLiteral("(?:") + prefixes.join(QLatin1Char('|'))
                              + QStringLiteral(")/") + kAllowed);
}

const QRegularExpression &webPattern()
{
    static const QRegularExpression re(QStringLiteral("https?://") + kAllowed);
    return re;
}

const QRegularExpression &pathPattern()
{
    // Compiled once per home folder (tests move the home between cases).
    thread_local QString cachedHome;
    thread_local QRegularExpression cached;
    const QString home = QDir::homePath();
    if (cached.pattern().isEmpty() || cachedHome != home) {
        cachedHome = home;
        cached = buildPathPattern(home);
    }
    return cached;
}

} // namespace

QList<ReferenciaDoRelato> ReferenciaDoRelato::extrair(const QStringList &declaradas,
                                                      const QString &texto)
{
    QList<ReferenciaDoRelato> out;
    QSet<QString> taken;
    auto take = [&](const QString &address) {
        if (address.isEmpty() || taken.contains(address))
            return;
        taken.insert(address);
        out.append(ReferenciaDoRelato{address});
    };
    for (const QString &link : declaradas)
        take(Utils::Strings::trimmedOf(link, kTrimSet));
    if (texto.contains(QLatin1String("http"))) {
        auto it = webPattern().globalMatch(texto);
        while (it.hasNext())
            take(Utils::Strings::trimmedOf(
                Utils::Strings::trimmedOf(it.next().captured(), kPunctuation), kTrimSet));
    }
    if (texto.contains(QLatin1Char('/'))) {
        auto it = pathPattern().globalMatch(texto);
        while (it.hasNext()) {
            const QString found = Utils::Strings::trimmedOf(it.next().captured(), kPunctuation);
            if (!QFileInfo::exists(expand(found)))
                continue;
            take(Utils::Strings::trimmedOf(found, kTrimSet));
        }
    }
    return out;
}

bool ReferenciaDoRelato::web() const
{
    return endereco.toLower().startsWith(QLatin1String("http"));
}

QString ReferenciaDoRelato::caminho() const
{
    return expand(endereco);
}

QString ReferenciaDoRelato::rotulo() const
{
    if (!web()) {
        QString path = caminho();
        while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        const QString name = QFileInfo(path).fileName();
        return name.isEmpty() ? path : name;
    }
    const QUrl url(endereco, QUrl::StrictMode);
    if (!url.isValid())
        return endereco;
    QString label = url.host().isEmpty() ? endereco : url.host();
    const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        label += QLatin1Char('/') + parts.mid(qMax<qsizetype>(0, parts.size() - 2)).join(u'/');
    return label;
}

QString ReferenciaDoRelato::simbolo() const
{
    if (web())
        return QStringLiteral("globe");
    const QFileInfo info(caminho());
    if (info.isDir())
        return QStringLiteral("folder");
    const QString ext = info.suffix().toLower();
    static const QStringList photos{QStringLiteral("png"),
                                    QStringLiteral("jpg"),
                                    QStringLiteral("jpeg"),
                                    QStringLiteral("gif"),
                                    QStringLiteral("heic"),
                                    QStringLiteral("webp")};
    if (photos.contains(ext))
        return QStringLiteral("photo");
    if (ext == QLatin1String("pdf"))
        return QStringLiteral("doc.richtext");
    if (ext == QLatin1String("mp4") || ext == QLatin1String("mov") || ext == QLatin1String("m4v"))
        return QStringLiteral("film");
    if (ext == QLatin1String("md") || ext == QLatin1String("txt"))
        return QStringLiteral("doc.text");
    return QStringLiteral("doc");
}

bool ReferenciaDoRelato::existe() const
{
    return web() || QFileInfo::exists(caminho());
}

void ReferenciaDoRelato::abrir() const
{
    DesktopOpener::open(DesktopOpener::fromText(endereco));
}

void ReferenciaDoRelato::mostrarNoFinder() const
{
    DesktopOpener::reveal(endereco);
}
