#pragma once

#include <optional>

#include <QString>

#include "base/core/Result.h"
#include "base/projects/EdicaoDeProjeto.h"
#include "base/projects/MarcaDoProjeto.h"

// The two writes behind the project editor and the project menu. Nothing inside a project
// folder is deleted or moved; each answers nothing on success, else one text for the user.
namespace GravadorDeProjeto {

// Writes the edited settings to .quenvar.json, the registry entry (name, icon), the task
// list's key on a rename, and the CLAUDE.md header block.
std::optional<QString> guardar(const EdicaoDeProjeto::Dados &dados, const QString &nomeOriginal);

// Takes the project out of the registry (by folder, else by exact name) and records its
// folders among the excluded projects so the session daemon's list does not bring it back.
std::optional<QString> excluir(const QString &nome, const std::optional<QString> &pasta);

// The folder's record to change and write back: the file's record, a fresh one when there is
// no file (or an empty one), and the notice naming the file and its fault (logged once) when a
// file is there but does not read, so that what it holds is never written over.
Result<MarcaDoProjeto> marcaParaGravar(const QString &pasta);

} // namespace GravadorDeProjeto
