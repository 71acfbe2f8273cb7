#pragma once

#include <optional>

#include <QString>

struct ProjetoNovo;

// Makes a project from the new-project form's values: its folder under ~/projects with a
// reference/ subfolder, CLAUDE.md, .quenvar.json, the registry entries and the agent's trust.
namespace CriadorDeProjeto {

// Nothing on success, else the reason, translated, for the user.
std::optional<QString> criar(const ProjetoNovo &projeto);

// The whole text of a new project's CLAUDE.md.
QString claudeMD(const ProjetoNovo &projeto);

// The folder a project of that name gets: ~/projects/ and the name's folder word.
QString pastaDe(const QString &titulo);
// The path with the home folder written as "~".
QString comTil(const QString &caminho);

} // namespace CriadorDeProjeto
