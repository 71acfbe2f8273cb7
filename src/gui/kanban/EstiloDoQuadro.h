#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "base/kanban/Kanban.h"

class QPalette;
class QWidget;

// The board's fonts, colours and state labels, shared by its views.
namespace EstiloDoQuadro {

QFont fonte(qreal pontos, QFont::Weight peso = QFont::Normal, bool mono = false);
// The secondary text colour of the palette.
QColor secundaria(const QPalette &paleta);
// Execution columns take their colour from their place on the board, whatever the kinds of
// the columns before them.
QColor corDaColuna(ColunaDoKanban::Tipo tipo, int indice);
QColor corDaSituacao(Kanban::Situacao situacao, const QPalette &paleta);
// The state's label in the interface language.
QString rotulo(Kanban::Situacao situacao);
// Fills the widget's background with the window colour.
void fundoDeJanela(QWidget *widget);

} // namespace EstiloDoQuadro
