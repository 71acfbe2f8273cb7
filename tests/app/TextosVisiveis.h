#pragma once

#include <QList>
#include <QString>

class QWidget;

// Every text a person reads in a window, with the widget it came from: properties (label,
// button, placeholder, tool-tip, title, accessible name), menus and their actions, combo box
// items, the rows and headers of item views, and what the widgets paint themselves (caught
// by painting each visible widget onto a device that keeps the text it is given).
namespace TextosVisiveis {

// The marks around a translated text in a test's pseudo-translation, and around a user's text
// in a seeded home; painted pieces of one text keep them (see daJanela).
inline constexpr char16_t kAbre = u'⟦';
inline constexpr char16_t kFecha = u'⟧';
inline constexpr char16_t kUsuario = u'§';

struct Texto
{
    QString texto;
    QString widget; // the class, objectName and the path of objectNames up to the window
    QString origem; // where on the widget: "text", "toolTip", "painted", ...
};

QList<Texto> daJanela(QWidget *janela);
// The path of a widget for a finding: "Classe#nome < Pai#nome < ...".
QString caminho(const QWidget *w);

} // namespace TextosVisiveis
