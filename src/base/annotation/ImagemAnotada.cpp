#include "base/annotation/ImagemAnotada.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QUrl>

#include "base/annotation/DesenhoDaAnotacao.h"
#include "base/annotation/GeometriaDaAnotacao.h"
#include "platform/LeitorHeif.h"

namespace ImagemAnotada {

const QStringList &extensoes()
{
    static const QStringList lista{QStringLiteral("bmp"),
                                   QStringLiteral("gif"),
                                   QStringLiteral("heic"),
                                   QStringLiteral("heif"),
                                   QStringLiteral("jpeg"),
                                   QStringLiteral("jpg"),
                                   QStringLiteral("png"),
                                   QStringLiteral("tif"),
                                   QStringLiteral("tiff"),
                                   QStringLiteral("webp")};
    return lista;
}

std::optional<QString> local(const QString &texto)
{
    QString caminho;
    if (texto.startsWith(QStringLiteral("file://"), Qt::CaseInsensitive)) {
        const QUrl url(texto, QUrl::StrictMode);
        if (!url.isValid() || url.path().isEmpty())
            return std::nullopt;
        caminho = url.path(QUrl::FullyDecoded);
    } else if (texto.contains(QStringLiteral("://"))) {
        return std::nullopt;
    } else {
        caminho = texto;
        if (caminho == u"~" || caminho.startsWith(QStringLiteral("~/")))
            caminho = QDir::homePath() + caminho.mid(1);
    }
    const QFileInfo info(caminho);
    // A folder named like an image is no image: the loader and the callers need a file.
    if (!extensoes().contains(info.suffix().toLower()) || !info.isFile())
        return std::nullopt;
    return info.absoluteFilePath();
}

std::optional<QImage> carregar(const QString &arquivo)
{
    QImageReader leitor(arquivo);
    leitor.setAutoTransform(true);
    if (leitor.canRead()) {
        if (!leitor.size().isValid())
            return std::nullopt;
        QImage imagem = leitor.read();
        if (imagem.isNull())
            return std::nullopt;
        return imagem;
    }
    return LeitorHeif::ler(arquivo);
}

namespace {

// The resolution a PNG stores in its pHYs chunk, in dots per metre; absent without one. Read
// from the file, not from a decoded QImage, which shows the screen's resolution for a PNG that
// stores none, and that may itself be 144 dots per inch.
std::optional<double> pontosPorMetroDoPng(QIODevice &arquivo)
{
    static const QByteArray assinatura("\x89PNG\r\n\x1a\n", 8);
    if (arquivo.read(8) != assinatura)
        return std::nullopt;
    for (;;) {
        const QByteArray cabecalho = arquivo.read(8);
        if (cabecalho.size() != 8)
            return std::nullopt;
        const auto numero = [](const QByteArray &b, int i) {
            return (quint32(uchar(b[i])) << 24) | (quint32(uchar(b[i + 1])) << 16)
                   | (quint32(uchar(b[i + 2])) << 8) | quint32(uchar(b[i + 3]));
        };
        const quint32 tamanho = numero(cabecalho, 0);
        const QByteArray tipo = cabecalho.mid(4, 4);
        if (tipo == "IDAT" || tipo == "IEND")
            return std::nullopt;
        if (tipo == "pHYs") {
            const QByteArray dados = arquivo.read(9);
            // Unit 1 is the metre; unit 0 only gives the pixels' aspect ratio.
            if (tamanho != 9 || dados.size() != 9 || dados[8] != 1)
                return std::nullopt;
            return numero(dados, 0);
        }
        if (!arquivo.seek(arquivo.pos() + qint64(tamanho) + 4))
            return std::nullopt;
    }
}

} // namespace

qreal pontosPorPixel(const QString &arquivo)
{
    std::optional<double> pontosPorMetro;
    QFile file(arquivo);
    if (file.open(QIODevice::ReadOnly) && file.peek(8).startsWith("\x89PNG")) {
        pontosPorMetro = pontosPorMetroDoPng(file);
    } else if (const std::optional<QImage> imagem = carregar(arquivo)) {
        // Other readers leave a file without a resolution at the screen's; that says nothing.
        if (imagem->dotsPerMeterX() != QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX())
            pontosPorMetro = imagem->dotsPerMeterX();
    }
    if (!pontosPorMetro)
        return 1;
    return std::abs(*pontosPorMetro * 0.0254 - 144) < 1 ? 0.5 : 1;
}

QColor fundoDaArea()
{
    return QColor(Qt::black);
}

QColor fundoDeReserva()
{
    return QColor(Qt::white);
}

QRectF area(qreal largura, qreal altura, const QList<Anotacao> &marcas, qreal folga)
{
    std::optional<QRectF> esqueleto;
    std::optional<QRectF> tinta;
    for (const Anotacao &marca : marcas) {
        esqueleto = GeometriaDaAnotacao::unir(esqueleto, marca.esqueleto());
        tinta = GeometriaDaAnotacao::unir(tinta, marca.tinta());
    }
    if (!esqueleto || !tinta)
        return QRectF(0, 0, largura, altura);
    const qreal esquerda
        = esqueleto->left() < -0.5 ? std::min(0.0, std::floor(tinta->left() - folga)) : 0;
    const qreal topo
        = esqueleto->top() < -0.5 ? std::min(0.0, std::floor(tinta->top() - folga)) : 0;
    const qreal direita = esqueleto->right() > largura + 0.5
                              ? std::max(largura, std::ceil(tinta->right() + folga))
                              : largura;
    const qreal base = esqueleto->bottom() > altura + 0.5
                           ? std::max(altura, std::ceil(tinta->bottom() + folga))
                           : altura;
    return QRectF(esquerda, topo, direita - esquerda, base - topo);
}

std::optional<QByteArray>
png(const QImage &imagem, const QList<Anotacao> &marcas, qreal folga, const QColor &fundo)
{
    if (imagem.isNull())
        return std::nullopt;
    const QRectF a = area(imagem.width(), imagem.height(), marcas, folga);
    const QSize tamanho(qRound(a.width()), qRound(a.height()));
    const bool cresceu = tamanho != imagem.size();
    // Without an alpha channel to keep, the picture stays opaque: a fourth channel would make
    // the encoding of a large screenshot much slower.
    const bool comAlfa = imagem.hasAlphaChannel() || (cresceu && fundo.alpha() < 255);
    QImage quadro(tamanho, comAlfa ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (quadro.isNull())
        return std::nullopt;
    quadro.setColorSpace(imagem.colorSpace().isValid() ? imagem.colorSpace()
                                                       : QColorSpace(QColorSpace::SRgb));
    // One pixel per image pixel; a stored resolution would only make viewers rescale it.
    const int pontosPorMetro = qRound(72 / 0.0254);
    quadro.setDotsPerMeterX(pontosPorMetro);
    quadro.setDotsPerMeterY(pontosPorMetro);
    quadro.fill(cresceu ? fundo : QColor(Qt::transparent));
    {
        QPainter pintor(&quadro);
        pintor.setCompositionMode(cresceu ? QPainter::CompositionMode_SourceOver
                                          : QPainter::CompositionMode_Source);
        pintor.drawImage(QPointF(-a.x(), -a.y()), imagem);
        pintor.setCompositionMode(QPainter::CompositionMode_SourceOver);
        pintor.translate(-a.x(), -a.y());
        for (const Anotacao &marca : marcas)
            DesenhoDaAnotacao::desenhar(pintor, marca);
    }
    QByteArray dados;
    QBuffer buffer(&dados);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter escritor(&buffer, "png");
    if (!escritor.write(quadro) || dados.isEmpty())
        return std::nullopt;
    return dados;
}

} // namespace ImagemAnotada

namespace MensagemDaImagem {

QString corpo(const QString &texto, bool anotada)
{
    const QString nota = texto.trimmed();
    if (!anotada)
        return nota;
    const QString instrucao = QStringLiteral(
        "Retrabalho na imagem anotada: compare a anotada com a original e aplique o que está "
        "marcado e escrito nela.");
    if (nota.isEmpty())
        return instrucao;
    return nota + QStringLiteral("\n\n") + instrucao;
}

} // namespace MensagemDaImagem
