#pragma once

#include <functional>

#include <QLabel>

// A plain-text label that remembers its sizes. A box layout asks a label for its size hints and
// its height for a width many times while it lays out and shows a window, and a label lays its
// text out anew at each question; a long list's rows ask the same few texts again at every open.
// The answers are the label's own, kept for the whole process by everything they follow from
// (text, font, screen, margins, alignment, wrapping, size limits), so they never differ from what
// the label would answer. Rich text and selectable text are asked of the label every time.
class RotuloMedido final : public QLabel
{
    Q_OBJECT

public:
    explicit RotuloMedido(const QString &texto, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int largura) const override;

    // How many answers the label worked out rather than found kept (tests watch it).
    static int calculadas();
    static void esquecerTudo();

private:
    enum class Pergunta { dica, dicaMinima, alturaParaLargura };
    QSize lembrar(Pergunta pergunta, int largura, const std::function<QSize()> &calcular) const;
};
