#pragma once

#include <functional>

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// The system symbols the views name ("archivebox.fill", "eye.circle.fill", ...): one table
// from those names to an icon of the desktop theme, with a bundled drawing where the theme
// has none. Both are tinted with the colour asked for. Widget-free, so every library that
// draws can use it.
namespace Simbolos {

// Every symbol name of the table.
QStringList nomes();
// The theme icon standing for a symbol name; empty for none.
QString nomeNoTema(const QString &nome);
// The bundled drawing of a symbol name (a resource path); empty for none.
QString arquivoEmbutido(const QString &nome);

// The symbol in its colour, `lado` logical pixels square; null for an unknown name.
QPixmap figura(const QString &nome, const QColor &cor, int lado, qreal escala = 1.0);
// The same as an icon for buttons and actions, drawn sharp on screens scaled up to twice.
QIcon icone(const QString &nome, const QColor &cor, int lado);
// The symbol centred in the box, as large as its shorter side; nothing for an unknown name.
void desenhar(QPainter &p, const QRectF &caixa, const QString &nome, const QColor &cor);

// Window checks: `ouvinte` hears every name drawn from here on, with whether it drew; an
// empty one stops listening.
void ouvirPedidos(std::function<void(const QString &nome, bool desenhou)> ouvinte);

} // namespace Simbolos
