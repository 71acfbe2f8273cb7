#pragma once

#include <optional>

#include <QColor>
#include <QWidget>

// A widget drawn on a rounded rectangle: a fill, a 1 px outline inside the same shape and,
// for comments, a short bar on the leading edge. Its children lie on top.
class FundoArredondado : public QWidget
{
    Q_OBJECT

public:
    struct Desenho
    {
        qreal raio = 8;
        std::optional<QColor> fundo;
        std::optional<QColor> borda;
        // A bar 3 wide on the leading edge, inset 4 from the top and the bottom.
        std::optional<QColor> marca;
        // A capsule: the radius follows the height.
        bool capsula = false;
    };

    explicit FundoArredondado(Desenho desenho, QWidget *parent = nullptr);

    const Desenho &desenho() const { return m_desenho; }
    void setDesenho(const Desenho &desenho);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Desenho m_desenho;
};
