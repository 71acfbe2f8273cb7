#include "app/AparenciaDoSistema.h"

#include <optional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QPalette>

#include "fakes/PortalDeConfiguracoesFalso.h"
#include "gui/widgets/Paletas.h"
#include "platform/PreferenciaDeCores.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

// The application's palette follows the desktop's colour preference, read from a stand-in
// portal on a bus of the test's own.

namespace AparenciaDoSistemaTeste {

using Esquema = Platform::PreferenciaDeCores::Esquema;

class AparenciaDoSistemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_antes = QApplication::palette();
        m_tema = qgetenv("QT_QPA_PLATFORMTHEME");
        qunsetenv("QT_QPA_PLATFORMTHEME");
        if (const QString falta = m_barramento.iniciar(); !falta.isEmpty())
            GTEST_SKIP() << falta.toStdString();
        ASSERT_TRUE(m_barramento.conectar(kCliente));
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(kCliente);
        QApplication::setPalette(m_antes);
        if (m_tema.isNull())
            qunsetenv("QT_QPA_PLATFORMTHEME");
        else
            qputenv("QT_QPA_PLATFORMTHEME", m_tema);
    }

    static bool escura() { return Paletas::ehEscura(QApplication::palette()); }

    static inline const QString kCliente = QStringLiteral("cliente-das-cores");
    TestHome m_home;
    BarramentoDeTeste m_barramento;
    QPalette m_antes;
    QByteArray m_tema;
};

TEST_F(AparenciaDoSistemaTest, FollowsTheDesktopsDarkPreferenceAndItsChanges)
{
    PortalDeConfiguracoesFalso portal(m_barramento);
    ASSERT_TRUE(portal.registrado());
    portal.definir(1);
    ASSERT_FALSE(escura());

    AparenciaDoSistema aparencia(nullptr, kCliente);
    aparencia.seguir();
    // Read at once, before any window would open.
    EXPECT_TRUE(escura());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              Paletas::escura().color(QPalette::Window));

    portal.definir(2);
    EXPECT_TRUE(ateQue([] { return !escura(); }));
    // Back to the palette it started with, mended where it read badly.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), m_antes.color(QPalette::Window));
    portal.definir(1);
    EXPECT_TRUE(ateQue([] { return escura(); }));
    portal.definir(0);
    EXPECT_TRUE(ateQue([] { return !escura(); }));
}

TEST_F(AparenciaDoSistemaTest, ReadsAnOlderPortalThatOnlyKnowsRead)
{
    PortalDeConfiguracoesFalso portal(m_barramento, true);
    ASSERT_TRUE(portal.registrado());
    portal.definir(1);
    AparenciaDoSistema aparencia(nullptr, kCliente);
    aparencia.seguir();
    EXPECT_TRUE(escura());
}

TEST_F(AparenciaDoSistemaTest, LeavesAThemesOwnPaletteAlone)
{
    PortalDeConfiguracoesFalso portal(m_barramento);
    ASSERT_TRUE(portal.registrado());
    portal.definir(1);
    qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
    AparenciaDoSistema aparencia(nullptr, kCliente);
    aparencia.seguir();
    EXPECT_FALSE(escura());
    EXPECT_EQ(QApplication::palette(), m_antes);
    // A change is heard and left alone too.
    portal.definir(2);
    portal.definir(1);
    Platform::PreferenciaDeCores ouvinte(nullptr, kCliente);
    bool ouviu = false;
    QObject::connect(&ouvinte, &Platform::PreferenciaDeCores::mudou, [&] { ouviu = true; });
    portal.definir(2);
    ASSERT_TRUE(ateQue([&] { return ouviu; }));
    EXPECT_EQ(QApplication::palette(), m_antes);
}

TEST_F(AparenciaDoSistemaTest, WithoutAPortalKeepsTheLightPalette)
{
    AparenciaDoSistema aparencia(nullptr, kCliente);
    aparencia.seguir();
    Platform::PreferenciaDeCores preferencia(nullptr, kCliente);
    EXPECT_EQ(preferencia.ler(), std::nullopt);
    EXPECT_FALSE(escura());
}

TEST(AparenciaDoSistemaTemas, OnlyThemesThatGiveColoursKeepTheirPalette)
{
    for (const char *semCores : {"", " ", "gnome", "GTK3", "xdgdesktopportal", "flatpak"})
        EXPECT_FALSE(AparenciaDoSistema::temaComPaleta(QString::fromLatin1(semCores))) << semCores;
    for (const char *comCores : {"qt6ct", "kde", "lxqt"})
        EXPECT_TRUE(AparenciaDoSistema::temaComPaleta(QString::fromLatin1(comCores))) << comCores;
}

TEST(PreferenciaDeCores, ReadsThePortalsValueInItsWrappings)
{
    const auto embrulhado = [](const QVariant &v) { return QVariant::fromValue(QDBusVariant(v)); };
    EXPECT_EQ(Platform::PreferenciaDeCores::doValor(QVariant(1u)), Esquema::escuro);
    EXPECT_EQ(Platform::PreferenciaDeCores::doValor(embrulhado(QVariant(2u))), Esquema::claro);
    EXPECT_EQ(Platform::PreferenciaDeCores::doValor(embrulhado(embrulhado(QVariant(0u)))),
              Esquema::semPreferencia);
    EXPECT_EQ(Platform::PreferenciaDeCores::doValor(QVariant(7u)), std::nullopt);
    EXPECT_EQ(Platform::PreferenciaDeCores::doValor(QVariant(QStringLiteral("dark"))),
              std::nullopt);
    EXPECT_EQ(Platform::PreferenciaDeCores::doValor(QVariant()), std::nullopt);
}

} // namespace AparenciaDoSistemaTeste
