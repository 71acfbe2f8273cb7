#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

// The test executables point every XDG folder into the run's scratch home before any test
// runs, so a test without a scratch home of its own reads nothing of the machine either: no
// installed application entry, MIME association or system configuration.
TEST(IsolamentoDosTestes, ATestWithoutAScratchHomeSeesNoFolderOfTheMachine)
{
    const QString casa = qEnvironmentVariable("HOME");
    ASSERT_FALSE(casa.isEmpty());
    for (const char *nome : {"XDG_CONFIG_HOME",
                             "XDG_DATA_HOME",
                             "XDG_CACHE_HOME",
                             "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR",
                             "XDG_CONFIG_DIRS"}) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(qEnvironmentVariable(nome).startsWith(casa + u'/'))
            << qEnvironmentVariable(nome).toStdString();
    }
    // The system's data folder holds the MIME database Qt reads, and nothing else.
    const QStringList sistema = qEnvironmentVariable("XDG_DATA_DIRS").split(u':');
    ASSERT_EQ(sistema.size(), 1);
    EXPECT_EQ(QDir(sistema[0]).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("mime")});
    for (const auto lugar : {QStandardPaths::ApplicationsLocation,
                             QStandardPaths::GenericDataLocation,
                             QStandardPaths::GenericConfigLocation}) {
        for (const QString &pasta : QStandardPaths::standardLocations(lugar)) {
            SCOPED_TRACE(pasta.toStdString());
            EXPECT_TRUE(pasta.startsWith(casa + u'/') || pasta.startsWith(sistema[0]));
        }
    }
}
