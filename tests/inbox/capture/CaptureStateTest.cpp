#include <sys/stat.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "inbox/capture/CapturaDeTeste.h"
#include "inbox/settings/PreferenciasDoInbox.h"
#include "support/EsperasDoTeste.h"

namespace {

QStringList chavesDoRascunhoGuardadas()
{
    QStringList guardadas;
    const PreferenciasDoInbox store = PreferenciasDoInbox::padrao();
    for (const QString &chave : CaptureState::draftKeys())
        if (store.contem(chave))
            guardadas << chave;
    return guardadas;
}

void areaComUrls(const QList<QUrl> &urls)
{
    auto *dados = new QMimeData;
    dados->setUrls(urls);
    QGuiApplication::clipboard()->setMimeData(dados);
}

void areaComImagem()
{
    QImage imagem(4, 4, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    auto *dados = new QMimeData;
    dados->setImageData(imagem);
    QGuiApplication::clipboard()->setMimeData(dados);
}

} // namespace

class CaptureStateTest : public CapturaTest
{
protected:
    QUrl arquivo(const QString &nome)
    {
        home.write(nome, "conteúdo de " + nome.toUtf8());
        return QUrl::fromLocalFile(home.file(nome));
    }
};

TEST_F(CaptureStateTest, ADraftIsStoredOnlyForAFormWithContentAndComesBackOnlyWhenActive)
{
    CaptureState &e = estado();
    PreferenciasDoInbox store = PreferenciasDoInbox::padrao();
    for (const QString &chave : CaptureState::draftKeys())
        store.definir(chave, QStringLiteral("velho"));

    // The mode list, and then a form with nothing typed, leave no draft.
    e.saveDraft();
    EXPECT_TRUE(chavesDoRascunhoGuardadas().isEmpty());
    e.choose(CaptureMode::task);
    e.selectedProject = Quenvar::Projeto{QStringLiteral("prj-1"), QStringLiteral("P"), {}, false};
    e.selectedFlagIds = {QStringLiteral("urgente")};
    EXPECT_FALSE(e.hasDraftContent());
    e.saveDraft();
    EXPECT_TRUE(chavesDoRascunhoGuardadas().isEmpty());
    EXPECT_TRUE(e.selectedProject.has_value());
    EXPECT_EQ(e.selectedFlagIds.size(), 1);

    // A single space counts as content.
    e.choose(CaptureMode::note);
    e.title = QStringLiteral(" ");
    e.notes = QStringLiteral("corpo");
    e.contactType = QStringLiteral("email");
    const QUrl fica = arquivo(QStringLiteral("fica.txt"));
    const QUrl some = arquivo(QStringLiteral("some.txt"));
    e.attachments = {{QUuid::createUuid(), fica}, {QUuid::createUuid(), some}};
    e.saveDraft();
    EXPECT_EQ(chavesDoRascunhoGuardadas(), CaptureState::draftKeys());
    QFile::remove(some.toLocalFile());

    CaptureState::redefinirParaTeste();
    CaptureState &r = estado();
    r.restoreDraft();
    EXPECT_EQ(r.phase, CapturePhase::form);
    EXPECT_EQ(r.mode, CaptureMode::note);
    EXPECT_EQ(r.title, QStringLiteral(" "));
    EXPECT_EQ(r.notes, QStringLiteral("corpo"));
    EXPECT_EQ(r.contactType, QStringLiteral("email"));
    ASSERT_EQ(r.attachments.size(), 1);
    EXPECT_EQ(r.attachments[0].url, fica);
    EXPECT_FALSE(r.selectedProject.has_value());
    // The stored keys stay until a reset or a successful submission.
    EXPECT_EQ(chavesDoRascunhoGuardadas(), CaptureState::draftKeys());

    // Not active: nothing comes back. An unknown mode comes back as the inbox form.
    CaptureState::redefinirParaTeste();
    store.definir(QStringLiteral("draft.active"), false);
    estado().restoreDraft();
    EXPECT_EQ(estado().phase, CapturePhase::select);
    EXPECT_TRUE(estado().title.isEmpty());
    store.definir(QStringLiteral("draft.active"), true);
    store.definir(QStringLiteral("draft.mode"), QStringLiteral("nada"));
    estado().restoreDraft();
    EXPECT_EQ(estado().mode, CaptureMode::inbox);
    EXPECT_EQ(estado().phase, CapturePhase::form);

    estado().reset();
    EXPECT_TRUE(chavesDoRascunhoGuardadas().isEmpty());
    EXPECT_EQ(estado().phase, CapturePhase::select);
}

TEST_F(CaptureStateTest, ModesCycleWithoutTriageAndTriageOpensTheInboxKeepingTheDraft)
{
    CaptureState &e = estado();
    e.cycleMode();
    EXPECT_EQ(e.mode, CaptureMode::inbox);
    EXPECT_EQ(e.phase, CapturePhase::select);

    e.choose(CaptureMode::project);
    e.cycleMode();
    EXPECT_EQ(e.mode, CaptureMode::inbox);
    e.cycleMode();
    EXPECT_EQ(e.mode, CaptureMode::task);

    e.title = QStringLiteral("para depois");
    e.choose(CaptureMode::triage);
    EXPECT_EQ(janela.mostrada, 1);
    EXPECT_EQ(e.mode, CaptureMode::task);
    EXPECT_TRUE(painel.ocultacoes.isEmpty()); // one turn of the loop later
    ASSERT_TRUE(QTest::qWaitFor([this] { return !painel.ocultacoes.isEmpty(); }, kPrazoDeTesteMs));
    EXPECT_EQ(painel.ocultacoes, QList<bool>{false});
    EXPECT_EQ(e.phase, CapturePhase::form);
    EXPECT_EQ(chavesDoRascunhoGuardadas(), CaptureState::draftKeys());
}

TEST_F(CaptureStateTest, FilesAreAttachedOnceOnlyInTheModesThatTakeThem)
{
    CaptureState &e = estado();
    const QUrl a = arquivo(QStringLiteral("a.pdf"));
    for (CaptureMode m :
         {CaptureMode::journal, CaptureMode::note, CaptureMode::contact, CaptureMode::project}) {
        e.choose(m);
        e.addAttachment(a);
        areaComUrls({a});
        e.pasteFileFromClipboard();
        EXPECT_TRUE(e.attachments.isEmpty()) << CaptureModes::rawValue(m).toStdString();
    }

    e.choose(CaptureMode::attachment);
    e.addAttachment(a);
    e.addAttachment(QUrl(QStringLiteral("https://a.b/c")));
    areaComUrls({a});
    e.pasteFileFromClipboard();
    ASSERT_EQ(e.attachments.size(), 1);
    EXPECT_EQ(e.attachments[0].url, a);

    // A file and a web address together are not files, and without an image nothing comes.
    const QUrl b = arquivo(QStringLiteral("b.pdf"));
    areaComUrls({b, QUrl(QStringLiteral("https://a.b/c"))});
    e.pasteFileFromClipboard();
    EXPECT_EQ(e.attachments.size(), 1);
}

TEST_F(CaptureStateTest, TwoImagesPastedInOneSecondAreTwoPrivateFiles)
{
    CaptureState &e = estado();
    e.choose(CaptureMode::inbox);
    const QString pasta = home.file(QStringLiteral(".run/quenvar"));
    QDir().mkpath(pasta);
    // Something planted under the first name is not followed.
    const QString nome = QStringLiteral("clipboard-%1.png").arg(agora.toSecsSinceEpoch());
    ASSERT_TRUE(QFile::link(home.file(QStringLiteral("alvo")), pasta + u'/' + nome));

    areaComImagem();
    e.pasteFileFromClipboard();
    areaComImagem();
    e.pasteFileFromClipboard();
    ASSERT_EQ(e.attachments.size(), 2);
    EXPECT_EQ(e.attachments[0].url.toLocalFile(),
              pasta + QStringLiteral("/clipboard-%1-2.png").arg(agora.toSecsSinceEpoch()));
    EXPECT_EQ(e.attachments[1].url.toLocalFile(),
              pasta + QStringLiteral("/clipboard-%1-3.png").arg(agora.toSecsSinceEpoch()));
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("alvo"))));
    EXPECT_FALSE(QImage(e.attachments[1].url.toLocalFile()).isNull());
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}
