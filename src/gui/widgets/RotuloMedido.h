#pragma once

#include <functional>
#include <optional>

#include <QLabel>

// A plain-text label that remembers its sizes. A box layout asks a label for its size hints and
// its height for a width many times while it lays out and shows a window, and a label lays its
// text out anew at each question; a long list's rows ask the same few texts again at every open.
// The answers are the label's own, kept for the whole process by everything they follow from
// (text, font, screen, margins, alignment, wrapping, size limits), so they never differ from what
// the label would answer. Rich text and selectable text are asked of the label every time.
// A plain label's first answers are worked out as the label works them out, from the text's
// bounding boxes, each box laid out once for all the questions: a line that does not wrap is as
// wide at any width, and a text that fits a width with room to spare lays out there as it does
// with no limit.
class RotuloMedido final : public QLabel
{
    Q_OBJECT

public:
    explicit RotuloMedido(const QString &texto, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int largura) const override;

    // A one-line label given less room than its text cuts it at the end with "…"; it then asks
    // for no more than that least width, and draws as a plain label wherever its text fits.
    void setCortarNoFim(bool cortar);
    bool cortaNoFim() const { return m_cortar; }
    // The least width of a cut label: "…" and what lies around it.
    int larguraCortada() const;

    // How many answers the label worked out rather than found kept, and how many times a text
    // was laid out for them (tests watch both).
    static int calculadas();
    static int leiautes();
    static void esquecerTudo();

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    bool m_cortar = false;

    enum class Pergunta { dica, dicaMinima, alturaParaLargura };
    class Medidor;

    // Draws a plain one-line text as the label draws it, from the labels' kept layouts where it
    // can, and says so; false where the label must draw.
    bool desenharComoOsDemais();

    QSize lembrar(Pergunta pergunta, int largura, const std::function<QSize()> &calcular) const;
    // The answer as the label's own arithmetic gives it, from the text's boxes; nothing for a
    // label that only the label itself can answer for.
    std::optional<QSize> medir(Pergunta pergunta, int largura) const;
};
