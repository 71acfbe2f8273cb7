#include <chrono>
#include <functional>

#include <QFile>

#include "mindmap/notes/NodeNoteValidator.h"
#include "mindmap/persistence/DocumentSession.h"
#include "mindmap/persistence/VuvudiriziCodec.h"
#include "mindmap/store/LojaDeTeste.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

using namespace std::chrono_literals;

const QString kVideo = QStringLiteral("dQw4w9WgXcQ");

class StoreNotesTest : public LojaDeTesteBase
{
protected:
    std::unique_ptr<VuvudiriziStore> lojaNaSessao(const VuvudiriziNode &root = arvoreDeTeste())
    {
        documento = DocumentSession::shared().ensureRegistered(QUuid::createUuid()).id;
        return loja(root, false, QStringLiteral("nord"), false, 0, 0, documento);
    }
    // The note of the node in the autosave copy; none when the copy has no such note.
    std::optional<NodeNote> notaAutosalva(int n) const
    {
        const auto read = DocumentSession::shared().readAutosave(documento);
        if (!read.ok())
            return std::nullopt;
        std::function<std::optional<NodeNote>(const VuvudiriziNode &)> walk
            = [&](const VuvudiriziNode &node) -> std::optional<NodeNote> {
            if (node.id == idDeTeste(n))
                return node.note;
            for (const VuvudiriziNode &child : node.children) {
                if (std::optional<NodeNote> found = walk(child))
                    return found;
            }
            return std::nullopt;
        };
        return walk(read->root);
    }
    bool apagarAutosave() const
    {
        return QFile::remove(DocumentSession::shared().autosaveFilePath(documento));
    }
    static NodeNote nota(const QString &body, const QList<NodeNoteAttachment> &attachments = {})
    {
        NodeNote note;
        note.bodyMarkdown = body;
        note.attachments = attachments;
        return note;
    }
    static NodeNoteAttachment video(int n)
    {
        return NoteYouTubeAttachment{idDeTeste(100 + n), kVideo, std::nullopt, std::nullopt};
    }
    static QList<QUuid> idsDosAnexos(const VuvudiriziStore &s, int n)
    {
        QList<QUuid> ids;
        const std::optional<NodeNote> note = s.note(idDeTeste(n));
        for (const NodeNoteAttachment &a : note->attachments)
            ids.append(a.id());
        return ids;
    }

    QUuid documento;
};

TEST_F(StoreNotesTest, ASessionChangedBackLeavesNoTraceAndAutosavesAtOnce)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[1].note = nota(QStringLiteral("old"));
    const auto s = lojaNaSessao(tree);
    s->rename(idDeTeste(3), QStringLiteral("C2")); // dirty at revision 1 before the session
    ASSERT_TRUE(s->performAutosave());

    s->beginNoteEditing(idDeTeste(2));
    EXPECT_EQ(s->noteEditingDraft(), QStringLiteral("old"));
    EXPECT_EQ(s->selectedID(), idDeTeste(2));
    ASSERT_TRUE(s->updateNoteEditingDraft(QStringLiteral("new")).ok());
    EXPECT_EQ(s->note(idDeTeste(2))->bodyMarkdown, QStringLiteral("new"));
    EXPECT_EQ(s->contentRevision(), 2);
    ASSERT_TRUE(s->updateNoteEditingDraft(QStringLiteral("old")).ok());
    EXPECT_EQ(s->contentRevision(), 3);
    EXPECT_EQ(s->noteEpoch(), 2u);
    EXPECT_TRUE(s->isNoteAutosavePending());

    const quint64 history = s->historyEpoch();
    ASSERT_TRUE(apagarAutosave());
    s->commitNoteEditing();
    EXPECT_FALSE(s->noteEditingID());
    EXPECT_EQ(s->historyEpoch(), history);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Rename"));
    EXPECT_EQ(s->contentRevision(), 1);
    EXPECT_TRUE(s->isDirty());
    EXPECT_EQ(DocumentSession::shared().descriptor(documento)->contentRevision, 1);
    // Written at once; the pending autosave went with it.
    EXPECT_EQ(notaAutosalva(2), nota(QStringLiteral("old")));
    EXPECT_FALSE(s->isNoteAutosavePending());

    // From a clean document the session's end is clean again.
    const auto clean = lojaNaSessao(tree);
    clean->beginNoteEditing(idDeTeste(2));
    ASSERT_TRUE(clean->updateNoteEditingDraft(QStringLiteral("x")).ok());
    clean->cancelNoteEditing();
    EXPECT_EQ(clean->note(idDeTeste(2)), nota(QStringLiteral("old")));
    EXPECT_FALSE(clean->isDirty());
    EXPECT_EQ(clean->contentRevision(), 0);
    EXPECT_FALSE(clean->canUndo());
}

TEST_F(StoreNotesTest, ADragOrALiveTitleDuringAnUnchangedSessionStaysUnsaved)
{
    const auto s = lojaNaSessao();
    s->beginNoteEditing(idDeTeste(2));
    s->applyManualOffsetLive(idDeTeste(3), 40, 0);
    s->commitNoteEditing();
    EXPECT_TRUE(s->isDirty());
    EXPECT_EQ(s->contentRevision(), 1);

    // Changed and changed back, with a live title among the writes.
    const auto t = lojaNaSessao();
    t->beginNoteEditing(idDeTeste(2));
    ASSERT_TRUE(t->updateNoteEditingDraft(QStringLiteral("x")).ok());
    t->applyTitleLive(idDeTeste(3), QStringLiteral("C live"));
    ASSERT_TRUE(t->updateNoteEditingDraft(QString()).ok());
    t->cancelNoteEditing();
    EXPECT_TRUE(t->isDirty());
    EXPECT_EQ(t->contentRevision(), 3);
    EXPECT_EQ(titulo(*t, 3), QStringLiteral("C live"));
}

TEST_F(StoreNotesTest, DraftUpdatesAutosaveOnceAfterTheLastPause)
{
    const auto s = lojaNaSessao();
    s->beginNoteEditing(idDeTeste(2));
    for (const QString &text : {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc")}) {
        ASSERT_TRUE(s->updateNoteEditingDraft(text).ok());
        agendador->avancar(100ms);
    }
    EXPECT_EQ(agendador->disparos, 0);
    agendador->avancar(240ms); // 0.34 s after the last change
    EXPECT_EQ(agendador->disparos, 0);
    agendador->avancar(10ms);
    EXPECT_EQ(agendador->disparos, 1);
    EXPECT_EQ(notaAutosalva(2), nota(QStringLiteral("abc")));
    agendador->avancar(10s);
    EXPECT_EQ(agendador->disparos, 1);

    // An autosave copy of an open session is the draft, canonical; blank leaves no note.
    ASSERT_TRUE(s->updateNoteEditingDraft(QStringLiteral("x\r\ny")).ok());
    EXPECT_EQ(s->autosaveSnapshot().root.children[1].note, nota(QStringLiteral("x\ny")));
    ASSERT_TRUE(s->updateNoteEditingDraft(QStringLiteral(" \n ")).ok());
    EXPECT_EQ(s->note(idDeTeste(2)), std::nullopt);
    EXPECT_EQ(s->autosaveSnapshot().root.children[1].note, std::nullopt);
}

TEST_F(StoreNotesTest, ASessionThatChangedTheNoteIsOneEditNoteStep)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[1].note = nota(QStringLiteral("old"));
    const auto s = lojaNaSessao(tree);
    s->beginNoteEditing(idDeTeste(2));
    const QString draft = s->noteEditingDraft();
    s->beginNoteEditing(idDeTeste(2)); // already open: nothing changes
    EXPECT_EQ(s->noteEditingDraft(), draft);
    ASSERT_TRUE(s->updateNoteEditingDraft(QString()).ok());
    EXPECT_EQ(s->note(idDeTeste(2)), std::nullopt);
    s->commitNoteEditing();
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Edit Note"));
    EXPECT_TRUE(s->isDirty());

    s->select(idDeTeste(3));
    s->undo();
    EXPECT_EQ(s->note(idDeTeste(2)), nota(QStringLiteral("old")));
    EXPECT_EQ(s->selectedID(), idDeTeste(2));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s->undoManager().redoActionName(), QStringLiteral("Edit Note"));
        s->redo();
        EXPECT_EQ(s->note(idDeTeste(2)), std::nullopt);
        EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Edit Note"));
        s->undo();
        EXPECT_EQ(s->note(idDeTeste(2)), nota(QStringLiteral("old")));
    }
}

TEST_F(StoreNotesTest, ATooLongDraftChangesNothing)
{
    const auto s = lojaNaSessao();
    s->beginNoteEditing(idDeTeste(2));
    const NoteResult<void> refused
        = s->updateNoteEditingDraft(QString(NodeNoteValidator::maxBodyCharacters + 1, u'x'));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, NodeNoteValidationError::Code::bodyTooLong);
    EXPECT_EQ(refused.error().path, VuvudiriziStore::notePath(idDeTeste(2)) + ".bodyMarkdown");
    EXPECT_EQ(s->noteEditingDraft(), QString());
    EXPECT_FALSE(s->isDirty());
}

TEST_F(StoreNotesTest, BodyMutationsAndTheirRefusals)
{
    const auto s = lojaNaSessao();
    const QUuid gone = QUuid::fromString(QStringLiteral("{0a1b2c3d-0000-4000-8000-00000000abcd}"));
    const NoteResult<bool> missing = s->setNoteBody(QStringLiteral("x"), gone);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(NodeNoteValidationError::rawValue(missing.error().code),
              QStringLiteral("note.node_not_found"));
    EXPECT_EQ(missing.error().message, QStringLiteral("The node no longer exists."));
    EXPECT_EQ(missing.error().path,
              QStringLiteral("$.nodes[\"0A1B2C3D-0000-4000-8000-00000000ABCD\"].note"));

    EXPECT_FALSE(s->setNoteBody(QStringLiteral("  \n"), idDeTeste(2)).value());
    EXPECT_TRUE(s->setNoteBody(QStringLiteral("a\r\nb"), idDeTeste(2)).value());
    EXPECT_EQ(s->note(idDeTeste(2)), nota(QStringLiteral("a\nb")));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Edit Note"));
    EXPECT_FALSE(s->setNoteBody(QStringLiteral("a\nb"), idDeTeste(2)).value());
    EXPECT_EQ(s->historyEpoch(), 1u);
    EXPECT_EQ(s->noteEpoch(), 1u);
    EXPECT_EQ(s->structureEpoch(), 0u);
    EXPECT_TRUE(s->isNoteAutosavePending());

    // Without an id and with nothing selected the root is the target.
    s->setSelectedID(std::nullopt);
    EXPECT_TRUE(s->setNoteBody(QStringLiteral("root note")).value());
    EXPECT_EQ(s->note(idDeTeste(0)), nota(QStringLiteral("root note")));
    EXPECT_EQ(s->selectedID(), idDeTeste(0));
}

TEST_F(StoreNotesTest, AMutationDuringASessionIsASecondStep)
{
    const auto s = lojaNaSessao();
    s->beginNoteEditing(idDeTeste(2));
    ASSERT_TRUE(s->updateNoteEditingDraft(QStringLiteral("typed")).ok());
    ASSERT_TRUE(s->addNoteYouTube(kVideo, std::nullopt, idDeTeste(2)).ok());
    EXPECT_FALSE(s->noteEditingID());
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Add YouTube Video"));
    s->undo();
    EXPECT_EQ(s->note(idDeTeste(2)), nota(QStringLiteral("typed")));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Edit Note"));
    s->undo();
    EXPECT_EQ(s->note(idDeTeste(2)), std::nullopt);
}

TEST_F(StoreNotesTest, AttachmentsAreAddedReplacedMovedAndRemoved)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[1].note = nota(QString(), {video(1), video(2), video(3)});
    const auto s = lojaNaSessao(tree);
    const QUuid a1 = idDeTeste(101), a2 = idDeTeste(102), a3 = idDeTeste(103);

    EXPECT_TRUE(s->moveNoteAttachment(a1, 99, idDeTeste(2)));
    EXPECT_EQ(idsDosAnexos(*s, 2), (QList<QUuid>{a2, a3, a1}));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Reorder Note Attachment"));
    EXPECT_TRUE(s->moveNoteAttachment(a1, -5, idDeTeste(2)));
    EXPECT_EQ(idsDosAnexos(*s, 2), (QList<QUuid>{a1, a2, a3}));
    EXPECT_FALSE(s->moveNoteAttachment(a1, 0, idDeTeste(2)));
    EXPECT_FALSE(s->moveNoteAttachment(idDeTeste(999), 1, idDeTeste(2)));

    NoteYouTubeAttachment changed{a2, kVideo, 42, QStringLiteral("Caption")};
    EXPECT_TRUE(s->replaceNoteAttachment(changed, idDeTeste(2)).value());
    EXPECT_EQ(*s->note(idDeTeste(2))->attachments.at(1).youtube(), changed);
    const NoteResult<bool> unknown = s->replaceNoteAttachment(
        NoteYouTubeAttachment{idDeTeste(999), kVideo, std::nullopt, std::nullopt}, idDeTeste(2));
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().message, QStringLiteral("The note attachment no longer exists."));
    EXPECT_EQ(unknown.error().code, NodeNoteValidationError::Code::attachmentNotFound);
    EXPECT_EQ(unknown.error().path, VuvudiriziStore::notePath(idDeTeste(2)) + ".attachments");

    // A start of 0 is none; a caption of spaces is none.
    const NoteResult<QUuid> added
        = s->addNoteYouTube(QStringLiteral("https://youtu.be/") + kVideo + QStringLiteral("?t=0"),
                            QStringLiteral("   "),
                            idDeTeste(3));
    ASSERT_TRUE(added.ok());
    const NoteYouTubeAttachment stored = *s->note(idDeTeste(3))->attachments.at(0).youtube();
    EXPECT_EQ(stored.id, added.value());
    EXPECT_EQ(stored.startSeconds, std::nullopt);
    EXPECT_EQ(stored.caption, std::nullopt);
    const NoteResult<QUuid> bad
        = s->addNoteYouTube(QStringLiteral("not a video"), {}, idDeTeste(3));
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().code, NodeNoteValidationError::Code::invalidYouTubeReference);
    const NoteResult<QUuid> noImage = s->addNoteImage("not an image", "alt", {}, idDeTeste(3));
    ASSERT_FALSE(noImage.ok());
    EXPECT_EQ(noImage.error().code, NodeNoteValidationError::Code::invalidImage);

    // Removing the last attachment of a blank note removes the note.
    EXPECT_TRUE(s->removeNoteAttachment(added.value(), idDeTeste(3)));
    EXPECT_EQ(s->note(idDeTeste(3)), std::nullopt);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Remove Note Attachment"));
    EXPECT_FALSE(s->removeNoteAttachment(added.value(), idDeTeste(3)));
}

TEST_F(StoreNotesTest, VisibilityAndClearingTheNote)
{
    VuvudiriziNode tree = arvoreDeTeste();
    tree.children[1].note = nota(QStringLiteral("keep"));
    const auto s = lojaNaSessao(tree);
    EXPECT_FALSE(s->setNoteVisibility(NodeNoteVisibility::hidden, idDeTeste(3)));
    EXPECT_FALSE(s->setNoteVisibility(NodeNoteVisibility::shown, idDeTeste(2)));
    EXPECT_TRUE(s->setNoteVisibility(NodeNoteVisibility::hidden, idDeTeste(2)));
    EXPECT_EQ(s->note(idDeTeste(2))->visibility, NodeNoteVisibility::hidden);
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Change Note Visibility"));

    s->select(idDeTeste(1));
    EXPECT_TRUE(s->clearNote(idDeTeste(2)));
    EXPECT_EQ(s->note(idDeTeste(2)), std::nullopt);
    EXPECT_EQ(s->selectedID(), idDeTeste(1));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Clear Note"));
    EXPECT_FALSE(s->clearNote(idDeTeste(2)));
    s->undo();
    EXPECT_EQ(s->note(idDeTeste(2))->bodyMarkdown, QStringLiteral("keep"));
}

TEST_F(StoreNotesTest, SavingDuringANoteEditReopensTheEditor)
{
    const auto s = lojaNaSessao();
    s->beginNoteEditing(idDeTeste(2));
    ASSERT_TRUE(s->updateNoteEditingDraft(QStringLiteral("saved text")).ok());

    const QUrl nowhere = QUrl::fromLocalFile(home.file(QStringLiteral("missing/Plans.bs")));
    EXPECT_FALSE(s->save(nowhere));
    EXPECT_EQ(s->noteEditingID(), idDeTeste(2));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Edit Note"));

    ASSERT_TRUE(s->updateNoteEditingDraft(QStringLiteral("saved text 2")).ok());
    const QUrl url = QUrl::fromLocalFile(home.file(QStringLiteral("Plans.bs")));
    EXPECT_TRUE(s->save(url));
    EXPECT_EQ(s->noteEditingID(), idDeTeste(2));
    EXPECT_EQ(s->noteEditingDraft(), QStringLiteral("saved text 2"));
    EXPECT_FALSE(s->isDirty());
    const auto written = VuvudiriziCodec::load(url.toLocalFile());
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written->root.children[1].note, nota(QStringLiteral("saved text 2")));

    // The reopened session starts from the saved state: an unchanged end keeps it clean.
    s->commitNoteEditing();
    EXPECT_FALSE(s->isDirty());
}

} // namespace
