#include "platform/DocumentosRecentesDoSistema.h"

#include <glib.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

// GLib caches the data home for the process; ours follows XDG_DATA_HOME as it is now.
GBookmarkFile *listaCarregada(const QByteArray &path)
{
    GBookmarkFile *list = g_bookmark_file_new();
    GError *error = nullptr;
    if (!g_bookmark_file_load_from_file(list, path.constData(), &error)) {
        const bool missing = g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT);
        g_error_free(error);
        if (!missing && QFileInfo::exists(QString::fromLocal8Bit(path))) {
            // An unreadable list is not ours to replace.
            g_bookmark_file_free(list);
            return nullptr;
        }
    }
    return list;
}

void gravarLista(GBookmarkFile *list, const QByteArray &path)
{
    QDir().mkpath(QFileInfo(QString::fromLocal8Bit(path)).absolutePath());
    GError *error = nullptr;
    if (!g_bookmark_file_to_file(list, path.constData(), &error))
        g_error_free(error);
}

} // namespace

namespace DocumentosRecentesDoSistema {

QString caminhoDaLista()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/recently-used.xbel");
}

void note(const QString &path, const QString &applicationName, const QString &mimeType)
{
    if (!QDir::isAbsolutePath(path))
        return;
    const QByteArray listPath = QFile::encodeName(caminhoDaLista());
    GBookmarkFile *list = listaCarregada(listPath);
    if (!list)
        return;
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    const QByteArray app = applicationName.toUtf8();
    const QByteArray exec = "'" + app + "' %u";
    g_bookmark_file_add_application(list, uri.constData(), app.constData(), exec.constData());
    if (!mimeType.isEmpty())
        g_bookmark_file_set_mime_type(list, uri.constData(), mimeType.toUtf8().constData());
    gravarLista(list, listPath);
    g_bookmark_file_free(list);
}

void clear(const QString &applicationName)
{
    const QByteArray listPath = QFile::encodeName(caminhoDaLista());
    if (!QFileInfo::exists(caminhoDaLista()))
        return;
    GBookmarkFile *list = listaCarregada(listPath);
    if (!list)
        return;
    const QByteArray app = applicationName.toUtf8();
    bool changed = false;
    gsize count = 0;
    gchar **uris = g_bookmark_file_get_uris(list, &count);
    for (gsize i = 0; i < count; ++i) {
        if (!g_bookmark_file_has_application(list, uris[i], app.constData(), nullptr))
            continue;
        g_bookmark_file_remove_application(list, uris[i], app.constData(), nullptr);
        changed = true;
        gsize left = 0;
        gchar **apps = g_bookmark_file_get_applications(list, uris[i], &left, nullptr);
        g_strfreev(apps);
        if (left == 0)
            g_bookmark_file_remove_item(list, uris[i], nullptr);
    }
    g_strfreev(uris);
    if (changed)
        gravarLista(list, listPath);
    g_bookmark_file_free(list);
}

} // namespace DocumentosRecentesDoSistema
