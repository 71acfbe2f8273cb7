#include "mindmap/views/LayoutResultCache.h"

#include <QUrl>

#include "mindmap/model/VuvudiriziNoteInclusion.h"
#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/LojaDeTeste.h"

namespace {

class LayoutResultCacheTest : public LojaDeTesteBase
{
protected:
    const LayoutResult &lookup() { return cache.lookup(*s, *preferencias); }
    QRectF frameOf(const LayoutResult &r, int n)
    {
        for (const LayoutNode &node : r.nodes) {
            if (node.id == idDeTeste(n))
                return node.frame;
        }
        return {};
    }

    std::unique_ptr<VuvudiriziStore> s = loja();
    LayoutResultCache cache{medidor};
};

TEST_F(LayoutResultCacheTest, TheFirstLookupLaysOutEvenAtEpochZeroAndMatchesTheEngine)
{
    ASSERT_EQ(s->structureEpoch(), 0u);
    ASSERT_EQ(s->noteEpoch(), 0u);
    const LayoutResult &r = lookup();
    EXPECT_EQ(cache.computations(), 1);
    const LayoutEngine engine(medidor);
    EXPECT_EQ(r,
              engine.layout(s->root(),
                            std::nullopt,
                            VuvudiriziNoteInclusion::none,
                            LayoutPlacementPolicy::expandedOnly,
                            false));
    EXPECT_EQ(cache.noteInclusionRawValue(), QStringLiteral("none"));
    // The engine keeps the canvas's metrics.
    EXPECT_EQ(cache.engine().levelGap, 80);
    EXPECT_EQ(cache.engine().maxNoteWidth, 420);
}

TEST_F(LayoutResultCacheTest, ChangesThatMoveNoNodeReuseTheResultWithoutTheEngine)
{
    const LayoutResult *first = &lookup();
    s->select(idDeTeste(2));
    s->updateSearchQuery(QStringLiteral("A"));
    s->viewport().setZoom(2);
    s->setPendingDeleteID(idDeTeste(3));
    s->setThemeID(QStringLiteral("dracula"));
    EXPECT_EQ(&lookup(), first);
    EXPECT_EQ(cache.computations(), 1);
}

TEST_F(LayoutResultCacheTest, ATitleEditLaysOutOnItsStartEachKeystrokeAndItsEnd)
{
    lookup();
    s->beginEditing(idDeTeste(2));
    lookup();
    EXPECT_EQ(cache.computations(), 2);
    for (const QString &typed :
         {QStringLiteral("Bx"), QStringLiteral("Bxy"), QStringLiteral("Bxyz")}) {
        s->updateEditingDraft(typed);
        lookup();
        lookup();
    }
    EXPECT_EQ(cache.computations(), 5);
    // The edited node takes the width of what is typed.
    s->updateEditingDraft(QStringLiteral("A much longer title than before"));
    EXPECT_GT(frameOf(lookup(), 2).width(), 300);
    EXPECT_EQ(cache.liveID(), idDeTeste(2));

    // Another node edited with the same draft is another key.
    s->commitEditing(QStringLiteral("Boo"));
    lookup();
    EXPECT_EQ(cache.liveID(), std::nullopt);
    const int afterEnd = cache.computations();
    s->beginEditing(idDeTeste(3));
    s->updateEditingDraft(QStringLiteral("Boo"));
    lookup();
    s->cancelEditing();
    s->beginEditing(idDeTeste(1));
    s->updateEditingDraft(QStringLiteral("Boo"));
    lookup();
    EXPECT_EQ(cache.computations(), afterEnd + 2);
}

TEST_F(LayoutResultCacheTest, SwitchingTaskCompletenessLaysOutOnce)
{
    const double before = frameOf(lookup(), 2).width();
    preferencias->setShowTaskCompleteness(true, s->fileURL(), s->documentID());
    const double after = frameOf(lookup(), 2).width();
    lookup();
    EXPECT_EQ(cache.computations(), 2);
    EXPECT_GT(after, before);
    EXPECT_TRUE(cache.showTaskCompleteness());
}

// The tree is never compared: every replacement of it must move an epoch, or the canvas keeps
// showing the old tree. These are the store's replacements of the whole tree.
TEST_F(LayoutResultCacheTest, EveryTreeReplacementOfTheStoreGivesANewLayout)
{
    const QUrl url = QUrl::fromLocalFile(home.file(QStringLiteral("Map.bs")));
    ASSERT_TRUE(s->save(url));
    s->rename(idDeTeste(2), QStringLiteral("Renamed node"));
    struct Case
    {
        const char *name;
        std::function<void()> run;
    };
    const QList<Case> cases{
        {"undo", [&] { s->undo(); }},
        {"redo", [&] { s->redo(); }},
        {"load", [&] { s->load(url); }},
        {"newDocument", [&] { s->newDocument(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lookup();
        const quint64 structure = s->structureEpoch();
        const quint64 notes = s->noteEpoch();
        const int before = cache.computations();
        const VuvudiriziNode treeBefore = s->root();
        c.run();
        ASSERT_NE(s->root(), treeBefore);
        EXPECT_TRUE(s->structureEpoch() != structure || s->noteEpoch() != notes);
        const LayoutResult &r = lookup();
        EXPECT_EQ(cache.computations(), before + 1);
        const LayoutEngine engine(medidor);
        std::optional<LayoutEngine::LiveTitleOverride> live;
        if (s->editingID())
            live = LayoutEngine::LiveTitleOverride{*s->editingID(), s->editingDraft()};
        EXPECT_EQ(r,
                  engine.layout(s->root(),
                                live,
                                VuvudiriziNoteInclusion::none,
                                LayoutPlacementPolicy::expandedOnly,
                                false));
    }
}

TEST(VuvudiriziNoteInclusionTest, OnlyTheThreeLowerCaseRawValuesReadBack)
{
    EXPECT_EQ(VuvudiriziNoteInclusions::fromRawValue(QStringLiteral("all")),
              VuvudiriziNoteInclusion::all);
    for (const char *raw : {"All", "ALL", "Visible", " none", ""})
        EXPECT_EQ(VuvudiriziNoteInclusions::fromRawValue(QString::fromLatin1(raw)), std::nullopt)
            << raw;
}

} // namespace
