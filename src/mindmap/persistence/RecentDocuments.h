#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QUrl>

#include "base/config/ArquivoIlegivel.h"
#include "base/core/Result.h"

// A document window's last frame, in Qt's screen coordinates (top-left origin, y downwards).
struct RecentDocumentWindowFrame
{
    double originX = 0;
    double originY = 0;
    double width = 0;
    double height = 0;

    // The origin as given; width and height as magnitudes.
    static RecentDocumentWindowFrame fromRect(const QRectF &rect);
    QRectF rect() const { return QRectF(originX, originY, width, height); }

    bool operator==(const RecentDocumentWindowFrame &) const = default;
};

struct RecentDocumentEntry
{
    QString id;
    QString displayName;
    QString pathHint;
    std::optional<QByteArray> bookmark;
    QDateTime lastOpenedAt;
    std::optional<RecentDocumentWindowFrame> windowFrame;

    QString menuTitle() const;

    bool operator==(const RecentDocumentEntry &) const = default;

    static Result<RecentDocumentEntry> fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
};

// The recently opened mind-map documents, newest first, in "recents.json" beside the session's
// files; each noted document also goes into the desktop's own recent list.
class RecentDocuments final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecentDocuments)

public:
    static constexpr int defaultMaxCount = 12;

    explicit RecentDocuments(const QString &storagePath, QObject *parent = nullptr);
    // Over "recents.json" in the default mind-map folder.
    explicit RecentDocuments(QObject *parent = nullptr);
    // In the session's shared folder; made again when that folder changes (tests).
    static RecentDocuments &shared();

    QString filePath() const { return m_filePath; }
    // Why the list is not saved: the file did not read when the list was made (then it is
    // kept as it is for the whole run; the list starts empty), or the last save found it
    // unreadable.
    std::optional<ArquivoIlegivel::Falha> fileFault() const;
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    const QList<RecentDocumentEntry> &items() const { return m_items; }
    // Setting does not save.
    void setItems(const QList<RecentDocumentEntry> &items);
    int maxCount() const { return m_maxCount; }
    void setMaxCount(int value);

    void note(const QUrl &url);
    void noteWindowFrame(const QRectF &frame, const QUrl &url);
    std::optional<QRectF> restoredWindowFrame(const QUrl &url) const;
    static std::optional<QRectF>
    fittedWindowFrame(const QRectF &frame,
                      const QList<QRectF> &visibleFrames,
                      const std::optional<QRectF> &fallbackVisibleFrame);
    std::optional<QUrl> resolveURL(const RecentDocumentEntry &entry) const;
    std::optional<RecentDocumentEntry> entry(const QString &id) const;
    void remove(const QString &id);
    void clear();
    // The list a file's bytes hold; nothing when one element does not read.
    static std::optional<QList<RecentDocumentEntry>> decoded(const QByteArray &bytes);

signals:
    void itemsChanged();
    void maxCountChanged(int value);

private:
    void persist() const;
    int indexMatching(const QString &path) const;
    QDateTime now() const;

    QString m_filePath;
    std::optional<ArquivoIlegivel::Falha> m_unreadable;
    mutable std::optional<ArquivoIlegivel::Falha> m_refused;
    QList<RecentDocumentEntry> m_items;
    int m_maxCount = defaultMaxCount;
    // Injected so tests fix the time; one call, no bundle to type.
    std::function<QDateTime()> m_clock;
};
