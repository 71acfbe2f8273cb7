#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include "base/config/ArquivoIlegivel.h"
#include "base/core/Result.h"

struct ProjetoNovo;

// The user's projects, in ~/.config/quenvar/projects.json (the shape of the session daemon's
// list, which seeds it). The file is the truth: every change is written at once, and objects
// are kept whole, so keys this class does not know survive every rewrite.
class ListaDeProjetos final
{
public:
    struct Resumo
    {
        QString nome;
        QString pasta;
        QString icone;

        bool operator==(const Resumo &) const = default;
    };

    // The home folder under which the .config files live; the user's home unless replaced.
    static QString casa();
    static void definirCasa(const QString &pasta);

    static QString caminho();
    static QString caminhoDosExcluidos();
    static QString caminhoDoRelvo();

    // Called after every successful write of the registry, outside any of its locks.
    static inline std::function<void()> aoGravar;

    // The registry's objects, or why projects.json, which is there, cannot be read.
    struct Lidos
    {
        QList<QJsonObject> objetos;
        std::optional<ArquivoIlegivel::Falha> falha;
    };

    static Lidos lidos();
    // The same read without writing the first registry when there is none: a reader ahead, off
    // the main thread, gets no projects then and leaves the seeding to the main one.
    static Lidos lidosSemSemear();
    // The objects to show: none when the file does not read (`lidos` says why).
    static QList<QJsonObject> brutos();
    static QList<Resumo> todos();
    // What `todos` gives for those objects.
    static QList<Resumo> resumosDe(const QList<QJsonObject> &objetos);
    static std::optional<Resumo> registro(const QString &nome);
    // `registro` of each name, over one read of the registry.
    static QHash<QString, std::optional<Resumo>> registros(const QSet<QString> &nomes);
    // Nothing on success, else the error text for the user. A registry that is there and does
    // not read is never written over, by this or any writer below.
    static std::optional<QString> gravar(const QList<QJsonObject> &lista);
    // The notice when the registry is there and does not read, so nothing may write it (the
    // log says so once); nothing when it may be written.
    static std::optional<QString> recusa();
    // One read-change-write of the registry under the writers' lock: `mudar` gets the current
    // objects and answers whether it changed them; nothing is written when it did not.
    static std::optional<QString> alterar(const std::function<bool(QList<QJsonObject> &)> &mudar);
    // Adds the daemon's projects the registry lacks; how many, or why it could not.
    static Result<int> trazerDoRelvo();
    // Adds the folder to the excluded set, so the import does not bring it back; the notice
    // when the set's file is there and does not read (it is kept) or could not be written.
    static std::optional<QString> excluirPasta(const QString &pasta);
    static QSet<QString> excluidos();
    // The notice when the excluded-folders file is there and does not read (logged once);
    // nothing when it may be written.
    static std::optional<QString> recusaDosExcluidos();
    // Adds a newly created project to the registry and to the daemon's list; nothing on
    // success, else the notice. Refused with nothing changed while the registry or the
    // excluded-folders file does not read, or the folder cannot leave the excluded set.
    static std::optional<QString> acrescentar(const ProjetoNovo &projeto);
    // Writes the ids the registry's entries lack (every write gives them too), so a reader
    // that lists only projects with an id (the inbox's picker) lists them all; nothing when
    // none lacked one or they were written, else the notice.
    static std::optional<QString> darIdsQueFaltam();

    // The loose form of a name: case and accents folded, blanks and tabs trimmed.
    static QString solto(const QString &texto);
    // The folder comparison key: the loose form, lower-cased, with every run of
    // characters that are neither letters nor digits made one "-".
    static QString apelidoDePasta(const QString &texto);

    // Forgets the home folder, the cache and the write hook (each test has its own home).
    static void redefinirParaTeste();
};

namespace Projetos {

// A new project's sync id: "prj-" and ten lower-case letters or digits.
QString novoId();
// Gives every entry without "id" one, in order: the id of an earlier entry with the same
// "directory", else a new one. Answers how many it gave.
int darIdsQueFaltam(QList<QJsonObject> &registro);

// The agent command-line flags a project gets when its registry entry names none.
inline const QString kFlagsDePadrao = QStringLiteral("--dangerously-skip-permissions");

// The folder name for a project name: trimmed, accents and width folded, lower-cased, and
// every run of characters that are neither letters nor digits made one "-".
QString slug(const QString &nome);

// The agent command-line flags of a project folder: the "flags" text of the first registry
// entry whose "directory" is exactly the folder, else "--dangerously-skip-permissions".
QString flagsDoProjeto(const QString &pasta);
// The same rule over registry entries already read.
QString flagsNoRegistro(const QList<QJsonObject> &registro, const QString &pasta);

} // namespace Projetos
