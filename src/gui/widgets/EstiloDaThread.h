#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

#include "base/mainwindow/VistaDaLista.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QWidget;

// Small drawing helpers shared by the window's columns.
namespace EstiloDaThread {

// A font of the given size in the window's points.
QFont fonte(qreal pontos, QFont::Weight peso = QFont::Normal);
// A symbol as an icon, in its colour.
QIcon icone(const QString &simbolo, const QColor &cor, int lado);
// A label showing a symbol.
QLabel *simbolo(const QString &nome, const QColor &cor, int lado, QWidget *pai);
// The same in a list colour of the palette of `base`, drawn again when the application's
// palette changes.
QLabel *
simbolo(const QString &nome, VistaDaLista::Cor cor, const QWidget *base, int lado, QWidget *pai);
// The colour a list colour names in the widget's palette.
QColor cor(VistaDaLista::Cor cor, const QWidget *w);
// A line 1 high in the text colour at the given opacity, drawn again when the palette changes.
QWidget *linha(qreal opacidade, QWidget *pai);
// Sets the label's text colour.
void pintar(QWidget *w, const QColor &cor);
// The same in a list colour of the palette of `base` (`w`'s parent or another widget above it),
// painted again when the application's palette changes.
void pintar(QWidget *w, VistaDaLista::Cor cor, const QWidget *base);
// The button's icon: a symbol in a list colour of the palette of `base` (the button's parent
// or another widget above it), drawn again when the application's palette changes.
void darIcone(QAbstractButton *b,
              const QString &simbolo,
              VistaDaLista::Cor cor,
              const QWidget *base,
              int lado);
// The prominent look of a main button; `vermelho` tints it red.
void destacar(QPushButton *botao, bool vermelho = false);

} // namespace EstiloDaThread
