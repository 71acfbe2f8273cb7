#pragma once

#include <functional>
#include <utility>

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QFont;

// The project icons: one character of the icon font each. The catalogue of the font's named
// glyphs, the search over it (English names, and Portuguese words through a table of
// synonyms), the palette of quick choices, the showcase of an empty search and the fixed
// suggestion of an icon for a project name.
namespace Glifos {

struct Glifo
{
    // The glyph itself, one Unicode scalar.
    QString caractere;
    // The short name of its glyph set.
    QString conjunto;
    QString nome;

    // The set and the name, run together. A glyph without either (the built-in defaults,
    // when the catalogue file is missing) is known by its character instead, so those
    // glyphs stay apart.
    QString id() const;

    bool operator==(const Glifo &) const = default;
};

// The 53 built-in glyphs, in their fixed order.
QStringList padroes();

// Every drawable glyph of the catalogue file, in file order; read once per process.
QList<Glifo> catalogo();
// Portuguese word (lower case, no accents) -> English name words, in the table's order.
const QMap<QString, QStringList> &sinonimos();

// The icons already used by registered projects (one character each), then the defaults,
// each once.
QStringList palheta();
// The same, from entries of the registry already read.
QStringList palhetaDe(const QList<QJsonObject> &registro);
// One glyph of the palette for a project name; the same for the same name (case ignored)
// while the palette does not change.
QString sugerido(const QString &nome);
// The same, from a palette read once for many names.
QString sugerido(const QString &nome, const QStringList &paleta);
// What an empty search shows: the palette's glyphs, then at most 400 more of the catalogue.
QList<Glifo> vitrine();
// Best first; a blank text gives the whole showcase whatever the limit.
QList<Glifo> buscar(const QString &texto, int limite);
// How well the glyph matches the typed text (the sum over its words); -1 when some word
// does not match at all.
int pontos(const Glifo &glifo, const QString &texto);

// The font families the glyphs are drawn with, the one they come from first.
QStringList familias();
// The icon font's family in use: the first of `familias` installed; empty when none is.
QString familia();
// The font a glyph is drawn in, at that size in points.
QFont fonte(qreal pontos);
// Whether the glyph text can be drawn: the icon font has it, or it is ordinary text (an
// emoji, a letter) that the desktop's fonts draw. A private-use character the icon font
// lacks cannot be.
bool desenhaNaTela(const QString &glifo);

// What a project's stored icon draws: the icon itself when it is one character; the icon
// font's character when it is a glyph's name ("shopping-cart", "fa-shopping-cart"), as
// registries written by hand or by other programs hold; empty for anything else.
QString glifoDoIcone(const QString &icone);

// The glyph names of the icon font's stylesheet, each with its character ("fa-glass { content:
// "\f000" }" gives "glass" and U+F000); aliases listed together share the character.
QList<std::pair<QString, char32_t>> nomesDaFolha(const QString &folha);

// Tests: read the catalogue from this file (empty: the built-in resource) and decide
// drawability with `desenhavel` (unset: the font) at the next use.
void redefinirParaTeste(const QString &arquivo = {}, std::function<bool(char32_t)> desenhavel = {});

} // namespace Glifos
