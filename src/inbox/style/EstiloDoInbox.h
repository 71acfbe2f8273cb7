#pragma once

#include <functional>

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QRectF>
#include <QWidget>

#include "base/core/Cores.h"
#include "gui/widgets/PainelFlutuante.h"

class QAbstractButton;
class QPainter;
class QPushButton;
class QVBoxLayout;

// The inbox module's style kit: what the capture panel and the inbox window are drawn with.
//
// Each style has two looks: glass where the toolkit offers a glass material, and a material,
// plain fill or bordered button elsewhere. Linux has no glass material, so `temVidro()` is
// always false and every style here is the other look. Sizes are in pixels, as the rest of the
// application reads the points of its designs.
namespace EstiloDoInbox {

// Asked each time a style is applied; false on this platform.
bool temVidro();

// --- colours ------------------------------------------------------------------------------

namespace Color {

// A colour from a hexadecimal text; never fails. Spaces and tabs around it and one leading
// "#" are dropped; the longest run of hexadecimal digits (after an optional "0x") is read as
// a 64-bit number, all bits set when it overflows, 0x888888 when there is no digit; red,
// green and blue are its bits 16-23, 8-15 and 0-7 (higher bits dropped), fully opaque.
QColor hex(const QString &texto);

// The module's accent, hex "cbff49" (203, 255, 73): focus rings, highlights, the inbox window.
const QColor &tvxLime();

// The platform's standard named colours the inbox draws with.
QColor orange();
QColor blue();
QColor purple();
QColor green();
QColor gray();

// The contrast ratio of two opaque colours, from 1 (alike) to 21 (black on white), as the web
// accessibility guidelines measure it from their relative luminance.
double contraste(const QColor &a, const QColor &b);
// `cor` made darker (on a light background) or lighter (on a dark one), keeping its hue, just
// enough to reach `minimo` against `fundo`; unchanged when it already does.
QColor legivelSobre(const QColor &cor, const QColor &fundo, double minimo = 4.5);
// `cima` at `opacidade` over the opaque `baixo`.
QColor sobre(const QColor &baixo, const QColor &cima, qreal opacidade);

} // namespace Color

// The foreground levels of the window's text colour: primary, secondary, tertiary and
// quaternary (the faintest, used for fills).
enum class Nivel { primario, secundario, terciario, quaternario };
QColor hierarquica(const QPalette &paleta, Nivel nivel);
using Cores::comOpacidade;

// --- fonts ---------------------------------------------------------------------------------

// The system typeface at fixed sizes, each made once.
namespace Font {

const QFont &capTitle();    // 22, bold: the inbox window's header
const QFont &capHeadline(); // 17, semibold: section titles, the form's header
const QFont &capBody();     // 17: the whole capture card, the notes editor
const QFont &capCallout();  // 16: the attachment form's drop zone
const QFont &capCaption();  // 13: subtitles and the small texts of forms and pickers
const QFont &capCaption2(); // 12: key hints

// The system typeface at another size (symbols and badges), `peso` and monospaced optional.
QFont sistema(qreal tamanho, QFont::Weight peso = QFont::Normal, bool monoespacada = false);

} // namespace Font

// --- the card ------------------------------------------------------------------------------

// The card: the whole window of a capture panel or an inbox window. A floating panel (on top,
// every desktop, no shadow) whose rounded rectangle of radius 26 is filled with the window's
// colour, translucent where the desktop composites ("the regular material"); its content lies
// 24 px inside the edge.
class GlassCard : public PainelFlutuante
{
    Q_OBJECT

public:
    static constexpr qreal kRaio = 26;
    static constexpr int kMargem = 24;

    explicit GlassCard(QWidget *parent = nullptr);

    // The column inside the card's margin.
    QVBoxLayout *conteudo() const { return m_conteudo; }

private:
    QVBoxLayout *m_conteudo;
};

// --- buttons -------------------------------------------------------------------------------

// The plain look of the forms' secondary buttons: the platform's bordered push button, never
// the default one. Both looks keep a push button's text clear of its edges, whatever its font.
void glassStyle(QAbstractButton &botao);
// The prominent look of a save button: filled with the palette's accent, the default button.
void glassProminentStyle(QPushButton &botao);

// --- highlight and focus ring ------------------------------------------------------------------

// A list row's highlight: a capsule of `tvxLime` at 45 % behind the row when on, nothing when off.
void glassHighlight(QPainter &p, const QRectF &caixa, bool ativo);

// The focus ring of a field: a 2 px line drawn inside a rounded rectangle of radius 9, lime
// when the field has the focus and clear otherwise (it never changes the field's size).
void fieldFocusRing(QPainter &p, const QRectF &caixa, bool ativo, qreal raio = 9);

// The background of a field in `CapFieldStyle`: the quaternary fill at 50 % in a rounded
// rectangle (radius 9 unless told).
void pintarFundoDoCampo(QPainter &p, const QRectF &caixa, const QPalette &paleta, qreal raio = 9);

// A one-line field in `CapFieldStyle`: no frame, 12 px of padding left and right and 9 above
// and below, the faint rounded fill, and the lime focus ring while it has the keyboard.
class CapFieldStyle : public QLineEdit
{
    Q_OBJECT

public:
    explicit CapFieldStyle(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
};

// A box in the field look that holds other widgets (the notes editor, the project button, the
// tag field): the faint fill in its rounded rectangle and a focus ring lit while `anelAceso`
// says so (by default while the keyboard is on one of its children).
class CaixaDeCampo : public QWidget
{
    Q_OBJECT

public:
    explicit CaixaDeCampo(qreal raio = 9, QWidget *parent = nullptr);

    // Whether the ring is lit; by default, whether the focus is inside the box.
    // A question with an answer, read at each paint; the focus rule unless set.
    std::function<bool()> anelAceso;
    // 1 draws the fill at 50 % of the quaternary level; 0 draws none.
    void setComFundo(bool sim)
    {
        m_comFundo = sim;
        update();
    }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    qreal m_raio;
    bool m_comFundo = true;
};

// --- spinner -----------------------------------------------------------------------------------

// A small progress spinner: twelve spokes turning while it is shown.
class Spinner final : public QWidget
{
    Q_OBJECT

public:
    explicit Spinner(int lado = 16, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;
    void timerEvent(QTimerEvent *evento) override;

private:
    int m_lado;
    int m_passo = 0;
    int m_timer = 0;
};

} // namespace EstiloDoInbox
