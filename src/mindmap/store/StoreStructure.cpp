// The commands that shape the tree: adding, inserting and deleting nodes, renaming, rewiring,
// folding, indenting, outdenting and moving among siblings. Each is one named step.
#include <cmath>

#include <QHash>
#include <QPointF>

#include "mindmap/layout/LayoutEngine.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

VuvudiriziNode noNovoDaLoja(const QUuid &id = QUuid::createUuid())
{
    VuvudiriziNode node = VuvudiriziNode::root(QString());
    node.id = id;
    return node;
}

qsizetype posicaoDoFilho(const VuvudiriziNode &parent, const QUuid &id)
{
    for (qsizetype i = 0; i < parent.children.size(); ++i) {
        if (parent.children.at(i).id == id)
            return i;
    }
    return -1;
}

// The origins of the placed nodes, in a layout with no live title and no notes, of what is
// expanded only, without task completeness.
QHash<QUuid, QPointF> origensNoLayout(const VuvudiriziNode &root, const MedidorDeTexto &medidor)
{
    const LayoutEngine engine(medidor);
    const LayoutResult result = engine.layout(root,
                                              std::nullopt,
                                              VuvudiriziNoteInclusion::none,
                                              LayoutPlacementPolicy::expandedOnly,
                                              false);
    QHash<QUuid, QPointF> origins;
    for (const LayoutNode &node : result.nodes)
        origins.insert(node.id, node.frame.topLeft());
    return origins;
}

std::optional<double> deslocamentoDoReordenamento(double value)
{
    if (std::abs(value) < 0.01)
        return std::nullopt;
    return value;
}

} // namespace

// --- adding, inserting and deleting ----------------------------------------------------------

const VuvudiriziNode *VuvudiriziStore::parentHolding(const QUuid &id, qsizetype &index) const
{
    if (id == m_root.id)
        return nullptr;
    const VuvudiriziNode *parent = lookupParent(id, m_root);
    const VuvudiriziNode *again = parent ? lookup(parent->id, m_root) : nullptr;
    if (!again)
        return nullptr;
    index = posicaoDoFilho(*again, id);
    return index >= 0 ? again : nullptr;
}

void VuvudiriziStore::openTitleEditorOnNewNode(const QUuid &id)
{
    setSelectedID(id);
    assign(StoreField::titleBeforeEdit, m_titleBeforeEdit, QString());
    setEditingDraft(QString());
    setEditingID(id);
    setEditingSeed(std::nullopt);
}

std::optional<QUuid> VuvudiriziStore::addChild(const std::optional<QUuid> &parent)
{
    if (isEditing())
        commitEditing();
    const QUuid target = parent ? *parent : ensureSelection();
    // A parent that is not in the tree gets nothing, so no edit opens on a node that is not there.
    if (!lookup(target, m_root))
        return std::nullopt;
    const VuvudiriziNode node = noNovoDaLoja();
    performUndoable(addChildActionName, [this, target, node] {
        updateNode(target, [&node](VuvudiriziNode &n) {
            n.isExpanded = true;
            n.children.append(node);
        });
        openTitleEditorOnNewNode(node.id);
    });
    return node.id;
}

std::optional<QUuid> VuvudiriziStore::addSibling(bool after)
{
    const QUuid s = selectionAfterCommit();
    if (s == m_root.id)
        return addChild(m_root.id);
    const VuvudiriziNode *parent = lookupParent(s, m_root);
    if (!parent)
        return std::nullopt;
    const QUuid parentID = parent->id;
    const VuvudiriziNode node = noNovoDaLoja();
    performUndoable(after ? addSiblingActionName : addSiblingAboveActionName,
                    [this, s, parentID, node, after] {
                        insertSibling(s, parentID, node, after);
                        openTitleEditorOnNewNode(node.id);
                    });
    return node.id;
}

std::optional<QUuid> VuvudiriziStore::addMainNode()
{
    return addChild(m_root.id);
}

bool VuvudiriziStore::insertSibling(const QUuid &sibling,
                                    const QUuid &parentID,
                                    const VuvudiriziNode &node,
                                    bool after)
{
    return updateNode(parentID, [&](VuvudiriziNode &parent) {
        const qsizetype i = posicaoDoFilho(parent, sibling);
        if (i >= 0)
            parent.children.insert(after ? i + 1 : i, node);
    });
}

std::optional<QUuid> VuvudiriziStore::insertParentForSelection()
{
    const QUuid s = selectionAfterCommit();
    qsizetype i = -1;
    const VuvudiriziNode *parent = parentHolding(s, i);
    if (!parent)
        return std::nullopt;
    const QUuid parentID = parent->id;
    const QUuid k = QUuid::createUuid();
    performUndoable(addParentActionName, [this, s, parentID, i, k] {
        std::optional<VuvudiriziNode> removed = removeNode(s);
        if (!removed)
            return;
        VuvudiriziNode wrapper = noNovoDaLoja(k);
        wrapper.children.append(*removed);
        updateNode(parentID, [&](VuvudiriziNode &p) {
            p.children.insert(std::min(i, p.children.size()), wrapper);
        });
        openTitleEditorOnNewNode(k);
    });
    return k;
}

std::optional<QUuid> VuvudiriziStore::nodeToSelectAfterDeleting(const QUuid &id,
                                                                bool nextSiblingFirst) const
{
    const VuvudiriziNode *parent = lookupParent(id, m_root);
    const std::optional<QUuid> q = parent ? std::optional<QUuid>(parent->id) : std::nullopt;
    QList<QUuid> siblings;
    if (q) {
        if (const VuvudiriziNode *again = lookup(*q, m_root)) {
            for (const VuvudiriziNode &child : again->children)
                siblings.append(child.id);
        }
    }
    const qsizetype i = std::max<qsizetype>(siblings.indexOf(id), 0);
    if (nextSiblingFirst && i + 1 < siblings.size())
        return siblings.at(i + 1);
    if (i >= 1)
        return siblings.at(i - 1);
    return q;
}

void VuvudiriziStore::recordDeletion(const QUuid &id, const std::optional<QUuid> &next)
{
    performUndoable(deleteNodeActionName, [this, id, next] {
        removeNode(id);
        setSelectedID(next);
        clearTitleEdit();
    });
}

void VuvudiriziStore::deleteSelected()
{
    const QUuid s = selectionAfterCommit();
    if (s == m_root.id)
        return;
    recordDeletion(s, nodeToSelectAfterDeleting(s, true));
}

void VuvudiriziStore::deleteSingleNode()
{
    const QUuid s = selectionAfterCommit();
    if (s == m_root.id)
        return;
    const VuvudiriziNode *parent = lookupParent(s, m_root);
    const VuvudiriziNode *node = parent ? lookup(s, m_root) : nullptr;
    if (!node)
        return;
    const QUuid parentID = parent->id;
    const QList<VuvudiriziNode> children = node->children;
    const VuvudiriziNode *again = lookup(parentID, m_root);
    if (!again)
        return;
    const qsizetype i = posicaoDoFilho(*again, s);
    if (i < 0)
        return;
    performUndoable(deleteSingleNodeActionName, [this, s, parentID, children, i] {
        removeNode(s);
        updateNode(parentID, [&](VuvudiriziNode &p) {
            const qsizetype at = std::min(i, p.children.size());
            for (qsizetype k = 0; k < children.size(); ++k)
                p.children.insert(at + k, children.at(k));
        });
        setSelectedID(children.isEmpty() ? parentID : children.first().id);
        setEditingID(std::nullopt);
        setEditingSeed(std::nullopt);
    });
}

bool VuvudiriziStore::deleteEmptyEditingNode()
{
    if (!m_editingID || !m_editingDraft.trimmed().isEmpty())
        return false;
    const QUuid e = *m_editingID;
    if (e == m_root.id)
        return false;
    const std::optional<QUuid> next = nodeToSelectAfterDeleting(e, false);
    // Closed without writing the draft: no Rename step.
    clearTitleEdit();
    recordDeletion(e, next);
    return true;
}

std::optional<VuvudiriziNode> VuvudiriziStore::removeNode(const QUuid &id)
{
    std::optional<VuvudiriziNode> removed;
    mutate(StoreField::root, [&] { removed = removeNode(id, m_root); });
    return removed;
}

std::optional<VuvudiriziNode> VuvudiriziStore::removeNode(const QUuid &id, VuvudiriziNode &from)
{
    // Found without writing first, so only the lists on the way are copied from a snapshot.
    const VuvudiriziNode *parent = lookupParent(id, from);
    if (!parent)
        return std::nullopt;
    std::optional<VuvudiriziNode> removed;
    updateNode(parent->id, from, [&](VuvudiriziNode &p) {
        const qsizetype i = posicaoDoFilho(p, id);
        if (i >= 0)
            removed = p.children.takeAt(i);
    });
    return removed;
}

// --- renaming, rewiring, folding and moving --------------------------------------------------

void VuvudiriziStore::moveToEndOf(const QUuid &id, const QUuid &newParent)
{
    const std::optional<VuvudiriziNode> moved = removeNode(id);
    if (!moved)
        return;
    updateNode(newParent, [&moved](VuvudiriziNode &parent) {
        parent.isExpanded = true;
        parent.children.append(*moved);
    });
}

void VuvudiriziStore::rename(const QUuid &id, const QString &title)
{
    if (m_editingID == id) {
        setEditingDraft(title);
        commitEditing(title);
        return;
    }
    if (isEditing())
        commitEditing();
    const QString normalized = normalizedTitle(title, id);
    const VuvudiriziNode *node = lookup(id, m_root);
    if (!node || node->title == normalized)
        return;
    performUndoable(renameActionName, [this, id, normalized] {
        updateNode(id, [&normalized](VuvudiriziNode &n) { n.title = normalized; });
    });
}

void VuvudiriziStore::rewire(const QUuid &nodeID, const QUuid &onto)
{
    if (nodeID == m_root.id || nodeID == onto)
        return;
    const VuvudiriziNode *node = lookup(nodeID, m_root);
    if (!node || !lookup(onto, m_root) || contains(onto, *node))
        return;
    if (const VuvudiriziNode *parent = lookupParent(nodeID, m_root); parent && parent->id == onto)
        return;
    performUndoable(rewireNodeActionName, [this, nodeID, onto] {
        moveToEndOf(nodeID, onto);
        setSelectedID(nodeID);
        // The open title edit closes without its draft being written.
        setEditingID(std::nullopt);
        setEditingSeed(std::nullopt);
    });
}

void VuvudiriziStore::toggleExpanded(const QUuid &id)
{
    const VuvudiriziNode *node = lookup(id, m_root);
    if (!node || node->children.isEmpty())
        return;
    if (isEditing())
        commitEditing();
    performUndoable(toggleExpandActionName, [this, id] {
        updateNode(id, [](VuvudiriziNode &n) { n.isExpanded = !n.isExpanded; });
    });
}

void VuvudiriziStore::expand(const QUuid &id)
{
    const VuvudiriziNode *n = lookup(id, m_root);
    if (!n || n->children.isEmpty() || n->isExpanded)
        return;
    if (isEditing())
        commitEditing();
    performUndoable(expandActionName, [this, id] {
        updateNode(id, [](VuvudiriziNode &node) { node.isExpanded = true; });
    });
}

void VuvudiriziStore::collapse(const QUuid &id)
{
    const VuvudiriziNode *node = lookup(id, m_root);
    if (!node || node->children.isEmpty() || !node->isExpanded)
        return;
    if (isEditing())
        commitEditing();
    performUndoable(collapseActionName, [this, id] {
        updateNode(id, [](VuvudiriziNode &n) { n.isExpanded = false; });
    });
}

void VuvudiriziStore::toggleFoldSelected()
{
    toggleExpanded(selectionAfterCommit());
}

void VuvudiriziStore::indentSelected()
{
    const QUuid s = selectionAfterCommit();
    qsizetype i = -1;
    const VuvudiriziNode *parent = parentHolding(s, i);
    if (!parent || i == 0)
        return;
    const QUuid previous = parent->children.at(i - 1).id;
    performUndoable(indentActionName, [this, s, previous] {
        moveToEndOf(s, previous);
        setSelectedID(s);
    });
}

void VuvudiriziStore::outdentSelected()
{
    const QUuid s = selectionAfterCommit();
    if (s == m_root.id)
        return;
    const VuvudiriziNode *parent = lookupParent(s, m_root);
    if (!parent)
        return;
    const VuvudiriziNode *grandparent = lookupParent(parent->id, m_root);
    if (!grandparent)
        return;
    const QUuid parentID = parent->id;
    const QUuid grandparentID = grandparent->id;
    performUndoable(outdentActionName, [this, s, parentID, grandparentID] {
        const std::optional<VuvudiriziNode> moved = removeNode(s);
        if (moved)
            insertSibling(parentID, grandparentID, *moved, true);
        setSelectedID(s);
    });
}

void VuvudiriziStore::moveSelectedUp()
{
    moveSelected(-1);
}

void VuvudiriziStore::moveSelectedDown()
{
    moveSelected(+1);
}

void VuvudiriziStore::moveSelected(int direction)
{
    const QUuid s = selectionAfterCommit();
    qsizetype i = -1;
    const VuvudiriziNode *parent = parentHolding(s, i);
    if (!parent)
        return;
    const qsizetype j = i + direction;
    if (j >= 0 && j < parent->children.size())
        reorderAmongSiblings(s, int(j));
}

void VuvudiriziStore::reorderAmongSiblings(const QUuid &nodeID, int toIndex)
{
    qsizetype f = -1;
    const VuvudiriziNode *parent = parentHolding(nodeID, f);
    if (!parent)
        return;
    const QUuid parentID = parent->id;
    const qsizetype count = parent->children.size();
    const qsizetype t = std::clamp<qsizetype>(toIndex, 0, count - 1);
    if (t == f)
        return;
    if (isEditing())
        commitEditing();

    // Before the move: the order, the range it touches and where everything is drawn.
    const VuvudiriziNode *siblingsParent = lookup(parentID, m_root);
    if (!siblingsParent)
        return;
    QList<QUuid> oldOrder;
    QSet<QUuid> placedByHand;
    for (const VuvudiriziNode &child : siblingsParent->children) {
        oldOrder.append(child.id);
        if ((child.offsetX && *child.offsetX != 0) || (child.offsetY && *child.offsetY != 0))
            placedByHand.insert(child.id);
    }
    const qsizetype lo = std::min(f, t);
    const qsizetype hi = std::max(f, t);
    bool touched = false;
    for (qsizetype i = lo; i <= hi; ++i)
        touched = touched || placedByHand.contains(oldOrder.at(i));
    if (touched) {
        for (qsizetype i = lo; i <= hi; ++i)
            placedByHand.insert(oldOrder.at(i));
    }
    const QHash<QUuid, QPointF> before = origensNoLayout(m_root, *m_medidor);
    QHash<QUuid, QPointF> relative;
    if (const auto r = before.constFind(m_root.id); r != before.cend()) {
        for (const QUuid &id : std::as_const(placedByHand)) {
            if (const auto p = before.constFind(id); p != before.cend())
                relative.insert(id, *p - *r);
        }
    }
    // In the touched range each node takes the place of the node whose slot it now holds.
    QHash<QUuid, QPointF> targets = relative;
    if (touched) {
        QList<QUuid> newOrder = oldOrder;
        newOrder.move(f, t);
        for (qsizetype i = lo; i <= hi; ++i) {
            if (const auto v = relative.constFind(oldOrder.at(i)); v != relative.cend())
                targets.insert(newOrder.at(i), *v);
            else
                targets.remove(newOrder.at(i));
        }
    }

    performUndoable(reorderActionName, [this, nodeID, parentID, f, t, targets] {
        updateNode(parentID, [f, t](VuvudiriziNode &p) { p.children.move(f, t); });
        if (!targets.isEmpty()) {
            for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
                updateNode(it.key(), [](VuvudiriziNode &n) {
                    n.offsetX.reset();
                    n.offsetY.reset();
                });
            }
            const QHash<QUuid, QPointF> after = origensNoLayout(m_root, *m_medidor);
            if (const auto r = after.constFind(m_root.id); r != after.cend()) {
                for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
                    const auto q = after.constFind(it.key());
                    if (q == after.cend())
                        continue;
                    const QPointF d = *r + it.value() - *q;
                    updateNode(it.key(), [&d](VuvudiriziNode &n) {
                        n.offsetX = deslocamentoDoReordenamento(d.x());
                        n.offsetY = deslocamentoDoReordenamento(d.y());
                    });
                }
            }
        }
        setSelectedID(nodeID);
        setEditingID(std::nullopt);
        setEditingSeed(std::nullopt);
    });
}
