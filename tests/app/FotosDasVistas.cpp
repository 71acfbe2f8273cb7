#include <algorithm>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include "CatalogoDeVistas.h"
#include "base/config/Idioma.h"
#include "gui/widgets/Paletas.h"
#include "support/TestHome.h"

// One picture of every view of the catalogue, for looking at a window after changing it; the
// pictures tool runs it (tools/screens), no test run does. QUENVAR_FOTOS names the folder,
// QUENVAR_IDIOMA the interface's language (Portuguese unless it starts with "en") and
// QUENVAR_VISTAS, when set, a pattern a view's name must match; QUENVAR_PALETA=escura draws them
// in the dark palette, else in the light one, each as the application lays it over itself;
// QT_SCALE_FACTOR draws them at that scale.

namespace {

struct Janela
{
    QPixmap imagem;
    QRect lugar;
    int camada = 0;
    // Over the other windows of its layer: the active one, or the one a dialog stands over.
    bool naFrente = false;
    const QWidget *janela = nullptr;
    const QWidget *dona = nullptr;
    // The platform's number of its window, given in the order they are made: with no window
    // active yet (offscreen, activation comes a turn later), the one made last stands in front,
    // as it was shown last, rather than in the order Qt happens to list its windows.
    WId numero = 0;
};

// Normal windows first (the one in front last of them), then dialogs and sheets over them, then
// menus and popups on top.
int camadaDe(const QWidget *w)
{
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
        return 2;
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return 1;
    default:
        return w->isModal() ? 1 : 0;
    }
}

// "menu de uma thread da lista" -> "menu-de-uma-thread-da-lista"
QString nomeDoArquivo(int indice, const QString &vista)
{
    QString limpo;
    for (const QChar c : vista.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            limpo += c.toLower();
        else if ((c.isSpace() || c == u'-' || c == u':') && !limpo.endsWith(u'-'))
            limpo += u'-';
    }
    while (limpo.endsWith(u'-'))
        limpo.chop(1);
    return QStringLiteral("%1-%2.png").arg(indice, 3, 10, QLatin1Char('0')).arg(limpo);
}

// The windows where they stood, over a dark ground, cut to a size a person can look at.
QImage juntar(QList<Janela> janelas)
{
    for (Janela &j : janelas)
        for (const Janela &outra : std::as_const(janelas))
            if (outra.camada > j.camada && outra.dona == j.janela)
                j.naFrente = true;
    std::stable_sort(janelas.begin(), janelas.end(), [](const Janela &a, const Janela &b) {
        return std::tuple(a.camada, a.naFrente, a.numero)
               < std::tuple(b.camada, b.naFrente, b.numero);
    });
    QRect tudo;
    qreal escala = 1;
    for (const Janela &j : std::as_const(janelas)) {
        tudo = tudo.united(j.lugar);
        escala = std::max(escala, j.imagem.devicePixelRatio());
    }
    tudo.setSize(tudo.size().boundedTo(QSize(2400, 1600)));
    // At a scale (QT_SCALE_FACTOR) the picture keeps every pixel the screen would show.
    QImage out(tudo.size() * escala, QImage::Format_RGB32);
    out.setDevicePixelRatio(escala);
    out.fill(QColor(48, 48, 48));
    QPainter p(&out);
    for (const Janela &j : std::as_const(janelas))
        p.drawPixmap(j.lugar.topLeft() - tudo.topLeft(), j.imagem);
    return out;
}

} // namespace

TEST(FotosDasVistas, DISABLED_PicturesEveryViewOfTheCatalogue)
{
    const QString pasta = qEnvironmentVariable("QUENVAR_FOTOS");
    ASSERT_FALSE(pasta.isEmpty()) << "QUENVAR_FOTOS names no folder for the pictures";
    ASSERT_TRUE(QDir().mkpath(pasta)) << pasta.toStdString();
    const bool ingles = qEnvironmentVariable("QUENVAR_IDIOMA").startsWith(QStringLiteral("en"));
    const QRegularExpression escolha(qEnvironmentVariable("QUENVAR_VISTAS"),
                                     QRegularExpression::CaseInsensitiveOption);
    ASSERT_TRUE(escolha.isValid()) << escolha.errorString().toStdString();

    const QPalette antes = QApplication::palette();
    QApplication::setPalette(qEnvironmentVariable("QUENVAR_PALETA") == QLatin1String("escura")
                                 ? Paletas::escura()
                                 : Paletas::legivel(antes));
    QStringList semJanela;
    int salvas = 0;
    const QList<CatalogoDeVistas::Vista> &vistas = CatalogoDeVistas::vistas();
    for (int i = 0; i < vistas.size(); ++i) {
        const CatalogoDeVistas::Vista &vista = vistas.at(i);
        if (!escolha.match(vista.nome).hasMatch())
            continue;
        TestHome home;
        if (ingles)
            Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
        CatalogoDeVistas catalogo(home);
        QList<Janela> janelas;
        catalogo.percorrer(vista, [&](QWidget *w) {
            if (w->isVisible() && !w->size().isEmpty())
                janelas.append({w->grab(),
                                QRect(w->mapToGlobal(QPoint()), w->size()),
                                camadaDe(w),
                                w == QApplication::activeWindow(),
                                w,
                                w->parentWidget() ? w->parentWidget()->window() : nullptr,
                                w->windowHandle() ? w->windowHandle()->winId() : 0});
        });
        if (janelas.isEmpty()) {
            semJanela << vista.nome;
            continue;
        }
        const QString caminho = pasta + u'/' + nomeDoArquivo(i, vista.nome);
        EXPECT_TRUE(juntar(janelas).save(caminho)) << caminho.toStdString();
        ++salvas;
    }
    QApplication::setPalette(antes);
    EXPECT_GT(salvas, 0) << "no view matched QUENVAR_VISTAS";
    EXPECT_TRUE(semJanela.isEmpty()) << "views that showed no window: "
                                     << semJanela.join(QStringLiteral(", ")).toStdString();
}
