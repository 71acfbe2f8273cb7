#include "platform/ModuloDeMidia.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// The module is found where this build put it, and it answers.
TEST(ModuloDeMidiaTest, TheBuiltModuleLoadsOnFirstUse)
{
    const CargaDaMidia::Carga &carga = CargaDaMidia::doProcesso();
    ASSERT_NE(carga.modulo, nullptr) << carga.motivo.toStdString();
    EXPECT_FALSE(carga.modulo->infoDoAudio(QStringLiteral("/nao/existe.m4a")).has_value());
    EXPECT_EQ(&CargaDaMidia::doProcesso(), &carga);
}

// Speech recognition runs in the module too: a model folder whose files are not there does not
// open, and the reason names the folder.
TEST(ModuloDeMidiaTest, SpeechWithAMissingModelSaysWhichFolder)
{
    const CargaDaMidia::Carga &carga = CargaDaMidia::doProcesso();
    ASSERT_NE(carga.modulo, nullptr) << carga.motivo.toStdString();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString modelo = pasta.filePath(QStringLiteral("xx-yy"));
    const SpeechRecognizer::ArquivosDoModelo arquivos{modelo,
                                                      modelo + QStringLiteral("/xx-yy"),
                                                      modelo + QStringLiteral("/xx-yy.lm.bin"),
                                                      modelo + QStringLiteral("/xx.dict")};
    const SpeechRecognizer::Reconhecimento r
        = carga.modulo->reconhecerFala(arquivos, std::vector<qint16>(1600, 0));
    EXPECT_TRUE(r.texto.isEmpty());
    EXPECT_TRUE(r.erro.contains(modelo)) << r.erro.toStdString();
}

// Without a module, the reason names every place tried and what was wrong there, so the
// person's notice can say why recording or text recognition does not work.
TEST(ModuloDeMidiaTest, WithoutAModuleTheReasonNamesEachPlaceTried)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString ausente = pasta.filePath(QStringLiteral("ausente.so"));
    const QString falso = pasta.filePath(QStringLiteral("falso.so"));
    QFile arquivo(falso);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("not a shared object");
    arquivo.close();

    const CargaDaMidia::Carga carga = CargaDaMidia::carregar({ausente, falso});
    EXPECT_EQ(carga.modulo, nullptr);
    EXPECT_TRUE(carga.motivo.contains(ausente)) << carga.motivo.toStdString();
    EXPECT_TRUE(carga.motivo.contains(falso)) << carga.motivo.toStdString();

    EXPECT_FALSE(CargaDaMidia::carregar({}).motivo.isEmpty());
}
