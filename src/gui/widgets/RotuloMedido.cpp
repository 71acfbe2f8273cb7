#include "gui/widgets/RotuloMedido.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

#include "gui/widgets/TextosGuardados.h"

namespace {

// Everything a plain label's sizes follow from, and the question asked.
struct Chave
{
    QString texto;
    // The font as asked (its family, size, weight, spacing and the rest), as fonts compare.
    QFont fonte;
    int dpi = 0;
    int pergunta = 0;
    int largura = 0;
    int alinhamento = 0;
    int indentacao = 0;
    int margem = 0;
    int moldura = 0;
    int direcao = 0;
    QMargins margens;
    QSize minimo;
    QSize maximo;

    bool operator==(const Chave &) const = default;
};

size_t qHash(const Chave &c, size_t semente = 0)
{
    return qHashMulti(semente,
                      c.texto,
                      c.fonte,
                      c.dpi,
                      c.pergunta,
                      c.largura,
                      c.alinhamento,
                      c.indentacao,
                      c.margem,
                      c.moldura,
                      c.direcao,
                      c.margens.left(),
                      c.margens.top(),
                      c.margens.right(),
                      c.margens.bottom(),
                      c.minimo.width(),
                      c.minimo.height(),
                      c.maximo.width(),
                      c.maximo.height());
}

// What a text's bounding boxes follow from, whatever the label asks with them.
struct ChaveDasCaixas
{
    QString texto;
    QFont fonte;
    int dpi = 0;
    int bandeiras = 0;

    bool operator==(const ChaveDasCaixas &) const = default;
};

size_t qHash(const ChaveDasCaixas &c, size_t semente = 0)
{
    return qHashMulti(semente, c.texto, c.fonte, c.dpi, c.bandeiras);
}

// The boxes of one text laid out so far: with no limit to its width, and at each width asked.
struct CaixasDoTexto
{
    std::optional<QRect> semLimite;
    QHash<int, QRect> porLargura;
};

// A list scrolled from end to end asks every row once; past this many answers the oldest are
// not worth their memory, and all are let go at once.
constexpr qsizetype kMaisGuardadas = 20000;

QHash<Chave, QSize> &guardadas()
{
    static QHash<Chave, QSize> tabela;
    return tabela;
}

QHash<ChaveDasCaixas, CaixasDoTexto> &caixasGuardadas()
{
    static QHash<ChaveDasCaixas, CaixasDoTexto> tabela;
    return tabela;
}

int g_calculadas = 0;
int g_leiautes = 0;

// Past this width a text lays out as with no limit: no line of it is that long.
constexpr int kSemLimite = QWIDGETSIZE_MAX / 2;

} // namespace

// A plain label's sizes for a width, worked out as the label works them out, with the text's
// boxes taken from the font's metrics once each.
class RotuloMedido::Medidor
{
public:
    explicit Medidor(const RotuloMedido &rotulo)
        : m_r(rotulo)
        , m_fm(rotulo.fontMetrics())
    {
        const QString &texto = rotulo.text();
        const int alinhamento = int(rotulo.alignment())
                                | (rotulo.wordWrap() ? int(Qt::TextWordWrap) : 0)
                                | int(Qt::TextExpandTabs);
        m_alinhamento = int(QStyle::visualAlignment(
            texto.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, QFlag(alinhamento)));
        // Centring is left out, as the label leaves it out: only the size is wanted.
        m_bandeiras = m_alinhamento & ~(Qt::AlignVCenter | Qt::AlignHCenter);
        // A box placed against the right or the bottom edge of the width, or a text of length
        // variants, may differ with the width by a rounding: each width is laid out.
        const bool aEsquerda
            = !(m_bandeiras & (Qt::AlignRight | Qt::AlignBottom)) && !texto.contains(QChar(0x9c));
        m_quebra = m_bandeiras & Qt::TextWordWrap;
        m_umaSo = aEsquerda && !m_quebra;
        // Room for a last glyph reaching past its advance, with its trailing spaces.
        m_semQuebrar = aEsquerda && m_quebra && !texto.isEmpty() && !texto.back().isSpace();
        m_folga = std::max(m_fm.maxWidth(), m_fm.height());
        QHash<ChaveDasCaixas, CaixasDoTexto> &tabela = caixasGuardadas();
        if (tabela.size() >= kMaisGuardadas)
            tabela.clear();
        m_caixas = &tabela[ChaveDasCaixas{texto, rotulo.font(), rotulo.logicalDpiY(), m_bandeiras}];
    }

    QSize paraLargura(int largura)
    {
        if (m_r.minimumWidth() > 0)
            largura = std::max(largura, m_r.minimumWidth());
        const QMargins m = m_r.contentsMargins();
        const QSize margens(m.left() + m.right(), m.top() + m.bottom());
        int horizontal = 2 * m_r.margin();
        int vertical = horizontal;
        int recuo = m_r.indent();
        if (recuo < 0 && m_r.frameWidth())
            recuo = m_fm.horizontalAdvance(u'x') - m_r.margin() * 2;
        if (recuo > 0) {
            if (m_alinhamento & (Qt::AlignLeft | Qt::AlignRight))
                horizontal += recuo;
            if (m_alinhamento & (Qt::AlignTop | Qt::AlignBottom))
                vertical += recuo;
        }
        // A wrapped label's own width is tried narrower while its text stays in few lines.
        const bool tentar = largura < 0 && m_quebra;
        if (tentar)
            largura = std::min(m_fm.averageCharWidth() * 80, m_r.maximumSize().width());
        else if (largura < 0)
            largura = 2000;
        largura -= horizontal + margens.width();
        QRect caixa = this->caixa(largura);
        if (tentar && caixa.height() < 4 * m_fm.lineSpacing() && caixa.width() > largura / 2)
            caixa = this->caixa(largura / 2);
        if (tentar && caixa.height() < 2 * m_fm.lineSpacing() && caixa.width() > largura / 4)
            caixa = this->caixa(largura / 4);
        return (QSize(caixa.width() + horizontal, caixa.height() + vertical) + margens)
            .expandedTo(m_r.minimumSize());
    }

private:
    QRect caixa(int largura)
    {
        CaixasDoTexto &c = *m_caixas;
        const auto deixar = [this](int l) {
            ++g_leiautes;
            return m_fm.boundingRect(0, 0, l, 2000, m_bandeiras, m_r.text());
        };
        // A line that does not wrap is laid out with no limit at any width.
        if (m_umaSo) {
            if (!c.semLimite)
                c.semLimite = deixar(largura);
            return *c.semLimite;
        }
        if (m_semQuebrar) {
            if (!c.semLimite)
                c.semLimite = deixar(kSemLimite * 2);
            if (largura >= kSemLimite || largura >= c.semLimite->width() + m_folga)
                return *c.semLimite;
        }
        if (const auto it = c.porLargura.constFind(largura); it != c.porLargura.constEnd())
            return *it;
        return *c.porLargura.insert(largura, deixar(largura));
    }

    const RotuloMedido &m_r;
    const QFontMetrics m_fm;
    int m_alinhamento = 0;
    int m_bandeiras = 0;
    bool m_quebra = false;
    bool m_umaSo = false;
    bool m_semQuebrar = false;
    int m_folga = 0;
    CaixasDoTexto *m_caixas = nullptr;
};

RotuloMedido::RotuloMedido(const QString &texto, QWidget *parent)
    : QLabel(texto, parent)
{}

int RotuloMedido::calculadas()
{
    return g_calculadas;
}

int RotuloMedido::leiautes()
{
    return g_leiautes;
}

void RotuloMedido::esquecerTudo()
{
    guardadas().clear();
    caixasGuardadas().clear();
    g_calculadas = 0;
    g_leiautes = 0;
}

std::optional<QSize> RotuloMedido::medir(Pergunta pergunta, int largura) const
{
    // A label made with no text is no text label yet: its sizes are of another kind.
    if (text().isEmpty())
        return std::nullopt;
    Medidor medidor(*this);
    switch (pergunta) {
    case Pergunta::dica:
        return medidor.paraLargura(-1);
    case Pergunta::dicaMinima: {
        const QSize dica = medidor.paraLargura(-1);
        // As tall as one line, as wide as the widest word where the text wraps.
        return QSize(medidor.paraLargura(0).width(),
                     std::min(medidor.paraLargura(QWIDGETSIZE_MAX).height(), dica.height()));
    }
    case Pergunta::alturaParaLargura:
        return QSize(0, medidor.paraLargura(largura).height());
    }
    return std::nullopt;
}

QSize RotuloMedido::lembrar(Pergunta pergunta,
                            int largura,
                            const std::function<QSize()> &calcular) const
{
    // A polish may change the font, as the label's own answers polish first.
    ensurePolished();
    const bool simples = textFormat() == Qt::PlainText
                         || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    // Selectable text is laid out by a text control of the label's own.
    const bool selecionavel
        = textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (!simples || selecionavel || buddy()) {
        ++g_calculadas;
        return calcular();
    }
    const Chave chave{text(),
                      font(),
                      logicalDpiY(),
                      int(pergunta),
                      largura,
                      int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0),
                      indent(),
                      margin(),
                      frameWidth(),
                      int(layoutDirection()),
                      contentsMargins(),
                      minimumSize(),
                      maximumSize()};
    QHash<Chave, QSize> &tabela = guardadas();
    if (const auto it = tabela.constFind(chave); it != tabela.constEnd())
        return *it;
    ++g_calculadas;
    const std::optional<QSize> medido = medir(pergunta, largura);
    const QSize tamanho = medido ? *medido : calcular();
    if (tabela.size() >= kMaisGuardadas)
        tabela.clear();
    tabela.insert(chave, tamanho);
    return tamanho;
}

QSize RotuloMedido::sizeHint() const
{
    return lembrar(Pergunta::dica, 0, [this] { return QLabel::sizeHint(); });
}

QSize RotuloMedido::minimumSizeHint() const
{
    const QSize minimo
        = lembrar(Pergunta::dicaMinima, 0, [this] { return QLabel::minimumSizeHint(); });
    if (!m_cortar)
        return minimo;
    return {std::min(minimo.width(), larguraCortada()), minimo.height()};
}

void RotuloMedido::setCortarNoFim(bool cortar)
{
    if (cortar == m_cortar)
        return;
    m_cortar = cortar;
    updateGeometry();
    update();
}

int RotuloMedido::larguraCortada() const
{
    const QMargins m = contentsMargins();
    return fontMetrics().horizontalAdvance(QStringLiteral("…")) + m.left() + m.right()
           + 2 * margin();
}

void RotuloMedido::paintEvent(QPaintEvent *evento)
{
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString cortado
        = m_cortar ? fontMetrics().elidedText(text(), Qt::ElideRight, area.width()) : text();
    // Where the text fits, the label draws it as it always does, from a kept layout where the
    // label's drawing is a line laid out only.
    if (cortado == text()) {
        if (!desenharComoOsDemais())
            QLabel::paintEvent(evento);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    style()->drawItemText(&p,
                          area,
                          int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(),
                          isEnabled(),
                          cortado,
                          foregroundRole());
}

bool RotuloMedido::desenharComoOsDemais()
{
    // A plain one-line text, left to right, drawn by a style that leaves drawItemText to
    // drawText: the label then draws it with drawText in its contents less its margin, forced
    // left to right, in the pen of its text's colour. A frame, a mnemonic, a text control, a
    // disabled or a style-sheet look are the label's own.
    static const QStringList estilosSimples{QStringLiteral("QFusionStyle"),
                                            QStringLiteral("QWindowsStyle"),
                                            QStringLiteral("QCommonStyle")};
    const QString &texto = text();
    const bool simples = textFormat() == Qt::PlainText
                         || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(texto));
    if (texto.isEmpty() || !simples || wordWrap() || buddy() || frameShape() != QFrame::NoFrame
        || indent() > 0 || focusPolicy() != Qt::NoFocus || !isEnabled()
        || (textInteractionFlags()
            & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
        || texto.isRightToLeft()
        || !estilosSimples.contains(QLatin1String(style()->metaObject()->className())))
        return false;
    QPainter p(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    p.setPen(QPen(palette().brush(foregroundRole()), p.pen().widthF()));
    const int alinhamento = int(QStyle::visualAlignment(Qt::LeftToRight, alignment()));
    if (TextosGuardados::dosRotulos().desenharSePuder(
            p, area, alinhamento | Qt::TextForceLeftToRight, texto))
        return true;
    // The label paints with a painter of its own.
    p.end();
    return false;
}

int RotuloMedido::heightForWidth(int largura) const
{
    return lembrar(Pergunta::alturaParaLargura,
                   largura,
                   [this, largura] { return QSize(0, QLabel::heightForWidth(largura)); })
        .height();
}
