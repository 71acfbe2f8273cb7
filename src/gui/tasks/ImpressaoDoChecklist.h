#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QList>
#include <QString>

#include "base/tasks/Tarefa.h"

class QPrinter;
class QTextDocument;
class QWidget;

// A project's task list printed on A4 as a checklist to tick by hand: the name, the day of
// printing, the section headers and one empty box per task with its title and notes,
// indented by the task's level.
namespace ImpressaoDoChecklist {

// The document counts in half points, so that every size (12.5, 11.5) is a whole pixel size
// and the layout is the same on every screen and printer.
inline constexpr qreal kUnidadesPorPonto = 2;

// The styled text of the rows, in their order.
std::unique_ptr<QTextDocument> texto(const QString &projeto,
                                     const QList<Tarefa> &tarefas,
                                     const QDate &hoje = QDate::currentDate());

// Prints the project's open list. With a window the print dialog is modal to that window and
// the call returns at once; without one it is modal to the application and the call returns
// when printing is done. A list without a task beeps and prints nothing.
void imprimir(const QString &projeto, QWidget *sobre);

// Tests stand in for the print dialog: the function gets the printer set up for A4 and
// answers whether to print. Empty restores the dialog.
void setDialogoParaTeste(std::function<bool(QPrinter &)> dialogo);

} // namespace ImpressaoDoChecklist
