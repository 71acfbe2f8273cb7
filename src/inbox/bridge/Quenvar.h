#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QHashFunctions>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "base/core/Result.h"
#include "inbox/dates/DateParser.h"

// The inbox's way into the application's data, which never calls the application's code.
// Reading: the project registry, the projects' metadata, the tag registry, the task file and
// the reference folders, afresh at every call; whatever cannot be read contributes nothing.
// Writing: notes, links, contacts, folders and copies in a project's reference folder, copies
// in the attachments folder (on the caller's thread, never overwriting a file), and new tasks
// and projects as change records posted to the sync service (on a pool worker).
namespace Quenvar {

struct Projeto
{
    QString id;
    QString nome;
    // The project folder's absolute path, as the registry has it.
    QString pasta;
    bool favorito = false;

    bool operator==(const Projeto &) const = default;
};

size_t qHash(const Projeto &projeto, size_t seed = 0);

// The user's home folder, read at each use.
QString casa();

// The registry's projects that carry a sync id, in file order; of two entries with one id
// only the first.
QList<Projeto> projetos();

// The first project whose name equals `nome` ignoring letter case (accents count, no trimming).
std::optional<Projeto> projeto(const QString &nome);

// The projects whose name contains the text (spaces and tabs trimmed; case and accents
// ignored), favourites first, then by name in the file browser's order; at most `limite`.
QList<Projeto> buscar(const QString &texto, int limite);

// Every tag of the tag registry and of the task file, once each, in the file browser's order.
QStringList etiquetas();

// The folders inside the project's reference folder, hidden ones skipped, as paths relative
// to it ("a", "a/b"), ordered by plain code units.
QStringList pastas(const Projeto &projeto);

// The error codes of the writing operations (`Error::code`); the message is the text shown.
enum class Falha {
    projetoFaltando = 1, // "Projeto <nome> não está no Tarvix"
    servidor,            // "O servidor respondeu <status> <start of the reply>"
    semToken,
    semChave,
    enderecoInvalido, // no valid address of the sync service, or one a token may not travel to
    escrita,          // a file could not be written
    rede,             // the transport's own failure, with its text
    cifra,            // sealing a value failed, with its text
};

// The note "<reference>/<title made safe>.md" ("-2", "-3"... when taken); its path.
std::optional<QString>
escreverNota(const Projeto &projeto, const QString &titulo, const QString &corpo);
// One line "- [nome](url)" appended to links.md of the reference folder or of its subfolder.
// A links.md (or contatos.md) that is there and cannot be read is left as it is; the failure
// names it and why.
Result<void> acrescentarLink(const QString &nome,
                             const QString &url,
                             const Projeto &projeto,
                             const std::optional<QString> &subpasta = std::nullopt);
// An entry of contatos.md, in the given project or else in the one named "Contatos".
Result<void> acrescentarContato(const QString &nome,
                                const QString &valor,
                                const QString &meio,
                                const std::optional<Projeto> &projeto = std::nullopt);
// The folder made inside the reference folder, as a relative path ("a/b"); pieces that are
// empty, "." or ".." are left out.
std::optional<QString> criarPasta(const Projeto &projeto, const QString &nome);
// A byte copy into the reference folder (or its subfolder), under a name not taken; its path.
std::optional<QString> copiar(const QString &origem,
                              const Projeto &projeto,
                              const std::optional<QString> &subpasta = std::nullopt);
// A copy "tvx-<item>-<name>" in the attachments folder, made once per item and name.
std::optional<QString> anexar(const QString &origem, qint64 itemId);

// New projects and tasks travel as change records; the future ends with the server's
// acceptance or the failure. A task is due at `vence`'s moment when it has its hour, else at
// the start of its day.
QFuture<Result<void>>
criarProjeto(const QString &nome, const QString &categoria, const QString &descricao);
QFuture<Result<void>> criarTarefa(const QString &titulo,
                                  const QString &projeto,
                                  const std::optional<DateParser::ComHora> &vence,
                                  const QSet<QString> &tags,
                                  const QString &link,
                                  const QString &notas);

// The sync key (exactly 32 bytes) from the keychain. It may block: worker threads only.
std::optional<QByteArray> chave();

} // namespace Quenvar
