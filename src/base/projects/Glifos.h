#pragma once

#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

// The project icon glyphs: a project's icon is one character of the icon font.
namespace Glifos {

// The font families the glyphs are drawn with, the one they come from first.
QStringList familias();

// What a project's stored icon draws: the icon itself when it is one character; the icon
// font's character when it is a glyph's name ("shopping-cart", "fa-shopping-cart"), as
// registries written by hand or by other programs hold; empty for anything else.
QString glifoDoIcone(const QString &icone);

// The glyph names of the icon font's stylesheet, each with its character ("fa-glass { content:
// "\f000" }" gives "glass" and U+F000); aliases listed together share the character.
QList<std::pair<QString, char32_t>> nomesDaFolha(const QString &folha);

} // namespace Glifos
