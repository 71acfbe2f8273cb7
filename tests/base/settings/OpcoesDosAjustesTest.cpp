#include "base/settings/OpcoesDosAjustes.h"

#include <gtest/gtest.h>

#include <QFile>

#include "base/config/Config.h"
#include "support/TestHome.h"

namespace {

using Opcoes = OpcoesDosAjustes::Opcoes;

class OpcoesDosAjustesTest : public HomeTest
{
};

TEST_F(OpcoesDosAjustesTest, TheMicrophoneMenuStartsWithTheSystemDefaultNamedAfterItsDevice)
{
    const AudioInputDevice a{1, QStringLiteral("alsa_input.usb"), QStringLiteral("Mic USB")};
    const AudioInputDevice b{2, QStringLiteral("alsa_input.pci"), QStringLiteral("Interno")};
    EXPECT_EQ(OpcoesDosAjustes::microfones({a, b}, b),
              (Opcoes{{QStringLiteral("Padrão do sistema (Interno)"), QString()},
                      {QStringLiteral("Mic USB"), QStringLiteral("alsa_input.usb")},
                      {QStringLiteral("Interno"), QStringLiteral("alsa_input.pci")}}));
    EXPECT_EQ(OpcoesDosAjustes::microfones({a}, std::nullopt),
              (Opcoes{{QStringLiteral("Padrão do sistema"), QString()},
                      {QStringLiteral("Mic USB"), QStringLiteral("alsa_input.usb")}}));
    EXPECT_EQ(OpcoesDosAjustes::microfones({}, std::nullopt),
              (Opcoes{{QStringLiteral("Padrão do sistema"), QString()}}));
}

TEST_F(OpcoesDosAjustesTest, TheEngineCardsAndTheCloudNoteFollowTheSettings)
{
    Config config;
    config.chavePropria = false;
    QList<OpcoesDosAjustes::Transcritor> cartoes = OpcoesDosAjustes::transcritores(config, std::nullopt);
    ASSERT_EQ(cartoes.size(), 2);
    EXPECT_EQ(cartoes[0],
              (OpcoesDosAjustes::Transcritor{QStringLiteral("Neste computador"),
                                             QStringLiteral("Grátis e privado: o áudio não sai "
                                                            "deste computador."),
                                             QStringLiteral("apple"),
                                             true}));
    EXPECT_EQ(
        cartoes[1],
        (OpcoesDosAjustes::Transcritor{
            QStringLiteral("GPT-4o Transcribe"), std::nullopt, QStringLiteral("openai"), true}));

    config.chavePropria = true;
    cartoes = OpcoesDosAjustes::transcritores(config, QStringLiteral("Nenhum microfone encontrado."));
    EXPECT_FALSE(cartoes[0].habilitado);
    EXPECT_EQ(cartoes[0].segundaLinha, QStringLiteral("Nenhum microfone encontrado."));
    EXPECT_EQ(cartoes[1].segundaLinha, QStringLiteral("Com a sua chave da OpenAI."));

    const QString direto
        = QStringLiteral("O áudio vai direto deste computador para a OpenAI, cobrado na sua conta de lá.");
    const struct
    {
        QString transcritor;
        bool chavePropria;
        std::optional<QString> nota;
    } casos[] = {
        {QStringLiteral("apple"), true, std::nullopt},
        {QStringLiteral("openai"), true, direto},
        {QStringLiteral("whisper"), true, direto},
        {QStringLiteral("Apple"), true, direto},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.transcritor.toStdString());
        config.transcritor = c.transcritor;
        config.chavePropria = c.chavePropria;
        EXPECT_EQ(OpcoesDosAjustes::notaDaNuvem(config), c.nota);
    }
    config.transcritor = QStringLiteral("openai");
    config.chavePropria = false;
    EXPECT_TRUE(OpcoesDosAjustes::notaDaNuvem(config)->startsWith(
        QStringLiteral("O áudio passa pelo servidor do Tarvix")));
}

TEST_F(OpcoesDosAjustesTest, ThePollingAndVocabularyLinesFollowTheirNumbers)
{
    EXPECT_EQ(OpcoesDosAjustes::ajudaDaBusca(15),
              QStringLiteral("A caixa do TVX Inbox, a cada 15 s."));
    EXPECT_EQ(OpcoesDosAjustes::ajudaDaBusca(1),
              QStringLiteral("A caixa do TVX Inbox, a cada 1 s."));
    for (const int desligada : {0, -5})
        EXPECT_EQ(OpcoesDosAjustes::ajudaDaBusca(desligada),
                  QStringLiteral("A caixa do TVX Inbox fica sem buscar."));
    EXPECT_EQ(OpcoesDosAjustes::ajudaDoVocabulario(0),
              QStringLiteral("Nomes de projetos mandados ao transcritor para acertar a grafia."));
    EXPECT_EQ(OpcoesDosAjustes::ajudaDoVocabulario(12),
              QStringLiteral(
                  "12 nomes de projetos e termos, mandados ao transcritor para acertar a grafia."));
}

TEST_F(OpcoesDosAjustesTest, TheTerminalMenuNamesTheSystemDefaultAndListsEachTerminalOnce)
{
    const QString primeira = home.file(QStringLiteral("bin1"));
    const QString segunda = home.file(QStringLiteral("bin2"));
    Sessoes::definirPastasDeProgramasParaTeste({primeira, segunda});
    const QString kitty = home.makeExecutable(QStringLiteral("bin1/kitty"));
    home.makeExecutable(QStringLiteral("bin2/kitty"));
    const QString xterm = home.makeExecutable(QStringLiteral("bin2/xterm"));

    // Without a system default the entry names nothing; the sample script is made anyway.
    const QString exemplo = QStringLiteral(".quenvar/sessoes/.exemplo.command");
    EXPECT_EQ(OpcoesDosAjustes::terminais(),
              (Opcoes{{QStringLiteral("Padrão do sistema"), QString()},
                      {QStringLiteral("kitty"), kitty},
                      {QStringLiteral("xterm"), xterm}}));
    EXPECT_EQ(home.read(exemplo), "#!/bin/sh\n");

    // The alternatives link points at the real program; its name loses its extension.
    const QString real = home.makeExecutable(QStringLiteral("alt/gnome-terminal.wrapper"));
    ASSERT_TRUE(QFile::link(real, segunda + QStringLiteral("/x-terminal-emulator")));
    const Opcoes menu = OpcoesDosAjustes::terminais();
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menu.first(),
              (std::pair{QStringLiteral("Padrão do sistema (gnome-terminal)"), QString()}));
}

} // namespace
