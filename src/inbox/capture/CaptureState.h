#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include "inbox/bridge/Quenvar.h"
#include "inbox/settings/PreferenciasDoInbox.h"

enum class CapturePhase { select, form };

// In the mode list's order; the raw value of each is its name.
enum class CaptureMode { inbox, task, journal, note, contact, attachment, project, triage };

namespace CaptureModes {
QString rawValue(CaptureMode mode);
std::optional<CaptureMode> fromRawValue(const QString &texto);
} // namespace CaptureModes

struct CaptureAttachment
{
    QUuid id;
    QUrl url;

    bool operator==(const CaptureAttachment &) const = default;
};

// The form fields that can hold the keyboard focus.
enum class CaptureField { title, date, project, tags, link, notes, attachName, contactValue };

// The inbox module's notifications, posted and observed on the main thread: the capture
// panel's four and the migration form's three. Each keeps its name, and every posting also
// reaches `postou` with that name and its object (none for "tvx.migrationSendQuenvar").
class NotificacoesDaCaptura final : public QObject
{
    Q_OBJECT

public:
    static inline const QString capturePickerKeyName = QStringLiteral("tvx.capturePickerKey");
    static inline const QString captureFocusSetName = QStringLiteral("tvx.captureFocusSet");
    static inline const QString captureFocusMoveName = QStringLiteral("tvx.captureFocusMove");
    static inline const QString captureTagsKeyName = QStringLiteral("tvx.captureTagsKey");
    static inline const QString migrationSetKindName = QStringLiteral("tvx.migrationSetKind");
    static inline const QString migrationSendQuenvarName
        = QStringLiteral("tvx.migrationSendQuenvar");
    static inline const QString migrationFocusMoveName = QStringLiteral("tvx.migrationFocusMove");

    static NotificacoesDaCaptura &shared();

    // "select", "down" or "up".
    void postarPickerKey(const QString &tecla);
    void postarFocusSet(CaptureField campo);
    // 1 forward, -1 backward.
    void postarFocusMove(int sentido);
    // "toggle", "down", "up" or "removeLast".
    void postarTagsKey(const QString &tecla);
    // "task", "note", "attachment" or "contact".
    void postarMigrationSetKind(const QString &tipo);
    void postarMigrationSendQuenvar();
    // 1 forward, -1 backward.
    void postarMigrationFocusMove(int sentido);

signals:
    void capturePickerKey(const QString &tecla);
    void captureFocusSet(CaptureField campo);
    void captureFocusMove(int sentido);
    void captureTagsKey(const QString &tecla);
    void migrationSetKind(const QString &tipo);
    void migrationSendQuenvar();
    void migrationFocusMove(int sentido);
    void postou(const QString &nome, const QVariant &objeto);
};

// Everything the capture panel shows and the user types: one instance for the process, main
// thread only. Views bind to the public fields and call `avisar()` after they change one; the
// operations below announce their own changes through `mudou`.
class CaptureState final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaptureState)

public:
    using Relogio = std::function<QDateTime()>;

    static CaptureState &shared();
    // Drops the shared instance (its clock included), so the next use starts afresh.
    static void redefinirParaTeste();
    // All eight modes in declaration order; `selectHighlight` indexes it.
    static const QList<CaptureMode> &orderedModes();
    // The nine keys of the stored draft, in the order they are removed.
    static const QStringList &draftKeys();

    explicit CaptureState(QObject *parent = nullptr);

    CapturePhase phase = CapturePhase::select;
    CaptureMode mode = CaptureMode::inbox;
    int selectHighlight = 0;
    QString title;
    QString notes;
    QString dateText;
    QString link;
    std::optional<Quenvar::Projeto> selectedProject;
    QSet<QString> selectedFlagIds;
    QString tagFilter;
    bool tagsFieldFocused = false;
    bool tagListOpen = false;
    QList<CaptureAttachment> attachments;
    QString projectCategory = QStringLiteral("professional");
    QString contactType = QStringLiteral("telefone");
    QString attachDisplayName;
    std::optional<QString> selectedFolder;
    bool confirmingDiscard = false;
    std::optional<QString> status;
    bool submitting = false;
    bool showProjectPicker = false;
    bool projectFieldFocused = false;

    // In the form with a text typed (spaces count) or a file attached.
    bool hasDraftContent() const;
    bool acceptsAttachments() const;
    // The typed date as the form shows it, read on the clock the entry is dated by.
    std::optional<QString> datePreview() const;

    // Triage opens the inbox window and hides the panel keeping the draft; any other mode
    // enters its form.
    void choose(CaptureMode novo);
    // The next mode of the form, triage left out; nothing in the mode list.
    void cycleMode();
    void reset();
    // Called once a reset let go of attachments (the capture was sent or given up), so the
    // staged copies of shares nothing points into any more can go at once.
    static inline void (*aoLargarAnexos)() = nullptr;
    void saveDraft();
    void restoreDraft();
    // Appends a file once, in the modes that take files.
    void addAttachment(const QUrl &url);
    // Takes one attachment off; its staged copy of a share goes with it (`aoLargarAnexo`).
    void removerAnexo(const QUuid &id);
    static inline void (*aoLargarAnexo)(const QUrl &url) = nullptr;
    // The clipboard's files when it holds only files, else its image as a PNG file.
    void pasteFileFromClipboard();
    // Sends the entry where its mode says; the future ends on the main thread, true when the
    // whole entry arrived. A second call while one runs answers false at once.
    QFuture<bool> submit();

    // The private folder pasted images are written to, made on first use; empty when it
    // cannot be had safely.
    static QString pastaDasColagens();

    void definirRelogioParaTeste(Relogio relogio) { m_relogio = std::move(relogio); }
    void avisar() { emit mudou(); }

signals:
    void mudou();

private:
    QDateTime agora() const;
    void clearDraftStorage();
    PreferenciasDoInbox draftStore() const;

    QFuture<bool> submitInbox();
    QFuture<bool> submitTask();
    QFuture<bool> submitProject();
    QFuture<bool> submitJournal();
    bool submitNote();
    bool submitContact();
    bool submitAttachment();

    Relogio m_relogio;
};

Q_DECLARE_METATYPE(CaptureField)
