#include "inbox/ocr/TextoDaImagem.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "platform/RegistroDoSistema.h"
#include "support/TestHome.h"

class TextoDaImagemTest : public HomeTest
{
protected:
    TextoDaImagemTest()
    {
        RegistroDoSistema::definirEscritorParaTeste([this](const QString &linha) {
            const QMutexLocker trava(&mutex);
            linhasDoSistema << linha;
        });
    }
    ~TextoDaImagemTest() override { RegistroDoSistema::definirEscritorParaTeste({}); }

    // Black text in a large plain font on white, one line per entry.
    QString desenhar(const QString &nome, const QStringList &linhas)
    {
        QImage imagem(1400, 160 + 140 * int(linhas.size()), QImage::Format_RGB32);
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        QFont fonte(QStringLiteral("DejaVu Sans"));
        fonte.setPixelSize(72);
        pintor.setFont(fonte);
        pintor.setPen(Qt::black);
        for (int i = 0; i < linhas.size(); ++i)
            pintor.drawText(60, 140 + 140 * i, linhas[i]);
        pintor.end();
        const QString caminho = home.file(nome);
        EXPECT_TRUE(imagem.save(caminho));
        return caminho;
    }

    static std::optional<QString> lerAgora(const QString &arquivo)
    {
        QFuture<std::optional<QString>> futuro = TextoDaImagem::ler(arquivo);
        futuro.waitForFinished();
        return futuro.result();
    }

    QMutex mutex;
    QStringList linhasDoSistema;
};

TEST_F(TextoDaImagemTest, TwoLinesOfTextReadBackJoinedByOneLineFeed)
{
    const auto texto = lerAgora(desenhar(
        QStringLiteral("duas.png"), {QStringLiteral("HELLO WORLD"), QStringLiteral("BOM DIA")}));
    EXPECT_EQ(texto, QStringLiteral("HELLO WORLD\nBOM DIA"));
    EXPECT_TRUE(linhasDoSistema.isEmpty());
}

TEST_F(TextoDaImagemTest, NoTextOrNoFileGivesNothingAndOnlyAFailureIsLogged)
{
    EXPECT_FALSE(lerAgora(desenhar(QStringLiteral("branca.png"), {})));
    EXPECT_TRUE(linhasDoSistema.isEmpty());

    EXPECT_FALSE(lerAgora(home.file(QStringLiteral("falta.png"))));
    home.write(QStringLiteral("nao-imagem.png"), "texto");
    EXPECT_FALSE(lerAgora(home.file(QStringLiteral("nao-imagem.png"))));
    ASSERT_EQ(linhasDoSistema.size(), 2);
    EXPECT_TRUE(linhasDoSistema[0].startsWith(QStringLiteral("[OCR] falta.png: ")));
    EXPECT_TRUE(linhasDoSistema[1].startsWith(QStringLiteral("[OCR] nao-imagem.png: ")));
}
