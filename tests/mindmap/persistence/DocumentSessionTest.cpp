#include "mindmap/persistence/DocumentSession.h"

#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include "base/config/Log.h"
#include "mindmap/model/AppTheme.h"
#include "support/IdiomaDosTestes.h"
#include "support/TestHome.h"

namespace {

const QString kIdSessaoA = QStringLiteral("11111111-2222-4333-8444-555555555555");
const QString kIdSessaoB = QStringLiteral("22222222-3333-4444-8555-666666666666");
const QString kIdSessaoC = QStringLiteral("33333333-4444-4555-8666-777777777777");
const QString kIdSessaoD = QStringLiteral("44444444-5555-4666-8777-888888888888");

QUuid uuidDaSessao(const QString &text)
{
    return QUuid::fromString(text);
}

VuvudiriziFile documentoDaSessao(const QString &title, int children = 0)
{
    VuvudiriziFile file;
    file.root = VuvudiriziNode::root(title);
    for (int i = 0; i < children; ++i)
        file.root.children.append(VuvudiriziNode::root(QStringLiteral("child")));
    file.themeID = QStringLiteral("nord");
    return file;
}

QByteArray bytesDoDocumento(const VuvudiriziFile &file)
{
    return VuvudiriziCodec::encode(file).value();
}

QJsonObject descritorGuardado(const QString &id, const QJsonObject &extra = {})
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("autosaveFileName"), id + QStringLiteral(".bs")},
                  {QStringLiteral("lastEditedAt"), QStringLiteral("2025-03-14T09:26:53Z")},
                  {QStringLiteral("displayName"), QStringLiteral("Doc")}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

class DocumentSessionTest : public HomeTest
{
protected:
    QString support() const { return home.file(QStringLiteral("support")); }
    QString autosave(const QString &name) const
    {
        return support() + QStringLiteral("/Autosave/") + name;
    }
    void writeSession(const QJsonArray &documents, const QString &active = {}) const
    {
        QJsonObject o{{QStringLiteral("openDocuments"), documents}};
        if (!active.isEmpty())
            o.insert(QStringLiteral("activeDocumentID"), active);
        home.write(QStringLiteral("support/session.json"), QJsonDocument(o).toJson());
    }
    void writeAutosaveFile(const QString &name, const QByteArray &bytes) const
    {
        home.write(QStringLiteral("support/Autosave/") + name, bytes);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

} // namespace

TEST_F(DocumentSessionTest, AutosaveWritesKeepOneGenerationBack)
{
    DocumentSession session(support());
    const QUuid id = uuidDaSessao(kIdSessaoA);
    session.setState({{OpenDocumentDescriptor::make(id, {}, {}, {}, {}, QStringLiteral("x"))}, {}});
    const QString target = autosave(kIdSessaoA + QStringLiteral(".bs"));

    const VuvudiriziFile first = documentoDaSessao(QString(60, u'a'));
    ASSERT_TRUE(session.writeAutosave(first, id));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".bak")));
    EXPECT_EQ(session.descriptor(id)->displayName, QString(48, u'a'));

    const VuvudiriziFile second = documentoDaSessao(QStringLiteral("second"));
    ASSERT_TRUE(session.writeAutosave(second, id));
    EXPECT_EQ(readFile(target), bytesDoDocumento(second));
    EXPECT_EQ(readFile(target + QStringLiteral(".bak")), bytesDoDocumento(first));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".tmp")));
    EXPECT_EQ(session.readAutosave(id).value(), second);

    // A backup that cannot be replaced stops the write before the copy is touched.
    QFile::remove(target + QStringLiteral(".bak"));
    QDir().mkpath(target + QStringLiteral(".bak/inside"));
    const VuvudiriziFile third = documentoDaSessao(QStringLiteral("third"));
    EXPECT_FALSE(session.writeAutosave(third, id));
    EXPECT_EQ(readFile(target), bytesDoDocumento(second));
    EXPECT_EQ(readFile(target + QStringLiteral(".tmp")), bytesDoDocumento(third));

    // A document the session does not know gets nothing written.
    const QUuid stranger = QUuid::createUuid();
    EXPECT_TRUE(session.writeAutosave(third, stranger));
    EXPECT_FALSE(session.hasAutosave(stranger));
}

TEST_F(DocumentSessionTest, ConstructionDropsGhostsAndSweepsTheAutosaveFolder)
{
    home.write(QStringLiteral("saved/Here.bs"), bytesDoDocumento(documentoDaSessao("saved")));
    const QString saved = home.file(QStringLiteral("saved/Here.bs"));
    writeSession(
        QJsonArray{
            descritorGuardado(kIdSessaoA), // untitled, clean: a ghost
            descritorGuardado(kIdSessaoB, {{QStringLiteral("isDirty"), true}}),
            descritorGuardado(
                kIdSessaoC,
                {{QStringLiteral("contentRevision"), 3}, {QStringLiteral("savedRevision"), 2}}),
            descritorGuardado(kIdSessaoD, {{QStringLiteral("filePathHint"), saved}}),
        },
        kIdSessaoA);
    for (const QString &id : {kIdSessaoA, kIdSessaoB, kIdSessaoC, kIdSessaoD}) {
        writeAutosaveFile(id + QStringLiteral(".bs"), "{}");
        writeAutosaveFile(id + QStringLiteral(".bs.bak"), "{}");
    }
    writeAutosaveFile(kIdSessaoA + QStringLiteral(".bs.tmp"), "{}");
    writeAutosaveFile(kIdSessaoB + QStringLiteral(".bs.tmp"), "{}");
    writeAutosaveFile(QStringLiteral("orphan.bs"), "{}");
    writeAutosaveFile(QStringLiteral("orphan.bs.bak"), "{}");
    writeAutosaveFile(QStringLiteral("notes.txt"), "keep");
    writeAutosaveFile(QStringLiteral(".hidden.bs"), "keep");

    DocumentSession session(support());
    QList<QUuid> ids;
    for (const OpenDocumentDescriptor &d : session.state().openDocuments)
        ids.append(d.id);
    EXPECT_EQ(ids,
              QList<QUuid>(
                  {uuidDaSessao(kIdSessaoB), uuidDaSessao(kIdSessaoC), uuidDaSessao(kIdSessaoD)}));
    // Missing optional keys read as false and 0.
    EXPECT_FALSE(session.descriptor(uuidDaSessao(kIdSessaoD))->isDirty);
    EXPECT_EQ(session.descriptor(uuidDaSessao(kIdSessaoD))->contentRevision, 0);
    // The active document was dropped: the first kept one takes its place (in memory).
    EXPECT_EQ(session.state().activeDocumentID, uuidDaSessao(kIdSessaoB));

    QStringList left = QDir(support() + QStringLiteral("/Autosave"))
                           .entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(left,
              QStringList({QStringLiteral(".hidden.bs"),
                           kIdSessaoB + ".bs",
                           kIdSessaoB + ".bs.bak",
                           kIdSessaoC + ".bs",
                           kIdSessaoC + ".bs.bak",
                           kIdSessaoD + ".bs",
                           kIdSessaoD + ".bs.bak",
                           QStringLiteral("notes.txt")}));
    const QJsonObject written
        = QJsonDocument::fromJson(readFile(session.sessionFilePath())).object();
    EXPECT_EQ(written.value(QStringLiteral("openDocuments")).toArray().size(), 3);

    // Nothing left to prune: nothing is written.
    QFile::remove(session.sessionFilePath());
    EXPECT_EQ(session.pruneGhostDocuments(), 0);
    EXPECT_FALSE(QFileInfo::exists(session.sessionFilePath()));

    // A saved file that disappears takes its clean document with it.
    QFile::remove(saved);
    EXPECT_EQ(session.pruneGhostDocuments(), 1);
    EXPECT_FALSE(QFileInfo::exists(autosave(kIdSessaoD + QStringLiteral(".bs"))));
}

TEST_F(DocumentSessionTest, AnUnreadableSessionFileDeletesNoCopyAndIsNeverWrittenOver)
{
    // The refusal notices are the application's own texts.
    const EmPortugues emPortugues;
    const QByteArray fractional
        = QJsonDocument(QJsonObject{{QStringLiteral("openDocuments"),
                                     QJsonArray{descritorGuardado(
                                         kIdSessaoA,
                                         {{QStringLiteral("isDirty"), true},
                                          {QStringLiteral("lastEditedAt"),
                                           QStringLiteral("2025-03-14T09:26:53.250Z")}})}}})
              .toJson();
    const struct
    {
        const char *why;
        QByteArray bytes; // empty: a folder where the file should be, so reading it fails
        QString fault;
    } defects[] = {
        {"not JSON", R"({"openDocuments":[],})", QStringLiteral("na linha 1, coluna ")},
        {"an array for the object", "[]", QStringLiteral("forma")},
        {"fractional seconds", fractional, QStringLiteral("forma")},
        {"not readable", {}, QString()},
    };
    const struct
    {
        const char *how;
        std::function<void(DocumentSession &)> act;
    } roads[] = {
        {"launching", [](DocumentSession &s) { (void)s.launchDocumentID(); }},
        {"creating a document",
         [](DocumentSession &s) { (void)s.registerNewDocument(QStringLiteral("Untitled")); }},
        {"an edit of a registered one",
         [](DocumentSession &s) {
             const QUuid id = s.ensureRegistered(uuidDaSessao(kIdSessaoB)).id;
             s.updateDirtyState(id, true, 1, 0);
             s.touch(id, QStringLiteral("Plano"));
         }},
        {"closing", [](DocumentSession &s) { s.closeDocument(uuidDaSessao(kIdSessaoA)); }},
    };
    for (const auto &d : defects) {
        for (const auto &r : roads) {
            SCOPED_TRACE(std::string(d.why) + ", " + r.how);
            TestHome caseHome;
            const QString folder = caseHome.file(QStringLiteral("support"));
            const QString file = folder + QStringLiteral("/session.json");
            if (d.bytes.isEmpty())
                ASSERT_TRUE(QDir().mkpath(file));
            else
                caseHome.write(QStringLiteral("support/session.json"), d.bytes);
            caseHome.write(QStringLiteral("support/Autosave/") + kIdSessaoA + ".bs", "unsaved");

            DocumentSession session(folder);
            r.act(session);

            if (d.bytes.isEmpty())
                EXPECT_TRUE(QFileInfo(file).isDir());
            else
                EXPECT_EQ(caseHome.read(QStringLiteral("support/session.json")), d.bytes);
            // With no record of its documents, no copy looks orphaned.
            EXPECT_EQ(caseHome.read(QStringLiteral("support/Autosave/") + kIdSessaoA + ".bs"),
                      "unsaved");
            // Nothing set aside beside it either.
            EXPECT_EQ(QDir(folder).entryList(QDir::Files),
                      d.bytes.isEmpty() ? QStringList() : QStringList{"session.json"});
            const std::optional<ArquivoIlegivel::Falha> fault = session.sessionFileFault();
            ASSERT_TRUE(fault);
            EXPECT_EQ(fault->arquivo, file);
            EXPECT_TRUE(fault->motivo.contains(d.fault)) << fault->motivo.toStdString();
            Log::flush();
            EXPECT_EQ(QString::fromUtf8(readFile(Log::caminho()))
                          .count(QStringLiteral("mapas: arquivo ilegível — não gravei por cima (")
                                 + file),
                      1);
        }
    }

    // Spoiled while the session runs: the write after that is refused too.
    DocumentSession session(support());
    const QUuid id = session.registerNewDocument(QStringLiteral("Untitled")).id;
    EXPECT_FALSE(session.sessionFileFault());
    home.write(QStringLiteral("support/session.json"), "[1,");
    session.touch(id, QStringLiteral("Outro"));
    EXPECT_EQ(home.read(QStringLiteral("support/session.json")), "[1,");
    EXPECT_TRUE(session.sessionFileFault());
}

TEST_F(DocumentSessionTest, ASessionFileMendedByHandIsTakenBackAtTheNextChange)
{
    home.write(QStringLiteral("support/session.json"), R"({"openDocuments":[],})");
    DocumentSession session(support());
    ASSERT_TRUE(session.sessionFileFault());
    const QUuid novo = session.registerNewDocument(QStringLiteral("Novo")).id;
    EXPECT_EQ(home.read(QStringLiteral("support/session.json")), R"({"openDocuments":[],})");

    // Mended: the file's document and this run's are both in the session and in the file.
    writeSession(QJsonArray{descritorGuardado(kIdSessaoA)}, kIdSessaoA);
    session.touch(novo, QStringLiteral("Plano"));
    EXPECT_FALSE(session.sessionFileFault());
    ASSERT_TRUE(session.descriptor(uuidDaSessao(kIdSessaoA)));
    EXPECT_EQ(session.descriptor(novo)->displayName, QStringLiteral("Plano"));
    EXPECT_EQ(session.state().activeDocumentID, novo);
    const QJsonObject gravado
        = QJsonDocument::fromJson(home.read(QStringLiteral("support/session.json"))).object();
    EXPECT_EQ(gravado.value(QStringLiteral("openDocuments")).toArray().size(), 2);

    // Spoiled again, it is kept again.
    home.write(QStringLiteral("support/session.json"), "[1,");
    session.touch(novo, QStringLiteral("Outro"));
    EXPECT_EQ(home.read(QStringLiteral("support/session.json")), "[1,");
}

TEST_F(DocumentSessionTest, ADirtyDocumentWhoseFileWentIsKeptAndRestoresUnsaved)
{
    const QString gone = home.file(QStringLiteral("moved/Away.bs"));
    writeSession(QJsonArray{
        descritorGuardado(
            kIdSessaoA,
            {{QStringLiteral("filePathHint"), gone}, {QStringLiteral("isDirty"), true}}),
        // A name that would leave the folder is not used.
        descritorGuardado(kIdSessaoB,
                          {{QStringLiteral("autosaveFileName"), QStringLiteral("../x.bs")},
                           {QStringLiteral("isDirty"), true}}),
    });
    writeAutosaveFile(kIdSessaoA + ".bs", bytesDoDocumento(documentoDaSessao("Plan", 1)));

    DocumentSession session(support());
    ASSERT_TRUE(session.descriptor(uuidDaSessao(kIdSessaoA)));
    const DocumentSession::RestorePayload payload
        = session.restorePayload(uuidDaSessao(kIdSessaoA));
    EXPECT_EQ(payload.root.title, QStringLiteral("Plan"));
    EXPECT_EQ(payload.root.children.size(), 1);
    EXPECT_TRUE(payload.isDirty);
    EXPECT_FALSE(payload.fileURL);
    EXPECT_EQ(payload.themeID, QStringLiteral("nord"));

    const QUuid b = uuidDaSessao(kIdSessaoB);
    EXPECT_EQ(session.descriptor(b)->autosaveFileName, kIdSessaoB + QStringLiteral(".bs"));
    ASSERT_TRUE(session.writeAutosave(documentoDaSessao("b"), b));
    EXPECT_TRUE(QFileInfo::exists(autosave(kIdSessaoB + ".bs")));
    EXPECT_FALSE(QFileInfo::exists(support() + QStringLiteral("/x.bs")));
}

TEST_F(DocumentSessionTest, LaunchChoosesTheActiveOrLatestAndRegistersWhenEmpty)
{
    DocumentSession session(support());
    QSignalSpy stateSpy(&session, &DocumentSession::stateChanged);
    const QUuid first = session.launchDocumentID();
    EXPECT_GE(stateSpy.count(), 1);
    ASSERT_EQ(session.state().openDocuments.size(), 1);
    EXPECT_EQ(session.state().activeDocumentID, first);
    EXPECT_EQ(session.descriptor(first)->displayName, QStringLiteral("Untitled"));
    const Expected<VuvudiriziFile, VuvudiriziFileError> blank = session.readAutosave(first);
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->root.title.isEmpty());
    EXPECT_EQ(blank->themeID, AppTheme::preferredDefaultID());
    const QJsonObject file = QJsonDocument::fromJson(readFile(session.sessionFilePath())).object();
    EXPECT_EQ(file.value(QStringLiteral("activeDocumentID")).toString(),
              VuvudiriziNode::idText(first));
    // Not restorable yet: a clean blank document.
    EXPECT_FALSE(session.launchRestorableDocumentID());

    const QDateTime t = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    auto at = [](const QString &id, const QDateTime &when) {
        return OpenDocumentDescriptor::make(uuidDaSessao(id), {}, {}, {}, when, "d", true);
    };
    session.setState({{at(kIdSessaoA, t.addSecs(-5)), at(kIdSessaoB, t), at(kIdSessaoC, t)}, {}});
    EXPECT_EQ(session.launchDocumentID(), uuidDaSessao(kIdSessaoB));
    EXPECT_EQ(session.launchRestorableDocumentID(), uuidDaSessao(kIdSessaoB));
    session.setActive(uuidDaSessao(kIdSessaoC));
    EXPECT_EQ(session.launchDocumentID(), uuidDaSessao(kIdSessaoC));
    EXPECT_EQ(session.additionalDocumentIDsToRestore(uuidDaSessao(kIdSessaoC)),
              QList<QUuid>({uuidDaSessao(kIdSessaoA), uuidDaSessao(kIdSessaoB)}));

    QSignalSpy replace(&session, &DocumentSession::replacePrimaryForExternalOpenChanged);
    session.beginDocumentOpenLaunch();
    EXPECT_TRUE(session.additionalDocumentIDsToRestore(uuidDaSessao(kIdSessaoC)).isEmpty());
    EXPECT_TRUE(session.consumeReplacePrimaryForExternalOpen());
    EXPECT_FALSE(session.consumeReplacePrimaryForExternalOpen());
    EXPECT_EQ(replace.count(), 2);

    DocumentSession later(home.file(QStringLiteral("other")));
    later.markExtraWindowsRestored();
    later.beginDocumentOpenLaunch();
    EXPECT_FALSE(later.suppressSessionWindowRestore());
    EXPECT_FALSE(later.consumeReplacePrimaryForExternalOpen());
}

TEST_F(DocumentSessionTest, RestoringFallsBackFromCopyToBackupToSavedFileToBlank)
{
    DocumentSession session(support());
    const QUuid id = uuidDaSessao(kIdSessaoA);
    session.setState({{OpenDocumentDescriptor::make(id, {}, {}, {}, {}, "x")}, {}});

    // A damaged copy with an intact backup.
    writeAutosaveFile(kIdSessaoA + ".bs", "{ damaged");
    writeAutosaveFile(kIdSessaoA + ".bs.bak", bytesDoDocumento(documentoDaSessao("backup")));
    EXPECT_EQ(session.restorePayload(id).root.title, QStringLiteral("backup"));

    // Neither copy, nothing saved: a blank document, nothing written.
    QFile::remove(autosave(kIdSessaoA + ".bs"));
    QFile::remove(autosave(kIdSessaoA + ".bs.bak"));
    const DocumentSession::RestorePayload blank = session.restorePayload(id);
    EXPECT_TRUE(blank.root.title.isEmpty());
    EXPECT_TRUE(blank.startEditing);
    EXPECT_FALSE(blank.fileURL);
    EXPECT_FALSE(session.hasAutosave(id));

    // Only the saved file: it becomes the autosave copy.
    home.write(QStringLiteral("docs/Saved.bs"), bytesDoDocumento(documentoDaSessao("saved")));
    const QUrl url = QUrl::fromLocalFile(home.file(QStringLiteral("docs/Saved.bs")));
    session.updateFileURL(id, url);
    EXPECT_EQ(session.descriptor(id)->displayName, QStringLiteral("Saved"));
    const DocumentSession::RestorePayload fromFile = session.restorePayload(id);
    EXPECT_EQ(fromFile.root.title, QStringLiteral("saved"));
    EXPECT_EQ(fromFile.fileURL, url);
    EXPECT_FALSE(fromFile.isDirty);
    EXPECT_FALSE(fromFile.startEditing);
    EXPECT_EQ(session.readAutosave(id)->root.title, QStringLiteral("saved"));
    // The copy now matches the file: still clean.
    EXPECT_FALSE(session.restorePayload(id).isDirty);

    // The placeholder title counts as stored, untrimmed.
    const struct
    {
        QString title;
        bool startEditing;
    } titles[] = {{QStringLiteral("Main Idea"), true},
                  {QStringLiteral(" Main Idea "), false},
                  {QStringLiteral("  "), true}};
    session.updateFileURL(id, std::nullopt);
    for (const auto &c : titles) {
        SCOPED_TRACE(c.title.toStdString());
        const VuvudiriziFile doc = documentoDaSessao(c.title);
        ASSERT_TRUE(session.writeAutosave(doc, id));
        EXPECT_EQ(session.restorePayload(id).startEditing, c.startEditing);
        EXPECT_EQ(DocumentSession::displayName(doc), QStringLiteral("Untitled"));
    }
}

TEST_F(DocumentSessionTest, RecordsChangeOnlyWhatIsGivenAndWriteAsTheyShould)
{
    DocumentSession session(support());
    QDateTime clock = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    session.setClock([&] { return clock; });
    const QUuid a = session.registerNewDocument(QStringLiteral("A")).id;
    const QUuid b = session.registerNewDocument(QStringLiteral("B")).id;
    session.updateDirtyState(a, true, 7, 5);

    clock = clock.addSecs(60);
    QFile::remove(session.sessionFilePath());
    session.updateDirtyState(a, true, 7, 5);
    EXPECT_FALSE(QFileInfo::exists(session.sessionFilePath()));
    EXPECT_EQ(session.descriptor(a)->lastEditedAt, clock.addSecs(-60));
    session.touch(a);
    EXPECT_EQ(session.descriptor(a)->lastEditedAt, clock);
    EXPECT_TRUE(QFileInfo::exists(session.sessionFilePath()));

    // The file's form: sorted keys, whole-second UTC dates, upper-case ids, a Base64 bookmark.
    home.write(QStringLiteral("docs/Map.v2.bs"), bytesDoDocumento(documentoDaSessao("on disk")));
    const QString path = home.file(QStringLiteral("docs/Map.v2.bs"));
    session.updateFileURL(a, QUrl::fromLocalFile(path));
    const QByteArray text = readFile(session.sessionFilePath());
    EXPECT_TRUE(text.contains("\"lastEditedAt\": \"2023-11-14T22:14:20Z\"")) << text.toStdString();
    EXPECT_TRUE(text.contains(VuvudiriziNode::idText(a).toLatin1()));
    EXPECT_LT(text.indexOf("\"activeDocumentID\""), text.indexOf("\"openDocuments\""));
    const QJsonObject stored
        = QJsonDocument::fromJson(text).object()[QStringLiteral("openDocuments")][0].toObject();
    EXPECT_EQ(
        QJsonDocument::fromJson(
            QByteArray::fromBase64(stored[QStringLiteral("fileBookmark")].toString().toLatin1()))
            .object()[QStringLiteral("caminho")]
            .toString(),
        path);
    EXPECT_EQ(stored[QStringLiteral("displayName")].toString(), QStringLiteral("Map.v2"));
    session.updateDirtyState(b, true, 1, 0); // so that a new session keeps both
    EXPECT_EQ(DocumentSession(support()).state(), session.state());
    EXPECT_EQ(session.documentID(QUrl::fromLocalFile(home.file("docs/../docs/Map.v2.bs"))), a);

    // Discarding puts the saved file back in the copy and marks the document clean.
    ASSERT_TRUE(session.writeAutosave(documentoDaSessao("edited"), a));
    session.discardUnsavedChangesForTermination(a);
    const OpenDocumentDescriptor clean = *session.descriptor(a);
    EXPECT_FALSE(clean.isDirty);
    EXPECT_EQ(clean.contentRevision, 7);
    EXPECT_EQ(clean.savedRevision, 7);
    EXPECT_EQ(session.readAutosave(a)->root.title, QStringLiteral("on disk"));
    EXPECT_FALSE(QFileInfo::exists(session.autosaveFilePath(a) + QStringLiteral(".bak")));

    // An untitled document is closed; closing the active one activates the first left.
    session.setActive(b);
    session.discardUnsavedChangesForTermination(b);
    EXPECT_FALSE(session.descriptor(b));
    EXPECT_EQ(session.state().activeDocumentID, a);
    session.closeDocument(a);
    EXPECT_FALSE(session.state().activeDocumentID);
    QFile::remove(session.sessionFilePath());
    session.closeDocument(QUuid::createUuid());
    EXPECT_TRUE(QFileInfo::exists(session.sessionFilePath()));
}

TEST_F(DocumentSessionTest, TheTestFolderIsUsedOnlyForAPlainName)
{
    const QString normal = DocumentSession::defaultSupportDirectory();
    EXPECT_EQ(normal, home.file(QStringLiteral(".local/share/Vuvudirizi")));
    const struct
    {
        const char *value;
        bool moves;
    } cases[] = {{"", false}, {"run-1_a.b", true}, {"../x", false}, {"..", false}, {"a/b", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        qputenv("VUVUDIRIZI_UI_TEST_SESSION_ID", c.value);
        EXPECT_EQ(DocumentSession::sharedSupportDirectory(),
                  c.moves ? QDir::tempPath() + "/VuvudiriziUITests-" + c.value : normal);
    }
    qunsetenv("VUVUDIRIZI_UI_TEST_SESSION_ID");
    EXPECT_EQ(DocumentSession::shared().supportDirectory(), normal);
}
