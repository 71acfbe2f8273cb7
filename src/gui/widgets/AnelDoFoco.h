#pragma once

class QWidget;

// The ring the control with the keyboard wears, in the app's accent (the highlight colour) and
// as the icon buttons draw their own: around a text field whenever it has the keyboard, around
// any other control when the keyboard brought it there (not a click). It is drawn in the
// control's parent, so a scroll area clips it with the control.
namespace AnelDoFoco {

// From now on the controls inside `area` (a window, a modal card) show the ring.
void mostrarEm(QWidget *area);

// A frameless field drawn inside a box of its own: the ring goes round the box.
void emVoltaDaCaixa(QWidget *campo, QWidget *caixa);

// The ring's widget while one shows around `controle`, else none (for tests).
QWidget *emVoltaDe(const QWidget *controle);

// A control that draws its own ring when it has the keyboard says so, and gets none here.
inline constexpr char kDesenhaOProprio[] = "quenvarDesenhaOProprioFoco";

} // namespace AnelDoFoco
