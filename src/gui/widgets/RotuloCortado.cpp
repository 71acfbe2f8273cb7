#include "gui/widgets/RotuloCortado.h"

#include <utility>

#include <QHash>
#include <QPainter>
#include <QStyle>

#include "gui/widgets/CorteDeTextoLongo.h"
#include "gui/widgets/TextosGuardados.h"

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
    // What drawText would draw, from a kept layout where it can.
    TextosGuardados::dosRotulos().desenhar(
        p, contentsRect(), int(alignment()) | Qt::TextSingleLine, mostrado());
}
