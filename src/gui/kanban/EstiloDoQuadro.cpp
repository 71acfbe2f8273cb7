#include "gui/kanban/EstiloDoQuadro.h"

#include <cmath>
#include <cstring>
#include <optional>

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "base/config/Traducao.h"
#include "gui/kanban/CaixaGuardada.h"
#include "gui/widgets/DesenhoEmFaixas.h"

namespace EstiloDoQuadro {

QFont fonte(qreal pontos, QFont::Weight peso, bool mono)
{
    QFont f = mono ? QFont(QStringLiteral("monospace")) : QApplication::font();
    if (mono)
        f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(pontos);
    f.setWeight(peso);
    return f;
}

QColor secundaria(const QPalette &paleta)
{
    return paleta.color(QPalette::PlaceholderText);
}

QColor corDaColuna(ColunaDoKanban::Tipo tipo, int indice)
{
    static const QColor kCoresDasColunas[] = {
        QColor(0, 122, 255),  // blue
        QColor(175, 82, 222), // purple
        QColor(255, 149, 0),  // orange
        QColor(255, 45, 85),  // pink
        QColor(48, 176, 199), // teal
        QColor(88, 86, 214),  // indigo
        QColor(162, 132, 94), // brown
    };
    switch (tipo) {
    case ColunaDoKanban::Tipo::referencia:
        return QColor(142, 142, 147);
    case ColunaDoKanban::Tipo::concluidas:
        return QColor(52, 199, 89);
    case ColunaDoKanban::Tipo::execucao:
        break;
    }
    const int n = int(std::size(kCoresDasColunas));
    return kCoresDasColunas[((indice % n) + n) % n];
}

QColor corDaSituacao(Kanban::Situacao situacao, const QPalette &paleta)
{
    switch (situacao) {
    case Kanban::Situacao::emExecucao:
        return QColor(0, 122, 255);
    case Kanban::Situacao::aguardandoVoce:
        return QColor(255, 149, 0);
    case Kanban::Situacao::naoEntregue:
        return QColor(255, 59, 48);
    case Kanban::Situacao::concluida:
        return QColor(52, 199, 89);
    case Kanban::Situacao::registro:
    case Kanban::Situacao::arquivada:
    case Kanban::Situacao::enviando:
        break;
    }
    return secundaria(paleta);
}

QString rotulo(Kanban::Situacao situacao)
{
    switch (situacao) {
    case Kanban::Situacao::emExecucao:
        return traduzido(QStringLiteral("em execução"));
    case Kanban::Situacao::aguardandoVoce:
        return traduzido(QStringLiteral("aguardando você"));
    case Kanban::Situacao::naoEntregue:
        return traduzido(QStringLiteral("não entregue"));
    case Kanban::Situacao::concluida:
        return traduzido(QStringLiteral("concluída"));
    case Kanban::Situacao::registro:
        return traduzido(QStringLiteral("registro"));
    case Kanban::Situacao::arquivada:
        return traduzido(QStringLiteral("arquivada"));
    case Kanban::Situacao::enviando:
        return traduzido(QStringLiteral("enviando…"));
    }
    return {};
}

void fundoDeJanela(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    widget->setBackgroundRole(QPalette::Window);
}

} // namespace EstiloDoQuadro

// --- the kept boxes

namespace {

struct ChaveDaCaixaGuardada
{
    QSize tamanho;
    qreal razao = 1;
    int formato = 0;
    uint chao = 0;
    QRectF caixa;
    qreal raio = 0;
    QRgb pincel = 0;
    QRgb caneta = 0;
    qreal largura = 0;
    int estilo = 0;

    bool operator==(const ChaveDaCaixaGuardada &) const = default;

    friend size_t qHash(const ChaveDaCaixaGuardada &c, size_t semente = 0)
    {
        return qHashMulti(semente,
                          c.tamanho.width(),
                          c.tamanho.height(),
                          c.formato,
                          c.chao,
                          c.pincel,
                          c.caneta,
                          c.caixa.top(),
                          c.caixa.height(),
                          c.estilo);
    }
};

// A few sizes a board, in its few colours: past this many, all are let go at once.
constexpr qsizetype kMaisCaixasGuardadas = 48;

QHash<ChaveDaCaixaGuardada, QImage> &caixasGuardadasDoQuadro()
{
    static QHash<ChaveDaCaixaGuardada, QImage> tabela;
    return tabela;
}

int g_reaproveitadas = 0;

// The device's image when the painter draws straight on it, moved by whole pixels.
QImage *imagemDoDispositivo(QPainter &p)
{
    QPaintEngine *motor = p.paintEngine();
    if (!motor || motor->type() != QPaintEngine::Raster || !motor->paintDevice()
        || motor->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != qRound(t.dx()) || t.dy() != qRound(t.dy()))
        return nullptr;
    auto *imagem = static_cast<QImage *>(motor->paintDevice());
    return imagem->depth() == 32 ? imagem : nullptr;
}

// The widget's ground, if its corners and the middles of its sides, all in the region just
// painted, hold one same pixel on the device.
std::optional<uint> chaoUniforme(const QImage &imagem,
                                 const QTransform &paraODispositivo,
                                 const QRect &r,
                                 const QRegion &regiao)
{
    const int meioX = r.left() + r.width() / 2;
    const int meioY = r.top() + r.height() / 2;
    const QPoint pontos[] = {r.topLeft(),
                             QPoint(meioX, r.top()),
                             r.topRight(),
                             QPoint(r.right(), meioY),
                             r.bottomRight(),
                             QPoint(meioX, r.bottom()),
                             r.bottomLeft(),
                             QPoint(r.left(), meioY)};
    std::optional<uint> chao;
    for (const QPoint &ponto : pontos) {
        const QPoint noDispositivo = paraODispositivo.map(ponto);
        if (!regiao.contains(ponto) || !imagem.rect().contains(noDispositivo))
            return std::nullopt;
        const uint pixel = reinterpret_cast<const uint *>(
            imagem.constScanLine(noDispositivo.y()))[noDispositivo.x()];
        if (chao && *chao != pixel)
            return std::nullopt;
        chao = pixel;
    }
    return chao;
}

// The box drawn as it would be on the device, over the same ground and with the same calls, so
// each of its pixels comes out the same. Between its corners every row of a box is the same
// row, its two sides and its fill: a tall box is drawn as short as its corners allow, and its
// middle row copied down to the height.
QImage figuraDaCaixa(const QPainter &p,
                     const QSize &tamanho,
                     QImage::Format formato,
                     uint chao,
                     const QRectF &caixa,
                     qreal raio)
{
    const QPen caneta = p.pen();
    const qreal pena = caneta.style() == Qt::NoPen ? 0 : std::max<qreal>(1, caneta.widthF());
    // The rows from the top, and from the bottom, that a corner and the pen around it reach.
    const int alcance = int(std::ceil(raio + pena + 2)) + 1;
    const bool alta = tamanho.height() > 2 * alcance + 1;
    const QSize desenhado = alta ? QSize(tamanho.width(), 2 * alcance + 1) : tamanho;
    QImage figura(desenhado, formato);
    figura.fill(chao);
    {
        QPainter q(&figura);
        q.setRenderHints(p.renderHints());
        q.setPen(caneta);
        q.setBrush(p.brush());
        // Its bottom moved up by whole rows: the bottom corners are the same pixels.
        const QRectF curta = caixa.adjusted(0, 0, 0, desenhado.height() - tamanho.height());
        desenharCaixaEmFaixas(q, curta, raio, QRect(QPoint(), desenhado));
    }
    if (!alta)
        return figura;
    QImage inteira(tamanho, formato);
    const qsizetype linha = figura.bytesPerLine();
    const auto copiar = [&](int de, int para) {
        std::memcpy(inteira.scanLine(para), figura.constScanLine(de), size_t(linha));
    };
    for (int y = 0; y < alcance; ++y)
        copiar(y, y);
    for (int y = alcance; y < tamanho.height() - alcance; ++y)
        copiar(alcance, y);
    for (int y = 0; y < alcance; ++y)
        copiar(alcance + 1 + y, tamanho.height() - alcance + y);
    return inteira;
}

} // namespace

namespace CaixaGuardada {

int reaproveitadas()
{
    return g_reaproveitadas;
}

void desenhar(
    QPainter &p, const QWidget *widget, const QRectF &caixa, qreal raio, const QRegion &regiao)
{
    const QRect inteira = widget->rect();
    const QRect onde = regiao.boundingRect();
    QImage *imagem = !p.hasClipping() && p.opacity() == 1
                             && p.compositionMode() == QPainter::CompositionMode_SourceOver
                         ? imagemDoDispositivo(p)
                         : nullptr;
    const QPen caneta = p.pen();
    const QBrush pincel = p.brush();
    const bool simples
        = pincel.style() == Qt::SolidPattern
          && (caneta.style() == Qt::NoPen
              || (caneta.style() == Qt::SolidLine && caneta.brush().style() == Qt::SolidPattern));
    const qreal razao = imagem ? imagem->devicePixelRatio() : 1;
    // The device's pixels map one to one on the widget's.
    const std::optional<uint> chao
        = imagem && simples && razao == 1
              ? chaoUniforme(*imagem, p.deviceTransform(), inteira, regiao)
              : std::nullopt;
    if (!chao) {
        desenharCaixaEmFaixas(p, caixa, raio, onde);
        return;
    }
    const ChaveDaCaixaGuardada chave{inteira.size(),
                                     razao,
                                     int(imagem->format()),
                                     *chao,
                                     caixa,
                                     raio,
                                     pincel.color().rgba(),
                                     caneta.style() == Qt::NoPen ? 0 : caneta.color().rgba(),
                                     caneta.style() == Qt::NoPen ? 0 : caneta.widthF(),
                                     int(caneta.style()) | int(caneta.capStyle()) << 8
                                         | int(caneta.joinStyle()) << 16
                                         | int(caneta.isCosmetic()) << 24};
    QHash<ChaveDaCaixaGuardada, QImage> &tabela = caixasGuardadasDoQuadro();
    auto it = tabela.find(chave);
    if (it == tabela.end()) {
        if (tabela.size() >= kMaisCaixasGuardadas)
            tabela.clear();
        it = tabela.insert(chave,
                           figuraDaCaixa(p, inteira.size(), imagem->format(), *chao, caixa, raio));
    } else {
        ++g_reaproveitadas;
    }
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(inteira.topLeft(), *it);
    p.restore();
}

} // namespace CaixaGuardada
