#include "base/config/CopiaInstalada.h"

#include "support/TestHome.h"

class CopiaInstaladaTest : public HomeTest
{};

TEST_F(CopiaInstaladaTest, AnInstalledCopyFindsItsFilesBesideItsExecutableAndABuildTreeFindsNone)
{
    home.makeExecutable(QStringLiteral("usr/bin/quenvar"));
    home.write(QStringLiteral("usr/share/quenvar/translations/quenvar_en.qm"), "qm");
    home.makeExecutable(QStringLiteral("build/src/app/quenvar"));

    const QString bin = home.file(QStringLiteral("usr/bin"));
    EXPECT_EQ(CopiaInstalada::pastaDeRecursos(bin), home.file(QStringLiteral("usr/share/quenvar")));
    EXPECT_EQ(CopiaInstalada::recurso(QStringLiteral("translations/quenvar_en.qm"), bin),
              home.file(QStringLiteral("usr/share/quenvar/translations/quenvar_en.qm")));
    // A file the copy lacks, or a folder in its place, is not there.
    EXPECT_EQ(CopiaInstalada::recurso(QStringLiteral("translations/outro.qm"), bin), QString());
    EXPECT_EQ(CopiaInstalada::recurso(QStringLiteral("translations"), bin), QString());

    const QString arvore = home.file(QStringLiteral("build/src/app"));
    EXPECT_EQ(CopiaInstalada::pastaDeRecursos(arvore), QString());
    EXPECT_EQ(CopiaInstalada::recurso(QStringLiteral("translations/quenvar_en.qm"), arvore),
              QString());
}
