#include "gui/intake/HUDController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "support/TestHome.h"

namespace {

// Types a key the way the desktop would: into whichever window has the keyboard.
void typeKey(Qt::Key key)
{
    QApplication::processEvents();
    if (QWindow *focused = QGuiApplication::focusWindow())
        QTest::keyClick(focused, key);
    QApplication::processEvents();
}

} // namespace

class HUDControllerTest : public HomeTest
{
protected:
    void SetUp() override
    {
        hud = std::make_unique<HUDController>(
            [this](std::chrono::milliseconds delay, std::function<void()> job) {
                delays.push_back(delay);
                later.push_back(std::move(job));
            });
        QObject::connect(hud.get(), &HUDController::pediuEnviar, [this] { ++returns; });
        QObject::connect(hud.get(), &HUDController::pediuCancelar, [this] { ++escapes; });
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QApplication::processEvents();
    }

    std::unique_ptr<HUDController> hud;
    QWidget other;
    std::vector<std::chrono::milliseconds> delays;
    std::vector<std::function<void()>> later;
    int returns = 0;
    int escapes = 0;
};

TEST_F(HUDControllerTest, ShownWithActivationItTakesReturnEnterAndEscape)
{
    hud->show(true);
    HUDPanel *panel = hud->panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->size(), QSize(460, 96));
    EXPECT_TRUE(panel->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(panel->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(panel->isActiveWindow());

    typeKey(Qt::Key_Return);
    typeKey(Qt::Key_Enter);
    typeKey(Qt::Key_Escape);
    EXPECT_EQ(returns, 2);
    EXPECT_EQ(escapes, 1);

    hud->hide();
    EXPECT_FALSE(panel->isVisible());
    hud->show(true);
    EXPECT_EQ(hud->panel(), panel);
}

TEST_F(HUDControllerTest, ShownWithoutActivationTheKeyboardStaysWhereItWas)
{
    hud->model().setState(DictationState::failed(QStringLiteral("O microfone não respondeu.")));
    hud->show(false);
    HUDPanel *panel = hud->panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isActiveWindow());
    EXPECT_TRUE(panel->mostrandoFalha());
    EXPECT_EQ(panel->failureLabel()->text(), QStringLiteral("O microfone não respondeu."));
    EXPECT_EQ(panel->failureLabel()->maximumHeight(),
              panel->failureLabel()->fontMetrics().lineSpacing() * 3);
    typeKey(Qt::Key_Return);
    typeKey(Qt::Key_Escape);
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(escapes, 0);

    // The hints are buttons that reach the same actions.
    hud->model().setState(DictationState::listening());
    const QList<QPushButton *> hints = panel->findChildren<QPushButton *>();
    ASSERT_EQ(hints.size(), 2);
    hints[0]->click();
    hints[1]->click();
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(escapes, 1);
}

TEST_F(HUDControllerTest, ADelayedHideIsVoidOnceTheDisplayWasShownAgain)
{
    hud->model().setState(DictationState::failed(QStringLiteral("falhou")));
    hud->show(false);
    hud->hide(5);
    ASSERT_EQ(delays.size(), 1u);
    EXPECT_EQ(delays[0], std::chrono::milliseconds(5000));
    // A new dictation within those 5 s.
    hud->model().setState(DictationState::listening());
    hud->show(true);
    later[0]();
    EXPECT_TRUE(hud->panel()->isVisible());

    hud->hide(8);
    later[1]();
    EXPECT_FALSE(hud->panel()->isVisible());
}

TEST(LevelMeterTest, BarsFollowTheirWeights)
{
    const QList<double> silent = LevelMeter::alturas(0);
    ASSERT_EQ(silent.size(), 15);
    for (const double h : silent)
        EXPECT_DOUBLE_EQ(h, 10);
    const QList<double> expected{
        23.8, 30.7, 37.6, 45.88, 52.32, 56, 50.48, 56, 50.48, 56, 52.32, 45.88, 37.6, 30.7, 23.8};
    const QList<double> full = LevelMeter::alturas(1);
    for (int i = 0; i < 15; ++i)
        EXPECT_NEAR(full[i], expected[i], 1e-9) << i;
}
