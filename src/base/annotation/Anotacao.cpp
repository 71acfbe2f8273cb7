#include "base/annotation/Anotacao.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QLineF>

#include "base/annotation/DesenhoDaAnotacao.h"
#include "base/annotation/GeometriaDaAnotacao.h"

namespace {

// The tools' and the colours' tables, read alike: each case has its value and its stored form
// (`raw`), in the table's order.
template <typename Valor, typename Dados, size_t N>
QList<Valor> valoresDaTabela(const Dados (&tabela)[N], Valor Dados::*valor)
{
    QList<Valor> valores;
    for (const Dados &d : tabela)
        valores.append(d.*valor);
    return valores;
}

template <typename Valor, typename Dados, size_t N>
std::optional<Valor> valorDoRaw(const Dados (&tabela)[N], Valor Dados::*valor, const QString &texto)
{
    for (const Dados &d : tabela) {
        if (texto == QLatin1String(d.raw))
            return d.*valor;
    }
    return std::nullopt;
}

} // namespace

namespace FerramentasDeAnotacao {

namespace {

struct DadosDaFerramenta
{
    FerramentaDeAnotacao ferramenta;
    const char *raw;
    const char *nome;
    char tecla;
    const char *simbolo;
};

// clang-format off
constexpr DadosDaFerramenta kDadosDasFerramentas[] = {
    {FerramentaDeAnotacao::mover, "mover", "Selecionar", 'v', "cursorarrow"},
    {FerramentaDeAnotacao::caneta, "caneta", "Caneta", 'p', "pencil"},
    {FerramentaDeAnotacao::seta, "seta", "Seta", 'a', "arrow.up.right"},
    {FerramentaDeAnotacao::linha, "linha", "Linha reta", 'l', "line.diagonal"},
    {FerramentaDeAnotacao::marcaTexto, "marcaTexto", "Marca-texto", 'h', "highlighter"},
    {FerramentaDeAnotacao::retangulo, "retangulo", "Retângulo", 'r', "rectangle"},
    {FerramentaDeAnotacao::circulo, "circulo", "Círculo", 'o', "circle"},
    {FerramentaDeAnotacao::contador, "contador", "Numeração", 'n', "number"},
    {FerramentaDeAnotacao::texto, "texto", "Texto na imagem", 't', "textformat"},
    {FerramentaDeAnotacao::borracha, "borracha", "Borracha", 'e', "eraser"},
};
// clang-format on

const DadosDaFerramenta &dadosDaFerramenta(FerramentaDeAnotacao ferramenta)
{
    return kDadosDasFerramentas[static_cast<int>(ferramenta)];
}

} // namespace

const QList<FerramentaDeAnotacao> &todas()
{
    static const QList<FerramentaDeAnotacao> lista
        = valoresDaTabela(kDadosDasFerramentas, &DadosDaFerramenta::ferramenta);
    return lista;
}

QString rawValue(FerramentaDeAnotacao ferramenta)
{
    return QString::fromLatin1(dadosDaFerramenta(ferramenta).raw);
}

std::optional<FerramentaDeAnotacao> deRawValue(const QString &texto)
{
    return valorDoRaw(kDadosDasFerramentas, &DadosDaFerramenta::ferramenta, texto);
}

QString nome(FerramentaDeAnotacao ferramenta)
{
    return QString::fromUtf8(dadosDaFerramenta(ferramenta).nome);
}

QChar tecla(FerramentaDeAnotacao ferramenta)
{
    return QChar::fromLatin1(dadosDaFerramenta(ferramenta).tecla);
}

QString simbolo(FerramentaDeAnotacao ferramenta)
{
    return QString::fromLatin1(dadosDaFerramenta(ferramenta).simbolo);
}

} // namespace FerramentasDeAnotacao

namespace CoresDeAnotacao {

namespace {

struct DadosDaCor
{
    CorDeAnotacao cor;
    const char *raw;
    float vermelho;
    float verde;
    float azul;
    bool contrastePreto;
};

constexpr DadosDaCor kDadosDasCores[] = {
    {CorDeAnotacao::vermelho, "vermelho", 1.0f, 0.23f, 0.19f, false},
    {CorDeAnotacao::laranja, "laranja", 1.0f, 0.58f, 0.0f, true},
    {CorDeAnotacao::amarelo, "amarelo", 1.0f, 0.84f, 0.04f, true},
    {CorDeAnotacao::verde, "verde", 0.2f, 0.78f, 0.35f, false},
    {CorDeAnotacao::azul, "azul", 0.04f, 0.52f, 1.0f, false},
    {CorDeAnotacao::roxo, "roxo", 0.75f, 0.35f, 0.95f, false},
    {CorDeAnotacao::branco, "branco", 1.0f, 1.0f, 1.0f, true},
    {CorDeAnotacao::preto, "preto", 0.0f, 0.0f, 0.0f, false},
};

const DadosDaCor &dadosDaCor(CorDeAnotacao cor)
{
    return kDadosDasCores[static_cast<int>(cor)];
}

} // namespace

const QList<CorDeAnotacao> &todas()
{
    static const QList<CorDeAnotacao> lista = valoresDaTabela(kDadosDasCores, &DadosDaCor::cor);
    return lista;
}

QString rawValue(CorDeAnotacao cor)
{
    return QString::fromLatin1(dadosDaCor(cor).raw);
}

std::optional<CorDeAnotacao> deRawValue(const QString &texto)
{
    return valorDoRaw(kDadosDasCores, &DadosDaCor::cor, texto);
}

QColor cor(CorDeAnotacao cor)
{
    const DadosDaCor &d = dadosDaCor(cor);
    return QColor::fromRgbF(d.vermelho, d.verde, d.azul);
}

QColor contraste(CorDeAnotacao cor)
{
    return dadosDaCor(cor).contrastePreto ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace CoresDeAnotacao

namespace {

bool mesmosPontos(const QList<QPointF> &a, const QList<QPointF> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].x() != b[i].x() || a[i].y() != b[i].y())
            return false;
    }
    return true;
}

qreal distanciaAoSegmento(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const qreal quadrado = QPointF::dotProduct(ab, ab);
    QPointF maisPerto = a;
    if (quadrado > 0) {
        const qreal t = std::clamp(QPointF::dotProduct(p - a, ab) / quadrado, 0.0, 1.0);
        maisPerto = a + t * ab;
    }
    return QLineF(p, maisPerto).length();
}

std::optional<QRectF> caixaDosPontos(const QList<QPointF> &pontos)
{
    std::optional<QRectF> caixa;
    for (const QPointF &p : pontos)
        caixa = GeometriaDaAnotacao::unir(caixa, QRectF(p, QSizeF(0, 0)));
    return caixa;
}

QRectF crescidoPorMargem(const QRectF &r, qreal margem)
{
    return r.adjusted(-margem, -margem, margem, margem);
}

constexpr qreal kLarguraDoMarcaTexto = 4.67;

} // namespace

bool Anotacao::operator==(const Anotacao &outra) const
{
    return id == outra.id && ferramenta == outra.ferramenta && mesmosPontos(pontos, outra.pontos)
           && cor == outra.cor && espessura == outra.espessura && fonte == outra.fonte
           && texto == outra.texto && numero == outra.numero
           && larguraDoTexto == outra.larguraDoTexto;
}

Anotacao::AtributosDoTexto Anotacao::atributosDoTexto() const
{
    // Asked once: hit tests lay text boxes out at every mouse event.
    static const QFont sistema = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont f = sistema;
    // Read as pixels by DesenhoDaAnotacao, which lays text out at 72 dots per inch.
    f.setPointSizeF(std::max<qreal>(fonte, 0.01));
    f.setWeight(QFont::DemiBold);
    return {f, CoresDeAnotacao::contraste(cor)};
}

QRectF Anotacao::caixa() const
{
    if (pontos.isEmpty())
        return QRectF(0, 0, 0, 0);
    const QPointF &primeiro = pontos.first();
    switch (ferramenta) {
    case FerramentaDeAnotacao::contador: {
        const qreal r = fonte * 0.72;
        return QRectF(primeiro.x() - r, primeiro.y() - r, 2 * r, 2 * r);
    }
    case FerramentaDeAnotacao::texto: {
        const qreal p = fonte * 0.35;
        const QSizeF tamanho
            = DesenhoDaAnotacao::tamanhoDoTexto(texto, atributosDoTexto().fonte, larguraDoTexto);
        return QRectF(primeiro.x(),
                      primeiro.y(),
                      std::ceil(tamanho.width()) + 2 * p,
                      std::ceil(tamanho.height()) + 2 * p);
    }
    case FerramentaDeAnotacao::seta:
        return crescidoPorMargem(*caixaDosPontos(pontos), std::max(espessura, 4.5 * espessura));
    case FerramentaDeAnotacao::marcaTexto:
        return crescidoPorMargem(*caixaDosPontos(pontos), kLarguraDoMarcaTexto * espessura / 2);
    default:
        return crescidoPorMargem(*caixaDosPontos(pontos), espessura / 2);
    }
}

std::optional<QRectF> Anotacao::esqueleto() const
{
    if (ferramenta == FerramentaDeAnotacao::contador || ferramenta == FerramentaDeAnotacao::texto)
        return caixa();
    return caixaDosPontos(pontos);
}

std::optional<QRectF> Anotacao::tinta() const
{
    switch (ferramenta) {
    case FerramentaDeAnotacao::seta: {
        if (pontos.isEmpty())
            return std::nullopt;
        std::optional<QRectF> r = caixaDosPontos({pontos.first(), pontos.last()});
        const QList<QPointF> asas
            = GeometriaDaAnotacao::abasDaSeta(*this, pontos.first(), pontos.last());
        for (const QPointF &asa : asas)
            r = GeometriaDaAnotacao::unir(r, QRectF(asa, QSizeF(0, 0)));
        return crescidoPorMargem(*r, espessura / 2);
    }
    case FerramentaDeAnotacao::contador:
        return crescidoPorMargem(caixa(), fonte * 0.72 * 0.06);
    case FerramentaDeAnotacao::texto:
        return caixa();
    case FerramentaDeAnotacao::marcaTexto: {
        const std::optional<QRectF> e = esqueleto();
        if (!e)
            return std::nullopt;
        return crescidoPorMargem(*e, kLarguraDoMarcaTexto * espessura / 2);
    }
    default: {
        const std::optional<QRectF> e = esqueleto();
        if (!e)
            return std::nullopt;
        return crescidoPorMargem(*e, espessura / 2);
    }
    }
}

bool Anotacao::toca(const QPointF &ponto, qreal folga) const
{
    if (pontos.isEmpty())
        return false;
    switch (ferramenta) {
    case FerramentaDeAnotacao::caneta:
    case FerramentaDeAnotacao::seta:
    case FerramentaDeAnotacao::linha:
    case FerramentaDeAnotacao::marcaTexto: {
        const qreal largura = ferramenta == FerramentaDeAnotacao::marcaTexto
                                  ? kLarguraDoMarcaTexto * espessura
                                  : espessura;
        const qreal alcance = folga + largura / 2;
        if (pontos.size() == 1)
            return QLineF(ponto, pontos.first()).length() <= alcance;
        const qsizetype ultimo = ferramenta == FerramentaDeAnotacao::seta ? 1 : pontos.size() - 1;
        // Far from the stroke's bounding box no segment can be near: the usual case for most
        // marks at each mouse event, spared the walk over every segment.
        qreal esquerda = pontos[0].x(), direita = esquerda, topo = pontos[0].y(), base = topo;
        for (qsizetype i = 1; i <= ultimo; ++i) {
            esquerda = std::min(esquerda, pontos[i].x());
            direita = std::max(direita, pontos[i].x());
            topo = std::min(topo, pontos[i].y());
            base = std::max(base, pontos[i].y());
        }
        if (ponto.x() < esquerda - alcance || ponto.x() > direita + alcance
            || ponto.y() < topo - alcance || ponto.y() > base + alcance)
            return false;
        for (qsizetype i = 0; i < ultimo; ++i) {
            if (distanciaAoSegmento(ponto, pontos[i], pontos[i + 1]) <= alcance)
                return true;
        }
        return false;
    }
    case FerramentaDeAnotacao::retangulo: {
        const QRectF r = GeometriaDaAnotacao::retanguloEntre(pontos.first(), pontos.last());
        const qreal c = folga + espessura / 2;
        const QRectF fora = crescidoPorMargem(r, c);
        const QRectF dentro = crescidoPorMargem(r, -c);
        const auto contem = [&ponto](const QRectF &q) {
            return q.width() >= 0 && q.height() >= 0 && ponto.x() >= q.left()
                   && ponto.x() <= q.right() && ponto.y() >= q.top() && ponto.y() <= q.bottom();
        };
        return contem(fora) && !contem(dentro);
    }
    case FerramentaDeAnotacao::circulo: {
        const QRectF r = GeometriaDaAnotacao::retanguloEntre(pontos.first(), pontos.last());
        const qreal rx = r.width() / 2;
        const qreal ry = r.height() / 2;
        if (!(rx > 0) || !(ry > 0))
            return false;
        const QPointF centro = r.center();
        const qreal d = std::hypot((ponto.x() - centro.x()) / rx, (ponto.y() - centro.y()) / ry);
        return std::min(rx, ry) * std::abs(d - 1) <= folga + espessura / 2;
    }
    case FerramentaDeAnotacao::contador:
        return QLineF(ponto, pontos.first()).length() <= folga + fonte * 0.72;
    case FerramentaDeAnotacao::texto: {
        const QRectF caixaCrescida = crescidoPorMargem(caixa(), folga);
        return ponto.x() >= caixaCrescida.left() && ponto.x() <= caixaCrescida.right()
               && ponto.y() >= caixaCrescida.top() && ponto.y() <= caixaCrescida.bottom();
    }
    case FerramentaDeAnotacao::mover:
    case FerramentaDeAnotacao::borracha:
        return false;
    }
    return false;
}
