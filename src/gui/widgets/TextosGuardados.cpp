#include "gui/widgets/TextosGuardados.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>

namespace {

// A list scrolled from end to end draws every row once; past this many texts the oldest are not
// worth their memory, and all are let go at once.
constexpr qsizetype kMaisGuardados = 2000;

// The flags whose drawing this class lays out as the painter does; any other goes to the painter.
constexpr int kFlagsReproduzidas = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask
                                   | Qt::TextSingleLine | Qt::TextDontClip
                                   | Qt::TextForceLeftToRight | Qt::TextForceRightToLeft;

// One plain line as the painter lays it out: no character it would replace or break at, no
// trailing space (which the right alignment measures apart), nothing it draws under or over.
bool reproduzivel(const QPainter &p, int flags, const QString &texto)
{
    if ((flags & ~kFlagsReproduzidas) != 0 || (flags & Qt::AlignJustify) != 0
        || (flags & Qt::AlignHorizontal_Mask) == 0)
        return false;
    if (texto.isEmpty() || texto.back().isSpace())
        return false;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\t' || u == 0x9c || u == QChar::LineSeparator
            || u == QChar::ParagraphSeparator)
            return false;
    }
    const QFont &f = p.font();
    return !f.underline() && !f.overline() && !f.strikeOut();
}

template <typename T>
void guardar(QHash<TextosGuardados::Chave, T> &tabela, TextosGuardados::Chave chave, T valor)
{
    if (tabela.size() >= kMaisGuardados)
        tabela.clear();
    tabela.insert(std::move(chave), std::move(valor));
}

} // namespace

size_t qHash(const TextosGuardados::Chave &c, size_t semente)
{
    return qHashMulti(semente, c.texto, c.fonte, c.dpi, c.razao, c.direcao, c.modo, c.largura);
}

struct TextosGuardados::Disposto
{
    QTextLayout layout;
    // The bounds of the lines, as the painter works them out to align and clip them.
    qreal largura = 0;
    qreal altura = 0;
};

TextosGuardados::TextosGuardados() = default;
TextosGuardados::~TextosGuardados() = default;

TextosGuardados &TextosGuardados::dosRotulos()
{
    // Never destroyed: a layout holds font engines, which must not be let go after the
    // application has taken down its fonts at exit.
    static auto &textos = *new TextosGuardados;
    return textos;
}

TextosGuardados::Chave TextosGuardados::chave(const QPainter &p, const QString &texto) const
{
    Chave c;
    c.texto = texto;
    c.fonte = p.font();
    if (const QPaintDevice *d = p.device()) {
        // A painter's font is resolved at its device's vertical resolution.
        c.dpi = d->logicalDpiY();
        c.razao = d->devicePixelRatio();
    }
    return c;
}

int TextosGuardados::largura(const QPainter &p, const QString &texto)
{
    const Chave c = chave(p, texto);
    const auto it = m_larguras.constFind(c);
    if (it != m_larguras.constEnd())
        return *it;
    const int w = p.fontMetrics().horizontalAdvance(texto);
    guardar(m_larguras, c, w);
    return w;
}

QString TextosGuardados::cortado(const QPainter &p,
                                 const QString &texto,
                                 Qt::TextElideMode modo,
                                 int largura)
{
    Chave c = chave(p, texto);
    c.modo = int(modo);
    c.largura = largura;
    const auto it = m_cortados.constFind(c);
    if (it != m_cortados.constEnd())
        return *it;
    QString cortado = p.fontMetrics().elidedText(texto, modo, largura);
    guardar(m_cortados, c, cortado);
    return cortado;
}

const TextosGuardados::Disposto &
TextosGuardados::disposto(const QPainter &p, const QString &texto, Qt::LayoutDirection direcao)
{
    Chave c = chave(p, texto);
    c.direcao = int(direcao);
    const auto it = m_disposicoes.constFind(c);
    if (it != m_disposicoes.constEnd())
        return **it;
    ++m_dispostos;
    // The painter's own layout of a text in a rectangle, line by line.
    auto d = std::make_shared<Disposto>();
    d->layout.setText(texto);
    d->layout.setFont(p.font());
    QTextOption opcao;
    opcao.setTextDirection(direcao);
    opcao.setAlignment(Qt::AlignLeft);
    d->layout.setTextOption(opcao);
    d->layout.setCacheEnabled(true);
    const qreal entrelinha = QFontMetricsF(p.font()).leading();
    qreal altura = -entrelinha;
    qreal largura = 0;
    d->layout.beginLayout();
    for (QTextLine linha = d->layout.createLine(); linha.isValid();
         linha = d->layout.createLine()) {
        linha.setLineWidth(0x01000000);
        altura += entrelinha;
        // Lines start on whole pixels.
        altura = qCeil(altura);
        linha.setPosition(QPointF(0, altura));
        altura += linha.ascent() + linha.descent();
        largura = qMax(largura, linha.naturalTextWidth());
    }
    d->layout.endLayout();
    d->largura = largura;
    d->altura = altura;
    guardar(m_disposicoes, c, std::shared_ptr<const Disposto>(d));
    return *d;
}

void TextosGuardados::desenhar(QPainter &p, const QRectF &r, int flags, const QString &texto)
{
    if (!desenharSePuder(p, r, flags, texto))
        p.drawText(r, flags, texto);
}

bool TextosGuardados::desenharSePuder(QPainter &p, const QRectF &r, int flags, const QString &texto)
{
    if (!p.isActive() || p.pen().style() == Qt::NoPen || !reproduzivel(p, flags, texto))
        return false;
    Qt::LayoutDirection direcao = p.layoutDirection();
    if (flags & Qt::TextForceLeftToRight)
        direcao = Qt::LeftToRight;
    else if (flags & Qt::TextForceRightToLeft)
        direcao = Qt::RightToLeft;
    const Disposto &d = disposto(p, texto, direcao);
    const Qt::Alignment alinhamento = QStyle::visualAlignment(
        direcao, Qt::Alignment(flags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));

    qreal y = 0;
    qreal x = 0;
    if (alinhamento & Qt::AlignBottom)
        y = r.height() - d.altura;
    else if (alinhamento & Qt::AlignVCenter)
        y = (r.height() - d.altura) / 2;
    if (alinhamento & Qt::AlignRight)
        x = r.width() - d.largura;
    else if (alinhamento & Qt::AlignHCenter)
        x = (r.width() - d.largura) / 2;
    const bool recortar = !(flags & Qt::TextDontClip)
                          && !r.contains(QRectF(r.x() + x, r.y() + y, d.largura, d.altura));
    if (recortar) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < d.layout.lineCount(); ++i) {
        const QTextLine linha = d.layout.lineAt(i);
        const qreal avanco = linha.horizontalAdvance();
        qreal xDaLinha = 0;
        if (alinhamento & Qt::AlignRight)
            xDaLinha = r.width() - avanco;
        else if (alinhamento & Qt::AlignHCenter)
            xDaLinha = (r.width() - avanco) / 2;
        linha.draw(&p, QPointF(r.x() + xDaLinha, r.y() + y));
    }
    if (recortar)
        p.restore();
    return true;
}
