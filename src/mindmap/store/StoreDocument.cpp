// The document as a whole: a new map, loading and saving its file, the crash-safe autosave copy
// with the session's record of it, the names derived from the root, and the theme change.
#include <QFileInfo>

#include "base/config/ArquivoIlegivel.h"
#include "mindmap/model/AppTheme.h"
#include "mindmap/persistence/DocumentSession.h"
#include "mindmap/persistence/RecentDocuments.h"
#include "mindmap/persistence/VuvudiriziCodec.h"
#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/NoteAutosaveScheduler.h"
#include "mindmap/store/UndoManager.h"
#include "mindmap/store/VuvudiriziStore.h"
#include "platform/MarcadorDeArquivo.h"

namespace {

// The name a file gives a document: its last path component without the last extension.
QString nomeDoArquivo(const QUrl &url)
{
    return QFileInfo(url.toLocalFile()).completeBaseName();
}

} // namespace

void VuvudiriziStore::resetDocument(const VuvudiriziNode &root,
                                    const QString &themeID,
                                    const std::optional<QUrl> &fileURL,
                                    bool startEditing)
{
    // A new root never equals the old one in its id, so the comparison ends at once.
    mutate(StoreField::root, [this, &root] { m_root = root; });
    setThemeID(themeID);
    setSelectedID(m_root.id);
    setEditingID(startEditing ? std::optional<QUuid>(m_root.id) : std::nullopt);
    assign(StoreField::titleBeforeEdit, m_titleBeforeEdit, startEditing ? m_root.title : QString());
    setEditingDraft(startEditing ? m_root.title : QString());
    setEditingSeed(std::nullopt);
    clearNoteEditingState();
    setFileURL(fileURL);
    setLastError(std::nullopt);
    if (m_uiPreferences)
        setFocusMode(m_uiPreferences->isFocusMode());
    m_viewport->setZoom(1.0);
    setSearchQuery(QString());
    assign(StoreField::searchMatchIDs, m_searchMatchIDs, QList<QUuid>());
    assign(StoreField::searchMatchIndex, m_searchMatchIndex, 0);
    bump(StoreField::structureEpoch, m_structureEpoch);
    m_undoManager->removeAllActions();
    // What reads canUndo and canRedo hears that the history is gone.
    bump(StoreField::historyEpoch, m_historyEpoch);
    assign(StoreField::contentRevision, m_contentRevision, qint64(0));
    assign(StoreField::savedRevision, m_savedRevision, qint64(0));
    assign(StoreField::isDirty, m_isDirty, false);

    DocumentSession &session = DocumentSession::shared();
    session.updateFileURL(m_documentID, fileURL);
    session.touch(
        m_documentID, fileURL ? nomeDoArquivo(*fileURL) : untitledName, fileURL, false, 0, 0);
}

void VuvudiriziStore::newDocument()
{
    m_noteAutosaveTask->cancel();
    resetDocument(VuvudiriziNode::make(QUuid::createUuid(), QString()),
                  AppTheme::preferredDefaultID(),
                  std::nullopt,
                  true);
    (void)performAutosave();
}

void VuvudiriziStore::load(const QUrl &url)
{
    m_noteAutosaveTask->cancel();
    const QString path = url.toLocalFile();
    const bool accessing = MarcadorDeArquivo::startAccessing(path);
    const Expected<VuvudiriziFile, VuvudiriziFileError> file = VuvudiriziCodec::load(path);
    if (!file) {
        if (accessing)
            MarcadorDeArquivo::stopAccessing(path);
        setLastError(file.error().errorDescription());
        return;
    }
    const QString themeID
        = file->themeID ? AppTheme::theme(*file->themeID).id : AppTheme::preferredDefaultID();
    resetDocument(file->root, themeID, url, false);
    RecentDocuments::shared().note(url);
    (void)performAutosave();
    if (accessing)
        MarcadorDeArquivo::stopAccessing(path);
}

void VuvudiriziStore::reopenNoteEditing(const std::optional<QUuid> &id)
{
    if (id && !m_noteEditingID && lookup(*id, m_root))
        beginNoteEditing(*id);
}

bool VuvudiriziStore::save(const std::optional<QUrl> &url)
{
    const std::optional<QUrl> target = url ? url : m_fileURL;
    if (!target) {
        setLastError(noSaveLocationMessage);
        return false;
    }
    const std::optional<QUuid> noteEditing = m_noteEditingID;
    if (m_editingID)
        commitEditing();
    if (m_noteEditingID)
        commitNoteEditing();
    const std::optional<QUrl> previous = m_fileURL;
    const QString path = target->toLocalFile();
    const bool accessing = MarcadorDeArquivo::startAccessing(path);

    // A file there that is no map this store can read is never replaced, whichever save
    // chose it: what it holds would be gone.
    if (const auto falha
        = ArquivoIlegivel::recusa(QStringLiteral("mapas"), path, [](const QByteArray &bytes) {
              return VuvudiriziCodec::decode(bytes).ok();
          })) {
        if (accessing)
            MarcadorDeArquivo::stopAccessing(path);
        setLastError(ArquivoIlegivel::aviso(*falha));
        reopenNoteEditing(noteEditing);
        return false;
    }

    // The codec writes through a temporary file: a failed write leaves the old file whole.
    const VuvudiriziFile file{VuvudiriziFile::currentVersion, m_root, m_themeID};
    if (const Expected<void, VuvudiriziFileError> written = VuvudiriziCodec::save(file, path);
        !written) {
        if (accessing)
            MarcadorDeArquivo::stopAccessing(path);
        setLastError(written.error().errorDescription());
        reopenNoteEditing(noteEditing);
        return false;
    }

    setFileURL(target);
    setLastError(std::nullopt);
    markClean();
    DocumentSession::shared().updateFileURL(m_documentID, target);
    RecentDocuments::shared().note(*target);
    if (m_uiPreferences)
        m_uiPreferences->rekeyTaskCompleteness(previous, m_documentID, *target);
    (void)performAutosave();
    if (accessing)
        MarcadorDeArquivo::stopAccessing(path);
    reopenNoteEditing(noteEditing);
    return true;
}

VuvudiriziFile VuvudiriziStore::autosaveSnapshot() const
{
    VuvudiriziNode copy = m_root;
    if (m_editingID) {
        // As typed: a crash keeps what the user sees, trailing spaces and all.
        const QString draft = m_editingDraft;
        updateNode(*m_editingID, copy, [&draft](VuvudiriziNode &n) { n.title = draft; });
    }
    if (m_noteEditingID) {
        const QString body = NodeNote::normalizeLineEndings(m_noteEditingDraft);
        updateNode(*m_noteEditingID, copy, [&body](VuvudiriziNode &n) {
            NodeNote note = n.note.value_or(NodeNote{});
            note.bodyMarkdown = body;
            note = note.canonicalized();
            n.note = note.isEmpty() ? std::nullopt : std::optional<NodeNote>(note);
        });
    }
    return VuvudiriziFile{VuvudiriziFile::currentVersion, copy, m_themeID};
}

bool VuvudiriziStore::performAutosave()
{
    m_noteAutosaveTask->cancel();
    DocumentSession &session = DocumentSession::shared();
    if (const Expected<void, VuvudiriziFileError> written
        = session.writeAutosave(autosaveSnapshot(), m_documentID);
        !written) {
        const QString message = autosaveFailedPrefix + written.error().errorDescription();
        assign(StoreField::lastAutosaveError, m_lastAutosaveError, std::optional<QString>(message));
        if (!m_lastError)
            setLastError(message);
        return false;
    }
    // Without a file the record keeps the path it had.
    session.touch(
        m_documentID, mapName(), m_fileURL, m_isDirty, m_contentRevision, m_savedRevision);
    // The copy is written, but a session file that is not would not bring it back.
    const std::optional<ArquivoIlegivel::Falha> sessao = session.sessionFileFault();
    assign(StoreField::lastAutosaveError,
           m_lastAutosaveError,
           sessao ? std::optional<QString>(ArquivoIlegivel::aviso(*sessao)) : std::nullopt);
    return true;
}

QString VuvudiriziStore::mapName() const
{
    const QString title = root().title.trimmed();
    if (title.isEmpty() || title == VuvudiriziNode::mainPlaceholder)
        return untitledName;
    return title;
}

QString VuvudiriziStore::suggestedFileName() const
{
    static const QString forbidden = QStringLiteral("/:\\?%*|\"<>");
    QString name = mapName();
    for (QChar &c : name) {
        if (forbidden.contains(c))
            c = u'-';
    }
    name = name.trimmed();
    if (name.isEmpty())
        name = untitledName;
    return name + u'.' + VuvudiriziCodec::fileExtension;
}

AppTheme VuvudiriziStore::theme() const
{
    return AppTheme::theme(themeID());
}

void VuvudiriziStore::remapThemeLinkedColors(VuvudiriziNode &in,
                                             const AppTheme &from,
                                             const AppTheme &to)
{
    // The border is the user's own: a theme never links it.
    in.style.fillHex = AppTheme::remapLinkedHex(in.style.fillHex, from, to);
    in.style.textHex = AppTheme::remapLinkedHex(in.style.textHex, from, to);
    in.style.branchHex = AppTheme::remapLinkedHex(in.style.branchHex, from, to);
    for (VuvudiriziNode &child : in.children)
        remapThemeLinkedColors(child, from, to);
}

void VuvudiriziStore::applyTheme(const QString &id)
{
    if (m_noteEditingID)
        commitNoteEditing();
    const AppTheme target = AppTheme::theme(id);
    AppTheme::setPreferredDefault(target.id);
    if (target.id == m_themeID)
        return;

    const QString oldTheme = m_themeID;
    const VuvudiriziNode oldRoot = m_root;
    VuvudiriziNode recoloured = m_root;
    remapThemeLinkedColors(recoloured, AppTheme::theme(oldTheme), target);

    setThemeID(target.id);
    mutate(StoreField::root, [this, &recoloured] { m_root = recoloured; });
    markDirty();
    bump(StoreField::structureEpoch, m_structureEpoch);
    m_undoManager->beginUndoGrouping();
    registerThemeStep(oldTheme, oldRoot, target.id, recoloured);
    m_undoManager->endUndoGrouping();
    bump(StoreField::historyEpoch, m_historyEpoch);
}

void VuvudiriziStore::registerThemeStep(const QString &toTheme,
                                        const VuvudiriziNode &toRoot,
                                        const QString &backTheme,
                                        const VuvudiriziNode &backRoot)
{
    // Puts `to` in place and registers the way back as its opposite; the preferred theme of
    // new documents stays what the user last chose.
    registerStep(changeThemeActionName,
                 [toTheme, toRoot, backTheme, backRoot](VuvudiriziStore &store) {
                     store.setThemeID(toTheme);
                     store.mutate(StoreField::root, [&store, &toRoot] { store.m_root = toRoot; });
                     store.markDirty();
                     store.bump(StoreField::structureEpoch, store.m_structureEpoch);
                     store.bump(StoreField::historyEpoch, store.m_historyEpoch);
                     store.registerThemeStep(backTheme, backRoot, toTheme, toRoot);
                 });
}
