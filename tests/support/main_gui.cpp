#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "base/core/PoolCompartilhado.h"
#include "support/TestHome.h"
#include "support/IdiomaDosTestes.h"

namespace {

// A test's double click presses the button and never lets it go (QTest sends no release after
// it), and the application goes on seeing it held. Each test starts with every button up.
class BotoesSoltosEntreTestes final : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        const Qt::MouseButtons presos = QGuiApplication::mouseButtons() | QTestPrivate::qtestMouseButtons;
        if (presos == Qt::NoButton)
            return;
        QWidget alvo;
        for (const Qt::MouseButton botao : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (presos & botao)
                QTest::mouseRelease(&alvo, botao);
        }
    }
};

// Windows a test closes tell the window system so, and what it answers (the application going
// inactive, which closes any popup) would otherwise land in the next test, on its own popup.
// Each test starts with those answers delivered.
class EventosDaJanelaEntregues final : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override { QCoreApplication::processEvents(); }
};

} // namespace

int main(int argc, char **argv)
{
    // Nothing a test does may reach the real home folder, even one that forgets its fixture.
    QTemporaryDir sessionHome;
    isolarDaMaquina(sessionHome.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the application: the note player's module may bring the web engine in.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The same pool as the application, whatever the machine\'s cores.
    Utils::Async::dimensionarPoolCompartilhado();
#ifdef QUENVAR_IDIOMA_DOS_TESTES
    definirIdiomaDosTestes({QStringLiteral(QUENVAR_IDIOMA_DOS_TESTES)});
#endif
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new BotoesSoltosEntreTestes);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EventosDaJanelaEntregues);
    return RUN_ALL_TESTS();
}
