#include "base/agents/Sessoes.h"

#include <mutex>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStringDecoder>
#include <QUrl>

#include "base/agents/Canal.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/ProgramaDoTmux.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/projects/ConfiancaDoClaude.h"
#include "platform/Processes.h"
#include "platform/WindowRaiser.h"

namespace {

std::mutex g_mutexDasSessoes;
QStringList g_pastasDeProgramas;

constexpr int kMaxAncestors = 12;

// The terminals offered in the settings, in the list's order, by executable name.
const QList<QPair<QString, QString>> kTerminais{
    {QStringLiteral("kitty"), QStringLiteral("kitty")},
    {QStringLiteral("Ghostty"), QStringLiteral("ghostty")},
    {QStringLiteral("GNOME Terminal"), QStringLiteral("gnome-terminal")},
    {QStringLiteral("Konsole"), QStringLiteral("konsole")},
    {QStringLiteral("xterm"), QStringLiteral("xterm")},
    {QStringLiteral("x-terminal-emulator"), QStringLiteral("x-terminal-emulator")},
};

// Processes that own terminal windows, by executable name, with the name shown in logs.
// GNOME Terminal's windows belong to its server process.
const QList<QPair<QString, QString>> kProgramasDeJanela{
    {QStringLiteral("kitty"), QStringLiteral("kitty")},
    {QStringLiteral("ghostty"), QStringLiteral("Ghostty")},
    {QStringLiteral("gnome-terminal-server"), QStringLiteral("GNOME Terminal")},
    {QStringLiteral("konsole"), QStringLiteral("Konsole")},
    {QStringLiteral("xterm"), QStringLiteral("xterm")},
};

QStringList pastasDeProgramas()
{
    {
        const std::lock_guard lock(g_mutexDasSessoes);
        if (!g_pastasDeProgramas.isEmpty())
            return g_pastasDeProgramas;
    }
    return {QDir::homePath() + QStringLiteral("/.local/bin"),
            QStringLiteral("/usr/local/bin"),
            QStringLiteral("/usr/bin")};
}

bool executavelDaSessao(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QString semExtensao(const QString &path)
{
    return QFileInfo(path).completeBaseName().section(QLatin1Char('.'), 0, 0).toLower();
}

// The programs the user picked (the system default, the terminal in the settings), whose
// processes also count as holding a window.
QStringList programasEscolhidos()
{
    QStringList chosen;
    if (const auto standard = Sessoes::terminalDoSistema(QString()))
        chosen << QFileInfo(*standard).canonicalFilePath();
    const QString configured = Config::load().terminalDaSumonada;
    if (!configured.isEmpty())
        chosen << QFileInfo(configured).canonicalFilePath();
    chosen.removeAll(QString());
    return chosen;
}

std::optional<QString>
nomeDoPrograma(const QString &executable, const QString &comm, const QStringList &chosen)
{
    const QStringList names{QFileInfo(executable).fileName(), comm};
    for (const QString &name : names) {
        for (const auto &[program, shown] : kProgramasDeJanela) {
            if (name == program)
                return shown;
        }
    }
    const QString canonical = QFileInfo(executable).canonicalFilePath();
    if (!canonical.isEmpty() && chosen.contains(canonical))
        return QFileInfo(canonical).fileName();
    return std::nullopt;
}

// The terminal's own way to run a program, when nothing else about the window is set.
QStringList executarNoTerminal(const QString &app, const QString &roteiro)
{
    if (semExtensao(app) == QLatin1String("gnome-terminal"))
        return {QStringLiteral("--"), roteiro};
    return {QStringLiteral("-e"), roteiro};
}

void abrirComOSistema(const QString &roteiro)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(roteiro));
}

} // namespace

QStringList Sessoes::candidatosDoTmux()
{
    return ProgramaDoTmux::candidatos();
}

void Sessoes::definirPastasDeProgramasParaTeste(const QStringList &pastas)
{
    const std::lock_guard lock(g_mutexDasSessoes);
    g_pastasDeProgramas = pastas;
}

void Sessoes::definirCandidatosDoTmux(const QStringList &candidatos)
{
    ProgramaDoTmux::definirCandidatos(candidatos);
}

std::optional<QString> Sessoes::tmux()
{
    return ProgramaDoTmux::caminho();
}

QString Sessoes::caminhoDeBusca(const QString &casa, const QString &herdado)
{
    QStringList entries{casa + QStringLiteral("/.local/bin"),
                        QStringLiteral("/opt/homebrew/bin"),
                        QStringLiteral("/usr/local/bin"),
                        QStringLiteral("/usr/bin"),
                        QStringLiteral("/bin")};
    for (const QString &entry : herdado.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!entries.contains(entry))
            entries << entry;
    }
    return entries.join(QLatin1Char(':'));
}

Sessoes::Saida Sessoes::rodar(const QStringList &argumentos)
{
    const auto program = tmux();
    if (!program)
        return {};
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"),
               caminhoDeBusca(QDir::homePath(), env.value(QStringLiteral("PATH"))));
    process.setProcessEnvironment(env);
    // Nobody reads tmux's complaints; discarding them keeps a full pipe from blocking it.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(*program, argumentos);
    if (!process.waitForStarted(-1))
        return {};
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    const QByteArray out = process.readAllStandardOutput();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(out);
    if (decoder.hasError())
        text.clear();
    return {process.exitCode(), text};
}

QString Sessoes::nome(const QString &daPasta)
{
    QString path = daPasta;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QString last = path.section(QLatin1Char('/'), -1);

    // Width folding: full- and half-width forms become their plain forms.
    QString widened;
    for (const char32_t c : last.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        widened
            += (c >= 0xFF00 && c <= 0xFFEF) ? one.normalized(QString::NormalizationForm_KC) : one;
    }
    // Diacritic folding: decompose and drop the combining marks.
    QString folded;
    for (const char32_t c : widened.normalized(QString::NormalizationForm_D).toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
            || category == QChar::Mark_SpacingCombining)
            continue;
        folded += QString::fromUcs4(&c, 1);
    }
    const QString lower = folded.normalized(QString::NormalizationForm_C).toLower();

    QStringList pieces;
    QString current;
    for (const char32_t c : lower.toUcs4()) {
        if (QChar::isLetterOrNumber(c)) {
            current += QString::fromUcs4(&c, 1);
        } else if (!current.isEmpty()) {
            pieces << current;
            current.clear();
        }
    }
    if (!current.isEmpty())
        pieces << current;
    return pieces.join(QLatin1Char('-'));
}

QString Sessoes::citar(const QString &palavra)
{
    QString inner = palavra;
    inner.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

Sessoes::Saida
Sessoes::novaSessao(const QString &nome, const QString &pasta, const QStringList &palavras)
{
    QStringList citadas;
    for (const QString &palavra : palavras)
        citadas << citar(palavra);
    return rodar({QStringLiteral("new-session"),
                  QStringLiteral("-d"),
                  QStringLiteral("-s"),
                  nome,
                  QStringLiteral("-c"),
                  pasta,
                  citadas.join(QLatin1Char(' '))});
}

std::optional<QString> Sessoes::abrir(const QString &pasta, const QString &flags)
{
    if (!tmux())
        return std::nullopt;
    const QString name = nome(pasta);
    // An empty name would let tmux pick one and make the session unfindable.
    if (name.isEmpty()) {
        Log::write(QStringLiteral("tmux: a pasta ") + pasta
                   + QStringLiteral(" não dá nome de sessão"));
        return std::nullopt;
    }
    if (rodar({QStringLiteral("has-session"), QStringLiteral("-t"), QLatin1Char('=') + name}).saiu
        == 0)
        return name;

    const QString claude = Config::load().claudePath;
    if (claude.isEmpty()) {
        Log::write(QStringLiteral("tmux: não sei o caminho do claude"));
        return std::nullopt;
    }
    ConfiancaDoClaude::dispensarPrimeiraVez();
    ConfiancaDoClaude::confiar(pasta);
    const QStringList canal = Canal::argumentos();

    QStringList words{claude};
    words << flags.split(QLatin1Char(' '), Qt::SkipEmptyParts) << canal;
    const Saida started = novaSessao(name, pasta, words);
    if (started.saiu != 0) {
        Log::write(QStringLiteral("tmux: não consegui subir ") + name + QStringLiteral(" (status ")
                   + QString::number(started.saiu) + QStringLiteral(")"));
        return std::nullopt;
    }
    Log::write(QStringLiteral("tmux: sessão ") + name + QStringLiteral(" subiu em ") + pasta
               + (canal.isEmpty() ? QString() : QStringLiteral(" com o canal")));
    if (!canal.isEmpty())
        Canal::responderAvisoNaPartida(name);
    return name;
}

QString Sessoes::roteiro(const QString &sessao)
{
    return Config::directory() + QStringLiteral("/sessoes/") + sessao + QStringLiteral(".command");
}

QString Sessoes::conteudoDoRoteiro(const QString &tmux, const QString &sessao)
{
    return QStringLiteral("#!/bin/sh\n# Entra na sessão do agente. Ctrl-b d sai sem matar nada.\n")
           + QStringLiteral("exec ") + citar(tmux) + QStringLiteral(" attach -t ")
           + citar(QLatin1Char('=') + sessao);
}

std::optional<QString> Sessoes::sumonar(const QString &sessao)
{
    const auto program = tmux();
    if (!program)
        return traduzido(QStringLiteral("O tmux não está instalado."));
    if (rodar({QStringLiteral("has-session"), QStringLiteral("-t"), QLatin1Char('=') + sessao}).saiu
        != 0)
        return tr(QStringLiteral("A sessão %@ não está de pé."), sessao);
    if (trazerJanelaAberta(sessao) || trocarClienteExistente(sessao))
        return std::nullopt;

    const QString script = roteiro(sessao);
    Config::ensureDirectory();
    QDir().mkpath(QFileInfo(script).absolutePath());
    const bool written
        = Utils::IO::saveToFile(script, conteudoDoRoteiro(*program, sessao).toUtf8()).ok()
          && QFile::setPermissions(script,
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                       | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                       | QFile::ExeOther);
    if (!written)
        return traduzido(QStringLiteral("Não consegui escrever o atalho da sessão."));
    abrirNoTerminal(script, QStringLiteral("tmux: sumonando ") + sessao);
    return std::nullopt;
}

bool Sessoes::trazerJanelaAberta(const QString &sessao)
{
    const Saida clients = rodar({QStringLiteral("list-clients"),
                                 QStringLiteral("-t"),
                                 QLatin1Char('=') + sessao,
                                 QStringLiteral("-F"),
                                 QStringLiteral("#{client_pid} #{client_tty}")});
    if (clients.saiu != 0)
        return false;
    const QString first = clients.saida.section(QLatin1Char('\n'), 0, 0);
    if (first.isEmpty())
        return false;
    const QStringList fields = first.split(QLatin1Char(' '));
    bool ok = false;
    const qint32 pid = fields.at(0).toInt(&ok);
    if (!ok)
        return false;
    const QString tty = fields.size() > 1 ? fields.at(1) : QString();
    const auto app = appQueSegura(pid);
    if (!app)
        return false;
    if (const auto failure = Platform::WindowRaiser::raise(app->pid))
        Log::write(QStringLiteral("tmux: não consegui escolher a janela de ") + sessao
                   + QStringLiteral(" no Terminal — ") + *failure);
    Log::write(QStringLiteral("tmux: ") + sessao + QStringLiteral(" já tinha janela (")
               + (app->nome.isEmpty() ? QStringLiteral("?") : app->nome) + QLatin1Char(' ') + tty
               + QStringLiteral(") — trouxe para a frente"));
    return true;
}

std::optional<QPair<qint32, QString>> Sessoes::clienteMaisRecente(const QString &lista)
{
    std::optional<QStringList> best;
    qint64 bestActivity = 0;
    for (const QString &line : lista.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 3)
            continue;
        bool ok = false;
        qint64 activity = fields.at(0).toLongLong(&ok);
        if (!ok)
            activity = 0;
        if (!best || activity > bestActivity) {
            best = fields;
            bestActivity = activity;
        }
    }
    if (!best)
        return std::nullopt;
    bool ok = false;
    const qint32 pid = best->at(1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return QPair<qint32, QString>{pid, best->at(2)};
}

bool Sessoes::trocarClienteExistente(const QString &para)
{
    const Saida clients = rodar({QStringLiteral("list-clients"),
                                 QStringLiteral("-F"),
                                 QStringLiteral("#{client_activity} #{client_pid} #{client_tty}")});
    if (clients.saiu != 0)
        return false;
    const auto client = clienteMaisRecente(clients.saida);
    if (!client)
        return false;
    const auto &[pid, tty] = *client;
    if (rodar({QStringLiteral("switch-client"),
               QStringLiteral("-c"),
               tty,
               QStringLiteral("-t"),
               QLatin1Char('=') + para})
            .saiu
        != 0)
        return false;
    QString name = QStringLiteral("?");
    if (const auto app = appQueSegura(pid)) {
        Platform::WindowRaiser::raise(app->pid);
        if (!app->nome.isEmpty())
            name = app->nome;
    }
    Log::write(QStringLiteral("tmux: ") + tty + QStringLiteral(" (") + name
               + QStringLiteral(") trocou para ") + para
               + QStringLiteral(" — sem abrir outro terminal"));
    return true;
}

std::optional<Sessoes::App> Sessoes::appQueSegura(qint32 pid, const QString &procRoot)
{
    const QStringList chosen = programasEscolhidos();
    qint32 current = pid;
    for (int step = 0; step < kMaxAncestors; ++step) {
        const auto info = Platform::Processes::info(current, procRoot);
        if (!info)
            return std::nullopt;
        if (const auto shown = nomeDoPrograma(info->executable, info->name, chosen))
            return App{current, *shown, info->executable};
        // pid 1 (init) or the kernel's own: no application above.
        if (info->parent < 2)
            return std::nullopt;
        current = info->parent;
    }
    return std::nullopt;
}

void Sessoes::abrirNoTerminal(const QString &roteiro, const QString &rotulo)
{
    QString app = Config::load().terminalDaSumonada;
    if (app.isEmpty())
        app = terminalDoSistema(roteiro).value_or(QString());
    if (app.isEmpty()) {
        abrirComOSistema(roteiro);
        Log::write(rotulo + QStringLiteral(" no terminal padrão"));
        return;
    }
    // On Linux the chosen application is its executable.
    const QString executable = app;
    const auto args = medidas(app, roteiro);
    if (args && executavelDaSessao(executable)) {
        if (QProcess::startDetached(executable, *args)) {
            Log::write(rotulo + QStringLiteral(" em ") + QFileInfo(executable).fileName()
                       + QStringLiteral(" a 80% da tela"));
            return;
        }
        Log::write(rotulo + QStringLiteral(": não consegui chamar ") + executable
                   + QStringLiteral("; caindo no open -a"));
    }
    if (!QProcess::startDetached(executable, executarNoTerminal(app, roteiro)))
        abrirComOSistema(roteiro);
    Log::write(rotulo + QStringLiteral(" em ") + app
               + QStringLiteral(" (sem controle de tamanho)"));
}

std::optional<QString> Sessoes::terminalDoSistema(const std::optional<QString> &roteiro)
{
    const std::optional<QString> script = roteiro ? roteiro : exemploDeRoteiro();
    if (!script)
        return std::nullopt;
    // Debian's alternatives link names the desktop's default terminal for every script.
    for (const QString &folder : pastasDeProgramas()) {
        const QString candidate = folder + QStringLiteral("/x-terminal-emulator");
        if (executavelDaSessao(candidate)) {
            const QString target = QFileInfo(candidate).canonicalFilePath();
            return target.isEmpty() ? candidate : target;
        }
    }
    return std::nullopt;
}

QList<Sessoes::Terminal> Sessoes::terminaisInstalados()
{
    QList<Terminal> list;
    for (const QString &folder : pastasDeProgramas()) {
        for (const auto &[name, program] : kTerminais) {
            const QString path = folder + QLatin1Char('/') + program;
            const bool listed = std::any_of(
                list.cbegin(), list.cend(), [&](const Terminal &t) { return t.nome == name; });
            if (!listed && executavelDaSessao(path))
                list.append({name, path});
        }
    }
    return list;
}

Sessoes::Janela Sessoes::janelaDesejada(double fracao, const QRect &visivel)
{
    const int largura = int(fracao * visivel.width());
    const int altura = int(fracao * visivel.height());
    return {int(visivel.x() + (visivel.width() - largura) * 0.5),
            int((visivel.height() - altura) * 0.5),
            largura,
            altura};
}

std::optional<Sessoes::Janela> Sessoes::janelaDesejada(double fracao)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return janelaDesejada(fracao, screen->availableGeometry());
}

std::optional<QStringList> Sessoes::medidas(const QString &app,
                                            const QString &roteiro,
                                            const QRect &tela,
                                            const QRect &visivel)
{
    const QString kind = semExtensao(app);
    const Janela j = janelaDesejada(0.8, visivel);
    if (kind == QLatin1String("kitty"))
        return QStringList{
            QStringLiteral("--position=%1x%2")
                .arg(QString::number(j.x), QString::number(j.y + tela.height() - visivel.height())),
            QStringLiteral("-o"),
            QStringLiteral("initial_window_width=%1").arg(j.largura),
            QStringLiteral("-o"),
            QStringLiteral("initial_window_height=%1").arg(j.altura),
            QStringLiteral("-o"),
            QStringLiteral("remember_window_size=no"),
            roteiro};
    if (kind == QLatin1String("ghostty"))
        return QStringList{QStringLiteral("--window-width=%1").arg(qMax(20, int(j.largura / 7.7))),
                           QStringLiteral("--window-height=%1").arg(qMax(8, int(j.altura / 17.0))),
                           QStringLiteral("--window-position-x=%1").arg(j.x),
                           QStringLiteral("--window-position-y=%1").arg(j.y),
                           QStringLiteral("-e"),
                           roteiro};
    return std::nullopt;
}

std::optional<QStringList> Sessoes::medidas(const QString &app, const QString &roteiro)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return medidas(app, roteiro, screen->geometry(), screen->availableGeometry());
}

std::optional<QString> Sessoes::exemploDeRoteiro()
{
    const QString path = Config::directory() + QStringLiteral("/sessoes/.exemplo.command");
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Written whole or not at all, so a reader never finds half a script.
        (void)Utils::IO::saveToFile(path, QByteArrayLiteral("#!/bin/sh\n"));
    }
    if (QFileInfo::exists(path))
        return path;
    return std::nullopt;
}
