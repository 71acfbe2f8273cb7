#include "gui/annotation/CapturaDaTela.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "base/config/Log.h"
#include "base/core/Bipe.h"
#include "gui/annotation/JanelasDeImagem.h"
#include "support/TestHome.h"

namespace {

// Holds the pick open until the test finishes it, as the user would.
class CapturadorDeTeste final : public CapturadorDaTela
{
public:
    void capturar(const QString &arquivo,
                  std::function<void(const std::optional<QString> &)> terminou) override
    {
        ++pedidos;
        this->arquivo = arquivo;
        this->terminou = std::move(terminou);
    }

    int pedidos = 0;
    QString arquivo;
    std::function<void(const std::optional<QString> &)> terminou;
};

class CapturaDaTelaTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Bipe::definir([this] { ++bipes; });
        CapturaDaTela::definirCapturador(capturador);
        CapturaDaTela::definirRegistro(&registro);
        QObject::connect(&registro, &JanelasDeImagem::janelaCriada, [](JanelaDeImagem &j) {
            j.areaVisivelParaTeste = QSize(1440, 900);
        });
    }
    void TearDown() override
    {
        CapturaDaTela::definirCapturador(nullptr);
        CapturaDaTela::definirRegistro(nullptr);
        Bipe::definir({});
    }

    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    std::shared_ptr<CapturadorDeTeste> capturador = std::make_shared<CapturadorDeTeste>();
    JanelasDeImagem registro;
    int bipes = 0;
};

TEST_F(CapturaDaTelaTest, OnePickAtATimeAndACancelLeavesOnlyALogLine)
{
    CapturaDaTela::capturar();
    CapturaDaTela::capturar();
    EXPECT_EQ(capturador->pedidos, 1);
    EXPECT_TRUE(CapturaDaTela::emCurso());

    capturador->terminou(std::nullopt); // Esc: no file
    EXPECT_FALSE(CapturaDaTela::emCurso());
    EXPECT_TRUE(registro.abertas().isEmpty());
    EXPECT_EQ(bipes, 0);
    EXPECT_EQ(log().count(QStringLiteral("captura de tela: desistiu")), 1);

    CapturaDaTela::capturar();
    EXPECT_EQ(capturador->pedidos, 2);
    capturador->terminou(QStringLiteral("sem tela"));
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(log().contains(QStringLiteral("captura de tela: não rodou — sem tela")));
}

TEST_F(CapturaDaTelaTest, AFinishedPickOpensAWindowOnAPrivateFile)
{
    CapturaDaTela::capturar();
    const QFileInfo arquivo(capturador->arquivo);
    EXPECT_TRUE(arquivo.fileName().startsWith(QStringLiteral("captura-")));
    EXPECT_TRUE(arquivo.fileName().endsWith(QStringLiteral(".png")));
    EXPECT_EQ(arquivo.fileName().size(), QStringLiteral("captura-20261216-110507-042.png").size());
    const QFileInfo pasta(arquivo.absolutePath());
    EXPECT_EQ(pasta.permissions()
                  & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther
                     | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    QImage imagem(120, 80, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    ASSERT_TRUE(imagem.save(capturador->arquivo));
    capturador->terminou(std::nullopt);
    EXPECT_TRUE(registro.abertas().contains(QStringLiteral("captura|") + capturador->arquivo));
    EXPECT_EQ(bipes, 0);

    // A file that is no image beeps.
    CapturaDaTela::capturar();
    QFile lixo(capturador->arquivo);
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("não é png");
    lixo.close();
    capturador->terminou(std::nullopt);
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(log().contains(QStringLiteral("captura de tela: %1 não abriu como imagem")
                                   .arg(QFileInfo(capturador->arquivo).fileName())));
    QFile::remove(capturador->arquivo);
}

} // namespace
