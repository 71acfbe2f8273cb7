#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "mindmap/model/AppTheme.h"
#include "mindmap/persistence/DocumentSession.h"
#include "mindmap/persistence/RecentDocuments.h"
#include "mindmap/persistence/VuvudiriziCodec.h"
#include "mindmap/store/LojaDeTeste.h"
#include "mindmap/store/VuvudiriziStore.h"
#include "platform/DefaultsTipados.h"
#include "support/IdiomaDosTestes.h"

namespace {

const VuvudiriziNode *noEm(const VuvudiriziNode &tree, int n)
{
    if (tree.id == idDeTeste(n))
        return &tree;
    for (const VuvudiriziNode &child : tree.children) {
        if (const VuvudiriziNode *found = noEm(child, n))
            return found;
    }
    return nullptr;
}

class StoreDocumentTest : public LojaDeTesteBase
{
protected:
    // A store whose document the session keeps a record of.
    std::unique_ptr<VuvudiriziStore> lojaNaSessao(const VuvudiriziNode &root = arvoreDeTeste(),
                                                  bool startEditing = false)
    {
        documento = DocumentSession::shared().ensureRegistered(QUuid::createUuid()).id;
        return loja(root, startEditing, QStringLiteral("nord"), false, 0, 0, documento);
    }
    OpenDocumentDescriptor registro() const
    {
        return *DocumentSession::shared().descriptor(documento);
    }
    VuvudiriziFile autosalvo() const
    {
        const auto read = DocumentSession::shared().readAutosave(documento);
        EXPECT_TRUE(read.ok());
        return read.ok() ? read.value() : VuvudiriziFile{};
    }
    QUrl arquivo(const QString &name) const { return QUrl::fromLocalFile(home.file(name)); }

    QUuid documento;
};

TEST_F(StoreDocumentTest, SavingWritesTheCommittedDocumentAndBindsItToTheFile)
{
    const auto s = lojaNaSessao();
    s->rename(idDeTeste(2), QStringLiteral("B2"));
    s->beginEditing(idDeTeste(3));
    s->updateEditingDraft(QStringLiteral("C  two  "));
    s->applyTitleLive(idDeTeste(3), QStringLiteral("C  two  "));

    // The autosave copy carries the draft as typed.
    const VuvudiriziFile snapshot = s->autosaveSnapshot();
    EXPECT_EQ(noEm(snapshot.root, 3)->title, QStringLiteral("C  two  "));
    EXPECT_EQ(snapshot.themeID, QStringLiteral("nord"));
    EXPECT_EQ(snapshot.version, 3);

    const QUrl url = arquivo(QStringLiteral("Plans.bs"));
    ASSERT_TRUE(s->save(url));
    EXPECT_FALSE(s->isEditing());
    const auto written = VuvudiriziCodec::load(url.toLocalFile());
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(noEm(written->root, 3)->title, QStringLiteral("C two"));
    EXPECT_EQ(written->root, s->root());
    EXPECT_EQ(s->fileURL(), url);
    EXPECT_FALSE(s->isDirty());
    EXPECT_EQ(s->savedRevision(), s->contentRevision());
    EXPECT_EQ(s->lastError(), std::nullopt);
    EXPECT_EQ(registro().filePathHint, url.toLocalFile());
    EXPECT_EQ(registro().displayName, QStringLiteral("Root"));
    EXPECT_FALSE(registro().isDirty);
    ASSERT_FALSE(RecentDocuments::shared().items().isEmpty());
    EXPECT_EQ(RecentDocuments::shared().items().first().pathHint, url.toLocalFile());
    EXPECT_EQ(autosalvo().root, s->root());

    // Saving again needs no location.
    s->rename(idDeTeste(2), QStringLiteral("B3"));
    EXPECT_TRUE(s->save());
    EXPECT_EQ(noEm(VuvudiriziCodec::load(url.toLocalFile())->root, 2)->title, QStringLiteral("B3"));
}

TEST_F(StoreDocumentTest, AFailedSaveSaysWhyAndKeepsTheDocumentAsItWas)
{
    const auto s = lojaNaSessao();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(s->lastError(), QStringLiteral("No save location selected."));

    s->rename(idDeTeste(2), QStringLiteral("B2"));
    const QUrl nowhere = arquivo(QStringLiteral("missing/folder/Plans.bs"));
    EXPECT_FALSE(s->save(nowhere));
    ASSERT_TRUE(s->lastError().has_value());
    EXPECT_FALSE(s->lastError()->isEmpty());
    EXPECT_NE(s->lastError(), QStringLiteral("No save location selected."));
    EXPECT_TRUE(s->isDirty());
    EXPECT_EQ(s->fileURL(), std::nullopt);
    EXPECT_EQ(s->savedRevision(), 0);
    EXPECT_FALSE(QFileInfo::exists(nowhere.toLocalFile()));

    // A failed write elsewhere leaves the document bound to its file and unsaved.
    const QUrl url = arquivo(QStringLiteral("Plans.bs"));
    ASSERT_TRUE(s->save(url));
    const QByteArray before = home.read(QStringLiteral("Plans.bs"));
    s->rename(idDeTeste(2), QStringLiteral("B3"));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Plans.bs.folder")));
    EXPECT_FALSE(s->save(arquivo(QStringLiteral("Plans.bs.folder"))));
    EXPECT_EQ(home.read(QStringLiteral("Plans.bs")), before);
    EXPECT_EQ(s->fileURL(), url);
    EXPECT_TRUE(s->isDirty());
}

TEST_F(StoreDocumentTest, AFailedAutosaveIsReportedWithItsCause)
{
    const auto s = lojaNaSessao();
    // A file where the autosave folder should be: the folder cannot be made.
    const QString folder = DocumentSession::shared().autosaveDirectory();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_FALSE(s->performAutosave());
    const QString expected
        = QStringLiteral("Autosave failed: Could not create the autosave folder.");
    EXPECT_EQ(s->lastAutosaveError(), expected);
    EXPECT_EQ(s->lastError(), expected);

    s->setLastError(QStringLiteral("earlier"));
    EXPECT_FALSE(s->performAutosave());
    EXPECT_EQ(s->lastError(), QStringLiteral("earlier"));

    ASSERT_TRUE(QFile::remove(folder));
    EXPECT_TRUE(s->performAutosave());
    EXPECT_EQ(s->lastAutosaveError(), std::nullopt);
}

TEST_F(StoreDocumentTest, TheAutosaveBringsTheSessionRecordInStep)
{
    const auto s = lojaNaSessao();
    s->rename(idDeTeste(0), QStringLiteral("Trip"));
    ASSERT_TRUE(s->performAutosave());
    EXPECT_EQ(registro().displayName, QStringLiteral("Trip"));
    EXPECT_TRUE(registro().isDirty);
    EXPECT_EQ(registro().contentRevision, s->contentRevision());
    EXPECT_EQ(registro().filePathHint, std::nullopt);
    EXPECT_EQ(autosalvo().root, s->root());

    // Without a record of the document nothing is written and nothing fails.
    const auto other = loja();
    EXPECT_TRUE(other->performAutosave());
}

TEST_F(StoreDocumentTest, NamesComeFromTheRootTitle)
{
    struct Caso
    {
        QString title;
        QString mapName;
        QString fileName;
    };
    const Caso casos[] = {
        {QStringLiteral("   \n"), QStringLiteral("Untitled"), QStringLiteral("Untitled.bs")},
        {QStringLiteral("Main Idea"), QStringLiteral("Untitled"), QStringLiteral("Untitled.bs")},
        {QStringLiteral("main idea"), QStringLiteral("main idea"), QStringLiteral("main idea.bs")},
        {QStringLiteral("  Plan  "), QStringLiteral("Plan"), QStringLiteral("Plan.bs")},
        {QStringLiteral("ideas/plans"),
         QStringLiteral("ideas/plans"),
         QStringLiteral("ideas-plans.bs")},
        {QStringLiteral("//"), QStringLiteral("//"), QStringLiteral("--.bs")},
        {QStringLiteral("a:b\\c?d%e*f|g\"h<i>j"),
         QStringLiteral("a:b\\c?d%e*f|g\"h<i>j"),
         QStringLiteral("a-b-c-d-e-f-g-h-i-j.bs")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.title.toStdString());
        const auto s = loja(noDeTeste(0, c.title));
        EXPECT_EQ(s->mapName(), c.mapName);
        EXPECT_EQ(s->documentTitle(), c.mapName);
        EXPECT_EQ(s->suggestedFileName(), c.fileName);
    }
}

TEST_F(StoreDocumentTest, LoadingReplacesTheDocumentOrKeepsItOnFailure)
{
    VuvudiriziNode other
        = noDeTeste(50, QStringLiteral("Other"), {noDeTeste(51, QStringLiteral("X"))});
    const QString path = home.file(QStringLiteral("Other.map.bs"));
    ASSERT_TRUE(VuvudiriziCodec::save({3, other, QStringLiteral("no-such-theme")}, path).ok());
    home.write(QStringLiteral("Broken.bs"), "{ not json");

    const auto s = lojaNaSessao();
    s->rename(idDeTeste(2), QStringLiteral("B2"));
    s->beginEditing(idDeTeste(3));
    s->load(arquivo(QStringLiteral("Broken.bs")));
    EXPECT_EQ(
        s->lastError(),
        VuvudiriziCodec::load(home.file(QStringLiteral("Broken.bs"))).error().errorDescription());
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B2"));
    EXPECT_TRUE(s->isEditing());
    EXPECT_TRUE(s->canUndo());

    s->load(QUrl::fromLocalFile(path));
    EXPECT_EQ(s->root(), other);
    EXPECT_EQ(s->themeID(), QStringLiteral("system"));
    EXPECT_EQ(s->selectedID(), idDeTeste(50));
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(s->fileURL(), QUrl::fromLocalFile(path));
    EXPECT_EQ(s->lastError(), std::nullopt);
    EXPECT_FALSE(s->canUndo());
    EXPECT_FALSE(s->isDirty());
    EXPECT_EQ(s->contentRevision(), 0);
    // The autosave after the load names the record after the map.
    EXPECT_EQ(registro().displayName, QStringLiteral("Other"));
    EXPECT_EQ(registro().filePathHint, path);
    EXPECT_EQ(RecentDocuments::shared().items().first().pathHint, path);
    EXPECT_EQ(autosalvo().root, other);
}

TEST_F(StoreDocumentTest, ANewDocumentStartsCleanWithItsRootTitleOpen)
{
    DefaultsTipados::standard().setString(AppTheme::preferredThemeKey, QStringLiteral("dracula"));
    const auto s = lojaNaSessao();
    s->rename(idDeTeste(2), QStringLiteral("B2"));
    ASSERT_TRUE(s->save(arquivo(QStringLiteral("Plans.bs"))));
    s->rename(idDeTeste(2), QStringLiteral("B3"));
    s->viewport().setZoom(2.0);
    s->updateSearchQuery(QStringLiteral("B"));

    s->newDocument();
    EXPECT_FALSE(s->canUndo());
    EXPECT_TRUE(s->root().title.isEmpty());
    EXPECT_TRUE(s->root().children.isEmpty());
    EXPECT_EQ(s->editingID(), s->root().id);
    EXPECT_EQ(s->selectedID(), s->root().id);
    EXPECT_EQ(s->editingDraft(), QString());
    EXPECT_EQ(s->themeID(), QStringLiteral("dracula"));
    EXPECT_EQ(s->fileURL(), std::nullopt);
    EXPECT_EQ(s->zoomScale(), 1.0);
    EXPECT_TRUE(s->searchMatchIDs().isEmpty());
    EXPECT_FALSE(s->isDirty());
    EXPECT_EQ(s->contentRevision(), 0);
    EXPECT_EQ(s->savedRevision(), 0);
    const OpenDocumentDescriptor d = registro();
    EXPECT_EQ(d.displayName, QStringLiteral("Untitled"));
    EXPECT_FALSE(d.isDirty);
    EXPECT_EQ(d.contentRevision, 0);
    EXPECT_EQ(d.savedRevision, 0);
    EXPECT_EQ(d.filePathHint, std::nullopt);
    EXPECT_EQ(autosalvo().root.id, s->root().id);
}

TEST_F(StoreDocumentTest, AnUnchangedThemeOnlyBecomesThePreferredOne)
{
    const auto s = lojaNaSessao();
    s->applyTheme(QStringLiteral("nord"));
    EXPECT_EQ(DefaultsTipados::standard().string(AppTheme::preferredThemeKey),
              QStringLiteral("nord"));
    EXPECT_FALSE(s->canUndo());
    EXPECT_FALSE(s->isDirty());
    EXPECT_EQ(s->structureEpoch(), 0u);
}

TEST_F(StoreDocumentTest, AThemeChangeRecoloursLinkedColoursAsOneAlternatingStep)
{
    const AppTheme nord = AppTheme::nord();
    const AppTheme dracula = AppTheme::dracula();
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[0].style.fillHex = nord.nodeFill.toLower();
    tree.children[0].style.borderHex = nord.nodeFill;
    tree.children[1].style.fillHex = QStringLiteral("#ABCDEF");
    tree.children[2].children[0].style.textHex = QStringLiteral(" ") + nord.nodeText;
    const auto s = lojaNaSessao(tree);

    s->applyTheme(QStringLiteral("dracula"));
    EXPECT_EQ(s->themeID(), QStringLiteral("dracula"));
    EXPECT_EQ(s->theme().id, QStringLiteral("dracula"));
    EXPECT_EQ(s->node(idDeTeste(1))->style.fillHex, dracula.nodeFill);
    EXPECT_EQ(s->node(idDeTeste(1))->style.borderHex, nord.nodeFill);
    EXPECT_EQ(s->node(idDeTeste(2))->style.fillHex, QStringLiteral("#ABCDEF"));
    EXPECT_EQ(s->node(idDeTeste(31))->style.textHex, dracula.nodeText);
    EXPECT_TRUE(s->isDirty());
    EXPECT_EQ(s->structureEpoch(), 1u);
    EXPECT_EQ(DefaultsTipados::standard().string(AppTheme::preferredThemeKey),
              QStringLiteral("dracula"));
    const VuvudiriziNode recoloured = s->root();

    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Change Theme"));
    s->undo();
    EXPECT_EQ(s->themeID(), QStringLiteral("nord"));
    EXPECT_EQ(s->root(), tree);
    EXPECT_EQ(s->undoManager().redoActionName(), QStringLiteral("Change Theme"));
    s->redo();
    EXPECT_EQ(s->themeID(), QStringLiteral("dracula"));
    EXPECT_EQ(s->root(), recoloured);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Change Theme"));
    s->undo();
    EXPECT_EQ(s->themeID(), QStringLiteral("nord"));
    EXPECT_EQ(s->root(), tree);
    // Replaying leaves the preferred theme alone.
    EXPECT_EQ(DefaultsTipados::standard().string(AppTheme::preferredThemeKey),
              QStringLiteral("dracula"));

    // An id that names no theme gives the system theme.
    s->applyTheme(QStringLiteral("no-such-theme"));
    EXPECT_EQ(s->themeID(), QStringLiteral("system"));
}

} // namespace

TEST_F(StoreDocumentTest, ADocumentFileThatDoesNotReadIsNeverWrittenOver)
{
    // The refusal notices are the application's own texts.
    const EmPortugues emPortugues;
    const struct
    {
        const char *why;
        QByteArray bytes; // empty: a folder where the file should be, so reading it fails
        QString fault;
    } defects[] = {
        {"not JSON", R"({"version":3,"root":{},})", QStringLiteral("na linha 1, coluna ")},
        {"an array for the object", "[]", QStringLiteral("forma")},
        {"not readable", {}, QString()},
    };
    const auto spoil = [](const QString &path, const QByteArray &bytes) {
        QFile::remove(path);
        if (bytes.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(path));
            return;
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const auto unchanged = [](const QString &path, const QByteArray &bytes) {
        if (bytes.isEmpty())
            return QFileInfo(path).isDir();
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.readAll() == bytes;
    };
    for (const auto &d : defects) {
        SCOPED_TRACE(d.why);
        const auto noticeOf = [&d](const QString &path, const std::optional<QString> &notice) {
            ASSERT_TRUE(notice.has_value()) << path.toStdString();
            EXPECT_TRUE(notice->contains(path + QStringLiteral(" está ilegível (")))
                << notice->toStdString();
            EXPECT_TRUE(notice->contains(d.fault)) << notice->toStdString();
        };

        // Autosaving over its copy.
        {
            const auto s = lojaNaSessao();
            const QString copy = DocumentSession::shared().autosaveFilePath(documento);
            spoil(copy, d.bytes);
            s->rename(idDeTeste(2), QStringLiteral("B2"));
            EXPECT_FALSE(s->performAutosave());
            noticeOf(copy, s->lastAutosaveError());
            EXPECT_TRUE(unchanged(copy, d.bytes));
            EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral(".bak")));
            QDir(copy).removeRecursively();
            QFile::remove(copy);
        }
        // Reopening a document whose copy is all there is: a blank that says why, and
        // that does not autosave over the copy.
        {
            const QUuid id = DocumentSession::shared().ensureRegistered(QUuid::createUuid()).id;
            const QString copy = DocumentSession::shared().autosaveFilePath(id);
            spoil(copy, d.bytes);
            const auto s = VuvudiriziStore::restoring(id, medidor);
            EXPECT_TRUE(s->root().children.isEmpty());
            EXPECT_FALSE(s->isEditing());
            noticeOf(copy, s->lastError());
            s->addChild();
            EXPECT_FALSE(s->performAutosave());
            EXPECT_TRUE(unchanged(copy, d.bytes));
            QDir(copy).removeRecursively();
            QFile::remove(copy);
        }
        // Saving over it, by Save or Save As; opening it reads nothing into the map.
        {
            const auto s = lojaNaSessao();
            const QString path = home.file(QStringLiteral("Spoilt.bs"));
            spoil(path, d.bytes);
            EXPECT_FALSE(s->save(QUrl::fromLocalFile(path)));
            noticeOf(path, s->lastError());
            EXPECT_TRUE(unchanged(path, d.bytes));
            s->load(QUrl::fromLocalFile(path));
            EXPECT_EQ(s->root(), arvoreDeTeste());
            EXPECT_TRUE(s->lastError().has_value());
            EXPECT_TRUE(unchanged(path, d.bytes));
            QDir(path).removeRecursively();
            QFile::remove(path);
        }
    }
}
