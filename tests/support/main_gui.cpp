#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/core/PoolCompartilhado.h"
#include "support/IdiomaDosTestes.h"

int main(int argc, char **argv)
{
    // Nothing a test does may reach the real home folder, even one that forgets its fixture.
    QTemporaryDir sessionHome;
    qputenv("HOME", QFile::encodeName(sessionHome.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(sessionHome.path() + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME",
            QFile::encodeName(sessionHome.path() + QStringLiteral("/.local/share")));
    const QString runtime = sessionHome.path() + QStringLiteral("/.run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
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
    return RUN_ALL_TESTS();
}
