#include "base/core/Contraste.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QGuiApplication>
#include <QHash>
#include <QList>

#include "base/core/Cores.h"

namespace Contraste {

namespace {

constexpr double kFolga = 0.2;

double linear(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor mistura(const QColor &a, const QColor &b, double t)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    return QColor::fromRgbF(float(x.redF() + (y.redF() - x.redF()) * t),
                            float(x.greenF() + (y.greenF() - x.greenF()) * t),
                            float(x.blueF() + (y.blueF() - x.blueF()) * t),
                            x.alphaF());
}

// The least t in [0, 1] whose colour reaches the ratio, by bisection over a ratio that grows
// with t; 1 when even that falls short.
template <typename Cor>
double menorQueAlcanca(const Cor &cor, const QColor &fundo, double alvo)
{
    if (razao(sobre(cor(1.0), fundo), fundo) < alvo)
        return 1.0;
    double baixo = 0;
    double alto = 1;
    for (int i = 0; i < 24; ++i) {
        const double meio = (baixo + alto) / 2;
        (razao(sobre(cor(meio), fundo), fundo) >= alvo ? alto : baixo) = meio;
    }
    return alto;
}

} // namespace

double luminancia(const QColor &cor)
{
    const QColor c = cor.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double razao(const QColor &a, const QColor &b)
{
    const double la = luminancia(a);
    const double lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor sobre(const QColor &frente, const QColor &fundo)
{
    const QColor f = frente.toRgb();
    const QColor g = fundo.toRgb();
    const double a = f.alphaF();
    return QColor::fromRgbF(float(f.redF() * a + g.redF() * (1 - a)),
                            float(f.greenF() * a + g.greenF() * (1 - a)),
                            float(f.blueF() * a + g.blueF() * (1 - a)));
}

namespace {

QColor calcularOpacidadeLegivel(const QColor &cor,
                                qreal opacidade,
                                const QColor &fundo,
                                double piso)
{
    const double inteira = cor.alphaF();
    const double pedida = inteira * opacidade;
    const auto com = [&](double t) {
        QColor c = cor;
        c.setAlphaF(float(pedida + (inteira - pedida) * t));
        return c;
    };
    return com(menorQueAlcanca(com, fundo, piso + kFolga));
}

// The colours' 64 bits, then the opacity and the floor asked for.
using PedidoDeOpacidade = std::pair<std::pair<quint64, quint64>, std::pair<qreal, double>>;

} // namespace

QColor comOpacidadeLegivel(QColor cor, qreal opacidade, const QColor &fundo, double piso)
{
    // Painted rows ask again and again for the same few colours, and each answer is a search
    // of some fifty contrast ratios. An RGB colour is all in its 64 bits; any other is worked
    // out each time.
    if (cor.spec() != QColor::Rgb)
        return calcularOpacidadeLegivel(cor, opacidade, fundo, piso);
    thread_local QHash<PedidoDeOpacidade, QColor> vistas;
    const PedidoDeOpacidade pedido{{quint64(cor.rgba64()), quint64(fundo.rgba64())},
                                   {opacidade, piso}};
    if (const auto it = vistas.constFind(pedido); it != vistas.constEnd())
        return *it;
    if (vistas.size() >= 512)
        vistas.clear();
    const QColor c = calcularOpacidadeLegivel(cor, opacidade, fundo, piso);
    vistas.insert(pedido, c);
    return c;
}

QColor legivel(const QColor &cor, const QColor &fundo, double piso)
{
    if (razao(sobre(cor, fundo), fundo) >= piso)
        return cor;
    const QColor polo = razao(Qt::black, fundo) >= razao(Qt::white, fundo) ? QColor(Qt::black)
                                                                           : QColor(Qt::white);
    const auto com = [&](double t) { return mistura(cor, polo, t); };
    return com(menorQueAlcanca(com, fundo, piso + kFolga));
}

QList<QColor> chaos(const QPalette &paleta)
{
    // A widget whose ground is see-through (or not painted at all) shows its window's: the
    // application's colour.
    const QPalette daAplicacao = QGuiApplication::palette();
    const auto opaca = [&](QPalette::ColorRole papel) {
        QColor c = paleta.color(papel);
        if (!c.isValid() || paleta.brush(papel).style() == Qt::NoBrush)
            c = daAplicacao.color(papel);
        else if (c.alpha() < 255)
            c = sobre(c, daAplicacao.color(papel));
        c.setAlpha(255);
        return c;
    };
    const QColor janela = opaca(QPalette::Window);
    const QColor base = opaca(QPalette::Base);
    // A view that hides its selection with a see-through highlight still has rows tinted by
    // the application's.
    QColor realce = !paleta.color(QPalette::Highlight).isValid()
                            || paleta.brush(QPalette::Highlight).style() == Qt::NoBrush
                            || paleta.color(QPalette::Highlight).alpha() < 255
                        ? daAplicacao.color(QPalette::Highlight)
                        : paleta.color(QPalette::Highlight);
    realce.setAlphaF(0.25f);
    QColor tinta = opaca(QPalette::WindowText);
    tinta.setAlphaF(0.1f);
    return {janela,
            base,
            opaca(QPalette::Button),
            sobre(tinta, janela),
            sobre(realce, janela),
            sobre(realce, base)};
}

QColor chaoMaisDificil(const QPalette &paleta)
{
    const QColor texto = paleta.color(QPalette::WindowText);
    const QList<QColor> todos = chaos(paleta);
    QColor pior = todos.constFirst();
    for (const QColor &c : todos)
        if (razao(texto, c) < razao(texto, pior))
            pior = c;
    return pior;
}

QColor tom(const QPalette &paleta, qreal opacidade, QPalette::ColorRole papel)
{
    const QColor texto = paleta.color(papel);
    QColor mais = Cores::comOpacidade(texto, opacidade);
    for (const QColor &chao : chaos(paleta)) {
        const QColor aqui = comOpacidadeLegivel(texto, opacidade, chao);
        if (aqui.alphaF() > mais.alphaF())
            mais = aqui;
    }
    return mais;
}

QColor tomNaPlaca(const QPalette &paleta, qreal opacidade, qreal placa)
{
    const QColor texto = paleta.color(QPalette::WindowText);
    QColor tinta = texto;
    tinta.setAlphaF(float(placa));
    QColor mais = Cores::comOpacidade(texto, opacidade);
    for (const QColor &chao : chaos(paleta)) {
        const QColor aqui = comOpacidadeLegivel(texto, opacidade, sobre(tinta, chao));
        if (aqui.alphaF() > mais.alphaF())
            mais = aqui;
    }
    return mais;
}

QColor legivel(const QColor &cor, const QPalette &paleta)
{
    // Every ground of one palette lies on the same side of the middle, so each step moves the
    // colour the same way and the last one reads on all of them.
    QColor c = cor;
    for (int volta = 0; volta < 2; ++volta)
        for (const QColor &chao : chaos(paleta))
            c = legivel(c, chao);
    return c;
}

QColor faceDeBotao(const QColor &cor, const QColor &texto)
{
    const QColor polo = razao(Qt::black, texto) >= razao(Qt::white, texto) ? QColor(Qt::black)
                                                                           : QColor(Qt::white);
    const auto maisClara = [](const QColor &c) {
        QColor l = c.lighter(135).toHsv();
        l.setHsv(l.hsvHue(), int(l.hsvSaturation() * 0.75), l.value());
        return l;
    };
    QColor c = legivel(cor, texto);
    for (int i = 0; i < 40 && razao(texto, maisClara(c)) < kTexto + kFolga; ++i)
        c = mistura(c, polo, 0.08);
    return c;
}

QColor legivelSobreTinta(const QColor &cor, qreal alfa, const QPalette &paleta)
{
    QColor tinta = cor;
    tinta.setAlphaF(float(alfa));
    QColor c = cor;
    for (int volta = 0; volta < 2; ++volta)
        for (const QColor &chao : chaos(paleta))
            c = legivel(c, sobre(tinta, chao));
    return c;
}

} // namespace Contraste
