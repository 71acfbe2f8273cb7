#include "gui/compose/PecasDaComposicao.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>

#include "base/core/Contraste.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace Composicao {

namespace {

// The interface's sizes are screen pixels at normal scale, as in the rest of the windows.
qreal emPontos(qreal pixels)
{
    const QScreen *tela = QGuiApplication::primaryScreen();
    const qreal dpi = tela ? tela->logicalDotsPerInchY() : 96;
    return pixels * 72.0 / (dpi > 0 ? dpi : 96);
}

} // namespace

QFont fonte(qreal pontos, QFont::Weight peso)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPointSizeF(emPontos(pontos));
    f.setWeight(peso);
    return f;
}

QFont fonteFixa(qreal pontos, QFont::Weight peso)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(emPontos(pontos));
    f.setWeight(peso);
    return f;
}

QColor comOpacidade(const QColor &cor, qreal opacidade)
{
    QColor c = cor;
    c.setAlphaF(float(opacidade));
    return c;
}

QColor secundaria(const QPalette &paleta)
{
    return Contraste::tom(paleta, 0.62);
}

QColor terciaria(const QPalette &paleta)
{
    return Contraste::tom(paleta, 0.42);
}

QColor quaternaria(const QPalette &paleta)
{
    return comOpacidade(paleta.color(QPalette::WindowText), 0.12);
}

// Drawn as text and as symbols beside it: each reads as text on the application's grounds.
QColor teal()
{
    return Contraste::legivel(QColor(48, 176, 199), QGuiApplication::palette());
}

QColor verde()
{
    return Contraste::legivel(QColor(52, 199, 89), QGuiApplication::palette());
}

QColor laranja()
{
    return Contraste::legivel(QColor(255, 149, 0), QGuiApplication::palette());
}

void pintarTexto(QLabel *rotulo, const QColor &cor)
{
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::Text, cor);
    rotulo->setPalette(p);
}

bool temArquivos(const QMimeData *dados)
{
    if (!dados)
        return false;
    const QList<QUrl> urls = dados->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

QIcon icone(const QString &nome, qreal pontos, const QColor &cor)
{
    return SimbolosDaJanela::icone(nome, cor, int(std::ceil(pontos * 1.25)));
}

Capsula::Capsula(const QColor &fundo, QWidget *parent, const QColor &borda)
    : QWidget(parent)
    , m_fundo(fundo)
    , m_borda(borda)
{}

void Capsula::setCores(const QColor &fundo, const QColor &borda)
{
    m_fundo = fundo;
    m_borda = borda;
    update();
}

void Capsula::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caixa = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal raio = caixa.height() / 2;
    if (m_borda.isValid()) {
        QPen traco(m_borda, 1);
        if (tracejada)
            traco.setDashPattern({3, 3});
        p.setPen(traco);
    } else {
        p.setPen(Qt::NoPen);
    }
    p.setBrush(m_fundo.isValid() ? QBrush(m_fundo) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(caixa, raio, raio);
}

LinhaDaLista::LinhaDaLista(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    PapelAcessivel::definir(this, QAccessible::ListItem);
}

void LinhaDaLista::setDestacada(bool destacada)
{
    if (m_destacada == destacada)
        return;
    m_destacada = destacada;
    // The highlighted row is the picker's current one.
    if (destacada)
        PapelAcessivel::anunciarAtual(this);
    update();
}

void LinhaDaLista::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (aoClicar)
        aoClicar();
}

void LinhaDaLista::paintEvent(QPaintEvent *)
{
    if (!m_destacada)
        return;
    QPainter p(this);
    const QColor tinta = comOpacidade(palette().color(QPalette::Highlight), opacidadeDoDestaque);
    if (raio <= 0) {
        p.fillRect(rect(), tinta);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tinta);
    p.drawRoundedRect(QRectF(rect()), raio, raio);
}

} // namespace Composicao
