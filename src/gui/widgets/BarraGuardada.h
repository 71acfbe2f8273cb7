#pragma once

#include <optional>

#include <QList>
#include <QRect>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>

// A list's vertical scroll bar that asks for a paint only of what then looks otherwise.
// - A change of its range, steps or value that leaves every part where it was draws nothing: a
//   row added to a long list leaves its slider where it was, and the style drew the whole bar
//   again for it.
// - Made shorter or longer at its lower end (the strip below the list gained or lost a line),
//   it draws its end and the slider's ends that moved: the plain style draws the bar's rows
//   between its ends alike at any length, and the slider's between its own, its groove and
//   slider across, so those rows keep their pixels. Any other change, or another style,
//   draws the whole bar.
class BarraGuardada final : public QScrollBar
{
public:
    explicit BarraGuardada(QWidget *parent = nullptr);

    // Takes the place of the area's vertical bar, with the item view's ties to its bar made
    // again; call it before anything else connects to that bar.
    static BarraGuardada *naLista(class QAbstractItemView *lista);

protected:
    void sliderChange(SliderChange change) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What the style draws the bar from, as its paint hands it over.
    struct Aparencia
    {
        QList<QRect> partes;
        QStyle::State estado;
        // The part under the pointer or pressed, which the style lights.
        QStyle::SubControls ativas;
        QRect retangulo;
        Qt::LayoutDirection direcao = Qt::LeftToRight;
        qint64 paleta = 0;
        const QStyle *estilo = nullptr;
        bool noInicio = false;
        bool noFim = false;
        bool invertida = false;
        bool operator==(const Aparencia &) const = default;
    };

    Aparencia aparencia() const;
    // What must be drawn again to go from the look drawn to `nova`; nothing when it cannot be
    // told short of the whole bar.
    std::optional<QRegion> diferenca(const Aparencia &nova) const;
    // Asks for the paint that shows the present look.
    void pedirDesenho();

    // The look on the screen, when one look is there all over.
    std::optional<Aparencia> m_desenhada;
    // A paint asked for a part of the bar: the look it completes, and the part.
    std::optional<Aparencia> m_pedida;
    QRegion m_regiaoPedida;
};
