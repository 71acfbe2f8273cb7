#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include "gui/compose/PecasDaComposicao.h"

class QFrame;
class QLabel;
class QString;
class QWidget;

// The few colours and fonts the agent views share.
namespace CoresDoAgente {

QColor laranja();
QColor verde();
QColor vermelho();
QColor acento(const QPalette &paleta);
// The text tones and the plain opacity are the composing windows' own.
using Composicao::comOpacidade;
using Composicao::secundaria;
using Composicao::terciaria;

QFont fonte(double pontos, QFont::Weight peso = QFont::Normal);
QFont fonteFixa(double pontos, QFont::Weight peso = QFont::Normal);

// Sets the widget's text colour.
void pintarTexto(QWidget *widget, const QColor &cor);

// A label in that font and colour.
QLabel *rotulo(const QString &texto, const QFont &fonte, const QColor &cor, QWidget *pai);
// A hairline between parts of a window.
QFrame *divisor(QWidget *pai, Qt::Orientation orientacao = Qt::Horizontal);

} // namespace CoresDoAgente
