#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include "base/annotation/Anotacao.h"
#include "base/annotation/ImagemAnotada.h"

// The export of an annotated 4K screenshot against encoding the bare screenshot, and the hit
// test the canvas runs over every mark at each mouse event of the move tool and the eraser.
namespace {

// Something like a desktop: panels, rows of text and a photo-like gradient, so that PNG
// compression has the work a real screenshot gives it.
const QImage &capturaDoBench()
{
    static const QImage imagem = [] {
        QImage i(3840, 2160, QImage::Format_RGB32);
        i.fill(QColor(236, 236, 236));
        QPainter p(&i);
        QLinearGradient degrade(0, 0, 1400, 900);
        degrade.setColorAt(0, QColor(30, 90, 160));
        degrade.setColorAt(1, QColor(220, 140, 60));
        p.fillRect(QRect(2300, 200, 1400, 900), degrade);
        p.fillRect(QRect(0, 0, 3840, 60), QColor(40, 40, 46));
        p.fillRect(QRect(0, 60, 600, 2100), QColor(250, 250, 250));
        QFont fonte = p.font();
        fonte.setPixelSize(26);
        p.setFont(fonte);
        for (int linha = 0; linha < 60; ++linha) {
            p.setPen(QColor(20 + linha % 5 * 30, 20, 40));
            p.drawText(QPointF(640, 120 + linha * 34),
                       QStringLiteral("%1  void CanvasDaImagem::desenhar(QPainter &pintor) const "
                                      "{ pintor.fillRect(rect(), cor); }")
                           .arg(linha));
            p.drawText(QPointF(30, 120 + linha * 34), QStringLiteral("Projeto %1").arg(linha));
        }
        return i;
    }();
    return imagem;
}

Anotacao marcaDoBench(FerramentaDeAnotacao ferramenta, int n)
{
    Anotacao m;
    m.id = QUuid::createUuid();
    m.ferramenta = ferramenta;
    m.cor = CoresDeAnotacao::todas().at(n % 8);
    m.espessura = 6;
    m.fonte = 38;
    const QPointF base(200 + (n * 337) % 3300, 150 + (n * 211) % 1800);
    switch (ferramenta) {
    case FerramentaDeAnotacao::caneta:
    case FerramentaDeAnotacao::marcaTexto:
        for (int k = 0; k < 60; ++k)
            m.pontos.append(base + QPointF(k * 6, 30 * std::sin(k / 6.0)));
        break;
    case FerramentaDeAnotacao::contador:
        m.pontos = {base};
        m.numero = n;
        break;
    case FerramentaDeAnotacao::texto:
        m.pontos = {base};
        m.texto = QStringLiteral("Trocar este rótulo %1").arg(n);
        m.larguraDoTexto = 400;
        break;
    default:
        m.pontos = {base, base + QPointF(260, 140)};
        break;
    }
    return m;
}

QList<Anotacao> marcasDoBench(int quantas)
{
    QList<Anotacao> marcas;
    const QList<FerramentaDeAnotacao> &ferramentas = FerramentasDeAnotacao::todas();
    for (int n = 0; marcas.size() < quantas; ++n) {
        const FerramentaDeAnotacao f = ferramentas.at(n % ferramentas.size());
        if (f != FerramentaDeAnotacao::mover && f != FerramentaDeAnotacao::borracha)
            marcas.append(marcaDoBench(f, n));
    }
    return marcas;
}

void BM_PngDaCapturaNua(benchmark::State &state)
{
    const QImage &imagem = capturaDoBench();
    for (auto _ : state) {
        QByteArray dados;
        QBuffer buffer(&dados);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(imagem);
        benchmark::DoNotOptimize(dados);
    }
}
BENCHMARK(BM_PngDaCapturaNua)->Unit(benchmark::kMillisecond);

void BM_PngCom30Marcas(benchmark::State &state)
{
    const QImage &imagem = capturaDoBench();
    const QList<Anotacao> marcas = marcasDoBench(30);
    for (auto _ : state)
        benchmark::DoNotOptimize(ImagemAnotada::png(imagem, marcas, 12, Qt::black));
}
BENCHMARK(BM_PngCom30Marcas)->Unit(benchmark::kMillisecond);

// One pointer position that misses every mark, so that all of them are tested.
void BM_ToqueEm100Marcas(benchmark::State &state)
{
    const QList<Anotacao> marcas = marcasDoBench(100);
    const QPointF ponteiro(3790, 2120);
    for (auto _ : state) {
        int tocadas = 0;
        for (const Anotacao &m : marcas)
            tocadas += m.toca(ponteiro, 6) ? 1 : 0;
        benchmark::DoNotOptimize(tocadas);
    }
}
BENCHMARK(BM_ToqueEm100Marcas)->Unit(benchmark::kMicrosecond);

} // namespace
