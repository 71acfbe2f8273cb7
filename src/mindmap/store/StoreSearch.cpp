// Title search with a current match, focus mode, and the zoom handed on to the viewport. None of
// it records a step, marks the document dirty or moves an epoch.
#include "base/core/Dobra.h"
#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/VuvudiriziStore.h"

void VuvudiriziStore::setZoom(double zoom)
{
    m_viewport->setZoom(zoom);
}

void VuvudiriziStore::zoomIn()
{
    m_viewport->zoomIn();
}

void VuvudiriziStore::zoomOut()
{
    m_viewport->zoomOut();
}

void VuvudiriziStore::zoomReset()
{
    m_viewport->zoomReset();
}

void VuvudiriziStore::updateSearchQuery(const QString &query)
{
    setSearchQuery(query);
    rebuildSearchMatches();
}

void VuvudiriziStore::rebuildSearchMatches()
{
    const QString trimmed = m_searchQuery.trimmed();
    if (trimmed.isEmpty()) {
        assign(StoreField::searchMatchIDs, m_searchMatchIDs, QList<QUuid>());
        assign(StoreField::searchMatchIndex, m_searchMatchIndex, 0);
        return;
    }
    QList<QUuid> matches;
    collectSearchMatches(m_root, Dobra::simples(trimmed), matches);
    assign(StoreField::searchMatchIDs, m_searchMatchIDs, matches);
    if (m_selectedID) {
        if (const qsizetype at = matches.indexOf(*m_selectedID); at >= 0) {
            assign(StoreField::searchMatchIndex, m_searchMatchIndex, int(at));
            return;
        }
    }
    assign(StoreField::searchMatchIndex, m_searchMatchIndex, 0);
    if (!matches.isEmpty())
        select(matches.first(), false);
}

void VuvudiriziStore::collectSearchMatches(const VuvudiriziNode &from,
                                           const QString &needle,
                                           QList<QUuid> &into)
{
    if (Dobra::simples(from.title).contains(needle))
        into.append(from.id);
    for (const VuvudiriziNode &child : from.children)
        collectSearchMatches(child, needle, into);
}

void VuvudiriziStore::selectNextSearchMatch()
{
    stepSearchMatch(+1);
}

void VuvudiriziStore::selectPreviousSearchMatch()
{
    stepSearchMatch(-1);
}

void VuvudiriziStore::stepSearchMatch(int step)
{
    const qsizetype count = m_searchMatchIDs.size();
    if (count == 0)
        return;
    const int next = int((m_searchMatchIndex + step + count) % count);
    assign(StoreField::searchMatchIndex, m_searchMatchIndex, next);
    select(m_searchMatchIDs.at(next), false);
}

void VuvudiriziStore::clearSearch()
{
    setSearchQuery(QString());
    assign(StoreField::searchMatchIDs, m_searchMatchIDs, QList<QUuid>());
    assign(StoreField::searchMatchIndex, m_searchMatchIndex, 0);
}

void VuvudiriziStore::toggleFocusMode()
{
    setFocusMode(!m_isFocusMode);
    if (m_isFocusMode)
        ensureSelection();
}

QSet<QUuid> VuvudiriziStore::focusVisibleIDs()
{
    QSet<QUuid> ids;
    if (!isFocusMode()) {
        QList<QUuid> visible;
        collectVisible(root(), visible);
        return QSet<QUuid>(visible.cbegin(), visible.cend());
    }
    const QUuid s = ensureSelection();
    const VuvudiriziNode &tree = root();
    ids.insert(s);
    for (const VuvudiriziNode *up = lookupParent(s, tree); up; up = lookupParent(up->id, tree))
        ids.insert(up->id);
    if (const VuvudiriziNode *node = lookup(s, tree))
        collectAll(*node, ids);
    if (const VuvudiriziNode *parent = lookupParent(s, tree)) {
        for (const VuvudiriziNode &sibling : parent->children)
            ids.insert(sibling.id);
    }
    return ids;
}

void VuvudiriziStore::collectAll(const VuvudiriziNode &from, QSet<QUuid> &into)
{
    into.insert(from.id);
    for (const VuvudiriziNode &child : from.children)
        collectAll(child, into);
}
