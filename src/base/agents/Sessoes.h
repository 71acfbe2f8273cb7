#pragma once

#include <optional>

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// tmux sessions of the coding agent, one per project folder, and the terminal windows
// that show them. Everything blocks its caller; tmux and the file system hold the state.
class Sessoes final
{
public:
    struct Saida
    {
        int saiu = 127;
        QString saida;
    };

    struct Terminal
    {
        QString nome;
        QString caminho;
        bool operator==(const Terminal &) const = default;
    };

    // A running program that owns windows (a terminal), found from one of its processes.
    struct App
    {
        qint32 pid = 0;
        QString nome;
        QString executavel;
        bool operator==(const App &) const = default;
    };

    struct Janela
    {
        int x = 0;
        int y = 0;
        int largura = 0;
        int altura = 0;
        bool operator==(const Janela &) const = default;
    };

    // ProgramaDoTmux's: the first executable tmux among the usual install places, or nothing;
    // the places looked at; tests replace them, an empty list restores the usual ones.
    static std::optional<QString> tmux();
    static QStringList candidatosDoTmux();
    static void definirCandidatosDoTmux(const QStringList &candidatos);

    // Runs tmux with the fixed search path; (127, "") when there is no tmux or it cannot start.
    static Saida rodar(const QStringList &argumentos);
    // ~/.local/bin and the system folders first, then the inherited entries not yet listed.
    static QString caminhoDeBusca(const QString &casa, const QString &herdado);

    // The folder's last component, folded, lower-cased, its letters and digits joined by "-".
    static QString nome(const QString &daPasta);
    // One word for sh: single quotes, each inner quote written as '\''.
    static QString citar(const QString &palavra);
    // Starts the detached session `nome` in `pasta` running `palavras`: tmux hands its command
    // to a shell, so each word goes quoted.
    static Saida novaSessao(const QString &nome, const QString &pasta, const QStringList &palavras);

    // Starts the project's session with the agent in it unless it is already up.
    static std::optional<QString> abrir(const QString &pasta, const QString &flags);
    // Brings the session to the screen; nothing on success, else a message for the user.
    static std::optional<QString> sumonar(const QString &sessao);
    static void abrirNoTerminal(const QString &roteiro, const QString &rotulo);
    // The system's default terminal (the x-terminal-emulator choice), or nothing.
    static std::optional<QString> terminalDoSistema(const std::optional<QString> &roteiro);
    static QList<Terminal> terminaisInstalados();
    // Tests replace the folders that terminals (and the system's default) are looked for in;
    // an empty list restores the usual ones.
    static void definirPastasDeProgramasParaTeste(const QStringList &pastas);
    // Walks the process and its parents (at most 12) up to the terminal that holds it.
    static std::optional<App> appQueSegura(qint32 pid,
                                           const QString &procRoot = QStringLiteral("/proc"));

    static bool trazerJanelaAberta(const QString &sessao);
    static bool trocarClienteExistente(const QString &para);
    // The most recently active client of "activity pid tty" lines: (pid, tty).
    static std::optional<QPair<qint32, QString>> clienteMaisRecente(const QString &lista);

    static std::optional<QStringList> medidas(const QString &app, const QString &roteiro);
    static std::optional<QStringList>
    medidas(const QString &app, const QString &roteiro, const QRect &tela, const QRect &visivel);
    static std::optional<Janela> janelaDesejada(double fracao);
    static Janela janelaDesejada(double fracao, const QRect &visivel);

    static QString roteiro(const QString &sessao);
    static QString conteudoDoRoteiro(const QString &tmux, const QString &sessao);
    static std::optional<QString> exemploDeRoteiro();
};
