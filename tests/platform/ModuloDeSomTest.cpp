#include "platform/ModuloDeSom.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/ModuloDeMidia.h"

namespace {

bool mapeada(const char *biblioteca)
{
    QFile mapas(QStringLiteral("/proc/self/maps"));
    return mapas.open(QIODevice::ReadOnly) && mapas.readAll().contains(biblioteca);
}

} // namespace

// The module is found where this build put it and brings Qt Multimedia with it; what is made
// through it talks to the sound server, and a device that is not there is refused with why.
TEST(ModuloDeSomTest, TheBuiltModuleLoadsOnFirstUseWithTheMultimediaLibrary)
{
    const CargaDoSom::Carga &carga = CargaDoSom::doProcesso();
    ASSERT_NE(carga.modulo, nullptr) << carga.motivo.toStdString();
    EXPECT_EQ(&CargaDoSom::doProcesso(), &carga);
    EXPECT_TRUE(mapeada("libquenvar_som.so"));
    EXPECT_TRUE(mapeada("libQt6Multimedia"));

    const std::unique_ptr<AudioCapture> captura = AudioCapture::doSistema();
    ASSERT_NE(captura, nullptr);
    EXPECT_FALSE(captura->rodando());
    EXPECT_EQ(captura->selecionar(QStringLiteral("nenhum-aparelho-assim")),
              QStringLiteral("o aparelho não está mais disponível"));
    const std::unique_ptr<AudioPlayer> reprodutor = AudioPlayer::doSistema();
    ASSERT_NE(reprodutor, nullptr);
    EXPECT_EQ(reprodutor->posicao(), 0.0);
}

// A file that is there but is another module, or no shared object at all, is refused, and the
// reason names it.
TEST(ModuloDeSomTest, AFileThatIsNotTheSoundModuleIsRefusedWithItsName)
{
    const QString midia = CargaDaMidia::lugares().constLast();
    ASSERT_TRUE(QFile::exists(midia));
    const QString ausente = QStringLiteral("/nao/existe/libquenvar_som.so");
    const CargaDoSom::Carga carga = CargaDoSom::carregar({ausente, midia});
    EXPECT_EQ(carga.modulo, nullptr);
    EXPECT_TRUE(carga.motivo.contains(ausente)) << carga.motivo.toStdString();
    EXPECT_TRUE(carga.motivo.contains(midia)) << carga.motivo.toStdString();
}
