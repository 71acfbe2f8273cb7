#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include "base/config/ArquivoIlegivel.h"
#include "base/core/Result.h"
#include "mindmap/model/Expected.h"
#include "mindmap/model/VuvudiriziNode.h"
#include "mindmap/persistence/VuvudiriziCodec.h"

// One open mind-map document as the session remembers it.
struct OpenDocumentDescriptor
{
    QUuid id;
    std::optional<QByteArray> fileBookmark;
    std::optional<QString> filePathHint;
    QString autosaveFileName;
    QDateTime lastEditedAt;
    QString displayName;
    bool isDirty = false;
    qint64 contentRevision = 0;
    qint64 savedRevision = 0;

    // No autosave name gives the id's text followed by ".bs".
    static OpenDocumentDescriptor make(const QUuid &id,
                                       const std::optional<QByteArray> &fileBookmark,
                                       const std::optional<QString> &filePathHint,
                                       const std::optional<QString> &autosaveFileName,
                                       const QDateTime &lastEditedAt,
                                       const QString &displayName,
                                       bool isDirty = false,
                                       qint64 contentRevision = 0,
                                       qint64 savedRevision = 0);
    static QString defaultAutosaveFileName(const QUuid &id);
    // One path component ending in ".bs", not hidden: the only names joined into the folder.
    static bool isSafeAutosaveFileName(const QString &name);

    // Worth bringing back: its saved file exists, or it holds changes not saved to a file.
    bool isRestorable() const;

    bool operator==(const OpenDocumentDescriptor &) const = default;

    static Result<OpenDocumentDescriptor> fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
};

struct SessionState
{
    QList<OpenDocumentDescriptor> openDocuments;
    std::optional<QUuid> activeDocumentID;

    static SessionState empty() { return {}; }
    bool operator==(const SessionState &) const = default;

    static Result<SessionState> fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
};

// Which mind-map documents are open, which is active, and one autosave copy of each, so that
// documents, saved or not, come back at the next launch. Files: "session.json" and the
// "Autosave" folder inside the mind-map folder.
class DocumentSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentSession)

public:
    struct RestorePayload
    {
        VuvudiriziNode root;
        QString themeID;
        std::optional<QUrl> fileURL;
        bool isDirty = false;
        bool startEditing = false;
        // A file of the document that is there but did not decode (its autosave copy, else
        // the backup, else the saved file) when none could give the content.
        std::optional<ArquivoIlegivel::Falha> unreadable;
    };

    explicit DocumentSession(const QString &supportDirectory, QObject *parent = nullptr);
    // Over the default mind-map folder.
    explicit DocumentSession(QObject *parent = nullptr);
    // The process's session in `sharedSupportDirectory()`; made again when that folder changes
    // (tests move the data home).
    static DocumentSession &shared();

    // "Vuvudirizi" in the XDG data home (the temporary folder when there is none).
    static QString defaultSupportDirectory();
    // The default folder, or the UI-test folder that VUVUDIRIZI_UI_TEST_SESSION_ID names when
    // its value is a plain name (letters, digits, ".", "_", "-"; not "." or "..").
    static QString sharedSupportDirectory();

    QString supportDirectory() const { return m_supportDirectory; }
    QString autosaveDirectory() const { return m_autosaveDirectory; }
    QString sessionFilePath() const { return m_sessionFilePath; }
    // Tests fix the time.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    const SessionState &state() const { return m_state; }
    // Why the session file is not written: it did not read when the session was made (then
    // it is kept as it is for the whole run), or the last write found it unreadable.
    std::optional<ArquivoIlegivel::Falha> sessionFileFault() const;
    void setState(const SessionState &state);
    bool didRestoreExtraWindows() const { return m_didRestoreExtraWindows; }
    bool suppressSessionWindowRestore() const { return m_suppressSessionWindowRestore; }
    bool replacePrimaryForExternalOpen() const { return m_replacePrimaryForExternalOpen; }
    void setDidRestoreExtraWindows(bool value);
    void setSuppressSessionWindowRestore(bool value);
    void setReplacePrimaryForExternalOpen(bool value);

    std::optional<OpenDocumentDescriptor> descriptor(const QUuid &id) const;
    std::optional<QUuid> documentID(const QUrl &fileURL) const;
    OpenDocumentDescriptor registerNewDocument(const QString &displayName);
    OpenDocumentDescriptor ensureRegistered(const QUuid &id);
    void setActive(const QUuid &id);
    void touch(const QUuid &id,
               const std::optional<QString> &displayName = std::nullopt,
               const std::optional<QUrl> &fileURL = std::nullopt,
               std::optional<bool> isDirty = std::nullopt,
               std::optional<qint64> contentRevision = std::nullopt,
               std::optional<qint64> savedRevision = std::nullopt);
    void updateFileURL(const QUuid &id, const std::optional<QUrl> &url);
    void
    updateDirtyState(const QUuid &id, bool isDirty, qint64 contentRevision, qint64 savedRevision);
    void closeDocument(const QUuid &id);
    void discardUnsavedChangesForTermination(const QUuid &id);
    int pruneGhostDocuments();
    void pruneSession(const QSet<QUuid> &keeping);

    QUuid launchDocumentID();
    std::optional<QUuid> launchRestorableDocumentID() const;
    QList<QUuid> additionalDocumentIDsToRestore(const QUuid &primary) const;
    void markExtraWindowsRestored();
    void beginDocumentOpenLaunch();
    bool consumeReplacePrimaryForExternalOpen();

    QString autosaveFilePath(const QUuid &id) const;
    Expected<void, VuvudiriziFileError> writeAutosave(const VuvudiriziFile &file, const QUuid &id);
    Expected<VuvudiriziFile, VuvudiriziFileError> readAutosave(const QUuid &id) const;
    bool hasAutosave(const QUuid &id) const;
    std::optional<VuvudiriziFile> readAutosavePreferringBackup(const QUuid &id) const;
    std::optional<QUrl> resolvedFileURL(const QUuid &id) const;
    RestorePayload restorePayload(const QUuid &id);

    static QString displayName(const VuvudiriziFile &file);
    static bool hasSameDocumentContent(const VuvudiriziFile &a, const VuvudiriziFile &b);

signals:
    void stateChanged();
    void didRestoreExtraWindowsChanged(bool value);
    void suppressSessionWindowRestoreChanged(bool value);
    void replacePrimaryForExternalOpenChanged(bool value);

private:
    void persistSession();
    // The session file that did not read reads now: its state joins this run's. False while
    // it still does not read (the fault is brought up to date).
    bool takeMendedSession();
    void upsert(const OpenDocumentDescriptor &descriptor);
    Expected<void, VuvudiriziFileError> writeAutosave(const VuvudiriziFile &file,
                                                      const QString &fileName);
    void removeAutosaveFiles(const OpenDocumentDescriptor &descriptor);
    OpenDocumentDescriptor newDescriptor(const QUuid &id, const QString &displayName) const;
    static VuvudiriziFile blankDocument();
    const OpenDocumentDescriptor *find(const QUuid &id) const;
    std::optional<OpenDocumentDescriptor> latest(bool restorableOnly) const;
    QDateTime now() const;

    QString m_supportDirectory;
    QString m_autosaveDirectory;
    QString m_sessionFilePath;
    SessionState m_state;
    bool m_didRestoreExtraWindows = false;
    bool m_suppressSessionWindowRestore = false;
    bool m_replacePrimaryForExternalOpen = false;
    // The session file did not read: the state stands for no reading and is never written.
    std::optional<ArquivoIlegivel::Falha> m_unreadableSession;
    // The fault of the file the last write found unreadable, while it stays so.
    std::optional<ArquivoIlegivel::Falha> m_refusedSession;
    // Injected so tests fix the time; one call, no bundle to type.
    std::function<QDateTime()> m_clock;
};
