#pragma once

#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "base/mainwindow/VistaDaLista.h"

class QPainter;

// The symbols the main window names ("archivebox.fill", "eye.circle.fill", ...): one table
// from those names to an icon of the desktop theme, with a bundled drawing where the theme
// has none. Both are tinted with the colour asked for.
namespace SimbolosDaJanela {

// Every symbol name of the table.
QStringList nomes();
// The theme icon standing for a symbol name; empty for none.
QString nomeNoTema(const QString &nome);
// The bundled drawing of a symbol name (a resource path); empty for none.
QString arquivoEmbutido(const QString &nome);

// The symbol in its colour, `lado` logical pixels square; null for an unknown name.
QPixmap figura(const QString &nome, const QColor &cor, int lado, qreal escala = 1.0);
void desenhar(QPainter &p, const QRectF &caixa, const QString &nome, const QColor &cor);

// The colour a list colour names, in the given palette.
QColor cor(VistaDaLista::Cor cor, const QPalette &paleta);

} // namespace SimbolosDaJanela
