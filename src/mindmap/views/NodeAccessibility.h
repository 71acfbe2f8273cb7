#pragma once

#include <functional>

class QAccessibleEvent;
class QWidget;

// A node of the map is a widget that paints itself: to a screen reader it is a tree item
// of the canvas (its title and detail line as its name; selected, expanded or collapsed, done
// when it shows a task), and the canvas the tree. The selection is the map's
// own, not Qt's focus, so a move of it is told from here.
namespace NodeAccessibility {

// Once per application; again does nothing.
void install();

// The node view `node` became selected or stopped being: its accessible object is told
// (focus, selection and state when it became selected; the state when it stopped).
void selectionChanged(QWidget *node, bool selected);

// Also hears every event told here, whether or not a screen reader listens (Qt drops them
// then): for the tests, which run without one. Returns the one it replaces.
using Listener = std::function<void(QAccessibleEvent &)>;
Listener setListener(Listener listener);

} // namespace NodeAccessibility
