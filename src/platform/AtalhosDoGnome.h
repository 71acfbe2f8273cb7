#pragma once

#include <optional>

#include <QList>
#include <QString>

// GNOME's own custom keyboard shortcuts (Settings › Keyboard › Custom Shortcuts), written
// through `gsettings`: a desktop without a global-shortcuts service for applications still
// runs a command on a key of its own.
namespace Platform::AtalhosDoGnome {

struct Atalho
{
    // The row's id under our prefix ("ditar"), the name the settings show, the command line
    // and the key in GTK's accelerator form ("<Super>F11").
    QString id;
    QString nome;
    QString comando;
    QString teclas;
};

// True on a GNOME session whose settings hold the custom shortcuts and a gsettings to write them.
bool disponivel(const QString &gsettings = {});

// Adds each shortcut, or rewrites the one of the same id made before; the person's own
// shortcuts are kept as they are. The reason when something was not written.
std::optional<QString> gravar(const QList<Atalho> &atalhos, const QString &gsettings = {});

// A text as GVariant's text form of a string: in single quotes, with ' and \ escaped.
QString comoTextoDoGVariant(const QString &texto);
// The paths of a GVariant array of strings as gsettings prints it ("@as []", "['/a/', '/b/']").
QList<QString> lerListaDoGVariant(const QString &texto);

} // namespace Platform::AtalhosDoGnome
