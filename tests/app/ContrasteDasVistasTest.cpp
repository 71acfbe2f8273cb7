#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPalette>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include "CatalogoDeVistas.h"
#include "TextosVisiveis.h"
#include "base/config/Idioma.h"
#include "base/core/Contraste.h"
#include "gui/widgets/Paletas.h"
#include "support/TestHome.h"

// Every text a view paints reads on the ground it is painted on, in the light palette and in
// the dark one: the colour each widget paints its text in (its alpha and the painter's opacity
// laid over the ground) against the ground the window shows under it. QUENVAR_CONTRASTE, when
// set, names a file each run appends its measures to (one line a text: palette, widget, ratio).

// Named, not anonymous: the unity build puts this file beside the other catalogue checks.
namespace ContrasteDasVistas {

struct Pintado
{
    QString texto;
    QRectF caixa; // in the widget's coordinates
    QColor cor;   // the pen's, with the painter's opacity in its alpha
    QFont fonte;
};

// A paint engine that draws nothing and keeps each text it is asked to draw, with its colour.
class MotorDasCores final : public QPaintEngine
{
public:
    MotorDasCores()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void
    drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        if (!state || item.text().trimmed().isEmpty())
            return;
        QColor cor = state->pen().color();
        cor.setAlphaF(float(cor.alphaF() * state->opacity()));
        const QRectF caixa(
            p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        textos.append({item.text(), state->transform().mapRect(caixa), cor, item.font()});
    }

    QList<Pintado> textos;
};

class FolhaDasCores final : public QPaintDevice
{
public:
    explicit FolhaDasCores(const QWidget *modelo)
        : m_modelo(modelo)
    {}
    QPaintEngine *paintEngine() const override { return &m_motor; }
    MotorDasCores &motor() const { return m_motor; }

protected:
    // The widget's own measures, so its text is laid out as on its screen.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000;
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDpiX:
            return m_modelo->logicalDpiX();
        case PdmDpiY:
            return m_modelo->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_modelo->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_modelo->physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    const QWidget *m_modelo;
    mutable MotorDasCores m_motor;
};

// A symbol drawn from an icon font's private area carries meaning as a symbol does.
bool ehSimbolo(const QString &texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_PrivateUse
               || c.category() == QChar::Symbol_Other;
    });
}

// Large text: 18 points, or 14 bold.
bool ehGrande(const QFont &f, const QWidget *w)
{
    const double pontos
        = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / w->logicalDpiY();
    return pontos >= 18 || (pontos >= 14 && f.weight() >= QFont::Bold);
}

int distancia(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
           + std::abs(qBlue(a) - qBlue(b));
}

// The ground under a text: the colour most of the box's pixels have in the window's picture,
// leaving out what the text itself looks like on a colour of the box (a bold letter or a solid
// symbol may cover most of it).
std::optional<QColor> fundoEm(const QImage &imagem, const QRect &caixa, const QColor &texto)
{
    const QRect r = caixa.intersected(imagem.rect());
    if (r.width() < 2 || r.height() < 2)
        return std::nullopt;
    QHash<QRgb, int> contagem;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *linha = reinterpret_cast<const QRgb *>(imagem.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            ++contagem[linha[x] | 0xff000000u];
    }
    QList<std::pair<int, QRgb>> porVezes;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        porVezes.append({it.value(), it.key()});
    std::sort(porVezes.begin(), porVezes.end(), std::greater<>());
    const auto ehOTexto = [&](QRgb c) {
        return std::any_of(porVezes.cbegin(), porVezes.cend(), [&](const auto &outro) {
            return outro.second != c
                   && distancia(Contraste::sobre(texto, QColor::fromRgb(outro.second)).rgb(), c)
                          <= 6;
        });
    };
    for (const auto &[vezes, cor] : std::as_const(porVezes))
        if (!ehOTexto(cor))
            return QColor::fromRgb(cor);
    return QColor::fromRgb(porVezes.constFirst().second);
}

// Whether the window shows the widget at that point of it, nothing laid over it there.
bool aMostra(QWidget *janela, const QWidget *w, const QPoint &pontoNaJanela)
{
    if (!janela->rect().contains(pontoNaJanela))
        return false;
    QRect visivel = w->rect();
    for (const QWidget *p = w; p != janela && p->parentWidget(); p = p->parentWidget()) {
        visivel.translate(p->pos());
        visivel = visivel.intersected(p->parentWidget()->rect());
    }
    if (!visivel.contains(pontoNaJanela))
        return false;
    const QWidget *acima = janela->childAt(pontoNaJanela);
    return !acima || acima == w || acima->isAncestorOf(w);
}

struct Medida
{
    QString widget;
    QString texto;
    QColor cor;
    QColor fundo;
    double razao;
    double piso;
};

QString papel(const QWidget *w)
{
    // An item view's rows are painted by its page: the view names them.
    const QWidget *dono
        = w->objectName() == QLatin1String("qt_scrollarea_viewport") && w->parentWidget()
              ? w->parentWidget()
              : w;
    const QString classe = QString::fromLatin1(dono->metaObject()->className());
    return dono->objectName().isEmpty() ? classe : classe + u'#' + dono->objectName();
}

// Every text the window's enabled widgets paint where the window shows it.
QList<Medida> medir(QWidget *janela)
{
    QList<Medida> out;
    const QImage imagem = janela->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double escala = imagem.width() / double(std::max(1, janela->width()));
    QList<QWidget *> widgets{janela};
    widgets += janela->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(widgets)) {
        if (!w->isVisible() || w->window() != janela || !w->isEnabled() || w->width() <= 0
            || w->height() <= 0)
            continue;
        FolhaDasCores folha(w);
        w->render(&folha, QPoint(), QRegion(), QWidget::RenderFlags());
        const QList<Pintado> &textos = folha.motor().textos;
        // A part that cannot be used (a menu's disabled item, a day of another month) is drawn
        // in the palette's disabled colours, the style's etching under it included; it needs
        // no contrast.
        const QPalette &p = w->palette();
        const auto apagado = [&](const Pintado &t) {
            for (const QPalette::ColorRole papel :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
                const QColor c = p.color(QPalette::Disabled, papel);
                if (t.cor == c && c != p.color(QPalette::Active, papel))
                    return true;
            }
            return false;
        };
        const auto gravura = [&](const Pintado &t) {
            return t.cor == p.color(QPalette::Disabled, QPalette::Light) && !apagado(t)
                   && std::any_of(textos.cbegin(), textos.cend(), [&](const Pintado &o) {
                          return apagado(o) && o.texto == t.texto
                                 && (o.caixa.topLeft() - t.caixa.topLeft()).manhattanLength()
                                        <= 2.5;
                      });
        };
        for (const Pintado &t : textos) {
            if (t.cor.alpha() == 0 || apagado(t) || gravura(t))
                continue;
            const QRect naJanela(w->mapTo(janela, t.caixa.topLeft().toPoint()),
                                 t.caixa.size().toSize());
            if (!aMostra(janela, w, naJanela.center()))
                continue;
            const QRect naImagem(
                QPoint(int(naJanela.left() * escala), int(naJanela.top() * escala)),
                QSize(int(naJanela.width() * escala), int(naJanela.height() * escala)));
            const std::optional<QColor> fundo = fundoEm(imagem, naImagem, t.cor);
            if (!fundo)
                continue;
            const QColor visto = Contraste::sobre(t.cor, *fundo);
            const double piso = ehSimbolo(t.texto) || ehGrande(t.fonte, w) ? Contraste::kGrande
                                                                           : Contraste::kTexto;
            out.append({papel(w),
                        t.texto.simplified().left(40),
                        t.cor,
                        *fundo,
                        Contraste::razao(visto, *fundo),
                        piso});
        }
    }
    return out;
}

QString linha(const Medida &m)
{
    return QStringLiteral("  %1 \"%2\": %3 on %4 is %5:1, under %6:1")
        .arg(m.widget,
             m.texto,
             m.cor.name(QColor::HexArgb),
             m.fundo.name(),
             QString::number(m.razao, 'f', 2),
             QString::number(m.piso, 'f', 1));
}

enum class Paleta { clara, escura };

class ContrasteDasVistasTest : public ::testing::TestWithParam<std::tuple<Paleta, int>>
{
protected:
    void SetUp() override
    {
        Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
        CatalogoDeVistas::fecharOsPaineisDoProcesso();
        // The palettes the application lays over itself without a platform theme's own.
        m_antes = QApplication::palette();
        QApplication::setPalette(std::get<0>(GetParam()) == Paleta::escura
                                     ? Paletas::escura()
                                     : Paletas::legivel(m_antes));
    }
    void TearDown() override
    {
        CatalogoDeVistas::fecharOsPaineisDoProcesso();
        QApplication::setPalette(m_antes);
    }

    TestHome home;
    QPalette m_antes;
};

std::string nomeDoCaso(const ::testing::TestParamInfo<std::tuple<Paleta, int>> &info)
{
    const auto &[paleta, indice] = info.param;
    return (paleta == Paleta::clara ? "Light_" : "Dark_") + CatalogoDeVistas::nomeDeTeste(indice);
}

TEST_P(ContrasteDasVistasTest, EveryTextReadsOnItsGround)
{
    const auto &[paleta, indice] = GetParam();
    const CatalogoDeVistas::Vista &vista = CatalogoDeVistas::vistas().at(indice);
    CatalogoDeVistas catalogo(home);
    QList<Medida> medidas;
    const bool abriu
        = catalogo.percorrer(vista, [&](QWidget *janela) { medidas += medir(janela); });
    ASSERT_TRUE(abriu) << vista.nome.toStdString() << ": opened no window";

    const QString nomeDaPaleta
        = paleta == Paleta::clara ? QStringLiteral("light") : QStringLiteral("dark");
    if (const QString arquivo = qEnvironmentVariable("QUENVAR_CONTRASTE"); !arquivo.isEmpty()) {
        QFile f(arquivo);
        if (f.open(QIODevice::Append | QIODevice::Text))
            for (const Medida &m : std::as_const(medidas))
                f.write(QStringList{nomeDaPaleta,
                                    vista.nome,
                                    m.widget,
                                    m.texto,
                                    m.cor.name(QColor::HexArgb),
                                    m.fundo.name(),
                                    QString::number(m.razao, 'f', 2),
                                    QString::number(m.piso, 'f', 1)}
                            .join(u'\t')
                            .append(u'\n')
                            .toUtf8());
    }
    QStringList falhas;
    for (const Medida &m : std::as_const(medidas))
        if (m.razao < m.piso)
            falhas << linha(m);
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << vista.nome.toStdString() << " (" << nomeDaPaleta.toStdString()
                                  << " palette):\n"
                                  << falhas.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Catalogo,
    ContrasteDasVistasTest,
    ::testing::Combine(::testing::Values(Paleta::clara, Paleta::escura),
                       ::testing::Range(0, int(CatalogoDeVistas::vistas().size()))),
    nomeDoCaso);

// A pale text is found on the ground the window shows under it, a translucent one as it is
// laid over that ground, and a text behind a layer over it is not measured.
TEST(ContrasteDasVistasTest, FindsTextUnderItsFloorOnItsRealGround)
{
    TestHome home;
    QWidget janela;
    QPalette fundo = janela.palette();
    fundo.setColor(QPalette::Window, Qt::white);
    janela.setPalette(fundo);
    janela.setAutoFillBackground(true);
    auto *coluna = new QVBoxLayout(&janela);
    const auto rotulo = [&](const QString &nome, const QColor &cor, const QColor &chao) {
        auto *l = new QLabel(QStringLiteral("Some words to read"), &janela);
        l->setObjectName(nome);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        p.setColor(QPalette::Window, chao);
        l->setPalette(p);
        l->setAutoFillBackground(true);
        coluna->addWidget(l);
        return l;
    };
    rotulo(QStringLiteral("cinza"), QColor(0x99, 0x99, 0x99), Qt::white);   // 2.8:1
    rotulo(QStringLiteral("translucido"), QColor(0, 0, 0, 107), Qt::white); // 42 %: 2.9:1
    rotulo(QStringLiteral("escuroNoEscuro"), QColor(0x55, 0x55, 0x55), QColor(0x33, 0x33, 0x33));
    rotulo(QStringLiteral("legivel"), QColor(0x59, 0x59, 0x59), Qt::white);        // 7:1
    rotulo(QStringLiteral("translucidoLegivel"), QColor(0, 0, 0, 170), Qt::white); // 67 %: 5.6:1
    QLabel *coberto = rotulo(QStringLiteral("coberto"), QColor(0xee, 0xee, 0xee), Qt::white);
    janela.resize(320, 260);
    janela.show();
    QApplication::processEvents();
    auto *tampa = new QWidget(&janela);
    tampa->setGeometry(coberto->geometry());
    tampa->setAutoFillBackground(true);
    tampa->show();
    QApplication::processEvents();

    std::map<QString, double> piores;
    for (const Medida &m : medir(&janela)) {
        const QString nome = m.widget.section(u'#', 1);
        piores[nome] = piores.count(nome) ? std::min(piores[nome], m.razao) : m.razao;
    }
    QStringList abaixo;
    for (const auto &[nome, razao] : piores)
        if (razao < Contraste::kTexto)
            abaixo << nome;
    EXPECT_EQ(abaixo,
              (QStringList{QStringLiteral("cinza"),
                           QStringLiteral("escuroNoEscuro"),
                           QStringLiteral("translucido")}));
    EXPECT_TRUE(piores.count(QStringLiteral("legivel")));
    EXPECT_TRUE(piores.count(QStringLiteral("translucidoLegivel")));
    EXPECT_FALSE(piores.count(QStringLiteral("coberto")));
    EXPECT_NEAR(piores[QStringLiteral("translucido")], 2.9, 0.15);
}

} // namespace ContrasteDasVistas
