#pragma once

#include <optional>

#include <QString>

// The block this application keeps at the top of a project's CLAUDE.md, between two marker
// comments: the project's name, description, goal and review rhythm. Rewriting it leaves
// whatever the user or the agent wrote around it alone, and converts the files of older
// versions, which had the same header without the markers.
namespace CabecalhoDoClaudeMD {

enum class Resultado { criado, regravado, migrado, acrescentado, inalterado };

extern const QString abre;
extern const QString fecha;
// The section that follows the block in a new project's file; it ends in a line feed.
extern const QString secaoDeTrabalho;

QString nomeDoResultado(Resultado resultado);

// From the opening to the closing marker, without a final line feed.
QString bloco(const QString &nome, const QString &descricao, const QString &objetivo, int revisao);

// Brings the block of pasta/CLAUDE.md up to date. Nothing when the file could not be written,
// or when it exists but cannot be read as UTF-8 text (it is then left as it is).
std::optional<Resultado> atualizar(const QString &pasta,
                                   const QString &nome,
                                   const QString &descricao,
                                   const QString &objetivo,
                                   int revisao);

} // namespace CabecalhoDoClaudeMD
