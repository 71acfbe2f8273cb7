#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include "base/core/Cores.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The few pieces the keyboard cards over a window share: text tones, fonts, dividers and key
// hints, in the platform's palette.
namespace CardParts {

enum class Tom { primario, secundario, terciario, quaternario };

// The text colour at the tone's strength; every tone but the quaternary reads as text on the
// windows' grounds.
QColor tom(const QWidget *widget, Tom tom);
// `cor` with its opacity multiplied by `opacidade`.
using Cores::comOpacidade;
// The platform red of the interface's warnings.
QColor vermelho();

// Sizes in these cards are logical pixels, as the layout's widths and margins are; a font
// size in pixels becomes the point size that draws it so on this screen.
qreal emPontos(const QWidget *widget, qreal pixels);
QFont fonte(const QWidget *widget, qreal pontos, QFont::Weight peso = QFont::Normal);
void pintar(QLabel *rotulo, const QColor &cor);
QLabel *rotulo(const QString &texto, qreal pontos, const QColor &cor, QWidget *parent);
// The same, for a row that takes a new text at each key: its sizes are kept for the whole
// process, by everything they follow from (RotuloMedido).
QLabel *rotuloMedido(const QString &texto, qreal pontos, const QColor &cor, QWidget *parent);

QFrame *divisor(QWidget *parent);
// The main window's 1 px line between its parts: the text colour at 14 %, again at each
// palette change.
QFrame *divisorDaJanela(QWidget *parent);
// A key in a small rounded box and what it does, 4 points apart.
QWidget *dica(const QString &tecla, const QString &rotulo, QWidget *parent);

// Fills `dicas`, a footer's row of hints, with `novas` (a key and what it does) when they are
// not the `atuais` already shown, which then become them; the footer is `dicas`' parent.
void trocarDicas(QList<QPair<QString, QString>> &atuais,
                 const QList<QPair<QString, QString>> &novas,
                 QWidget *dicas);

// The card's scrolling list of rows, `largura` wide, without a frame or its own background;
// rows go into `lista`.
QScrollArea *listaRolavel(QWidget *cartao, int largura, QWidget *&conteudo, QVBoxLayout *&lista);

// Lays the list out and gives the scrolling area the rows' height at `largura`, up to `maxima`.
void ajustarAltura(
    QScrollArea *rolagem, QVBoxLayout *lista, const QWidget *conteudo, int largura, int maxima);
// The line in a list's place when no row matches: `texto` at 13 in `cor`, wrapped, 16 px in at
// the sides and `vertical` above and below, named "semLinhas".
QLabel *semLinhas(const QString &texto, const QColor &cor, int vertical, QWidget *conteudo);

// The shadow under a card laid over a window: black at 0.35, 26 of blur, 10 down.
void sombrear(QWidget *cartao);
// The same shadow over a card with an opaque ground (Fundo::opaco and opacoSemBorda), found
// without painting the rows inside its edge.
void sombrearPeloFundo(QWidget *cartao);

// Gives the card the width and the height its content needs at that width.
void dimensionar(QWidget *cartao, int largura);

// How a card's rounded background (radius 14) is drawn: a floating panel nearly opaque with a
// faint white border, or a modal card in the window colour with or without a thin border.
enum class Fundo { translucido, opaco, opacoSemBorda };

// The card itself. Clicks inside it stay here, so only the backdrop behind it closes it.
class Cartao final : public QWidget
{
public:
    explicit Cartao(Fundo fundo, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    Fundo m_fundo;
};

// A search row's rounded fill, behind its glass and field.
class FundoDaBusca final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override;
};

// A borderless search field at `pontos` over no ground, named "Buscar" to a screen reader.
QLineEdit *campoDeBusca(qreal pontos, QWidget *parent);
// The same look for a field made elsewhere.
void semMoldura(QLineEdit *campo, qreal pontos);
// The rounded search box atop a list: the magnifying glass and a 13 pt search field, 10 and
// 6 px in.
FundoDaBusca *caixaDeBusca(QWidget *parent, QLineEdit *&campo);
// A card's footer of key hints: the primary text colour at 3 % behind it, 16 and 8 px in.
QWidget *rodape(QWidget *parent, QHBoxLayout *&margens);

// Takes every item out of the layout; its widgets go at the next turn of the event loop,
// so a widget whose own handler led here is not destroyed under it.
void esvaziar(QLayout *layout);

} // namespace CardParts
