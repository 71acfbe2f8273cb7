#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

#include "base/mainwindow/VistaDaLista.h"

class QLabel;
class QWidget;

// Small drawing helpers shared by the window's columns.
namespace EstiloDaThread {

// A font of the given size in the window's points.
QFont fonte(qreal pontos, QFont::Weight peso = QFont::Normal);
// A symbol as an icon, in its colour.
QIcon icone(const QString &simbolo, const QColor &cor, int lado);
// A label showing a symbol.
QLabel *simbolo(const QString &nome, const QColor &cor, int lado, QWidget *pai);
// The colour a list colour names in the widget's palette.
QColor cor(VistaDaLista::Cor cor, const QWidget *w);
// A line 1 high in the text colour at the given opacity.
QWidget *linha(qreal opacidade, QWidget *pai);
// Sets the label's text colour.
void pintar(QWidget *w, const QColor &cor);

} // namespace EstiloDaThread
