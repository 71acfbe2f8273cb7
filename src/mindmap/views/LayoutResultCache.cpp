#include "mindmap/views/LayoutResultCache.h"

#include "mindmap/model/VuvudiriziNoteInclusion.h"
#include "mindmap/model/VuvudiriziUIPreferences.h"
#include "mindmap/store/VuvudiriziStore.h"

LayoutResultCache::LayoutResultCache(const MedidorDeTexto &medidor)
    : m_engine(medidor)
{}

const LayoutResult &LayoutResultCache::lookup(const VuvudiriziStore &store,
                                              const VuvudiriziUIPreferences &preferences)
{
    std::optional<LayoutEngine::LiveTitleOverride> live;
    if (const std::optional<QUuid> &editing = store.editingID())
        live = LayoutEngine::LiveTitleOverride{*editing, store.editingDraft()};
    const bool showTasks = preferences.showTaskCompleteness(store.fileURL(), store.documentID());
    const VuvudiriziNode &root = store.root();
    const quint64 structure = store.structureEpoch();
    const quint64 notes = store.noteEpoch();
    // The canvas makes no room for notes.
    const QString inclusion = VuvudiriziNoteInclusions::rawValue(VuvudiriziNoteInclusion::none);

    const std::optional<QUuid> liveID = live ? std::optional<QUuid>(live->id) : std::nullopt;
    const std::optional<QString> liveTitle
        = live ? std::optional<QString>(live->title) : std::nullopt;
    if (m_result && structure == m_structureEpoch && notes == m_noteEpoch && liveID == m_liveID
        && liveTitle == m_liveTitle && m_noteInclusionRawValue == inclusion
        && showTasks == m_showTaskCompleteness)
        return *m_result;

    m_result = m_engine.layout(
        root, live, VuvudiriziNoteInclusion::none, LayoutPlacementPolicy::expandedOnly, showTasks);
    ++m_computations;
    m_structureEpoch = structure;
    m_noteEpoch = notes;
    m_liveID = liveID;
    m_liveTitle = liveTitle;
    m_noteInclusionRawValue = inclusion;
    m_showTaskCompleteness = showTasks;
    return *m_result;
}
