#include "gui/widgets/RotuloCortado.h"

#include <algorithm>
#include <memory>

#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include "gui/widgets/CorteDeTextoLongo.h"

namespace {

// One cut of one text, whichever label drew it.
struct CorteDoRotuloCortado
{
    QFont fonte;
    int dpi = 0;
    int largura = 0;
    Qt::TextElideMode corte = Qt::ElideRight;
    QString texto;

    friend bool operator==(const CorteDoRotuloCortado &, const CorteDoRotuloCortado &) = default;
    friend size_t qHash(const CorteDoRotuloCortado &c, size_t semente = 0)
    {
        return qHashMulti(semente, c.fonte, c.dpi, c.largura, int(c.corte), c.texto);
    }
};

// Rows of a list are labels given the next rows' texts as the list moves or narrows, so a
// label's own last cut rarely serves it again; the texts come back in other labels. Main thread
// only, like the labels.
QString cortadoParaORotulo(const QFontMetrics &metricas, CorteDoRotuloCortado chave)
{
    static QHash<CorteDoRotuloCortado, QString> cortes;
    if (const auto achado = cortes.constFind(chave); achado != cortes.cend())
        return *achado;
    // Enough for the rows of a few lists and their next keys; past it they start again.
    constexpr qsizetype kCortesGuardados = 1024;
    if (cortes.size() >= kCortesGuardados)
        cortes.clear();
    QString cortado = CorteDeTextoLongo::cortado(
        metricas, chave.fonte, chave.texto, chave.corte, chave.largura);
    cortes.insert(std::move(chave), cortado);
    return cortado;
}

// One cut text as the painter lays it out: its font as the painter holds it (resolved for the
// device), the device's resolution and the text.
struct LinhaDoRotuloCortado
{
    QFont fonte;
    int dpi = 0;
    QString texto;

    friend bool operator==(const LinhaDoRotuloCortado &, const LinhaDoRotuloCortado &) = default;
    friend size_t qHash(const LinhaDoRotuloCortado &l, size_t semente = 0)
    {
        return qHashMulti(semente, l.fonte, l.dpi, l.texto);
    }
};

// Whether drawing `texto` as one line needs none of what QPainter::drawText does to a text
// besides laying it out: no character it replaces or breaks a line at, no mark of another
// length variant, no decoration drawn after the glyphs.
bool linhaSoDispostaDoRotulo(const QString &texto, const QFont &fonte)
{
    if (fonte.underline() || fonte.overline() || fonte.strikeOut())
        return false;
    return std::none_of(texto.cbegin(), texto.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || u == 0x9c || u == QChar::LineSeparator || u == QChar::ParagraphSeparator;
    });
}

// The line QPainter::drawText lays out for a single left-to-right line: its engine's options
// are the text direction and a left alignment (it places the line itself), no width limit.
// The drawn rows of a list come back with the same texts, and a kept layout keeps its glyphs,
// so drawing it again shapes nothing. Main thread only, like the labels.
std::shared_ptr<QTextLayout> leiauteParaORotulo(LinhaDoRotuloCortado chave)
{
    // Never destroyed: a layout holds font engines, which must not be let go after the
    // application has taken down its fonts at exit.
    static auto &leiautes = *new QHash<LinhaDoRotuloCortado, std::shared_ptr<QTextLayout>>;
    if (const auto achado = leiautes.constFind(chave); achado != leiautes.cend())
        return *achado;
    // As many as the kept cuts: the texts of a few lists.
    constexpr qsizetype kLeiautesGuardados = 1024;
    if (leiautes.size() >= kLeiautesGuardados)
        leiautes.clear();
    auto leiaute = std::make_shared<QTextLayout>(chave.texto, chave.fonte);
    QTextOption opcoes;
    opcoes.setTextDirection(Qt::LeftToRight);
    opcoes.setAlignment(Qt::AlignLeft);
    leiaute->setTextOption(opcoes);
    leiaute->setCacheEnabled(true);
    leiaute->beginLayout();
    QTextLine linha = leiaute->createLine();
    if (linha.isValid()) {
        linha.setLineWidth(0x01000000);
        linha.setPosition(QPointF(0, 0));
    }
    const bool umaLinha = linha.isValid() && !leiaute->createLine().isValid();
    leiaute->endLayout();
    if (!umaLinha)
        leiaute.reset();
    leiautes.insert(std::move(chave), leiaute);
    return leiaute;
}

// The line placed in `area` as QPainter::drawText places a single left-to-right line: the
// box of its natural width and its ascent and descent aligned, clipped to the area when the
// box leaves it, and the line drawn at its advance.
void desenharLinhaDoRotulo(QPainter &p,
                           const QRect &area,
                           int alinhamento,
                           const QTextLayout &leiaute)
{
    const QTextLine linha = leiaute.lineAt(0);
    const QRectF r(area);
    const qreal altura = linha.ascent() + linha.descent();
    const qreal largura = linha.naturalTextWidth();
    qreal yoff = 0;
    if (alinhamento & Qt::AlignBottom)
        yoff = r.height() - altura;
    else if (alinhamento & Qt::AlignVCenter)
        yoff = (r.height() - altura) / 2;
    qreal xoff = 0;
    if (alinhamento & Qt::AlignRight)
        xoff = r.width() - largura;
    else if (alinhamento & Qt::AlignHCenter)
        xoff = (r.width() - largura) / 2;
    const bool recortar = !r.contains(QRectF(r.x() + xoff, r.y() + yoff, largura, altura));
    if (recortar) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    const qreal avanco = linha.horizontalAdvance();
    xoff = 0;
    if (alinhamento & Qt::AlignRight)
        xoff = r.width() - avanco;
    else if (alinhamento & Qt::AlignHCenter)
        xoff = (r.width() - avanco) / 2;
    linha.draw(&p, QPointF(r.x() + xoff, r.y() + yoff));
    if (recortar)
        p.restore();
}

} // namespace

RotuloCortado::RotuloCortado(const QString &texto, QWidget *parent)
    : QLabel(texto, parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize RotuloCortado::minimumSizeHint() const
{
    return {larguraDasReticencias() * 3, sizeHint().height()};
}

bool RotuloCortado::mesmaFonte() const
{
    if (font() == m_fonte && logicalDpiY() == m_dpi)
        return true;
    m_fonte = font();
    m_dpi = logicalDpiY();
    m_reticencias = -1;
    m_mostrado.reset();
    return false;
}

int RotuloCortado::larguraDasReticencias() const
{
    if (!mesmaFonte() || m_reticencias < 0)
        m_reticencias = fontMetrics().horizontalAdvance(QStringLiteral("…"));
    return m_reticencias;
}

void RotuloCortado::setCorte(Qt::TextElideMode corte)
{
    m_corte = corte;
    update();
}

QString RotuloCortado::mostrado() const
{
    const int largura = contentsRect().width();
    if (mesmaFonte() && m_mostrado && m_mostrado->largura == largura && m_mostrado->corte == m_corte
        && m_mostrado->texto == text())
        return m_mostrado->cortado;
    m_mostrado
        = Mostrado{text(),
                   largura,
                   m_corte,
                   cortadoParaORotulo(fontMetrics(), {m_fonte, m_dpi, largura, m_corte, text()})};
    return m_mostrado->cortado;
}

void RotuloCortado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const QString texto = mostrado();
    // What drawText would draw, from a kept layout: a left-to-right painter, a visible pen and
    // a line that is only laid out. Anything else is drawn by drawText itself.
    const int alinhamento = int(QStyle::visualAlignment(p.layoutDirection(), alignment()));
    if (!texto.isEmpty() && !area.isEmpty() && p.pen().style() != Qt::NoPen
        && p.layoutDirection() == Qt::LeftToRight && !(alinhamento & Qt::AlignJustify)
        && linhaSoDispostaDoRotulo(texto, p.font())) {
        if (const std::shared_ptr<QTextLayout> leiaute
            = leiauteParaORotulo({p.font(), p.device()->logicalDpiY(), texto})) {
            desenharLinhaDoRotulo(p, area, alinhamento, *leiaute);
            return;
        }
    }
    p.drawText(area, int(alignment()) | Qt::TextSingleLine, texto);
}
