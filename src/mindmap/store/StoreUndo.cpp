// Undoable edits, undo and redo, the dirty mark, and the walks of the node tree.
#include <QCoreApplication>
#include <QThread>

#include "mindmap/persistence/DocumentSession.h"
#include "mindmap/store/UndoManager.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

// The indices from the first node (pre-order) with the id up to the given node, deepest first;
// false when it is absent.
bool caminhoAteONo(const QUuid &id, const VuvudiriziNode &node, QList<qsizetype> &reversedPath)
{
    if (node.id == id)
        return true;
    const VuvudiriziNode *children = node.children.constData();
    for (qsizetype i = 0, n = node.children.size(); i < n; ++i) {
        if (caminhoAteONo(id, children[i], reversedPath)) {
            reversedPath.append(i);
            return true;
        }
    }
    return false;
}

bool naThreadDaAplicacao()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

void VuvudiriziStore::performUndoable(const QString &name, const std::function<void()> &mutation)
{
    if (m_noteEditingID)
        commitNoteEditing();
    // The lists of the tree are shared with the snapshot until an update writes them.
    const Snapshot before{m_root, m_selectedID, m_selectedIDs};
    mutation();
    markDirty();
    bump(StoreField::structureEpoch, m_structureEpoch);
    m_undoManager->beginUndoGrouping();
    registerRestore(before, name);
    m_undoManager->endUndoGrouping();
    bump(StoreField::historyEpoch, m_historyEpoch);
}

void VuvudiriziStore::registerStep(const QString &actionName,
                                   std::function<void(VuvudiriziStore &)> step)
{
    m_undoManager->registerUndo(this, [step = std::move(step)](QObject *target) {
        // The tree belongs to the application's thread.
        if (!naThreadDaAplicacao()) {
            qWarning("VuvudiriziStore: an undo step ran off the application's thread");
            return;
        }
        step(*static_cast<VuvudiriziStore *>(target));
    });
    m_undoManager->setActionName(actionName);
}

void VuvudiriziStore::registerRestore(const Snapshot &state, const QString &actionName)
{
    registerStep(actionName, [state, actionName](VuvudiriziStore &store) {
        store.restoreState(state, actionName);
    });
}

void VuvudiriziStore::restoreState(const Snapshot &state, const QString &actionName)
{
    const Snapshot leaving{m_root, m_selectedID, m_selectedIDs};
    assign(StoreField::root, m_root, state.tree);

    NodeIDs kept;
    for (const QUuid &id : state.selection) {
        if (lookup(id, m_root))
            kept.insert(id);
    }
    std::optional<QUuid> primary;
    if (state.selected && lookup(*state.selected, m_root))
        primary = state.selected;
    setSelection(primary, kept);

    clearTitleEdit();
    markDirty();
    bump(StoreField::structureEpoch, m_structureEpoch);
    bump(StoreField::historyEpoch, m_historyEpoch);
    // The manager is replaying: this registration becomes the step's opposite.
    registerRestore(leaving, actionName);
}

void VuvudiriziStore::closeEditsForReplay()
{
    if (m_noteEditingID)
        commitNoteEditing();
    if (m_editingID) {
        // Live typing wrote the draft into the node: the title from before the edit goes back.
        const QString before = m_titleBeforeEdit;
        updateNode(*m_editingID, [&before](VuvudiriziNode &n) { n.title = before; });
        clearTitleEdit();
    }
}

void VuvudiriziStore::undo()
{
    closeEditsForReplay();
    if (!m_undoManager->canUndo())
        return;
    m_undoManager->undo();
    bump(StoreField::historyEpoch, m_historyEpoch);
}

void VuvudiriziStore::redo()
{
    closeEditsForReplay();
    if (!m_undoManager->canRedo())
        return;
    m_undoManager->redo();
    bump(StoreField::historyEpoch, m_historyEpoch);
}

bool VuvudiriziStore::canUndo() const
{
    historyEpoch();
    return m_undoManager->canUndo();
}

bool VuvudiriziStore::canRedo() const
{
    historyEpoch();
    return m_undoManager->canRedo();
}

void VuvudiriziStore::markDirty()
{
    bumpContentRevision();
    if (!m_isDirty)
        assign(StoreField::isDirty, m_isDirty, true);
}

void VuvudiriziStore::markClean()
{
    assign(StoreField::isDirty, m_isDirty, false);
    if (m_contentRevision != m_savedRevision)
        assign(StoreField::savedRevision, m_savedRevision, m_contentRevision);
    assign(StoreField::lastAutosaveError, m_lastAutosaveError, std::optional<QString>());
    // Writes the session only when its entry does not already show these values.
    DocumentSession::shared().updateDirtyState(
        m_documentID, false, m_contentRevision, m_savedRevision);
}

bool VuvudiriziStore::updateNode(const QUuid &id, const Mutation &mutation)
{
    bool found = false;
    mutate(StoreField::root, [&] { found = updateNode(id, m_root, mutation); });
    return found;
}

bool VuvudiriziStore::updateNode(const QUuid &id, VuvudiriziNode &in, const Mutation &mutation)
{
    // Found first without writing, so only the lists on the way to the node are copied away
    // from a snapshot that shares them.
    QList<qsizetype> path;
    if (!caminhoAteONo(id, in, path))
        return false;
    VuvudiriziNode *node = &in;
    for (qsizetype step = path.size() - 1; step >= 0; --step)
        node = &node->children[path.at(step)];
    mutation(*node);
    return true;
}

const VuvudiriziNode *VuvudiriziStore::lookup(const QUuid &id, const VuvudiriziNode &in)
{
    if (in.id == id)
        return &in;
    const VuvudiriziNode *children = in.children.constData();
    for (qsizetype i = 0, n = in.children.size(); i < n; ++i) {
        if (const VuvudiriziNode *found = lookup(id, children[i]))
            return found;
    }
    return nullptr;
}

const VuvudiriziNode *VuvudiriziStore::lookupParent(const QUuid &id, const VuvudiriziNode &in)
{
    const VuvudiriziNode *children = in.children.constData();
    const qsizetype n = in.children.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (children[i].id == id)
            return &in;
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (const VuvudiriziNode *found = lookupParent(id, children[i]))
            return found;
    }
    return nullptr;
}

std::optional<VuvudiriziNode> VuvudiriziStore::find(const QUuid &id, const VuvudiriziNode &in)
{
    if (const VuvudiriziNode *found = lookup(id, in))
        return *found;
    return std::nullopt;
}

std::optional<VuvudiriziNode> VuvudiriziStore::findParent(const QUuid &id, const VuvudiriziNode &in)
{
    if (const VuvudiriziNode *found = lookupParent(id, in))
        return *found;
    return std::nullopt;
}

bool VuvudiriziStore::contains(const QUuid &id, const VuvudiriziNode &in)
{
    return lookup(id, in) != nullptr;
}

std::optional<VuvudiriziNode> VuvudiriziStore::node(const QUuid &id) const
{
    return find(id, root());
}

std::optional<QUuid> VuvudiriziStore::parentID(const QUuid &id) const
{
    if (const VuvudiriziNode *parent = lookupParent(id, root()))
        return parent->id;
    return std::nullopt;
}

bool VuvudiriziStore::isDescendant(const QUuid &candidate, const QUuid &ancestor) const
{
    const VuvudiriziNode *top = lookup(ancestor, root());
    return top && contains(candidate, *top);
}

QList<QUuid> VuvudiriziStore::siblingIDs(const QUuid &id) const
{
    const VuvudiriziNode &tree = root();
    if (id == tree.id)
        return {};
    const VuvudiriziNode *parent = lookupParent(id, tree);
    if (!parent)
        return {};
    const VuvudiriziNode *again = lookup(parent->id, tree);
    if (!again)
        return {};
    QList<QUuid> ids;
    ids.reserve(again->children.size());
    for (const VuvudiriziNode &child : again->children)
        ids.append(child.id);
    return ids;
}

std::optional<int> VuvudiriziStore::siblingIndex(const QUuid &id) const
{
    const VuvudiriziNode &tree = root();
    if (id == tree.id)
        return std::nullopt;
    const VuvudiriziNode *parent = lookupParent(id, tree);
    const VuvudiriziNode *again = parent ? lookup(parent->id, tree) : nullptr;
    if (!again)
        return std::nullopt;
    for (qsizetype i = 0; i < again->children.size(); ++i) {
        if (again->children.at(i).id == id)
            return int(i);
    }
    return std::nullopt;
}
