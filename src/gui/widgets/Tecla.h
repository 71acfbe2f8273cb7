#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <Qt>

#include "base/core/Tecla.h"

class QEvent;
class QObject;
class QWidget;

namespace Teclas {

// A key press that an application-wide filter saw for a widget of `janela` while it shows.
std::optional<Tecla> daJanela(QObject *alvo, QEvent *evento, const QWidget *janela);

// Whether `alvo` is where a key of `janela` is first delivered: its focus widget, else the
// window itself. A key the widget ignores climbs its parents and must not be acted on again.
bool primeiroAlvo(const QObject *alvo, const QWidget *janela);

// Whether the application's focus widget is a text field the user can type in: an editable
// QLineEdit, QTextEdit or QPlainTextEdit.
bool campoDeTextoComFoco();
// The same for a given widget (a window's focus widget, say).
bool campoDeTexto(const QWidget *foco);

// Delivers a key to the window of `origem` after the current event, as the keyboard would:
// to its shortcuts first, else to the widget there that has the keyboard (else `origem`) and
// up its parents. `entregando` hears true just before and false just after. Nothing for a
// widget that is gone or was never on screen; no other window ever gets the key.
void postar(QWidget *origem,
            int qtKey,
            Qt::KeyboardModifiers mods,
            const QString &texto,
            std::function<void(bool)> entregando = {});

} // namespace Teclas
