#include "gui/widgets/RotuloDeUmaLinha.h"

#include <optional>

#include <QFontMetrics>
#include <QStringView>

namespace {

// Plain letters, digits and signs of the Latin script and those shared by every script: a line
// of them takes the font's first face alone, when the face has them all.
bool semQuebraNemOutraEscrita(char32_t c)
{
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029)
        return false;
    const QChar::Script escrita = QChar::script(c);
    return escrita == QChar::Script_Common || escrita == QChar::Script_Latin;
}

} // namespace

RotuloDeUmaLinha::RotuloDeUmaLinha(const QString &texto, QWidget *parent)
    : RotuloCortado(texto, parent)
{}

bool RotuloDeUmaLinha::umaLinhaNaFonte(const QString &texto) const
{
    if (font() != m_fonte || logicalDpiY() != m_dpi) {
        m_fonte = font();
        m_dpi = logicalDpiY();
        m_glifos = QRawFont::fromFont(m_fonte);
        m_alturaDaLinha = -1;
    }
    if (!m_glifos.isValid() || !m_glifos.supportsCharacter(QLatin1Char('x')))
        return false;
    for (const char32_t c : QStringView(texto).toUcs4()) {
        if (!semQuebraNemOutraEscrita(c) || !m_glifos.supportsCharacter(c))
            return false;
    }
    return true;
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
    const QSize tamanho(fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3,
                        m_alturaDaLinha + 2 * margin() + margens.top() + margens.bottom());
    return tamanho;
}
