#pragma once

#include <QColor>
#include <QPen>
#include <QString>

class QFrame;
class QPainter;
class QRectF;
class QScrollArea;
class QWidget;

// What the planner's views share: the grid's geometry, its colours and dashed outlines, and
// how they scroll.
namespace PecasDoPlanejamento {

constexpr int kAlturaDoPasso = 34;
constexpr int kLinhas = 48;
constexpr int kAlturaDaGrade = kLinhas * kAlturaDoPasso + 1;
constexpr int kMargemDaGrade = 10;
constexpr int kColunaDasHoras = 50;
constexpr int kInicioDasRaias = 58;
constexpr int kMargemDireita = 12;

// Where the minute's line lies on the grid, a start at :15 in the middle of a row.
double y(int minuto);

QColor acento(const QWidget *w);
QColor secundaria(const QWidget *w);
QColor terciaria(const QWidget *w);
QColor laranja();
QColor vermelho();
QColor verde();

// The planner's dashed outlines: 5 on, 3 off, whatever the width.
QPen tracejado(const QColor &cor, qreal largura);

// The rounded rectangle the boxes and the cursor are drawn on, with its border inside it.
void caixaArredondada(QPainter &p,
                      const QRectF &caixa,
                      qreal raio,
                      const QColor &fundo,
                      const QColor &borda,
                      qreal larguraDaBorda,
                      bool tracejada);

// Scrolls just far enough that the band `topo`..`topo + altura` of the content shows, over
// `ms` with an ease-out curve (0: at once). With `noTopo`, the band's top goes to the top.
void rolar(QScrollArea *area, int topo, int altura, int ms, bool noTopo = false);

} // namespace PecasDoPlanejamento
