#include "mindmap/store/VuvudiriziStore.h"

#include <limits>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/LojaDeTeste.h"

namespace {

class VuvudiriziStoreTest : public LojaDeTesteBase
{
};

TEST_F(VuvudiriziStoreTest, ConstructionResolvesTheThemeSelectsTheRootAndConfiguresTheUndoManager)
{
    preferencias->setFocusMode(true);
    const auto s = loja(arvoreDeTeste(), false, QStringLiteral("nope"));
    EXPECT_EQ(s->themeID(), QStringLiteral("system"));
    EXPECT_EQ(loja(arvoreDeTeste(), false, QStringLiteral("nord"))->themeID(),
              QStringLiteral("nord"));
    EXPECT_EQ(s->selectedID(), idDeTeste(0));
    EXPECT_EQ(s->selectedIDs(), VuvudiriziStore::NodeIDs{idDeTeste(0)});
    EXPECT_FALSE(s->isEditing());
    EXPECT_TRUE(s->editingSelectAll());
    EXPECT_TRUE(s->isFocusMode());
    EXPECT_EQ(s->zoomScale(), 1.0);
    EXPECT_EQ(s->undoManager().levelsOfUndo(), 50);
    EXPECT_FALSE(s->undoManager().groupsByEvent());
    EXPECT_EQ(s->structureEpoch(), 0u);

    const auto editing = loja(arvoreDeTeste(), true);
    EXPECT_EQ(editing->editingID(), idDeTeste(0));
    EXPECT_EQ(editing->editingDraft(), QStringLiteral("Root"));
    EXPECT_EQ(editing->titleBeforeEdit(), QStringLiteral("Root"));
    EXPECT_EQ(editing->editingSeed(), std::nullopt);
    EXPECT_TRUE(editing->editingSelectAll());
    EXPECT_EQ(editing->selectedIDs(), VuvudiriziStore::NodeIDs{idDeTeste(0)});
}

TEST_F(VuvudiriziStoreTest, RestoringTakesTheRevisionsFromTheDescriptorOrFromTheDirtyMark)
{
    DocumentSession::RestorePayload payload{
        arvoreDeTeste(), QStringLiteral("nord"), {}, true, false, std::nullopt};
    const QUuid id = QUuid::createUuid();
    struct Caso
    {
        bool dirty;
        std::optional<OpenDocumentDescriptor> descriptor;
        qint64 content, saved;
    };
    OpenDocumentDescriptor d = OpenDocumentDescriptor::make(id, {}, {}, {}, {}, "Doc", false, 7, 5);
    const Caso casos[]
        = {{true, std::nullopt, 1, 0}, {false, std::nullopt, 0, 0}, {false, d, 7, 5}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.content);
        payload.isDirty = c.dirty;
        const auto s = VuvudiriziStore::restoring(id, payload, c.descriptor, medidor);
        EXPECT_EQ(s->contentRevision(), c.content);
        EXPECT_EQ(s->savedRevision(), c.saved);
        EXPECT_EQ(s->isDirty(), c.dirty);
        EXPECT_EQ(s->root(), arvoreDeTeste());
    }

    // Through the session: nothing saved gives a blank map with its title editor open.
    const auto fresh = VuvudiriziStore::restoring(QUuid::createUuid(), medidor);
    EXPECT_FALSE(fresh->isDirty());
    EXPECT_EQ(fresh->contentRevision(), 0);
    EXPECT_EQ(fresh->editingID(), fresh->root().id);
}

TEST_F(VuvudiriziStoreTest, TheCacheKeepsOneStorePerDocumentUntilReleased)
{
    const QUuid id = QUuid::createUuid();
    const auto first = VuvudiriziStore::sharedRestored(id, medidor);
    EXPECT_EQ(VuvudiriziStore::sharedRestored(id, medidor), first);
    VuvudiriziStore::releaseShared(id);
    const auto second = VuvudiriziStore::sharedRestored(id, medidor);
    EXPECT_NE(second, first);
    VuvudiriziStore::releaseShared(id);
    VuvudiriziStore::releaseShared(QUuid::createUuid()); // never cached: nothing happens

    // A store built directly is not in the cache.
    const auto direct = loja(arvoreDeTeste(), false, QStringLiteral("nord"), false, 0, 0, id);
    const auto cached = VuvudiriziStore::sharedRestored(id, medidor);
    EXPECT_NE(cached.get(), direct.get());
    VuvudiriziStore::releaseShared(id);
}

TEST_F(VuvudiriziStoreTest, APlainWriteNotifiesOnlyForADifferentValue)
{
    const auto s = loja();
    QSignalSpy will(s.get(), &VuvudiriziStore::fieldWillChange);
    QSignalSpy changed(s.get(), &VuvudiriziStore::fieldChanged);

    // Composed and decomposed accents are the same text.
    s->setSearchQuery(QStringLiteral("caf") + QChar(0x00E9));
    ASSERT_EQ(changed.count(), 1);
    s->setSearchQuery(QStringLiteral("cafe") + QChar(0x0301));
    s->setEditingSeed(std::nullopt);
    s->setPendingDeleteID(std::nullopt);
    s->setThemeID(QStringLiteral("nord"));
    s->setFocusMode(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(s->searchQuery(), QStringLiteral("cafe") + QChar(0x0301)); // stored all the same

    // The primary written again while three are selected: only the set collapses and tells.
    s->toggleSelection(idDeTeste(1));
    s->toggleSelection(idDeTeste(2));
    ASSERT_EQ(s->selectedIDs().size(), 3);
    const QUuid primary = *s->selectedID();
    will.clear();
    changed.clear();
    s->setSelectedID(primary);
    EXPECT_EQ(camposOuvidos(changed), QList<StoreField>{StoreField::selectedIDs});
    EXPECT_EQ(camposOuvidos(will), QList<StoreField>{StoreField::selectedIDs});
    EXPECT_EQ(s->selectedIDs(), VuvudiriziStore::NodeIDs{primary});

    // A changed primary: the set's notices fall inside the primary's.
    will.clear();
    changed.clear();
    s->setSelectedID(std::nullopt);
    EXPECT_TRUE(s->selectedIDs().isEmpty());
    EXPECT_EQ(camposOuvidos(will),
              (QList<StoreField>{StoreField::selectedID, StoreField::selectedIDs}));
    EXPECT_EQ(camposOuvidos(changed),
              (QList<StoreField>{StoreField::selectedIDs, StoreField::selectedID}));

    // In place, the maps always tell.
    changed.clear();
    s->updateMarcadorPorNo([](QHash<QUuid, int> &) {});
    s->setMarcadorPorNo({});
    EXPECT_EQ(camposOuvidos(changed), QList<StoreField>{StoreField::marcadorPorNo});
}

TEST_F(VuvudiriziStoreTest, CountersWrapAndAlwaysNotify)
{
    const auto s = loja();
    QSignalSpy changed(s.get(), &VuvudiriziStore::fieldChanged);
    VuvudiriziStoreTestAccess::setStructureEpoch(*s, std::numeric_limits<quint64>::max());
    VuvudiriziStoreTestAccess::bumpStructureEpoch(*s);
    EXPECT_EQ(s->structureEpoch(), 0u);
    EXPECT_EQ(camposOuvidos(changed), QList<StoreField>{StoreField::structureEpoch});

    VuvudiriziStoreTestAccess::setContentRevision(*s, std::numeric_limits<qint64>::max());
    VuvudiriziStoreTestAccess::markDirty(*s);
    EXPECT_EQ(s->contentRevision(), std::numeric_limits<qint64>::min());
    EXPECT_TRUE(s->isDirty());
}

TEST_F(VuvudiriziStoreTest, FocusModeWritesThePreferenceOnlyWhenItChangesAndDiffers)
{
    const auto s = loja();
    const auto other = loja();
    QSignalSpy preference(preferencias.get(), &VuvudiriziUIPreferences::focusModeChanged);
    QSignalSpy changed(other.get(), &VuvudiriziStore::fieldChanged);
    s->setFocusMode(false);
    EXPECT_EQ(preference.count(), 0);
    s->setFocusMode(true);
    EXPECT_TRUE(preferencias->isFocusMode());
    EXPECT_EQ(preference.count(), 1);

    // The other store keeps its own value until it is written; the preference already holds it.
    EXPECT_FALSE(other->isFocusMode());
    other->setFocusMode(true);
    EXPECT_EQ(camposOuvidos(changed), QList<StoreField>{StoreField::isFocusMode});
    EXPECT_EQ(preference.count(), 1);

    // Its current value written again: the preference is not touched.
    preferencias->setFocusMode(false);
    s->setFocusMode(true);
    EXPECT_FALSE(preferencias->isFocusMode());
    EXPECT_EQ(preference.count(), 2);
}

TEST_F(VuvudiriziStoreTest, AnObservationScopeRecordsTheFieldsReadInsideIt)
{
    const auto s = loja();
    {
        ObservationScope outer;
        s->root();
        {
            ObservationScope inner;
            s->canUndo();
            s->zoomScale();
            EXPECT_TRUE(inner.hasRead(s.get(), StoreField::historyEpoch));
            EXPECT_TRUE(inner.hasRead(&s->viewport(), ViewportField::zoomScale));
            EXPECT_FALSE(inner.hasRead(s.get(), StoreField::root));
            EXPECT_EQ(inner.readCount(), 2);
        }
        s->isDirty();
        EXPECT_TRUE(outer.hasRead(s.get(), StoreField::root));
        EXPECT_TRUE(outer.hasRead(s.get(), StoreField::isDirty));
        EXPECT_FALSE(outer.hasRead(s.get(), StoreField::historyEpoch));
    }
    s->root(); // with no scope open, nothing records
}

TEST_F(VuvudiriziStoreTest, MarkCleanWritesTheSessionOnlyWhenItsEntryDiffers)
{
    DocumentSession &session = DocumentSession::shared();
    const OpenDocumentDescriptor d = session.registerNewDocument(QStringLiteral("Doc"));
    const QString file = session.sessionFilePath();
    ASSERT_TRUE(QFileInfo::exists(file));
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    const auto agePorUmaData = [&] {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    };
    agePorUmaData();

    const auto matching = loja(arvoreDeTeste(), false, "nord", false, 0, 0, d.id);
    VuvudiriziStoreTestAccess::markClean(*matching);
    EXPECT_EQ(QFileInfo(file).lastModified().toUTC(), old);

    const auto edited = loja(arvoreDeTeste(), false, "nord", true, 4, 2, d.id);
    VuvudiriziStoreTestAccess::markClean(*edited);
    EXPECT_FALSE(edited->isDirty());
    EXPECT_EQ(edited->savedRevision(), 4);
    EXPECT_NE(QFileInfo(file).lastModified().toUTC(), old);
    const std::optional<OpenDocumentDescriptor> after = session.descriptor(d.id);
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->isDirty);
    EXPECT_EQ(after->contentRevision, 4);
    EXPECT_EQ(after->savedRevision, 4);
}

} // namespace
