#pragma once

#include <optional>

#include <QString>

class HoraLocal;
struct Tarefa;

// The one-line detail of a task that the task mind map shows under a title, and the board's
// sidebar with it: its tags as "#tag", then "⏲ " and the due date ("dd/MM", with " HH:mm" when
// it has a time). Nothing when the task has neither.
namespace DetalheDaTarefa {

std::optional<QString> detalhe(const Tarefa &tarefa);
// The same for one of many rows: the due dates read the zone from `hora`.
std::optional<QString> detalhe(const Tarefa &tarefa, HoraLocal &hora);
// The same in words for a screen reader, which reads "⏲" as a symbol's name or not at all: the
// due date is "due dd/MM".
std::optional<QString> detalheFalado(const Tarefa &tarefa);

} // namespace DetalheDaTarefa
