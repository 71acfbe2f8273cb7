#include "base/annotation/EstadoDaImagem.h"

#include <gtest/gtest.h>

#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

class EstadoDaImagemTest : public HomeTest
{
};

TEST_F(EstadoDaImagemTest, NothingStoredGivesTheDefaults)
{
    const EstadoDaImagem estado;
    EXPECT_EQ(estado.ferramenta(), FerramentaDeAnotacao::caneta);
    EXPECT_EQ(estado.cor(), CorDeAnotacao::vermelho);
    EXPECT_EQ(estado.indiceDaEspessura(), 1);
    EXPECT_EQ(estado.espessura(), 3);
    EXPECT_EQ(estado.fundo(), QColor(Qt::black));
    EXPECT_EQ(estado.fundoReserva(), QColor(Qt::white));
    EXPECT_FALSE(estado.temRascunho());
    EXPECT_FALSE(QFile::exists(UserDefaults::filePath())); // reading writes nothing
}

TEST_F(EstadoDaImagemTest, StoredPreferencesAreReadStrictly)
{
    struct Caso
    {
        const char *traco;
        int indice;
    };
    const Caso casos[] = {{"9", 5}, {"-2", 0}, {"abc", 1}, {"4", 4}, {"3.0", 1}, {" 2", 1}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.traco);
        UserDefaults::setString(QStringLiteral("imagem.traco"), QString::fromLatin1(caso.traco));
        EXPECT_EQ(EstadoDaImagem().indiceDaEspessura(), caso.indice);
    }
    UserDefaults::setString(QStringLiteral("imagem.cor"), QStringLiteral("azul"));
    UserDefaults::setString(QStringLiteral("imagem.ferramenta"), QStringLiteral("lápis"));
    EXPECT_EQ(EstadoDaImagem().cor(), CorDeAnotacao::azul);
    EXPECT_EQ(EstadoDaImagem().ferramenta(), FerramentaDeAnotacao::caneta);
    UserDefaults::setString(QStringLiteral("imagem.cor"), QStringLiteral("Azul"));
    EXPECT_EQ(EstadoDaImagem().cor(), CorDeAnotacao::vermelho);
    UserDefaults::setString(QStringLiteral("imagem.fundo"), QStringLiteral("verde"));
    UserDefaults::setString(QStringLiteral("imagem.fundoReserva"), QStringLiteral("##ff8000 "));
    EXPECT_EQ(EstadoDaImagem().fundo(), QColor(Qt::black));
    EXPECT_EQ(EstadoDaImagem().fundoReserva(), QColor(255, 128, 0));
}

TEST_F(EstadoDaImagemTest, HexReadsAndWritesOpaqueSrgb)
{
    struct Caso
    {
        const char *texto;
        std::optional<QString> hex;
    };
    const QString alvo = QStringLiteral("#1A2B3C");
    const Caso casos[] = {
        {"#1a2b3c", alvo},
        {"1A2B3C", alvo},
        {"# 1a2b3c #", alvo},
        {"#1a2b3c4", std::nullopt},
        {"zz0000", std::nullopt},
        {"#abc", std::nullopt},
        {"1a2 b3c", std::nullopt},
        {"0x1a2b", std::nullopt},
        {"+1a2b3", QStringLiteral("#01A2B3")},
        {"-00000", QStringLiteral("#000000")},
        {"-00001", std::nullopt},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto);
        const std::optional<QColor> cor = EstadoDaImagem::cor(QString::fromLatin1(caso.texto));
        EXPECT_EQ(cor ? std::optional<QString>(EstadoDaImagem::hex(*cor)) : std::nullopt, caso.hex);
    }
    EXPECT_EQ(EstadoDaImagem::hex(Qt::black), QStringLiteral("#000000"));
    EXPECT_EQ(EstadoDaImagem::hex(Qt::white), QStringLiteral("#FFFFFF"));
    EXPECT_EQ(EstadoDaImagem::hex(QColor::fromRgbF(1, 0.5, 0, 0.5)), QStringLiteral("#FF8000"));
    EXPECT_EQ(EstadoDaImagem::hex(QColor::fromHsvF(0, 1, 1)), QStringLiteral("#FF0000"));
}

TEST_F(EstadoDaImagemTest, APreferenceSetInOneStateStartsTheNext)
{
    {
        EstadoDaImagem estado;
        int mudou = 0;
        QObject::connect(&estado, &EstadoDaImagem::mudou, [&mudou] { ++mudou; });
        estado.setFerramenta(FerramentaDeAnotacao::seta);
        estado.setCor(CorDeAnotacao::roxo);
        estado.setIndiceDaEspessura(12);
        EXPECT_EQ(estado.indiceDaEspessura(), 5);
        // The window's exchange of the backgrounds.
        const QColor fundo = estado.fundo();
        estado.setFundo(estado.fundoReserva());
        estado.setFundoReserva(fundo);
        EXPECT_EQ(mudou, 5);
        estado.setCor(CorDeAnotacao::roxo);
        EXPECT_EQ(mudou, 5);
    }
    const EstadoDaImagem seguinte;
    EXPECT_EQ(seguinte.ferramenta(), FerramentaDeAnotacao::seta);
    EXPECT_EQ(seguinte.cor(), CorDeAnotacao::roxo);
    EXPECT_EQ(seguinte.espessura(), 14);
    EXPECT_EQ(seguinte.fundo(), QColor(Qt::white));
    EXPECT_EQ(seguinte.fundoReserva(), QColor(Qt::black));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("imagem.fundo")), QStringLiteral("#FFFFFF"));

    // Even the value it already holds is written.
    UserDefaults::remove(QStringLiteral("imagem.cor"));
    EstadoDaImagem outro;
    outro.setCor(CorDeAnotacao::roxo);
    EXPECT_EQ(UserDefaults::string(QStringLiteral("imagem.cor")), QStringLiteral("roxo"));
}

TEST_F(EstadoDaImagemTest, UnsentWorkIsAMarkOrANoteBeyondWhiteSpace)
{
    EstadoDaImagem estado;
    estado.setTexto(QStringLiteral("  \n "));
    EXPECT_FALSE(estado.temRascunho());
    estado.setTexto(QString());
    Anotacao marca;
    marca.id = QUuid::createUuid();
    marca.pontos = {{1, 1}};
    int documento = 0;
    QObject::connect(&estado, &EstadoDaImagem::documentoMudou, [&documento] { ++documento; });
    estado.mudarDocumento([&](DocumentoDeAnotacoes &d) { d.adicionar(marca); });
    EXPECT_TRUE(estado.temRascunho());
    estado.mudarDocumento([&](DocumentoDeAnotacoes &d) { d.apagar(QUuid::createUuid()); });
    EXPECT_EQ(documento, 1);
}

} // namespace
