#include "base/annotation/TextoDaImagem.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

namespace {

PecaDeTexto pecaDeTeste(qreal x, qreal meio, qreal altura, const char *texto, qreal largura = 0.1)
{
    return {QRectF(x, meio - altura / 2, largura, altura), QString::fromUtf8(texto)};
}

TEST(TextoDaImagemTest, PiecesRegroupIntoLinesInReadingOrder)
{
    struct Caso
    {
        const char *nome;
        QList<PecaDeTexto> pecas;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"duas palavras numa linha",
         {pecaDeTeste(0.5, 0.8, 0.1, "mundo"), pecaDeTeste(0.1, 0.8, 0.1, "olá")},
         {"olá  mundo"}},
        {"duas linhas, a de cima primeiro",
         {pecaDeTeste(0.1, 0.3, 0.1, "baixo"), pecaDeTeste(0.1, 0.7, 0.1, "cima")},
         {"cima", "baixo"}},
        {"a 0,04 entra na linha",
         {pecaDeTeste(0.1, 0.5, 0.25, "grande"), pecaDeTeste(0.6, 0.46, 0.1, "nota")},
         {"grande  nota"}},
        {"a 0,06 começa outra",
         {pecaDeTeste(0.1, 0.5, 0.25, "grande"), pecaDeTeste(0.6, 0.44, 0.1, "nota")},
         {"grande", "nota"}},
        {"exatamente a metade começa outra",
         {pecaDeTeste(0.1, 0.5, 0.25, "a"), pecaDeTeste(0.6, 0.375, 0.25, "b")},
         {"a", "b"}},
        {"uma linha inclinada fica inteira",
         {pecaDeTeste(0.1, 0.60, 0.1, "um"),
          pecaDeTeste(0.4, 0.56, 0.1, "dois"),
          pecaDeTeste(0.7, 0.52, 0.1, "três")},
         {"um  dois  três"}},
        {"sem leitura é pulada",
         {PecaDeTexto{QRectF(0, 0.9, 0.1, 0.1), std::nullopt}, pecaDeTeste(0.1, 0.5, 0.1, "só")},
         {"só"}},
        {"nada", {}, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(TextoDaImagem::linhas(caso.pecas), caso.linhas);
    }
}

class ReconhecedorQueFalha final : public ReconhecedorDeImagem
{
public:
    LeituraDeTexto reconhecer(const QImage &) const override
    {
        return {{}, QStringLiteral("sem modelos")};
    }
};

Result<QString> esperarTexto(QFuture<Result<QString>> futuro)
{
    futuro.waitForFinished();
    return futuro.result();
}

TEST(TextoDaImagemTest, ARecogniserFailureIsTheError)
{
    const Result<QString> r = esperarTexto(TextoDaImagem::extrair(
        QImage(10, 10, QImage::Format_RGB32), std::make_shared<ReconhecedorQueFalha>()));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), QStringLiteral("sem modelos"));
}

QImage imagemComTexto(const QStringList &linhas)
{
    QImage imagem(900, 80 + 90 * linhas.size(), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    fonte.setPixelSize(40);
    pintor.setFont(fonte);
    pintor.setPen(Qt::black);
    for (int i = 0; i < linhas.size(); ++i)
        pintor.drawText(QPointF(40, 90 + 90 * i), linhas[i]);
    return imagem;
}

TEST(TextoDaImagemTest, TesseractReadsRenderedLinesAndNothingFromABlankImage)
{
    const auto tesseract = std::make_shared<ReconhecedorTesseract>();
    const Result<QString> duas = esperarTexto(TextoDaImagem::extrair(
        imagemComTexto({QStringLiteral("Anotar a imagem"), QStringLiteral("Copiar o texto")}),
        tesseract));
    ASSERT_TRUE(duas.ok()) << duas.message().toStdString();
    EXPECT_EQ(duas.value(), QStringLiteral("Anotar a imagem\nCopiar o texto"));

    const Result<QString> branca
        = esperarTexto(TextoDaImagem::extrair(imagemComTexto({}), tesseract));
    ASSERT_TRUE(branca.ok());
    EXPECT_EQ(branca.value(), QString());
}

TEST(TextoDaImagemTest, MissingModelsAreAnError)
{
    ReconhecedorTesseract::definirPastaDosModelos(QStringLiteral("/nao/existe"));
    const Result<QString> r = esperarTexto(TextoDaImagem::extrair(
        imagemComTexto({QStringLiteral("texto")}), std::make_shared<ReconhecedorTesseract>()));
    ReconhecedorTesseract::definirPastaDosModelos(std::nullopt);
    EXPECT_FALSE(r.ok());
}

} // namespace
