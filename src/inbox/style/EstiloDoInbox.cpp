#include "inbox/style/EstiloDoInbox.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/core/Contraste.h"
#include "base/core/Strings.h"

namespace EstiloDoInbox {

bool temVidro()
{
    return false;
}

// --- colours ---------------------------------------------------------------------------------

namespace {

bool espacoOuQuebra(QChar c)
{
    return c.isSpace();
}

} // namespace

QColor Color::hex(const QString &cru)
{
    const QString texto = Utils::Strings::trimmedSpacesAndTabs(cru);
    qsizetype inicio = 0;
    const qsizetype fim = texto.size();
    if (inicio < fim && texto.at(inicio) == u'#')
        ++inicio;
    // The scanner's own leading white space, line breaks included.
    while (inicio < fim && espacoOuQuebra(texto.at(inicio)))
        ++inicio;
    if (fim - inicio >= 3 && texto.at(inicio) == u'0'
        && (texto.at(inicio + 1) == u'x' || texto.at(inicio + 1) == u'X')
        && Utils::Strings::valorHex(texto.at(inicio + 2)) >= 0)
        inicio += 2;
    quint64 numero = 0;
    bool leuAlgum = false;
    bool transbordou = false;
    for (qsizetype i = inicio; i < fim; ++i) {
        const int d = Utils::Strings::valorHex(texto.at(i));
        if (d < 0)
            break;
        leuAlgum = true;
        if (numero > (std::numeric_limits<quint64>::max() >> 4))
            transbordou = true;
        numero = (numero << 4) | quint64(d);
    }
    if (!leuAlgum)
        numero = 0x888888;
    else if (transbordou)
        numero = std::numeric_limits<quint64>::max();
    return QColor::fromRgb(
        int((numero >> 16) & 0xff), int((numero >> 8) & 0xff), int(numero & 0xff));
}

const QColor &Color::tvxLime()
{
    static const QColor lime = hex(QStringLiteral("cbff49"));
    return lime;
}

// Drawn as text and as symbols beside it: each reads as text on the application's grounds.
QColor Color::orange()
{
    return Contraste::legivel(QColor(255, 149, 0), QApplication::palette());
}

QColor Color::blue()
{
    return Contraste::legivel(QColor(0, 122, 255), QApplication::palette());
}

QColor Color::purple()
{
    return QColor(175, 82, 222);
}

QColor Color::green()
{
    return QColor(52, 199, 89);
}

QColor Color::gray()
{
    return QColor(142, 142, 147);
}

namespace {

double luminancia(const QColor &cor)
{
    const auto canal
        = [](float c) { return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = cor.toRgb();
    return 0.2126 * canal(rgb.redF()) + 0.7152 * canal(rgb.greenF()) + 0.0722 * canal(rgb.blueF());
}

} // namespace

double Color::contraste(const QColor &a, const QColor &b)
{
    const double la = luminancia(a);
    const double lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Color::legivelSobre(const QColor &cor, const QColor &fundo, double minimo)
{
    if (contraste(cor, fundo) >= minimo)
        return cor;
    // Darker on a background lighter than mid grey, lighter on a darker one.
    const bool escurecer = luminancia(fundo) > 0.18;
    float h = 0;
    float s = 0;
    float l = 0;
    float a = 1;
    cor.toHsl().getHslF(&h, &s, &l, &a);
    for (int passo = 1; passo <= 100; ++passo) {
        const float nova
            = escurecer ? std::max(0.0f, l - passo * 0.01f) : std::min(1.0f, l + passo * 0.01f);
        const QColor tentativa = QColor::fromHslF(h, s, nova, a).toRgb();
        if (contraste(tentativa, fundo) >= minimo)
            return tentativa;
    }
    return escurecer ? QColor(Qt::black) : QColor(Qt::white);
}

QColor Color::sobre(const QColor &baixo, const QColor &cima, qreal opacidade)
{
    const QColor b = baixo.toRgb();
    const QColor c = cima.toRgb();
    const auto mistura = [opacidade](float x, float y) { return x + (y - x) * float(opacidade); };
    return QColor::fromRgbF(mistura(b.redF(), c.redF()),
                            mistura(b.greenF(), c.greenF()),
                            mistura(b.blueF(), c.blueF()));
}

QColor hierarquica(const QPalette &paleta, Nivel nivel)
{
    const QColor texto = paleta.color(QPalette::WindowText);
    switch (nivel) {
    case Nivel::primario:
        return texto;
    // The lighter levels of text still read as text; only the faintest, for lines and fills,
    // is free of that.
    case Nivel::secundario:
        return Contraste::tom(paleta, 0.55);
    case Nivel::terciario:
        return Contraste::tom(paleta, 0.3);
    case Nivel::quaternario:
        break;
    }
    return comOpacidade(texto, 0.12);
}

// --- fonts -----------------------------------------------------------------------------------

QFont Font::sistema(qreal tamanho, QFont::Weight peso, bool monoespacada)
{
    QFont f = monoespacada ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                           : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(qRound(tamanho));
    f.setWeight(peso);
    return f;
}

const QFont &Font::capTitle()
{
    static const QFont f = sistema(22, QFont::Bold);
    return f;
}

const QFont &Font::capHeadline()
{
    static const QFont f = sistema(17, QFont::DemiBold);
    return f;
}

const QFont &Font::capBody()
{
    static const QFont f = sistema(17);
    return f;
}

const QFont &Font::capCallout()
{
    static const QFont f = sistema(16);
    return f;
}

const QFont &Font::capCaption()
{
    static const QFont f = sistema(13);
    return f;
}

const QFont &Font::capCaption2()
{
    static const QFont f = sistema(12);
    return f;
}

// --- the card --------------------------------------------------------------------------------

GlassCard::GlassCard(QWidget *parent)
    : PainelFlutuante(kRaio, parent)
    , m_conteudo(new QVBoxLayout(this))
{
    m_conteudo->setContentsMargins(kMargem, kMargem, kMargem, kMargem);
    m_conteudo->setSpacing(20);
}

// --- buttons ---------------------------------------------------------------------------------

namespace {

// The platform style leaves a few pixels beside a push button's text, which at the inbox's
// larger type runs the text into the button's edge: the button is kept wide enough for its
// text and a margin on each side, measured again when its font changes or it shows.
class FolgaDoBotao final : public QObject
{
public:
    explicit FolgaDoBotao(QAbstractButton &botao)
        : QObject(&botao)
    {
        botao.installEventFilter(this);
    }

    static void medir(QAbstractButton &botao)
    {
        int largura = botao.fontMetrics().horizontalAdvance(botao.text()) + 2 * kMargemDoTexto
                      + 2 * kBordaDoBotao;
        if (!botao.icon().isNull())
            largura += botao.iconSize().width() + 4;
        botao.setMinimumWidth(largura);
    }

    static constexpr int kMargemDoTexto = 10;
    static constexpr int kBordaDoBotao = 2;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::FontChange || evento->type() == QEvent::Show)
            medir(static_cast<QAbstractButton &>(*objeto));
        return QObject::eventFilter(objeto, evento);
    }
};

void comFolga(QAbstractButton &botao)
{
    if (!botao.findChild<FolgaDoBotao *>(QString(), Qt::FindDirectChildrenOnly))
        new FolgaDoBotao(botao);
    FolgaDoBotao::medir(botao);
}

} // namespace

void glassStyle(QAbstractButton &botao)
{
    if (auto *empurrar = qobject_cast<QPushButton *>(&botao)) {
        empurrar->setFlat(false);
        empurrar->setAutoDefault(false);
        empurrar->setDefault(false);
        comFolga(botao);
    }
}

void glassProminentStyle(QPushButton &botao)
{
    comFolga(botao);
    botao.setFlat(false);
    botao.setDefault(true);
    QPalette cores = botao.palette();
    const QColor texto = cores.color(QPalette::HighlightedText);
    const QColor face = Contraste::faceDeBotao(cores.color(QPalette::Highlight), texto);
    // The style blends a default button's face with the highlight.
    cores.setColor(QPalette::Button, face);
    cores.setColor(QPalette::Highlight, face);
    cores.setColor(QPalette::ButtonText, texto);
    botao.setPalette(cores);
}

// --- highlight and focus ring ------------------------------------------------------------------

void glassHighlight(QPainter &p, const QRectF &caixa, bool ativo)
{
    if (!ativo)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // As strong as the row's text, and its key's fainter letter, still read on it (on a dark
    // window, lime lightens the row).
    const QPalette paleta = QApplication::palette();
    const QColor texto = paleta.color(QPalette::WindowText);
    qreal opacidade = 0.45;
    while (opacidade > 0.1
           && Contraste::razao(texto,
                               Contraste::sobre(comOpacidade(Color::tvxLime(), opacidade),
                                                paleta.color(QPalette::Window)))
                  < 2 * Contraste::kTexto)
        opacidade -= 0.05;
    p.setBrush(comOpacidade(Color::tvxLime(), opacidade));
    const qreal raio = caixa.height() / 2;
    p.drawRoundedRect(caixa, raio, raio);
    p.restore();
}

void fieldFocusRing(QPainter &p, const QRectF &caixa, bool ativo, qreal raio)
{
    if (!ativo)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Inside the edge: the 2 px line's middle lies 1 px in.
    QPen linha(Color::tvxLime(), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(linha);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(caixa.adjusted(1, 1, -1, -1), raio - 1, raio - 1);
    p.restore();
}

void pintarFundoDoCampo(QPainter &p, const QRectF &caixa, const QPalette &paleta, qreal raio)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(comOpacidade(hierarquica(paleta, Nivel::quaternario), 0.5));
    p.drawRoundedRect(caixa, raio, raio);
    p.restore();
}

CapFieldStyle::CapFieldStyle(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(12, 9, 12, 9);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette cores = palette();
    cores.setColor(QPalette::Base, Qt::transparent);
    setPalette(cores);
}

QSize CapFieldStyle::sizeHint() const
{
    const QSize base = QLineEdit::sizeHint();
    return {base.width(), fontMetrics().height() + 18};
}

void CapFieldStyle::paintEvent(QPaintEvent *evento)
{
    {
        QPainter p(this);
        pintarFundoDoCampo(p, QRectF(rect()), palette());
    }
    QLineEdit::paintEvent(evento);
    QPainter p(this);
    fieldFocusRing(p, QRectF(rect()), hasFocus());
}

void CapFieldStyle::focusInEvent(QFocusEvent *evento)
{
    QLineEdit::focusInEvent(evento);
    update();
}

void CapFieldStyle::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    update();
}

CaixaDeCampo::CaixaDeCampo(qreal raio, QWidget *parent)
    : QWidget(parent)
    , m_raio(raio)
{
    anelAceso = [this] {
        const QWidget *foco = QApplication::focusWidget();
        return foco && (foco == this || isAncestorOf(foco));
    };
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
}

void CaixaDeCampo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_comFundo)
        pintarFundoDoCampo(p, QRectF(rect()), palette(), m_raio);
    fieldFocusRing(p, QRectF(rect()), anelAceso && anelAceso(), m_raio);
}

// --- spinner ---------------------------------------------------------------------------------

Spinner::Spinner(int lado, QWidget *parent)
    : QWidget(parent)
    , m_lado(lado)
{
    setFixedSize(lado, lado);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize Spinner::sizeHint() const
{
    return {m_lado, m_lado};
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    const qreal raio = m_lado / 2.0;
    const QColor base = hierarquica(palette(), Nivel::secundario);
    for (int i = 0; i < 12; ++i) {
        // The spoke at the current step is the darkest; the others fade behind it.
        const int atras = (m_passo - i + 12) % 12;
        p.setPen(QPen(comOpacidade(base, 1.0 - atras / 13.0),
                      std::max(1.5, m_lado / 9.0),
                      Qt::SolidLine,
                      Qt::RoundCap));
        p.drawLine(QPointF(0, -raio * 0.45), QPointF(0, -raio * 0.9));
        p.rotate(30);
    }
}

void Spinner::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (!m_timer)
        m_timer = startTimer(83);
}

void Spinner::hideEvent(QHideEvent *evento)
{
    QWidget::hideEvent(evento);
    if (m_timer)
        killTimer(m_timer);
    m_timer = 0;
}

void Spinner::timerEvent(QTimerEvent *)
{
    m_passo = (m_passo + 1) % 12;
    update();
}

} // namespace EstiloDoInbox
