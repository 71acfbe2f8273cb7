#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/OrdemDaData.h"
#include "fakes/FakeNotifications.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

class PreferenciasIlegiveisTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Notifier::setBackend(avisos);
        ArquivoIlegivel::vigiarPreferencias();
    }
    void TearDown() override
    {
        UserDefaults::aoRecusar = nullptr;
        UserDefaults::aoLerDeNovo = nullptr;
        Notifier::setBackend(nullptr);
    }

    QStringList avisosPostados()
    {
        Notifier::esperar();
        const std::lock_guard lock(avisos->mutex);
        QStringList corpos;
        for (const FakeNotifications::Post &p : avisos->posts)
            corpos << p.title + QStringLiteral(" | ") + p.body;
        return corpos;
    }

    QStringList recusasNoLog() const
    {
        return home.linhasDoLog().filter(QStringLiteral("preferências: arquivo ilegível"));
    }

    std::shared_ptr<FakeNotifications> avisos = std::make_shared<FakeNotifications>();
};

TEST_F(PreferenciasIlegiveisTest, ARefusedWriteIsLoggedAndToldOncePerFaultNamingTheFileAndWhy)
{
    const QString arquivo = UserDefaults::filePath();
    const QByteArray quebrado = "[General\nidioma=en\n";
    home.write(QStringLiteral(".config/quenvar/preferencias.ini"), quebrado);

    // Several settings written from different places: one notice, one log line.
    OrdemDaData::setEscolhida(OrdemDaData::mesDia);
    UserDefaults::setString(QStringLiteral("qualquer"), QStringLiteral("valor"));
    UserDefaults::setValueSemEsperar(QStringLiteral("outra"), 1);
    UserDefaults::esperarGravacoes();
    EXPECT_EQ(home.read(QStringLiteral(".config/quenvar/preferencias.ini")), quebrado);
    const QString esperado = QStringLiteral("Preferências não gravadas | ") + arquivo
                             + QStringLiteral(" está ilegível (não está no formato INI das "
                                              "preferências): não gravei por cima.");
    EXPECT_EQ(avisosPostados(), QStringList{esperado});
    Log::flush();
    ASSERT_EQ(recusasNoLog().size(), 1) << home.linhasDoLog().join(u'\n').toStdString();
    EXPECT_TRUE(recusasNoLog().first().contains(arquivo));

    // Mended, the file takes writes again; broken again, it is told again.
    home.write(QStringLiteral(".config/quenvar/preferencias.ini"), "[General]\nidioma=en\n");
    EXPECT_TRUE(UserDefaults::setString(QStringLiteral("qualquer"), QStringLiteral("valor")));
    QFile::remove(arquivo);
    ASSERT_TRUE(QDir().mkpath(arquivo));
    EXPECT_FALSE(UserDefaults::setString(QStringLiteral("qualquer"), QStringLiteral("outro")));
    EXPECT_TRUE(QFileInfo(arquivo).isDir());
    const QStringList postados = avisosPostados();
    ASSERT_EQ(postados.size(), 2);
    EXPECT_TRUE(postados.last().contains(arquivo + QStringLiteral(" está ilegível (")))
        << postados.last().toStdString();
    Log::flush();
    EXPECT_EQ(recusasNoLog().size(), 2);
}
