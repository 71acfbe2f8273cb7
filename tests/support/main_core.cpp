#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/core/PoolCompartilhado.h"
#include "support/TestHome.h"

int main(int argc, char **argv)
{
    // Nothing a test does may reach the real home folder, even one that forgets its fixture.
    QTemporaryDir sessionHome;
    isolarDaMaquina(sessionHome.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The same pool as the application, whatever the machine\'s cores.
    Utils::Async::dimensionarPoolCompartilhado();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
