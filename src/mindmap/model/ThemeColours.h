#pragma once

#include <QString>

// The fourteen colours of a mind-map palette, each as hex text: a theme's, and what an editor
// theme is turned into.
struct ThemeColours
{
    QString canvasBackground;
    QString grid;
    QString chromeBackground;
    QString chromeForeground;
    QString secondaryText;
    QString separator;
    QString rootFill;
    QString rootText;
    QString nodeFill;
    QString nodeText;
    QString branch;
    QString edge;
    QString selection;
    QString searchHighlight;

    bool operator==(const ThemeColours &) const = default;
};
