// Manual positions of nodes (set, dragged live, nudged, reset) and task completion of subtrees.
#include <cmath>

#include "mindmap/store/UndoManager.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

// A manual offset this close to 0 is stored as none.
constexpr double kLimiarDoDeslocamento = 0.01;

std::optional<double> deslocamentoGuardado(double value)
{
    if (std::abs(value) < kLimiarDoDeslocamento)
        return std::nullopt;
    return value;
}

} // namespace

void VuvudiriziStore::clearOffsets(VuvudiriziNode &in)
{
    in.offsetX.reset();
    in.offsetY.reset();
    for (VuvudiriziNode &child : in.children)
        clearOffsets(child);
}

void VuvudiriziStore::setManualOffset(const std::optional<QUuid> &id,
                                      std::optional<double> x,
                                      std::optional<double> y)
{
    const QUuid target = id ? *id : ensureSelection();
    performUndoable(moveNodeActionName, [this, target, x, y] {
        updateNode(target, [x, y](VuvudiriziNode &node) {
            node.offsetX = x;
            node.offsetY = y;
        });
        setSelectedID(target);
    });
}

void VuvudiriziStore::applyManualOffsetLive(const QUuid &id, double x, double y)
{
    updateNode(id, [x, y](VuvudiriziNode &node) {
        node.offsetX = x;
        node.offsetY = y;
    });
    bump(StoreField::structureEpoch, m_structureEpoch);
    markDirty();
}

void VuvudiriziStore::commitManualOffset(const QUuid &id, const QSizeF &from)
{
    const VuvudiriziNode *node = lookup(id, m_root);
    const double currentX = node ? node->offsetX.value_or(0) : 0;
    const double currentY = node ? node->offsetY.value_or(0) : 0;
    if (std::abs(currentX - from.width()) <= kLimiarDoDeslocamento
        && std::abs(currentY - from.height()) <= kLimiarDoDeslocamento)
        return;
    const ManualOffset start{deslocamentoGuardado(from.width()),
                             deslocamentoGuardado(from.height())};
    const ManualOffset end{deslocamentoGuardado(currentX), deslocamentoGuardado(currentY)};
    m_undoManager->beginUndoGrouping();
    registerOffsetStep(id, start, end);
    m_undoManager->endUndoGrouping();
    bump(StoreField::historyEpoch, m_historyEpoch);
}

void VuvudiriziStore::registerOffsetStep(const QUuid &id,
                                         const ManualOffset &to,
                                         const ManualOffset &back)
{
    // Puts the node at `to`, and registers the way back to `back` as its opposite.
    registerStep(moveNodeActionName, [id, to, back](VuvudiriziStore &store) {
        store.updateNode(id, [&to](VuvudiriziNode &node) {
            node.offsetX = to.x;
            node.offsetY = to.y;
        });
        store.setSelectedID(id);
        store.bump(StoreField::structureEpoch, store.m_structureEpoch);
        store.markDirty();
        store.bump(StoreField::historyEpoch, store.m_historyEpoch);
        store.registerOffsetStep(id, back, to);
    });
}

void VuvudiriziStore::nudgeSelected(double dx, double dy)
{
    const QUuid target = ensureSelection();
    if (isEditing())
        commitEditing();
    const VuvudiriziNode *node = lookup(target, m_root);
    const std::optional<double> x
        = deslocamentoGuardado(dx + (node ? node->offsetX.value_or(0) : 0));
    const std::optional<double> y
        = deslocamentoGuardado(dy + (node ? node->offsetY.value_or(0) : 0));
    performUndoable(nudgeNodeActionName, [this, target, x, y] {
        updateNode(target, [x, y](VuvudiriziNode &n) {
            n.offsetX = x;
            n.offsetY = y;
        });
        setSelectedID(target);
    });
}

void VuvudiriziStore::resetPosition(const std::optional<QUuid> &id)
{
    const QUuid target = id ? *id : ensureSelection();
    const VuvudiriziNode *node = lookup(target, m_root);
    if (!node || !node->hasManualPosition())
        return;
    if (isEditing())
        commitEditing();
    performUndoable(resetPositionActionName, [this, target] {
        updateNode(target, [](VuvudiriziNode &n) {
            n.offsetX.reset();
            n.offsetY.reset();
        });
        setSelectedID(target);
    });
}

void VuvudiriziStore::resetAllPositions()
{
    if (isEditing())
        commitEditing();
    performUndoable(resetAllPositionsActionName,
                    [this] { mutate(StoreField::root, [this] { clearOffsets(m_root); }); });
}

NodeTaskStatus VuvudiriziStore::taskStatus(const QUuid &id) const
{
    const VuvudiriziNode *node = lookup(id, root());
    return node ? node->taskStatus() : NodeTaskStatus::unchecked;
}

void VuvudiriziStore::toggleTaskDone(const std::optional<QUuid> &id)
{
    const QUuid target = id ? *id : ensureSelection();
    const VuvudiriziNode *node = lookup(target, m_root);
    if (!node)
        return;
    setTaskDone(target, node->taskStatus() != NodeTaskStatus::checked);
}

void VuvudiriziStore::setTaskDone(const std::optional<QUuid> &id, bool done)
{
    const QUuid target = id ? *id : ensureSelection();
    const VuvudiriziNode *node = lookup(target, m_root);
    if (!node)
        return;
    const NodeTaskStatus status = node->taskStatus();
    if ((done && status == NodeTaskStatus::checked)
        || (!done && status == NodeTaskStatus::unchecked))
        return;
    if (isEditing())
        commitEditing();
    if (m_noteEditingID)
        commitNoteEditing();
    const Snapshot before{m_root, m_selectedID, m_selectedIDs};
    const QString name = done ? markDoneActionName : markUndoneActionName;
    updateNode(target, [done](VuvudiriziNode &n) { n.setTaskDoneRecursively(done); });
    markDirty();
    bump(StoreField::taskEpoch, m_taskEpoch);
    bump(StoreField::historyEpoch, m_historyEpoch);
    m_undoManager->beginUndoGrouping();
    registerTaskStep(before, name);
    m_undoManager->endUndoGrouping();
}

void VuvudiriziStore::registerTaskStep(const Snapshot &state, const QString &actionName)
{
    registerStep(actionName, [state, actionName](VuvudiriziStore &store) {
        const Snapshot leaving{store.m_root, store.m_selectedID, store.m_selectedIDs};
        store.assign(StoreField::root, store.m_root, state.tree);
        store.setSelection(state.selected, state.selection);
        store.clearTitleEdit();
        store.markDirty();
        store.bump(StoreField::taskEpoch, store.m_taskEpoch);
        store.bump(StoreField::historyEpoch, store.m_historyEpoch);
        store.registerTaskStep(leaving, actionName);
    });
}
