#include "gui/widgets/RotuloDeUmaLinha.h"

#include <optional>

#include <QFontMetrics>

#include "gui/widgets/CorteDeTextoLongo.h"

RotuloDeUmaLinha::RotuloDeUmaLinha(const QString &texto, QWidget *parent)
    : RotuloCortado(texto, parent)
{}

bool RotuloDeUmaLinha::umaLinhaNaFonte(const QString &texto) const
{
    if (font() != m_fonte || logicalDpiY() != m_dpi) {
        m_fonte = font();
        m_dpi = logicalDpiY();
        m_alturaDaLinha = -1;
        m_visto = false;
    }
    if (!m_visto || texto != m_textoVisto) {
        m_textoVisto = texto;
        m_umaLinha = CorteDeTextoLongo::umaLinhaNaPrimeiraFace(texto, m_fonte);
        m_visto = true;
    }
    return m_umaLinha;
}

QSize RotuloDeUmaLinha::sizeHint() const
{
    const std::optional<QSize> tamanho = tamanhoDeUmaLinha();
    return tamanho ? tamanho->expandedTo(minimumSize()) : RotuloCortado::sizeHint();
}

int RotuloDeUmaLinha::alturaDoTexto() const
{
    const std::optional<QSize> tamanho = tamanhoDeUmaLinha();
    return tamanho ? tamanho->height() : RotuloCortado::sizeHint().height();
}

std::optional<QSize> RotuloDeUmaLinha::tamanhoDeUmaLinha() const
{
    ensurePolished();
    // What the label's own hint follows from besides the text: a frame, an indent or a
    // mnemonic change it in ways kept out of here. Its width counts for nothing while the
    // layout ignores it.
    const bool simples
        = sizePolicy().horizontalPolicy() == QSizePolicy::Ignored && textFormat() == Qt::PlainText
          && frameWidth() == 0 && indent() <= 0 && !buddy() && !wordWrap()
          && !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
    const QString &texto = text();
    if (!simples || texto.isEmpty() || !umaLinhaNaFonte(texto))
        return std::nullopt;
    if (m_alturaDaLinha < 0) {
        // The vertical flags the label measures with, on a line of the same face.
        const int flags = int(alignment()) & ~int(Qt::AlignVCenter | Qt::AlignHCenter);
        m_alturaDaLinha
            = fontMetrics().boundingRect(0, 0, 2000, 2000, flags, QStringLiteral("x")).height();
    }
    const QMargins margens = contentsMargins();
    const QSize tamanho(larguraDasReticencias() * 3,
                        m_alturaDaLinha + 2 * margin() + margens.top() + margens.bottom());
    return tamanho;
}
