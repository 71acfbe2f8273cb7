#pragma once

#include <optional>

#include <QString>

// Projects created a moment ago whose task list is still empty: their tasks column shows
// anyway, so the first task has somewhere to go. Kept in the user defaults.
namespace ProjetosNovos {

void marcar(const QString &projeto);
void esquecer(const QString &projeto);
bool contem(const std::optional<QString> &projeto);

} // namespace ProjetosNovos
