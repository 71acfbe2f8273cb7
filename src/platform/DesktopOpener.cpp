#include "platform/DesktopOpener.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace {

QString mimeDoEsquema(const QString &scheme)
{
    return QStringLiteral("x-scheme-handler/") + scheme.toLower();
}

bool listaTem(const QString &valor, const QString &mime)
{
    const QStringList itens = valor.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &item : itens) {
        if (item.trimmed() == mime)
            return true;
    }
    return false;
}

// One key of the named sections of an INI-like desktop file; an empty list of sections
// means any section.
bool arquivoDeclara(const QString &path,
                    const QStringList &secoes,
                    const std::function<bool(const QString &key, const QString &value)> &aceita)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QString secao;
    while (!file.atEnd()) {
        const QString linha = QString::fromUtf8(file.readLine()).trimmed();
        if (linha.startsWith(QLatin1Char('['))) {
            secao = linha.mid(1, linha.size() - 2);
            continue;
        }
        if (!secoes.isEmpty() && !secoes.contains(secao))
            continue;
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual <= 0)
            continue;
        if (aceita(linha.left(igual).trimmed(), linha.mid(igual + 1).trimmed()))
            return true;
    }
    return false;
}

class SystemBackend final : public DesktopOpener::Backend
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }

    bool showInFileManager(const QString &path) override
    {
        QDBusMessage call
            = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                             QStringLiteral("/org/freedesktop/FileManager1"),
                                             QStringLiteral("org.freedesktop.FileManager1"),
                                             QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        // Without a file manager service, its folder is the next best thing.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    }

    bool hasSchemeHandler(const QString &scheme) override
    {
        return DesktopOpener::schemeHandlerListed(
            scheme, DesktopOpener::xdgConfigDirs(), DesktopOpener::xdgDataDirs());
    }
};

DesktopOpener::Backend *g_backendDeTeste = nullptr;

DesktopOpener::Backend &backend()
{
    static SystemBackend sistema;
    return g_backendDeTeste ? *g_backendDeTeste : sistema;
}

QStringList pastasDoAmbiente(const char *variavel, const QString &casa, const QString &padrao)
{
    QStringList out;
    if (!casa.isEmpty())
        out.append(casa);
    const QString valor = qEnvironmentVariable(variavel);
    const QStringList lista
        = (valor.isEmpty() ? padrao : valor).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &p : lista) {
        if (QDir::isAbsolutePath(p))
            out.append(p);
    }
    return out;
}

QString casaXdg(const char *variavel, const QString &sufixo)
{
    const QString valor = qEnvironmentVariable(variavel);
    if (!valor.isEmpty() && QDir::isAbsolutePath(valor))
        return valor;
    return QDir::homePath() + sufixo;
}

} // namespace

void DesktopOpener::setBackendForTesting(Backend *b)
{
    g_backendDeTeste = b;
}

QStringList DesktopOpener::xdgConfigDirs()
{
    return pastasDoAmbiente("XDG_CONFIG_DIRS",
                            casaXdg("XDG_CONFIG_HOME", QStringLiteral("/.config")),
                            QStringLiteral("/etc/xdg"));
}

QStringList DesktopOpener::xdgDataDirs()
{
    return pastasDoAmbiente("XDG_DATA_DIRS",
                            casaXdg("XDG_DATA_HOME", QStringLiteral("/.local/share")),
                            QStringLiteral("/usr/local/share:/usr/share"));
}

bool DesktopOpener::schemeHandlerListed(const QString &scheme,
                                        const QStringList &configDirs,
                                        const QStringList &dataDirs)
{
    const QString mime = mimeDoEsquema(scheme);
    const auto associacao = [&mime](const QString &key, const QString &value) {
        return key == mime && !value.split(QLatin1Char(';'), Qt::SkipEmptyParts).isEmpty();
    };
    const QStringList secoes
        = {QStringLiteral("Default Applications"), QStringLiteral("Added Associations")};
    QStringList listas;
    for (const QString &dir : configDirs)
        listas.append(dir + QStringLiteral("/mimeapps.list"));
    for (const QString &dir : dataDirs)
        listas.append(dir + QStringLiteral("/applications/mimeapps.list"));
    for (const QString &lista : std::as_const(listas)) {
        if (arquivoDeclara(lista, secoes, associacao))
            return true;
    }

    for (const QString &dir : dataDirs) {
        const QString apps = dir + QStringLiteral("/applications");
        if (arquivoDeclara(apps + QStringLiteral("/mimeinfo.cache"),
                           {QStringLiteral("MIME Cache")},
                           associacao))
            return true;
        const QStringList entradas
            = QDir(apps).entryList({QStringLiteral("*.desktop")}, QDir::Files);
        for (const QString &entrada : entradas) {
            if (arquivoDeclara(apps + QLatin1Char('/') + entrada,
                               {QStringLiteral("Desktop Entry")},
                               [&mime](const QString &key, const QString &value) {
                                   return key == QLatin1String("MimeType") && listaTem(value, mime);
                               }))
                return true;
        }
    }
    return false;
}

bool DesktopOpener::isRunnable(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return false;
    if (info.isExecutable())
        return true;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.peek(2) == "#!")
        return true;
    static const QStringList tipos = {
        QStringLiteral("application/x-executable"),
        QStringLiteral("application/x-pie-executable"),
        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-java-archive"),
        QStringLiteral("application/x-php"),
        QStringLiteral("text/x-tcl"),
    };
    const QMimeDatabase db;
    const QList<QMimeType> candidatos
        = {db.mimeTypeForFile(info), db.mimeTypeForFile(path, QMimeDatabase::MatchExtension)};
    for (const QMimeType &tipo : candidatos) {
        // The MIME database files JSON under JavaScript; a settings file is data, not a script.
        if (tipo.inherits(QStringLiteral("application/json")))
            continue;
        for (const QString &t : tipos) {
            if (tipo.inherits(t))
                return true;
        }
    }
    return false;
}

QUrl DesktopOpener::fromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (t.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(t);
    if (t == QLatin1String("~") || t.startsWith(QStringLiteral("~/")))
        return QUrl::fromLocalFile(QDir::homePath() + t.mid(1));
    return QUrl(t, QUrl::StrictMode);
}

DesktopOpener::Outcome DesktopOpener::open(const QUrl &url)
{
    return open(url, backend());
}

DesktopOpener::Outcome DesktopOpener::reveal(const QString &path)
{
    const QUrl url = fromText(path);
    if (!url.isLocalFile())
        return Outcome::refused;
    const QFileInfo info(url.toLocalFile());
    if (!info.exists())
        return Outcome::failed;
    return backend().showInFileManager(info.absoluteFilePath()) ? Outcome::revealed
                                                                : Outcome::failed;
}

DesktopOpener::Outcome DesktopOpener::open(const QUrl &url, Backend &b)
{
    if (!url.isValid())
        return Outcome::refused;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file")) {
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists())
            return Outcome::failed;
        if (isRunnable(path))
            return b.showInFileManager(info.absoluteFilePath()) ? Outcome::revealed
                                                                : Outcome::failed;
        return b.openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? Outcome::opened
                                                                       : Outcome::failed;
    }
    static const QRegularExpression forma(QStringLiteral("^[a-z][a-z0-9+.\\-]*\\z"));
    if (scheme.isEmpty() || !forma.match(scheme).hasMatch())
        return Outcome::refused;
    static const QStringList conhecidos = {QStringLiteral("http"),
                                           QStringLiteral("https"),
                                           QStringLiteral("mailto"),
                                           QStringLiteral("quenvar")};
    if (!conhecidos.contains(scheme) && !b.hasSchemeHandler(scheme))
        return Outcome::refused;
    return b.openUrl(url) ? Outcome::opened : Outcome::failed;
}
