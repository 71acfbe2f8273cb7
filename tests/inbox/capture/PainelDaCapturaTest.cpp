#include <QGuiApplication>
#include <QScreen>

#include "inbox/capture/PainelDeTeste.h"
#include "inbox/settings/PreferenciasDoInbox.h"

class PainelDaCapturaTest : public PainelRealTest
{
};

TEST_F(PainelDaCapturaTest, TheWindowIsAFramelessTopmostToolOf557By552CentredAtEveryShow)
{
    ASSERT_FALSE(cartao()) << "made on the first show only";
    ASSERT_TRUE(abrir());
    EstiloDoInbox::GlassCard *feita = cartao();
    const Qt::WindowFlags f = feita->windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::Tool));
    EXPECT_TRUE(f.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(f.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(f.testFlag(Qt::NoDropShadowWindowHint));
    EXPECT_TRUE(feita->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(feita->size(), QSize(557, 552));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((feita->geometry().center() - area.center()).manhattanLength(), 2);
    EXPECT_EQ(linhas, QStringList{"painel de captura aberto"});

    // Moved away and hidden, it comes back centred, the same window.
    feita->move(area.topLeft());
    CapturePanel::shared().hide(false);
    EXPECT_FALSE(feita->isVisible());
    ASSERT_TRUE(abrir());
    EXPECT_EQ(cartao(), feita);
    EXPECT_LE((feita->geometry().center() - area.center()).manhattanLength(), 2);
    EXPECT_EQ(linhas,
              (QStringList{"painel de captura aberto",
                           "painel de captura fechado",
                           "painel de captura aberto"}));
}

TEST_F(PainelDaCapturaTest, HidingAPanelNeverShownOnlySavesOrResetsAndLogsTheClosingLine)
{
    estado().choose(CaptureMode::note);
    estado().title = QStringLiteral("ideia");
    CapturePanel::shared().hide(false);
    EXPECT_FALSE(cartao());
    EXPECT_EQ(PreferenciasDoInbox::padrao().texto(QStringLiteral("draft.title")), u"ideia");
    EXPECT_EQ(estado().title, u"ideia");

    CapturePanel::shared().hide(true);
    EXPECT_FALSE(cartao());
    EXPECT_FALSE(PreferenciasDoInbox::padrao().contem(QStringLiteral("draft.title")));
    EXPECT_EQ(estado().phase, CapturePhase::select);
    EXPECT_EQ(linhas, (QStringList{"painel de captura fechado", "painel de captura fechado"}));
}

// Another window of the program taking the keyboard stands for a click elsewhere.
TEST_F(PainelDaCapturaTest, LosingTheKeyboardHidesKeepingTheDraftUnlessTheDiscardQuestionIsUp)
{
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::task);
    digitar(QStringLiteral("comprar pão"));
    ASSERT_EQ(estado().title, u"comprar pão");

    QWidget outra;
    outra.resize(200, 100);
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra, kPrazoDeTesteMs));
    assentar();
    EXPECT_FALSE(CapturePanel::shared().isVisible());
    EXPECT_EQ(PreferenciasDoInbox::padrao().texto(QStringLiteral("draft.title")), u"comprar pão");
    EXPECT_EQ(PreferenciasDoInbox::padrao().texto(QStringLiteral("draft.mode")), u"task");

    // The next show brings back the same form and text.
    ASSERT_TRUE(abrir());
    correrAdiados();
    ASSERT_TRUE(formulario());
    EXPECT_EQ(estado().mode, CaptureMode::task);
    auto *titulo = qobject_cast<QLineEdit *>(formulario()->campo(CaptureField::title));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->text(), u"comprar pão");

    // While the discard question shows, the panel stays.
    tecla(Qt::Key_Escape);
    ASSERT_TRUE(estado().confirmingDiscard);
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra, kPrazoDeTesteMs));
    assentar();
    EXPECT_TRUE(CapturePanel::shared().isVisible());
    EXPECT_EQ(linhas.count("painel de captura fechado"), 1);
}

TEST_F(PainelDaCapturaTest, TriageShowsTheInboxWindowAndHidesThePanelATurnLaterKeepingTheForm)
{
    ASSERT_TRUE(abrir());
    tecla(Qt::Key_I);
    EXPECT_EQ(janela.mostrada, 1);
    EXPECT_FALSE(CapturePanel::shared().isVisible()) << "hidden once the key was handled";
    EXPECT_EQ(estado().phase, CapturePhase::select);

    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::journal);
    digitar(QStringLiteral("reunião"));
    estado().choose(CaptureMode::triage);
    EXPECT_EQ(janela.mostrada, 2);
    EXPECT_TRUE(CapturePanel::shared().isVisible()) << "not before the event is handled";
    assentar();
    EXPECT_FALSE(CapturePanel::shared().isVisible());
    EXPECT_EQ(estado().phase, CapturePhase::form);
    EXPECT_EQ(estado().mode, CaptureMode::journal);
    EXPECT_EQ(PreferenciasDoInbox::padrao().texto(QStringLiteral("draft.title")), u"reunião");
}
