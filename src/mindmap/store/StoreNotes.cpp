// Per-node notes: the editing session written live into the node and closed as one "Edit Note"
// step, the undoable note mutations, and the debounced note autosave.
#include <algorithm>

#include <QPointer>

#include "mindmap/notes/NodeNoteImageNormalizer.h"
#include "mindmap/notes/NodeNoteValidator.h"
#include "mindmap/notes/YouTubeReferenceParser.h"
#include "mindmap/persistence/DocumentSession.h"
#include "mindmap/store/NoteAutosaveScheduler.h"
#include "mindmap/store/UndoManager.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

NodeNoteValidationError
erroDaNota(NodeNoteValidationError::Code code, const QString &path, const QString &message)
{
    return NodeNoteValidationError{code, path, message};
}

QString caminhoDosAnexos(const QUuid &id)
{
    return VuvudiriziStore::notePath(id) + QStringLiteral(".attachments");
}

QString caminhoDoCorpo(const QUuid &id)
{
    return VuvudiriziStore::notePath(id) + QStringLiteral(".bodyMarkdown");
}

qsizetype indiceDoAnexo(const NodeNote &note, const QUuid &attachmentID)
{
    for (qsizetype i = 0; i < note.attachments.size(); ++i) {
        if (note.attachments.at(i).id() == attachmentID)
            return i;
    }
    return -1;
}

// A note whose canonical form is empty is kept as none.
std::optional<NodeNote> notaOuNenhuma(const NodeNote &canonical)
{
    if (canonical.isEmpty())
        return std::nullopt;
    return canonical;
}

} // namespace

QString VuvudiriziStore::notePath(const QUuid &id)
{
    return QStringLiteral("$.nodes[\"") + VuvudiriziNode::idText(id) + QStringLiteral("\"].note");
}

QUuid VuvudiriziStore::noteTarget(const std::optional<QUuid> &id) const
{
    if (id)
        return *id;
    return m_selectedID ? *m_selectedID : m_root.id;
}

NoteResult<QUuid> VuvudiriziStore::resolveNoteTarget(const std::optional<QUuid> &id) const
{
    const QUuid target = noteTarget(id);
    if (!lookup(target, m_root))
        return erroDaNota(
            NodeNoteValidationError::Code::nodeNotFound, notePath(target), noteNodeNotFoundMessage);
    return target;
}

std::optional<NodeNote> VuvudiriziStore::note(const std::optional<QUuid> &id) const
{
    const VuvudiriziNode *node = lookup(noteTarget(id), root());
    return node ? node->note : std::nullopt;
}

bool VuvudiriziStore::isNoteAutosavePending() const
{
    return m_noteAutosaveTask->isPending();
}

// --- mutations -------------------------------------------------------------------------------

NoteResult<bool> VuvudiriziStore::performNoteMutation(const QUuid &id,
                                                      const QString &name,
                                                      const NoteMutation &mutation)
{
    if (m_noteEditingID)
        commitNoteEditing();
    if (m_editingID)
        commitEditing();
    const VuvudiriziNode *node = lookup(id, m_root);
    if (!node)
        return erroDaNota(
            NodeNoteValidationError::Code::nodeNotFound, notePath(id), noteNodeNotFoundMessage);

    const std::optional<NodeNote> before = node->note;
    NodeNote working = before.value_or(NodeNote{});
    mutation(working);
    const NodeNote candidate = working.canonicalized();
    if (NoteResult<void> valid = NodeNoteValidator::validate(candidate, notePath(id)); !valid)
        return valid.error();
    const std::optional<NodeNote> after = notaOuNenhuma(candidate);
    if (after == before)
        return false;

    // The whole document as it would be: every note, and the budget of embedded images. The
    // copy shares every list off the path to the node.
    VuvudiriziNode changed = m_root;
    updateNode(id, changed, [&after](VuvudiriziNode &n) { n.note = after; });
    if (NoteResult<void> valid = NodeNoteValidator::validate(changed); !valid)
        return valid.error();

    mutate(StoreField::root, [this, &changed] { m_root = std::move(changed); });
    setSelectedID(id);
    markDirty();
    bump(StoreField::noteEpoch, m_noteEpoch);
    registerNoteUndo(id, before, after, name);
    scheduleNoteAutosave();
    return true;
}

void VuvudiriziStore::registerNoteUndo(const QUuid &nodeID,
                                       const std::optional<NodeNote> &before,
                                       const std::optional<NodeNote> &after,
                                       const QString &actionName)
{
    m_undoManager->beginUndoGrouping();
    registerNoteRestore(nodeID, before, after, actionName);
    m_undoManager->endUndoGrouping();
    bump(StoreField::historyEpoch, m_historyEpoch);
}

void VuvudiriziStore::registerNoteRestore(const QUuid &nodeID,
                                          const std::optional<NodeNote> &note,
                                          const std::optional<NodeNote> &inverse,
                                          const QString &actionName)
{
    registerStep(actionName, [nodeID, note, inverse, actionName](VuvudiriziStore &store) {
        store.restoreNoteState(note, nodeID, inverse, actionName);
    });
}

void VuvudiriziStore::restoreNoteState(const std::optional<NodeNote> &note,
                                       const QUuid &nodeID,
                                       const std::optional<NodeNote> &inverse,
                                       const QString &actionName)
{
    // Notes that were valid when recorded go back as they were.
    updateNode(nodeID, [&note](VuvudiriziNode &n) { n.note = note; });
    setSelectedID(nodeID);
    clearNoteEditingState();
    markDirty();
    bump(StoreField::noteEpoch, m_noteEpoch);
    bump(StoreField::historyEpoch, m_historyEpoch);
    scheduleNoteAutosave();
    // Registered while the manager replays, this becomes the opposite step.
    registerNoteRestore(nodeID, inverse, note, actionName);
}

NoteResult<bool> VuvudiriziStore::setNoteBody(const QString &body, const std::optional<QUuid> &id)
{
    const NoteResult<QUuid> target = resolveNoteTarget(id);
    if (!target)
        return target.error();
    const QString text = NodeNote::normalizeLineEndings(body);
    return performNoteMutation(
        target.value(), editNoteActionName, [&text](NodeNote &note) { note.bodyMarkdown = text; });
}

bool VuvudiriziStore::setNoteVisibility(NodeNoteVisibility visibility,
                                        const std::optional<QUuid> &id)
{
    const QUuid target = noteTarget(id);
    const VuvudiriziNode *node = lookup(target, m_root);
    if (!node || !node->note || node->note->visibility == visibility)
        return false;
    const NoteResult<bool> changed
        = performNoteMutation(target, changeNoteVisibilityActionName, [visibility](NodeNote &note) {
              note.visibility = visibility;
          });
    return changed && changed.value();
}

NoteResult<QUuid> VuvudiriziStore::addNoteImage(const QByteArray &data,
                                                const QString &altText,
                                                const std::optional<QString> &caption,
                                                const std::optional<QUuid> &id)
{
    const NoteResult<QUuid> target = resolveNoteTarget(id);
    if (!target)
        return target.error();
    const QUuid attachmentID = QUuid::createUuid();
    // Before any open edit is committed: a refused image leaves the edits open.
    NoteResult<NoteImageAttachment> image = NodeNoteImageNormalizer::normalize(
        data, altText, caption, attachmentID, caminhoDosAnexos(target.value()));
    if (!image)
        return image.error();
    const NodeNoteAttachment attachment(std::move(image).value());
    const NoteResult<bool> changed = performNoteMutation(
        target.value(), addNoteImageActionName, [&attachment](NodeNote &note) {
            note.attachments.append(attachment);
        });
    if (!changed)
        return changed.error();
    return attachmentID;
}

NoteResult<QUuid> VuvudiriziStore::addNoteYouTube(const QString &reference,
                                                  const std::optional<QString> &caption,
                                                  const std::optional<QUuid> &id)
{
    const NoteResult<QUuid> target = resolveNoteTarget(id);
    if (!target)
        return target.error();
    const NoteResult<ParsedYouTubeReference> parsed
        = YouTubeReferenceParser::parse(reference, caminhoDosAnexos(target.value()));
    if (!parsed)
        return parsed.error();
    const QUuid attachmentID = QUuid::createUuid();
    const NodeNoteAttachment attachment(NoteYouTubeAttachment{
        attachmentID, parsed.value().videoID, parsed.value().startSeconds, caption}
                                            .canonicalized());
    const NoteResult<bool> changed = performNoteMutation(
        target.value(), addYouTubeVideoActionName, [&attachment](NodeNote &note) {
            note.attachments.append(attachment);
        });
    if (!changed)
        return changed.error();
    return attachmentID;
}

NoteResult<bool> VuvudiriziStore::replaceNoteAttachment(const NodeNoteAttachment &attachment,
                                                        const std::optional<QUuid> &id)
{
    const NoteResult<QUuid> target = resolveNoteTarget(id);
    if (!target)
        return target.error();
    const VuvudiriziNode *node = lookup(target.value(), m_root);
    if (!node->note || indiceDoAnexo(*node->note, attachment.id()) < 0)
        return erroDaNota(NodeNoteValidationError::Code::attachmentNotFound,
                          caminhoDosAnexos(target.value()),
                          noteAttachmentNotFoundMessage);
    return performNoteMutation(
        target.value(), editNoteAttachmentActionName, [&attachment](NodeNote &note) {
            const qsizetype at = indiceDoAnexo(note, attachment.id());
            if (at >= 0)
                note.attachments[at] = attachment;
        });
}

bool VuvudiriziStore::removeNoteAttachment(const QUuid &attachmentID,
                                           const std::optional<QUuid> &id)
{
    const QUuid target = noteTarget(id);
    const VuvudiriziNode *node = lookup(target, m_root);
    if (!node || !node->note || indiceDoAnexo(*node->note, attachmentID) < 0)
        return false;
    const NoteResult<bool> changed = performNoteMutation(
        target, removeNoteAttachmentActionName, [&attachmentID](NodeNote &note) {
            note.attachments.removeIf(
                [&attachmentID](const NodeNoteAttachment &a) { return a.id() == attachmentID; });
        });
    return changed && changed.value();
}

bool VuvudiriziStore::moveNoteAttachment(const QUuid &attachmentID,
                                         int index,
                                         const std::optional<QUuid> &id)
{
    const QUuid target = noteTarget(id);
    const VuvudiriziNode *node = lookup(target, m_root);
    if (!node || !node->note)
        return false;
    const qsizetype from = indiceDoAnexo(*node->note, attachmentID);
    if (from < 0)
        return false;
    const qsizetype to = std::clamp<qsizetype>(index, 0, node->note->attachments.size() - 1);
    if (to == from)
        return false;
    const NoteResult<bool> changed
        = performNoteMutation(target, reorderNoteAttachmentActionName, [from, to](NodeNote &note) {
              note.attachments.move(from, to);
          });
    return changed && changed.value();
}

bool VuvudiriziStore::clearNote(const std::optional<QUuid> &id)
{
    const QUuid target = noteTarget(id);
    const VuvudiriziNode *node = lookup(target, m_root);
    if (!node || !node->note)
        return false;
    if (m_noteEditingID)
        commitNoteEditing();
    // The commit may have written the session's note: the step restores what is there now.
    const VuvudiriziNode *again = lookup(target, m_root);
    const std::optional<NodeNote> before = again ? again->note : std::nullopt;
    if (!updateNode(target, [](VuvudiriziNode &n) { n.note.reset(); }))
        return false;
    markDirty();
    bump(StoreField::noteEpoch, m_noteEpoch);
    registerNoteUndo(target, before, std::nullopt, clearNoteActionName);
    scheduleNoteAutosave();
    return true;
}

// --- the editing session ---------------------------------------------------------------------

void VuvudiriziStore::beginNoteEditing(const std::optional<QUuid> &id)
{
    const QUuid target = noteTarget(id);
    if (!lookup(target, m_root) || m_noteEditingID == target)
        return;
    if (m_noteEditingID)
        commitNoteEditing();
    if (m_editingID)
        commitEditing();
    // The commits may have changed the tree: look the node up again.
    const VuvudiriziNode *node = lookup(target, m_root);
    if (!node)
        return;
    const std::optional<NodeNote> current = node->note;
    setSelectedID(target);
    assign(StoreField::noteEditingDraft,
           m_noteEditingDraft,
           current ? current->bodyMarkdown : QString());
    assign(StoreField::noteBeforeEdit, m_noteBeforeEdit, current);
    assign(StoreField::noteEditStartContentRevision,
           m_noteEditStartContentRevision,
           m_contentRevision);
    assign(StoreField::noteEditStartWasDirty, m_noteEditStartWasDirty, m_isDirty);
    m_noteSessionWrites = 0;
    // Last, so that whoever hears of it finds the draft ready.
    assign(StoreField::noteEditingID, m_noteEditingID, std::optional<QUuid>(target));
}

NoteResult<void> VuvudiriziStore::updateNoteEditingDraft(const QString &text)
{
    if (!m_noteEditingID)
        return {};
    const QUuid id = *m_noteEditingID;
    const QString body = NodeNote::normalizeLineEndings(text);
    const VuvudiriziNode *node = lookup(id, m_root);
    NodeNote candidate = node && node->note ? *node->note : NodeNote{};
    candidate.bodyMarkdown = body;
    candidate = candidate.canonicalized();
    // Per keystroke only the body's limit; the whole note is checked by the mutations.
    if (NoteResult<void> valid
        = NodeNoteValidator::validateBody(candidate.bodyMarkdown, caminhoDoCorpo(id));
        !valid)
        return valid.error();
    const std::optional<NodeNote> after = notaOuNenhuma(candidate);
    assign(StoreField::noteEditingDraft, m_noteEditingDraft, body);
    // A node deleted under the editor takes nothing more.
    if (!node || after == node->note)
        return {};
    updateNode(id, [&after](VuvudiriziNode &n) { n.note = after; });
    markDirty();
    ++m_noteSessionWrites;
    bump(StoreField::noteEpoch, m_noteEpoch);
    scheduleNoteAutosave();
    return {};
}

bool VuvudiriziStore::onlyNoteSessionChangedDocument() const
{
    // The revision grows by one per change and wraps: compared in unsigned arithmetic.
    return quint64(m_contentRevision)
           == quint64(m_noteEditStartContentRevision) + m_noteSessionWrites;
}

void VuvudiriziStore::commitNoteEditing()
{
    if (!m_noteEditingID)
        return;
    const QUuid id = *m_noteEditingID;
    const std::optional<NodeNote> before = m_noteBeforeEdit;
    const VuvudiriziNode *node = lookup(id, m_root);
    const std::optional<NodeNote> after = node ? node->note : std::nullopt;
    const qint64 startRevision = m_noteEditStartContentRevision;
    const bool startWasDirty = m_noteEditStartWasDirty;
    // A drag or a live title meanwhile is a change of its own that must stay unsaved.
    const bool onlyOwnWrites = onlyNoteSessionChangedDocument();
    clearNoteEditingState();
    if (after == before) {
        if (onlyOwnWrites)
            restoreNoteEditCounters(startRevision, startWasDirty);
        (void)performAutosave();
        return;
    }
    // The draft updates already marked the document dirty and moved noteEpoch.
    registerNoteUndo(id, before, after, editNoteActionName);
    scheduleNoteAutosave();
}

void VuvudiriziStore::cancelNoteEditing()
{
    if (!m_noteEditingID)
        return;
    const QUuid id = *m_noteEditingID;
    const std::optional<NodeNote> before = m_noteBeforeEdit;
    const qint64 startRevision = m_noteEditStartContentRevision;
    const bool startWasDirty = m_noteEditStartWasDirty;
    const bool onlyOwnWrites = onlyNoteSessionChangedDocument();
    if (const VuvudiriziNode *node = lookup(id, m_root); node && node->note != before) {
        updateNode(id, [&before](VuvudiriziNode &n) { n.note = before; });
        bump(StoreField::noteEpoch, m_noteEpoch);
    }
    clearNoteEditingState();
    if (onlyOwnWrites)
        restoreNoteEditCounters(startRevision, startWasDirty);
    (void)performAutosave();
}

void VuvudiriziStore::clearNoteEditingState()
{
    assign(StoreField::noteEditingID, m_noteEditingID, std::optional<QUuid>());
    assign(StoreField::noteEditingDraft, m_noteEditingDraft, QString());
    assign(StoreField::noteBeforeEdit, m_noteBeforeEdit, std::optional<NodeNote>());
    assign(StoreField::noteEditStartContentRevision,
           m_noteEditStartContentRevision,
           m_contentRevision);
    assign(StoreField::noteEditStartWasDirty, m_noteEditStartWasDirty, m_isDirty);
    m_noteSessionWrites = 0;
}

void VuvudiriziStore::restoreNoteEditCounters(qint64 revision, bool wasDirty)
{
    assign(StoreField::contentRevision, m_contentRevision, revision);
    assign(StoreField::isDirty, m_isDirty, wasDirty);
    DocumentSession::shared().updateDirtyState(
        m_documentID, m_isDirty, m_contentRevision, m_savedRevision);
}

void VuvudiriziStore::scheduleNoteAutosave()
{
    // Held weakly: a store gone before the wait ends is not written.
    m_noteAutosaveTask->schedule(noteAutosaveDelay, [store = QPointer<VuvudiriziStore>(this)] {
        if (store)
            (void)store->performAutosave();
    });
}
