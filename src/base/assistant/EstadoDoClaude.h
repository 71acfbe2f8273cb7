#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

// What the first-run assistant knows of the coding agent's command line on this machine: where
// it is installed, its version and whether it is signed in.
struct EstadoDoClaude
{
    std::optional<QString> caminho; // the executable; none when not found
    std::optional<QString> versao;  // first word of `--version`; none until known
    std::optional<QString> conta;   // the signed-in account's e-mail, when the file names one
    bool conectado = false;

    bool operator==(const EstadoDoClaude &) const = default;

    // The path from Config::acharClaude() and the sign-in from ~/.claude.json; never a version.
    // That file can be several megabytes and this runs on the main thread at every tick, so
    // its last reading is kept with its size and modification time and parsed again only when
    // either changed.
    static EstadoDoClaude conferir();
    // The sign-in of a ~/.claude.json's content: (signed in, e-mail).
    static std::pair<bool, std::optional<QString>> lerConta(const QByteArray &json);
    // How many times conferir() parsed the file since the process started.
    static int leiturasDoArquivo();

    // The version in the output of `--version`: its first blank-separated word.
    static std::optional<QString> versaoDe(const QByteArray &saida);

    // A fresh reading keeps the known version only while the path is the same, so a moved,
    // reinstalled or removed program loses it.
    static EstadoDoClaude comVersaoDe(EstadoDoClaude fresca, const EstadoDoClaude &anterior);

    // The vendor's one-line installer, shown and copied, never run by the application.
    static QString comandoDeInstalacao();
};
