#include "mindmap/persistence/RecentDocuments.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QScreen>
#include <QTimeZone>

#include "base/core/FileIO.h"
#include "mindmap/persistence/DataISO.h"
#include "mindmap/persistence/DocumentSession.h"
#include "mindmap/persistence/VuvudiriziCodec.h"
#include "platform/DocumentosRecentesDoSistema.h"
#include "platform/MarcadorDeArquivo.h"

namespace {

const QString kAreaDosRecentes = QStringLiteral("mapas");

Result<RecentDocumentEntry> falhaDosRecentes(const QString &message)
{
    return Error{0, message};
}

QString caminhoDaUrlRecente(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

double areaDaIntersecao(const QRectF &a, const QRectF &b)
{
    const QRectF i = a.intersected(b);
    return i.isEmpty() ? 0.0 : i.width() * i.height();
}

} // namespace

RecentDocumentWindowFrame RecentDocumentWindowFrame::fromRect(const QRectF &rect)
{
    return {rect.x(), rect.y(), std::abs(rect.width()), std::abs(rect.height())};
}

QString RecentDocumentEntry::menuTitle() const
{
    return displayName.isEmpty() ? QFileInfo(pathHint).completeBaseName() : displayName;
}

Result<RecentDocumentEntry> RecentDocumentEntry::fromJson(const QJsonObject &object)
{
    RecentDocumentEntry e;
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue name = object.value(QStringLiteral("displayName"));
    const QJsonValue path = object.value(QStringLiteral("pathHint"));
    const QJsonValue opened = object.value(QStringLiteral("lastOpenedAt"));
    if (!id.isString() || !name.isString() || !path.isString() || !opened.isString())
        return falhaDosRecentes(QStringLiteral("A recent document lacks a required field."));
    e.id = id.toString();
    e.displayName = name.toString();
    e.pathHint = path.toString();
    const std::optional<QDateTime> date = DataISO::read(opened.toString());
    if (!date)
        return falhaDosRecentes(QStringLiteral("A recent document's date is not valid."));
    e.lastOpenedAt = *date;

    const QJsonValue bookmark = object.value(QStringLiteral("bookmark"));
    if (!bookmark.isUndefined() && !bookmark.isNull()) {
        const auto decoded = QByteArray::fromBase64Encoding(
            bookmark.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bookmark.isString() || !decoded)
            return falhaDosRecentes(QStringLiteral("A recent document's bookmark is not Base64."));
        e.bookmark = *decoded;
    }
    const QJsonValue frame = object.value(QStringLiteral("windowFrame"));
    if (!frame.isUndefined() && !frame.isNull()) {
        const QJsonObject f = frame.toObject();
        const QStringList keys{QStringLiteral("originX"),
                               QStringLiteral("originY"),
                               QStringLiteral("width"),
                               QStringLiteral("height")};
        if (!frame.isObject() || std::any_of(keys.cbegin(), keys.cend(), [&](const QString &k) {
                return !f.value(k).isDouble();
            }))
            return falhaDosRecentes(QStringLiteral("A recent document's frame is incomplete."));
        e.windowFrame = RecentDocumentWindowFrame{f.value(keys[0]).toDouble(),
                                                  f.value(keys[1]).toDouble(),
                                                  f.value(keys[2]).toDouble(),
                                                  f.value(keys[3]).toDouble()};
    }
    return e;
}

QJsonObject RecentDocumentEntry::toJson() const
{
    QJsonObject o{
        {QStringLiteral("id"), id},
        {QStringLiteral("displayName"), displayName},
        {QStringLiteral("pathHint"), pathHint},
        {QStringLiteral("lastOpenedAt"), DataISO::write(lastOpenedAt)},
    };
    if (bookmark)
        o.insert(QStringLiteral("bookmark"), QString::fromLatin1(bookmark->toBase64()));
    if (windowFrame) {
        o.insert(QStringLiteral("windowFrame"),
                 QJsonObject{{QStringLiteral("originX"), windowFrame->originX},
                             {QStringLiteral("originY"), windowFrame->originY},
                             {QStringLiteral("width"), windowFrame->width},
                             {QStringLiteral("height"), windowFrame->height}});
    }
    return o;
}

RecentDocuments::RecentDocuments(QObject *parent)
    : RecentDocuments(DocumentSession::defaultSupportDirectory() + QStringLiteral("/recents.json"),
                      parent)
{}

RecentDocuments::RecentDocuments(const QString &storagePath, QObject *parent)
    : QObject(parent)
    , m_filePath(storagePath)
{
    const ArquivoIlegivel::Leitura lida = ArquivoIlegivel::ler(
        m_filePath, [](const QByteArray &b) { return RecentDocuments::decoded(b).has_value(); });
    if (lida.ilegivel()) {
        m_unreadable = lida.falha;
        ArquivoIlegivel::recusar(kAreaDosRecentes, *lida.falha);
    } else if (lida.estado == ArquivoIlegivel::Leitura::Estado::lido) {
        m_items = decoded(lida.bytes).value_or(QList<RecentDocumentEntry>());
    }
}

std::optional<QList<RecentDocumentEntry>> RecentDocuments::decoded(const QByteArray &bytes)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isArray())
        return std::nullopt;
    QList<RecentDocumentEntry> items;
    for (const QJsonValue &item : doc.array()) {
        Result<RecentDocumentEntry> e = RecentDocumentEntry::fromJson(item.toObject());
        // One bad element makes the whole file unreadable.
        if (!item.isObject() || !e)
            return std::nullopt;
        items.append(std::move(e).value());
    }
    return items;
}

std::optional<ArquivoIlegivel::Falha> RecentDocuments::fileFault() const
{
    return m_unreadable ? m_unreadable : m_refused;
}

RecentDocuments &RecentDocuments::shared()
{
    static QMutex mutex;
    static std::unique_ptr<RecentDocuments> instance;
    const QMutexLocker locker(&mutex);
    const QString path
        = DocumentSession::sharedSupportDirectory() + QStringLiteral("/recents.json");
    if (!instance || instance->m_filePath != path)
        instance = std::make_unique<RecentDocuments>(path);
    return *instance;
}

QDateTime RecentDocuments::now() const
{
    const QDateTime t = m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
    return QDateTime::fromSecsSinceEpoch(t.toSecsSinceEpoch(), Qt::UTC);
}

void RecentDocuments::setItems(const QList<RecentDocumentEntry> &items)
{
    if (m_items == items)
        return;
    m_items = items;
    emit itemsChanged();
}

void RecentDocuments::setMaxCount(int value)
{
    value = std::max(value, 0);
    if (m_maxCount == value)
        return;
    m_maxCount = value;
    emit maxCountChanged(value);
}

int RecentDocuments::indexMatching(const QString &path) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).id == path || m_items.at(i).pathHint == path)
            return i;
    }
    return -1;
}

void RecentDocuments::note(const QUrl &url)
{
    const QString path = caminhoDaUrlRecente(url);
    if (path.isEmpty())
        return;
    RecentDocumentEntry e;
    e.id = path;
    e.displayName = QFileInfo(path).completeBaseName();
    e.pathHint = path;
    e.bookmark = MarcadorDeArquivo::make(path);
    e.lastOpenedAt = now();
    if (const int i = indexMatching(path); i >= 0)
        e.windowFrame = m_items.at(i).windowFrame;
    QList<RecentDocumentEntry> next = m_items;
    next.removeIf([&](const RecentDocumentEntry &o) { return o.id == path || o.pathHint == path; });
    next.prepend(e);
    if (next.size() > m_maxCount)
        next.resize(m_maxCount);
    setItems(next);
    persist();
    DocumentosRecentesDoSistema::note(
        path, QCoreApplication::applicationName(), VuvudiriziCodec::mimeTypeName);
}

void RecentDocuments::noteWindowFrame(const QRectF &frame, const QUrl &url)
{
    const int i = indexMatching(caminhoDaUrlRecente(url));
    if (i < 0)
        return;
    QList<RecentDocumentEntry> next = m_items;
    next[i].windowFrame = RecentDocumentWindowFrame::fromRect(frame);
    setItems(next);
    persist();
}

std::optional<QRectF> RecentDocuments::restoredWindowFrame(const QUrl &url) const
{
    const int i = indexMatching(caminhoDaUrlRecente(url));
    if (i < 0 || !m_items.at(i).windowFrame)
        return std::nullopt;
    QList<QRectF> visible;
    for (const QScreen *screen : QGuiApplication::screens())
        visible.append(screen->availableGeometry());
    std::optional<QRectF> main;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        main = QRectF(primary->availableGeometry());
    return fittedWindowFrame(m_items.at(i).windowFrame->rect(), visible, main);
}

std::optional<QRectF>
RecentDocuments::fittedWindowFrame(const QRectF &savedFrame,
                                   const QList<QRectF> &visibleFrames,
                                   const std::optional<QRectF> &fallbackVisibleFrame)
{
    const QRectF frame = savedFrame.normalized();
    if (!(frame.width() > 0) || !(frame.height() > 0))
        return std::nullopt;
    QList<QRectF> candidates;
    for (const QRectF &r : visibleFrames) {
        const QRectF n = r.normalized();
        if (n.width() > 0 && n.height() > 0)
            candidates.append(n);
    }
    std::optional<QRectF> fallback
        = fallbackVisibleFrame ? std::optional(fallbackVisibleFrame->normalized()) : std::nullopt;
    if (!fallback) {
        if (candidates.isEmpty())
            return std::nullopt;
        fallback = candidates.first();
    }
    QRectF target = *fallback;
    if (!candidates.isEmpty()) {
        const QRectF *best = &candidates.first();
        double bestArea = areaDaIntersecao(*best, frame);
        for (const QRectF &c : std::as_const(candidates)) {
            const double area = areaDaIntersecao(c, frame);
            if (area > bestArea) {
                best = &c;
                bestArea = area;
            }
        }
        if (bestArea > 0)
            target = *best;
    }
    const double width = std::min(frame.width(), target.width());
    const double height = std::min(frame.height(), target.height());
    const double x = std::min(std::max(frame.left(), target.left()), target.right() - width);
    const double y = std::min(std::max(frame.top(), target.top()), target.bottom() - height);
    return QRectF(x, y, width, height);
}

std::optional<QUrl> RecentDocuments::resolveURL(const RecentDocumentEntry &entry) const
{
    if (entry.bookmark) {
        if (const std::optional<QString> path = MarcadorDeArquivo::resolve(*entry.bookmark)) {
            MarcadorDeArquivo::startAccessing(*path);
            return QUrl::fromLocalFile(*path);
        }
    }
    if (!entry.pathHint.isEmpty() && QFileInfo::exists(entry.pathHint))
        return QUrl::fromLocalFile(entry.pathHint);
    return std::nullopt;
}

std::optional<RecentDocumentEntry> RecentDocuments::entry(const QString &id) const
{
    for (const RecentDocumentEntry &e : m_items) {
        if (e.id == id)
            return e;
    }
    return std::nullopt;
}

void RecentDocuments::remove(const QString &id)
{
    QList<RecentDocumentEntry> next = m_items;
    next.removeIf([&](const RecentDocumentEntry &e) { return e.id == id; });
    setItems(next);
    persist();
}

void RecentDocuments::clear()
{
    setItems({});
    persist();
    DocumentosRecentesDoSistema::clear(QCoreApplication::applicationName());
}

void RecentDocuments::persist() const
{
    // A list that did not read is kept as it is; so is one spoiled since it was read.
    if (m_unreadable) {
        ArquivoIlegivel::recusar(kAreaDosRecentes, *m_unreadable);
        return;
    }
    m_refused = ArquivoIlegivel::recusa(
        kAreaDosRecentes, m_filePath, [](const QByteArray &b) { return decoded(b).has_value(); });
    if (m_refused)
        return;
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return;
    QJsonArray list;
    for (const RecentDocumentEntry &e : m_items) {
        // A frame JSON cannot carry would be written as null and spoil the whole file.
        if (e.windowFrame
            && !(std::isfinite(e.windowFrame->originX) && std::isfinite(e.windowFrame->originY)
                 && std::isfinite(e.windowFrame->width) && std::isfinite(e.windowFrame->height))) {
            RecentDocumentEntry withoutFrame = e;
            withoutFrame.windowFrame.reset();
            list.append(withoutFrame.toJson());
            continue;
        }
        list.append(e.toJson());
    }
    (void)Utils::IO::saveToFile(m_filePath, QJsonDocument(list).toJson(QJsonDocument::Indented));
}
