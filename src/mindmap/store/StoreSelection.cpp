// The selection: clicks, Shift-clicks, the group write of undo, and the arrow keys' walk.
#include <algorithm>

#include "mindmap/store/VuvudiriziStore.h"

void VuvudiriziStore::closeEditsForSelecting(const std::optional<QUuid> &id)
{
    if (m_editingID && m_editingID != id)
        commitEditing();
    if (m_noteEditingID && m_noteEditingID != id)
        commitNoteEditing();
}

void VuvudiriziStore::select(const std::optional<QUuid> &id, bool extending)
{
    if (id && !lookup(*id, root()))
        return;
    if (extending && id) {
        toggleSelection(*id);
        return;
    }
    closeEditsForSelecting(id);
    setSelectedID(id);
}

void VuvudiriziStore::toggleSelection(const QUuid &id)
{
    if (!lookup(id, root()))
        return;
    closeEditsForSelecting(id);

    NodeIDs working = m_selectedIDs;
    if (working.isEmpty() && m_selectedID)
        working = NodeIDs{*m_selectedID};
    std::optional<QUuid> primary = m_selectedID;
    if (working.contains(id)) {
        // The last selected node cannot be toggled off.
        if (working.size() < 2)
            return;
        working.remove(id);
        // The smallest id, so the choice does not hang on the set's hashing.
        if (m_selectedID == id)
            primary = *std::min_element(working.cbegin(), working.cend());
    } else {
        working.insert(id);
        primary = id;
    }
    setSelection(primary, working);
}

void VuvudiriziStore::setSelection(const std::optional<QUuid> &primary, const NodeIDs &ids)
{
    m_isUpdatingSelectionGroup = true;
    setSelectedID(primary);
    assign(StoreField::selectedIDs, m_selectedIDs, ids);
    if (primary)
        mutate(StoreField::selectedIDs, [&] { m_selectedIDs.insert(*primary); });
    m_isUpdatingSelectionGroup = false;
}

bool VuvudiriziStore::isSelected(const QUuid &id) const
{
    return selectedIDs().contains(id);
}

QUuid VuvudiriziStore::ensureSelection()
{
    if (const std::optional<QUuid> current = selectedID(); current && lookup(*current, root()))
        return *current;
    setSelectedID(m_root.id);
    return m_root.id;
}

QUuid VuvudiriziStore::selectionAfterCommit()
{
    if (isEditing())
        commitEditing();
    return ensureSelection();
}

std::optional<VuvudiriziNode> VuvudiriziStore::selectedNode() const
{
    const std::optional<QUuid> current = selectedID();
    return current ? node(*current) : std::nullopt;
}

void VuvudiriziStore::deselect()
{
    cancelEditing();
    setSelectedID(std::nullopt);
}

void VuvudiriziStore::canvasBackgroundClicked()
{
    if (m_editingID)
        commitEditing();
}

void VuvudiriziStore::goToMainNode()
{
    select(m_root.id, false);
}

QList<QUuid> VuvudiriziStore::visibleIDs() const
{
    QList<QUuid> ids;
    collectVisible(root(), ids);
    return ids;
}

void VuvudiriziStore::collectVisible(const VuvudiriziNode &from, QList<QUuid> &into)
{
    into.append(from.id);
    if (!from.isExpanded)
        return;
    for (const VuvudiriziNode &child : from.children)
        collectVisible(child, into);
}

void VuvudiriziStore::navigateLeft()
{
    const QUuid s = selectionAfterCommit();
    if (const VuvudiriziNode *parent = lookupParent(s, m_root))
        select(parent->id, false);
}

void VuvudiriziStore::navigateRight()
{
    const QUuid s = selectionAfterCommit();
    const VuvudiriziNode *n = lookup(s, m_root);
    if (!n || n->children.isEmpty())
        return;
    if (!n->isExpanded)
        expand(s);
    // Expanding wrote the tree: look the node up again.
    if (const VuvudiriziNode *again = lookup(s, m_root); again && !again->children.isEmpty())
        select(again->children.first().id, false);
}

void VuvudiriziStore::navigateDown()
{
    navigateAmongSiblings(+1);
}

void VuvudiriziStore::navigateUp()
{
    navigateAmongSiblings(-1);
}

void VuvudiriziStore::navigateAmongSiblings(int step)
{
    const QUuid s = selectionAfterCommit();
    // The sibling in that direction; past the ends, the visible order decides.
    if (const VuvudiriziNode *parent = lookupParent(s, m_root)) {
        if (const VuvudiriziNode *again = lookup(parent->id, m_root)) {
            const QList<VuvudiriziNode> &siblings = again->children;
            for (qsizetype i = 0; i < siblings.size(); ++i) {
                if (siblings.at(i).id != s)
                    continue;
                const qsizetype next = i + step;
                if (next >= 0 && next < siblings.size()) {
                    select(siblings.at(next).id, false);
                    return;
                }
                break;
            }
        }
    }
    if (step > 0)
        selectNextVisible();
    else
        selectPreviousVisible();
}

void VuvudiriziStore::selectNextVisible()
{
    const std::optional<QUuid> current = selectedID();
    if (!current)
        return;
    const QList<QUuid> order = visibleIDs();
    const qsizetype i = order.indexOf(*current);
    if (i >= 0 && i + 1 < order.size())
        select(order.at(i + 1), false);
}

void VuvudiriziStore::selectPreviousVisible()
{
    const std::optional<QUuid> current = selectedID();
    if (!current)
        return;
    const QList<QUuid> order = visibleIDs();
    const qsizetype i = order.indexOf(*current);
    if (i > 0)
        select(order.at(i - 1), false);
}
