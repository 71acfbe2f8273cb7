#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

class AnexosDaThread;

// The registration form's keys, which the main window hands over while the form shows:
// `codigo` the key's code (36 Return, 76 keypad Enter, 48 Tab, 53 Esc, 125/126 the arrows), the
// command and shift flags, and the key's letter lower-cased, if it has one. True when the key
// was taken; false leaves it to the focused field.
bool tratarTeclaDoCadastro(AnexosDaThread &anexos,
                           quint16 codigo,
                           bool comando,
                           bool shift,
                           const std::optional<QString> &letra);
