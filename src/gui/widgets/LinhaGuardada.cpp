#include "gui/widgets/LinhaGuardada.h"

#include <algorithm>
#include <memory>

#include <QFont>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace LinhaGuardada {

namespace {

// One text as the painter lays it out: its font as the painter holds it (resolved for the
// device), the device's resolution and the text.
struct ChaveDaLinhaGuardada
{
    QFont fonte;
    int dpi = 0;
    QString texto;

    friend bool operator==(const ChaveDaLinhaGuardada &, const ChaveDaLinhaGuardada &) = default;
    friend size_t qHash(const ChaveDaLinhaGuardada &l, size_t semente = 0)
    {
        return qHashMulti(semente, l.fonte, l.dpi, l.texto);
    }
};

// Whether drawing `texto` as one line needs none of what QPainter::drawText does to a text
// besides laying it out: no character it replaces or breaks a line at, no mark of another
// length variant, no decoration drawn after the glyphs.
bool soDisposta(const QString &texto, const QFont &fonte)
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
std::shared_ptr<QTextLayout> leiaute(ChaveDaLinhaGuardada chave)
{
    // Never destroyed: a layout holds font engines, which must not be let go after the
    // application has taken down its fonts at exit.
    static auto &leiautes = *new QHash<ChaveDaLinhaGuardada, std::shared_ptr<QTextLayout>>;
    if (const auto achado = leiautes.constFind(chave); achado != leiautes.cend())
        return *achado;
    // The texts of a few lists' rows.
    constexpr qsizetype kLeiautesGuardados = 1024;
    if (leiautes.size() >= kLeiautesGuardados)
        leiautes.clear();
    auto novo = std::make_shared<QTextLayout>(chave.texto, chave.fonte);
    QTextOption opcoes;
    opcoes.setTextDirection(Qt::LeftToRight);
    opcoes.setAlignment(Qt::AlignLeft);
    novo->setTextOption(opcoes);
    novo->setCacheEnabled(true);
    novo->beginLayout();
    QTextLine linha = novo->createLine();
    if (linha.isValid()) {
        linha.setLineWidth(0x01000000);
        linha.setPosition(QPointF(0, 0));
    }
    const bool umaLinha = linha.isValid() && !novo->createLine().isValid();
    novo->endLayout();
    if (!umaLinha)
        novo.reset();
    leiautes.insert(std::move(chave), novo);
    return novo;
}

// The line placed in `area` as QPainter::drawText places a single left-to-right line: the
// box of its natural width and its ascent and descent aligned, clipped to the area when the
// box leaves it, and the line drawn at its advance.
void colocar(QPainter &p, const QRect &area, int alinhamento, const QTextLayout &leiaute)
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

bool desenhar(QPainter &p,
              const QRect &area,
              int alinhamento,
              Qt::LayoutDirection direcao,
              const QString &texto)
{
    if (texto.isEmpty() || area.isEmpty() || p.pen().style() == Qt::NoPen
        || direcao != Qt::LeftToRight || (alinhamento & Qt::AlignJustify)
        || !soDisposta(texto, p.font()))
        return false;
    const std::shared_ptr<QTextLayout> guardado
        = leiaute({p.font(), p.device()->logicalDpiY(), texto});
    if (!guardado)
        return false;
    colocar(p, area, alinhamento, *guardado);
    return true;
}

} // namespace LinhaGuardada
