// In-place title editing: the live draft, the commit as one "Rename" step, and cancel.
#include "base/core/Strings.h"
#include "mindmap/store/UndoManager.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

// Runs of U+0020 become one space; other spaces are left alone.
QString espacosRecolhidos(const QString &line)
{
    QString out;
    out.reserve(line.size());
    for (const QChar c : line) {
        if (c == u' ' && out.endsWith(u' '))
            continue;
        out.append(c);
    }
    return out;
}

} // namespace

QString VuvudiriziStore::lightlyCleanedTitle(const QString &raw)
{
    QString text = raw;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(u'\t', u' ');
    return text;
}

QString VuvudiriziStore::normalizedTitle(const QString &raw, const QUuid &id) const
{
    if (raw.trimmed().isEmpty())
        return id == m_root.id ? VuvudiriziNode::mainPlaceholder : VuvudiriziNode::nodePlaceholder;
    QStringList lines = lightlyCleanedTitle(raw).split(u'\n');
    for (QString &line : lines)
        line = Utils::Strings::trimmedWhitespace(espacosRecolhidos(line));
    return lines.join(u'\n').trimmed();
}

void VuvudiriziStore::clearTitleEdit()
{
    setEditingID(std::nullopt);
    setEditingSeed(std::nullopt);
    setEditingDraft(QString());
    assign(StoreField::titleBeforeEdit, m_titleBeforeEdit, QString());
}

void VuvudiriziStore::beginEditing(const std::optional<QUuid> &id,
                                   const std::optional<QString> &seed,
                                   bool selectAll)
{
    if (m_noteEditingID)
        commitNoteEditing();
    if (m_editingID) {
        const std::optional<QUuid> wanted = id ? id : m_selectedID;
        if (m_editingID != wanted)
            commitEditing();
    }
    const QUuid target = id ? *id : (m_selectedID ? *m_selectedID : m_root.id);
    const VuvudiriziNode *n = lookup(target, m_root);
    if (!n)
        return;
    const QString title = n->title;
    setSelectedID(target);
    assign(StoreField::titleBeforeEdit, m_titleBeforeEdit, title);
    setEditingSeed(seed);
    if (seed) {
        setEditingDraft(*seed);
        setEditingSelectAll(false);
    } else {
        setEditingDraft(title);
        setEditingSelectAll(selectAll);
    }
    // After the draft and the seed, so that whoever hears of it finds them ready; before the
    // seed reaches the title, so that whoever hears of that change finds an edit open and
    // takes it for a draft, not for a kept title.
    setEditingID(target);
    if (seed)
        applyTitleLive(target, *seed);
}

std::optional<QString> VuvudiriziStore::takeEditingSeed()
{
    std::optional<QString> seed = editingSeed();
    setEditingSeed(std::nullopt);
    return seed;
}

void VuvudiriziStore::updateEditingDraft(const QString &text)
{
    setEditingDraft(text);
}

void VuvudiriziStore::applyTitleLive(const QUuid &id, const QString &raw)
{
    const QString cleaned = lightlyCleanedTitle(raw);
    const VuvudiriziNode *n = lookup(id, m_root);
    if (!n || n->title == cleaned)
        return;
    updateNode(id, [&cleaned](VuvudiriziNode &node) { node.title = cleaned; });
    markDirty();
}

void VuvudiriziStore::insertNewlineInTitle()
{
    if (!m_editingID)
        return;
    const QString draft = m_editingDraft + u'\n';
    updateEditingDraft(draft);
    applyTitleLive(*m_editingID, draft);
}

void VuvudiriziStore::commitEditing(const std::optional<QString> &title)
{
    if (!m_editingID)
        return;
    const QUuid id = *m_editingID;
    const QString before = m_titleBeforeEdit;
    const VuvudiriziNode *n = lookup(id, m_root);

    QString raw;
    if (title)
        raw = *title;
    else if (!m_editingDraft.isEmpty())
        raw = m_editingDraft;
    else
        raw = n ? n->title : before;
    const QString normalized = normalizedTitle(raw, id);

    // A node gone meanwhile still counts as a change: the document is marked dirty.
    if (!n || n->title != normalized) {
        updateNode(id, [&normalized](VuvudiriziNode &node) { node.title = normalized; });
        markDirty();
    }
    const VuvudiriziNode *now = lookup(id, m_root);
    const QString after = now ? now->title : before;
    if (after != before) {
        m_undoManager->beginUndoGrouping();
        registerRenameUndo(id, before, after);
        m_undoManager->endUndoGrouping();
        bump(StoreField::historyEpoch, m_historyEpoch);
    }
    clearTitleEdit();
}

void VuvudiriziStore::registerRenameUndo(const QUuid &id,
                                         const QString &before,
                                         const QString &after)
{
    registerStep(renameActionName, [id, before, after](VuvudiriziStore &s) {
        VuvudiriziStore *store = &s;
        store->updateNode(id, [&before](VuvudiriziNode &node) { node.title = before; });
        store->setSelectedID(id);
        store->clearTitleEdit();
        store->markDirty();
        store->bump(StoreField::structureEpoch, store->m_structureEpoch);
        store->bump(StoreField::historyEpoch, store->m_historyEpoch);
        store->registerRenameRedo(id, before, after);
    });
}

void VuvudiriziStore::registerRenameRedo(const QUuid &id,
                                         const QString &before,
                                         const QString &after)
{
    registerStep(renameActionName, [id, before, after](VuvudiriziStore &s) {
        VuvudiriziStore *store = &s;
        store->updateNode(id, [&after](VuvudiriziNode &node) { node.title = after; });
        store->setSelectedID(id);
        store->setEditingID(std::nullopt);
        store->markDirty();
        store->bump(StoreField::structureEpoch, store->m_structureEpoch);
        store->bump(StoreField::historyEpoch, store->m_historyEpoch);
        store->registerRenameUndo(id, before, after);
    });
}

void VuvudiriziStore::cancelEditing()
{
    if (!m_editingID)
        return;
    const QString before = m_titleBeforeEdit;
    updateNode(*m_editingID, [&before](VuvudiriziNode &node) { node.title = before; });
    clearTitleEdit();
}
