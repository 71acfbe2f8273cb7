#include "gui/widgets/DesfoqueDaSombra.h"

#include <algorithm>
#include <cstring>

#include <QPainter>
#include <QtMath>

namespace {

// The exponential blur's fixed point: the weight in 0.12, the state in 8.10.
constexpr int kPrecisaoDoPeso = 12;
constexpr int kPrecisaoDoEstado = 10;
// At most this many rows painted at once, so the painter keeps each on this thread.
constexpr int kFaixaDoDesfoque = 32;

void desfocarLinha(uchar *p, int n, int peso)
{
    int z = 0;
    const auto passo = [&](uchar &v) {
        z += peso * ((int(v) << kPrecisaoDoEstado) - (z >> kPrecisaoDoPeso));
        v = uchar(z >> (kPrecisaoDoEstado + kPrecisaoDoPeso));
    };
    for (int i = 0; i < n; ++i)
        passo(p[i]);
    // Back along the row from the state the forward pass ended with.
    for (int i = n - 2; i >= 0; --i)
        passo(p[i]);
}

// Blurs each of `linhas` rows of `n` values from `de` into `para`, a row that repeats the one
// before it taking that one's result.
void desfocarLinhas(const uchar *de, uchar *para, int linhas, int n, int peso)
{
    for (int y = 0; y < linhas; ++y) {
        const uchar *linha = de + qsizetype(y) * n;
        uchar *saida = para + qsizetype(y) * n;
        if (y > 0 && std::memcmp(linha, linha - n, size_t(n)) == 0) {
            std::memcpy(saida, saida - n, size_t(n));
            continue;
        }
        std::memcpy(saida, linha, size_t(n));
        desfocarLinha(saida, n, peso);
    }
}

} // namespace

std::vector<DesfoqueDaSombra::Pedaco>
DesfoqueDaSombra::pedacosDe(const QImage &forma, qreal raio, const QColor &cor, const QRegion &onde)
{
    if (forma.isNull() || forma.format() != QImage::Format_ARGB32_Premultiplied)
        return {};
    const bool metade = raio >= 4 && forma.width() >= 2 && forma.height() >= 2;
    const int escala = metade ? 2 : 1;
    if (metade)
        raio *= qreal(0.5);
    const int w = forma.width() / escala;
    const int h = forma.height() / escala;
    const size_t n = size_t(w) * size_t(h);
    m_alfa.resize(n);
    m_linhas.resize(n);
    m_transposta.resize(n);
    m_colunas.resize(n);

    // The alpha at half size, each 2×2 averaged as two averages of pairs, rounding down.
    for (int y = 0; y < h; ++y) {
        uchar *saida = m_alfa.data() + qsizetype(y) * w;
        const auto *l1 = reinterpret_cast<const QRgb *>(forma.constScanLine(y * escala));
        if (!metade) {
            for (int x = 0; x < w; ++x)
                saida[x] = uchar(qAlpha(l1[x]));
            continue;
        }
        const auto *l2 = reinterpret_cast<const QRgb *>(forma.constScanLine(y * 2 + 1));
        for (int x = 0; x < w; ++x) {
            const int a = (qAlpha(l1[2 * x]) + qAlpha(l1[2 * x + 1])) >> 1;
            const int b = (qAlpha(l2[2 * x]) + qAlpha(l2[2 * x + 1])) >> 1;
            saida[x] = uchar((a + b) >> 1);
        }
    }

    const qreal corte = 2;
    const int peso
        = raio <= qreal(1e-5)
              ? ((1 << kPrecisaoDoPeso) - 1)
              : qRound((1 << kPrecisaoDoPeso) * (1 - qPow(corte * (1 / qreal(255)), 1 / raio)));
    desfocarLinhas(m_alfa.data(), m_linhas.data(), h, w, peso);
    // The columns, each from the bottom up.
    for (int y = 0; y < h; ++y) {
        const uchar *linha = m_linhas.data() + qsizetype(y) * w;
        for (int x = 0; x < w; ++x)
            m_transposta[size_t(x) * size_t(h) + size_t(h - 1 - y)] = linha[x];
    }
    desfocarLinhas(m_transposta.data(), m_colunas.data(), w, h, peso);

    if (m_meia.size() != QSize(w, h))
        m_meia = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    m_meia.setDevicePixelRatio(forma.devicePixelRatio());
    m_igualA.assign(size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        auto *saida = reinterpret_cast<QRgb *>(m_meia.scanLine(y));
        for (int x = 0; x < w; ++x)
            saida[x] = QRgb(m_colunas[size_t(x) * size_t(h) + size_t(h - 1 - y)]) << 24;
        m_igualA[size_t(y)]
            = y > 0 && std::memcmp(saida, m_meia.constScanLine(y - 1), size_t(w) * 4) == 0
                  ? m_igualA[size_t(y - 1)]
                  : y;
    }

    // A full-size row mixes two half-size rows, at one of two weights by its parity: one made
    // from the same rows as the row two above it is that row again.
    const bool emFaixas = metade && forma.devicePixelRatio() == 1 && h > 0 && w > 0;
    const int altura = forma.height();
    m_copia.assign(size_t(altura), false);
    if (emFaixas) {
        const auto origens = [&](int r) {
            const int y1 = r / 2 - ((r & 1) ? 0 : 1);
            return std::pair(m_igualA[size_t(std::clamp(y1, 0, h - 1))],
                             m_igualA[size_t(std::clamp(y1 + 1, 0, h - 1))]);
        };
        for (int r = 2; r < altura; ++r)
            m_copia[size_t(r)] = origens(r) == origens(r - 2);
    }

    std::vector<Pedaco> pedacos;
    for (const QRect &parte : onde) {
        const QRect area = parte & forma.rect();
        if (area.isEmpty())
            continue;
        Pedaco pedaco;
        pedaco.canto = area.topLeft();
        QImage &sombra = pedaco.imagem;
        if (!emFaixas) {
            // At another scale the pieces would not meet at whole pixels: the shadow is one.
            pedaco.canto = QPoint();
            sombra = QImage(forma.size(), QImage::Format_ARGB32_Premultiplied);
        } else {
            sombra = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        }
        sombra.setDevicePixelRatio(forma.devicePixelRatio());
        sombra.fill(0);
        if (h == 0 || w == 0) {
            pedacos.push_back(std::move(pedaco));
            break;
        }
        QPainter p(&sombra);
        const auto desenhar = [&](const QRect *faixa) {
            if (faixa)
                p.setClipRect(*faixa);
            // The piece's pixels where the whole shadow has them: a move by whole pixels.
            p.translate(-pedaco.canto);
            p.scale(escala, escala);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRect(QPoint(0, 0), m_meia.deviceIndependentSize().toSize()), m_meia);
            p.resetTransform();
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(faixa ? *faixa : sombra.rect(), cor);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        };
        if (!emFaixas) {
            desenhar(nullptr);
            pedacos.push_back(std::move(pedaco));
            break;
        }
        const int linhas = sombra.height();
        const auto copiada = [&](int r) { return r >= 2 && m_copia[size_t(area.top() + r)]; };
        for (int r = 0; r < linhas;) {
            if (copiada(r)) {
                ++r;
                continue;
            }
            int fim = r;
            while (fim < linhas && !copiada(fim) && fim - r < kFaixaDoDesfoque)
                ++fim;
            const QRect faixa(0, r, sombra.width(), fim - r);
            desenhar(&faixa);
            r = fim;
        }
        p.end();
        const qsizetype bytes = sombra.bytesPerLine();
        for (int r = 2; r < linhas; ++r) {
            if (copiada(r))
                std::memcpy(sombra.scanLine(r), sombra.constScanLine(r - 2), size_t(bytes));
        }
        pedacos.push_back(std::move(pedaco));
    }
    return pedacos;
}

QImage DesfoqueDaSombra::sombraDe(const QImage &forma, qreal raio, const QColor &cor)
{
    std::vector<Pedaco> pedacos = pedacosDe(forma, raio, cor, QRegion(forma.rect()));
    return pedacos.empty() ? QImage() : std::move(pedacos.front().imagem);
}
