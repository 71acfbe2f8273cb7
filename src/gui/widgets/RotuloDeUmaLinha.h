#pragma once

#include <optional>

#include <QFont>
#include <QString>

#include "gui/widgets/RotuloCortado.h"

// A cut label for a text that stays on one line, however long (a description in a list row).
// A label's size hint lays its whole text out, and a layout asks for it whenever the text
// changes; one line drawn in the label's own font is as tall as any other, so that height is
// worked out once per font. A text that breaks into lines or draws a character from another
// font is asked of the label, since its height may differ.
class RotuloDeUmaLinha final : public RotuloCortado
{
    Q_OBJECT

public:
    explicit RotuloDeUmaLinha(const QString &texto = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // The height the text asks for, whatever the label's least size.
    int alturaDoTexto() const;

private:
    // The hint of a line in the label's own font, or nothing when the label must be asked.
    std::optional<QSize> tamanhoDeUmaLinha() const;
    bool umaLinhaNaFonte(const QString &texto) const;

    // The font the kept height and last answer belong to.
    mutable QFont m_fonte;
    mutable int m_dpi = 0;
    mutable int m_alturaDaLinha = -1;
    // The last text asked about and its answer: a layout asks a label for its hints a few
    // times for one text, and each answer reads every character.
    mutable QString m_textoVisto;
    mutable bool m_umaLinha = false;
    mutable bool m_visto = false;
};
