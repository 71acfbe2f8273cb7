#include "mindmap/store/VuvudiriziStore.h"

#include "mindmap/model/AppTheme.h"
#include "mindmap/persistence/DocumentSession.h"
#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/NoteAutosaveScheduler.h"
#include "mindmap/store/UndoManager.h"

namespace {

// Strong references: a store stays cached until it is released.
QHash<QUuid, std::shared_ptr<VuvudiriziStore>> &lojasPorDocumento()
{
    static QHash<QUuid, std::shared_ptr<VuvudiriziStore>> stores;
    return stores;
}

} // namespace

VuvudiriziStore::VuvudiriziStore(const Opening &opening,
                                 VuvudiriziUIPreferences &uiPreferences,
                                 const MedidorDeTexto &medidor,
                                 std::unique_ptr<NoteAutosaveScheduler> noteAutosaveScheduler,
                                 QObject *parent)
    : QObject(parent)
    , m_documentID(opening.documentID)
    , m_root(opening.root)
    , m_themeID(AppTheme::theme(opening.themeID).id)
    , m_fileURL(opening.fileURL)
    , m_isDirty(opening.isDirty)
    , m_contentRevision(opening.contentRevision)
    , m_savedRevision(opening.savedRevision)
    , m_noteAutosaveTask(noteAutosaveScheduler ? std::move(noteAutosaveScheduler)
                                               : std::make_unique<TimerNoteAutosaveScheduler>())
    , m_uiPreferences(&uiPreferences)
    , m_viewport(new CanvasViewportState(this))
    , m_isFocusMode(uiPreferences.isFocusMode())
    , m_undoManager(std::make_unique<UndoManager>())
    , m_medidor(&medidor)
{
    // The store groups its steps itself.
    m_undoManager->setGroupsByEvent(false);
    m_undoManager->setLevelsOfUndo(50);

    // Nothing observes the store yet; the setter still runs the selection observer.
    setSelectedID(m_root.id);
    m_selectedIDs = NodeIDs{m_root.id};
    m_noteEditStartContentRevision = m_contentRevision;
    m_noteEditStartWasDirty = m_isDirty;
    if (opening.startEditing) {
        m_editingID = m_root.id;
        m_titleBeforeEdit = m_root.title;
        m_editingDraft = m_root.title;
    }
}

VuvudiriziStore::~VuvudiriziStore() = default;

std::unique_ptr<VuvudiriziStore> VuvudiriziStore::restoring(const QUuid &documentID,
                                                            const MedidorDeTexto &medidor)
{
    DocumentSession &session = DocumentSession::shared();
    const DocumentSession::RestorePayload payload = session.restorePayload(documentID);
    return restoring(documentID, payload, session.descriptor(documentID), medidor);
}

std::unique_ptr<VuvudiriziStore>
VuvudiriziStore::restoring(const QUuid &documentID,
                           const DocumentSession::RestorePayload &payload,
                           const std::optional<OpenDocumentDescriptor> &descriptor,
                           const MedidorDeTexto &medidor)
{
    const qint64 contentRevision
        = descriptor ? descriptor->contentRevision : (payload.isDirty ? 1 : 0);
    const qint64 savedRevision = descriptor ? descriptor->savedRevision : 0;
    auto store = std::make_unique<VuvudiriziStore>(Opening{.documentID = documentID,
                                                           .root = payload.root,
                                                           .themeID = payload.themeID,
                                                           .fileURL = payload.fileURL,
                                                           .isDirty = payload.isDirty,
                                                           .contentRevision = contentRevision,
                                                           .savedRevision = savedRevision,
                                                           .startEditing = payload.startEditing},
                                                   VuvudiriziUIPreferences::shared(),
                                                   medidor);
    // A blank standing for a file that did not read says so at once.
    if (payload.unreadable)
        store->setLastError(ArquivoIlegivel::aviso(*payload.unreadable));
    return store;
}

std::shared_ptr<VuvudiriziStore> VuvudiriziStore::sharedRestored(const QUuid &documentID,
                                                                 const MedidorDeTexto &medidor)
{
    return DocumentStoreCache::store(documentID, medidor);
}

void VuvudiriziStore::releaseShared(const QUuid &documentID)
{
    DocumentStoreCache::release(documentID);
}

std::shared_ptr<VuvudiriziStore> DocumentStoreCache::store(const QUuid &documentID,
                                                           const MedidorDeTexto &medidor)
{
    auto &stores = lojasPorDocumento();
    if (const auto found = stores.constFind(documentID); found != stores.cend())
        return *found;
    std::shared_ptr<VuvudiriziStore> store = VuvudiriziStore::restoring(documentID, medidor);
    stores.insert(documentID, store);
    return store;
}

void DocumentStoreCache::release(const QUuid &documentID)
{
    lojasPorDocumento().remove(documentID);
}

// --- observation -----------------------------------------------------------------------------

bool VuvudiriziStore::shouldNotifyObservers(const QString &a, const QString &b)
{
    return a != b
           && a.normalized(QString::NormalizationForm_C)
                  != b.normalized(QString::NormalizationForm_C);
}

bool VuvudiriziStore::shouldNotifyObservers(const std::optional<QString> &a,
                                            const std::optional<QString> &b)
{
    if (a.has_value() != b.has_value())
        return true;
    return a && shouldNotifyObservers(*a, *b);
}

void VuvudiriziStore::bump(StoreField field, quint64 &epoch)
{
    // Unsigned: the largest value wraps to 0.
    mutate(field, [&epoch] { ++epoch; });
}

void VuvudiriziStore::bumpContentRevision()
{
    // Through unsigned arithmetic, so the largest revision wraps to the smallest.
    mutate(StoreField::contentRevision,
           [this] { m_contentRevision = qint64(quint64(m_contentRevision) + 1u); });
}

void VuvudiriziStore::setSelectedIDsForTesting(const NodeIDs &value)
{
    assign(StoreField::selectedIDs, m_selectedIDs, value);
}

void VuvudiriziStore::updateMarcadorPorNo(const std::function<void(QHash<QUuid, int> &)> &change)
{
    mutate(StoreField::marcadorPorNo, [&] { change(m_marcadorPorNo); });
}

void VuvudiriziStore::updateDetalhePorNo(const std::function<void(QHash<QUuid, QString> &)> &change)
{
    mutate(StoreField::detalhePorNo, [&] { change(m_detalhePorNo); });
}

void VuvudiriziStore::setSelectedID(const std::optional<QUuid> &value)
{
    const bool notify = shouldNotifyObservers(m_selectedID, value);
    if (notify)
        emit fieldWillChange(StoreField::selectedID);
    m_selectedID = value;
    runSelectedIDObserver();
    if (notify)
        emit fieldChanged(StoreField::selectedID);
}

void VuvudiriziStore::runSelectedIDObserver()
{
    if (m_isUpdatingSelectionGroup)
        return;
    assign(
        StoreField::selectedIDs, m_selectedIDs, m_selectedID ? NodeIDs{*m_selectedID} : NodeIDs{});
}

void VuvudiriziStore::setFocusMode(bool value)
{
    const bool previous = m_isFocusMode;
    const bool notify = previous != value;
    if (notify)
        emit fieldWillChange(StoreField::isFocusMode);
    m_isFocusMode = value;
    runFocusModeObserver(previous);
    if (notify)
        emit fieldChanged(StoreField::isFocusMode);
}

void VuvudiriziStore::runFocusModeObserver(bool previous)
{
    if (m_isFocusMode == previous || !m_uiPreferences)
        return;
    if (m_uiPreferences->isFocusMode() != m_isFocusMode)
        m_uiPreferences->setFocusMode(m_isFocusMode);
}

double VuvudiriziStore::zoomScale() const
{
    return m_viewport->zoomScale();
}
