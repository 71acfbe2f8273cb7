#pragma once

#include <functional>

#include <QAccessible>

class QAbstractItemView;
class QModelIndex;
class QWidget;

// Rows, cards and chips we paint ourselves are plain widgets to Qt, which a screen reader sees as
// anonymous fillers. This gives them the role they play (list item, button, check box, tab...),
// the state the application keeps for them (current, selected, checked), and tells a screen
// reader when the application's own focus moves to one of them: that focus is not Qt's, so Qt
// tells nothing by itself.
namespace PapelAcessivel {

// An icon button's words are in its tool-tip: sets the tool-tip, and names the button by its
// words without the key in parentheses ("Dictate (v)" is named "Dictate"), the key as its
// description.
void nomearPelaDica(QWidget *widget, const QString &dica);

// Once per application, before any window is shown; again does nothing. From then on a window
// of ours made of a plain widget is a frame named by its title, not a filler.
void instalar();

// Gives `widget` the role it plays and, when not empty, its name. A name given later with
// setAccessibleName holds as well; with none, it is named by the texts of the labels it
// shows. Call it while building the widget, before it is shown.
void definir(QWidget *widget, QAccessible::Role papel, const QString &nome = {});

// A check box, a toggle chip: checkable, with its checked state; a change is told.
void marcar(QWidget *widget, bool marcado);

// Marks `widget` selected or not (an item of a list that shows a selection); a change is told.
void selecionar(QWidget *widget, bool selecionado);

// The application moved its own focus to `widget` (the current row of a list, the focused card):
// it becomes the one reported as focused and selected in its list, the previous current one of
// the same list stops being it, and a screen reader is told.
void anunciarAtual(QWidget *widget);

// The same for a row of an item view whose current row the application keeps itself (the
// view takes no focus): the view's current index and its selection become that row, without
// scrolling it, and a screen reader is told the row (unless `dizer` is false: the rows were
// laid out again, or the keys are elsewhere). An invalid index clears both. From then on the
// view no longer hears its selection model, whose current row Qt moves when rows go.
void anunciarItem(QAbstractItemView *vista, const QModelIndex &indice, bool dizer = true);

// Whether `widget` is the current one of its list, as told by anunciarAtual.
bool atual(const QWidget *widget);

// `widget` stops being the current one of its list (the focus went to another list); a
// change is told.
void largar(QWidget *widget);

// The same for a button whose tool tip is set elsewhere and may change: named by the tool tip
// it has, and again whenever it changes. A key may also close a longer text ("Remove the
// project (⌫ with the field empty)").
void nomearPelaDica(QWidget *widget);

// Also hears every event told here, whether or not a screen reader listens (Qt drops them
// then): for the tests, which run without one. Returns the one it replaces.
using Ouvinte = std::function<void(QAccessibleEvent &)>;
Ouvinte definirOuvinte(Ouvinte ouvinte);

} // namespace PapelAcessivel
