#include "base/report/NoNoVim.h"

#include <algorithm>
#include <map>
#include <memory>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include "base/agents/Sessoes.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/FileIO.h"
#include "base/core/Monotonico.h"
#include "base/history/Texto.h"

namespace NoNoVim {

namespace {

constexpr int kTiqueDoVimMs = 1000;
constexpr double kDesistenciaDoVim = 43200; // 12 hours
constexpr int kLimiteDaVersaoDoVimMs = 2000;

struct EdicaoNoVim
{
    QString chave;
    QString texto;
    QString bloco;
    std::function<void(const QString &)> gravar;
    QString md;
    QString script;
    QString fim;
    double inicio = 0;
    std::unique_ptr<QTimer> timer;
};

// By file stem: two keys that share a stem share the files, so only one may be open.
// Never destroyed, so no timer outlives the application object at exit.
std::map<QString, EdicaoNoVim> &edicoesNoVim()
{
    static auto *const edicoes = new std::map<QString, EdicaoNoVim>;
    return *edicoes;
}

std::optional<QString> &vimQueRoda()
{
    static std::optional<QString> vim;
    return vim;
}

QStringList &candidatosDeTeste()
{
    static QStringList lista;
    return lista;
}

std::function<double()> &relogioDoVim()
{
    static std::function<double()> relogio;
    return relogio;
}

double agoraDoVim()
{
    if (relogioDoVim())
        return relogioDoVim()();
    return Monotonico::segundos();
}

bool executavelDoVim(const QString &caminho)
{
    const QFileInfo info(caminho);
    return info.isFile() && info.isExecutable();
}

bool rodaOVim(const QString &caminho)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer prazo;
    prazo.start();
    p.start(caminho, {QStringLiteral("--version")});
    if (!p.waitForStarted(kLimiteDaVersaoDoVimMs))
        return false;
    // The check runs on the main thread: a Vim that hangs must not freeze the window.
    const int resta = int(std::max<qint64>(0, kLimiteDaVersaoDoVimMs - prazo.elapsed()));
    if (!p.waitForFinished(resta)) {
        p.kill();
        p.waitForFinished(kLimiteDaVersaoDoVimMs);
        Log::write(QStringLiteral("vim: ") + caminho
                   + QStringLiteral(" não respondeu a --version em 2 s"));
        return false;
    }
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    Log::write(QStringLiteral("vim: ") + caminho + QStringLiteral(" não roda (saiu ")
               + QString::number(p.exitCode()) + QLatin1Char(')'));
    return false;
}

void encerrarEdicaoNoVim(const QString &radicalDoNo, const QStringList &arquivos)
{
    auto &edicoes = edicoesNoVim();
    const auto it = edicoes.find(radicalDoNo);
    if (it != edicoes.end()) {
        if (it->second.timer)
            it->second.timer->stop();
        // The tick that ends the watch may be running from this very timer.
        if (QTimer *timer = it->second.timer.release())
            timer->deleteLater();
        edicoes.erase(it);
    }
    for (const QString &arquivo : arquivos)
        QFile::remove(arquivo);
}

void conferirEdicaoNoVim(const QString &radicalDoNo)
{
    auto &edicoes = edicoesNoVim();
    const auto it = edicoes.find(radicalDoNo);
    if (it == edicoes.end())
        return;
    const EdicaoNoVim &e = it->second;
    const QString chave = e.chave;
    if (QFileInfo::exists(e.fim)) {
        const QString texto = e.texto;
        const QString bloco = e.bloco;
        const auto gravar = e.gravar;
        const Result<QByteArray> lido = Utils::IO::readFile(e.md);
        const QString novo = lido.ok() ? QString::fromUtf8(lido.value()) : texto;
        encerrarEdicaoNoVim(radicalDoNo, {e.fim, e.script, e.md});
        const QString aparado = novo.trimmed();
        if (aparado == texto.trimmed()) {
            Log::write(QStringLiteral("vim: ") + chave + QStringLiteral(" fechado sem mudança"));
        } else if (!aparado.isEmpty() || !bloco.isEmpty()) {
            if (gravar)
                gravar((aparado + bloco).trimmed());
            Log::write(QStringLiteral("vim: ") + chave + QStringLiteral(" reescrito (")
                       + QString::number(Texto::caracteres(aparado)) + QStringLiteral(" chars)"));
        } else {
            Log::write(QStringLiteral("vim: ") + chave
                       + QStringLiteral(" voltou vazio; nada gravado"));
        }
        return;
    }
    if (agoraDoVim() - e.inicio > kDesistenciaDoVim) {
        const QString md = e.md;
        // The text stays where it is, so nothing typed is lost.
        encerrarEdicaoNoVim(radicalDoNo, {e.fim, e.script});
        Log::write(QStringLiteral("vim: desisti de vigiar ") + chave + QStringLiteral(" (") + md
                   + QStringLiteral(" ficou)"));
    }
}

} // namespace

QStringList candidatos()
{
    if (!candidatosDeTeste().isEmpty())
        return candidatosDeTeste();
    return {QStringLiteral("/opt/homebrew/bin/vim"),
            QStringLiteral("/usr/local/bin/vim"),
            QStringLiteral("/usr/bin/vim"),
            QDir::homePath() + QStringLiteral("/.local/bin/vim")};
}

std::optional<QString> vim()
{
    if (vimQueRoda() && executavelDoVim(*vimQueRoda()))
        return vimQueRoda();
    vimQueRoda().reset();
    for (const QString &candidato : candidatos()) {
        if (executavelDoVim(candidato) && rodaOVim(candidato)) {
            vimQueRoda() = candidato;
            break;
        }
    }
    return vimQueRoda();
}

QString radical(const QString &chave)
{
    QString r = chave;
    r.replace(QLatin1Char('/'), QLatin1Char('-'));
    r.replace(QLatin1Char(':'), QLatin1Char('-'));
    return r;
}

QString roteiro(const QString &chave, const QString &vim, const QString &md, const QString &fim)
{
    static const QRegularExpression quebra(
        QStringLiteral("\\r\\n|[\\n\\r\\x{000B}\\x{000C}\\x{0085}\\x{2028}\\x{2029}]"));
    QString numaLinha = chave;
    numaLinha.replace(quebra, QStringLiteral(" "));
    return QStringList{
        QStringLiteral("#!/bin/sh"),
        QStringLiteral("# Nó ") + numaLinha
            + QStringLiteral(" do Tarvix. Ao sair do Vim o texto volta para o nó;"),
        QStringLiteral("# :q! sem gravar deixa como estava."),
        Sessoes::citar(vim) + QLatin1Char(' ') + Sessoes::citar(md),
        QStringLiteral("touch ") + Sessoes::citar(fim),
    }
        .join(QLatin1Char('\n'));
}

bool vigiando(const QString &chave)
{
    return edicoesNoVim().count(radical(chave)) > 0;
}

QString abrir(const QString &chave,
              const QString &texto,
              const QString &bloco,
              std::function<void(const QString &)> gravar)
{
    const std::optional<QString> caminhoDoVim = vim();
    if (!caminhoDoVim) {
        Bipe::tocar();
        return traduzido(QStringLiteral("Não achei o Vim neste computador."));
    }
    const QString pasta = Config::directory() + QStringLiteral("/vim");
    const QString stem = radical(chave);
    const QString base = pasta + QLatin1Char('/') + stem;
    const QString md = base + QStringLiteral(".md");
    const QString script = base + QStringLiteral(".command");
    const QString fim = base + QStringLiteral(".fim");

    if (edicoesNoVim().count(stem) > 0)
        return ::tr(QStringLiteral("%@ já está aberto no Vim — feche lá para o texto voltar."),
                    chave);

    const auto falhou = [](const QString &descricao) {
        Bipe::tocar();
        return ::tr(QStringLiteral("Não consegui preparar o arquivo: %@"), descricao);
    };
    // The folder holds the users' private text and runnable scripts: for its owner only.
    if (!Utils::IO::ensureFolder(pasta))
        return falhou(QStringLiteral("não deu para criar ") + pasta);
    QFile::remove(fim);
    if (const Result<void> r = Utils::IO::saveToFile(md, texto.toUtf8()); !r.ok())
        return falhou(r.message());
    if (const Result<void> r
        = Utils::IO::saveToFile(script, roteiro(chave, *caminhoDoVim, md, fim).toUtf8());
        !r.ok())
        return falhou(r.message());
    const QFileDevice::Permissions modo755 = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                             | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                             | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                             | QFileDevice::ExeOther;
    if (!QFile::setPermissions(script, modo755))
        return falhou(QStringLiteral("não deu para tornar executável ") + script);

    Sessoes::abrirNoTerminal(script, QStringLiteral("vim: nó ") + chave);

    EdicaoNoVim e;
    e.chave = chave;
    e.texto = texto;
    e.bloco = bloco;
    e.gravar = std::move(gravar);
    e.md = md;
    e.script = script;
    e.fim = fim;
    e.inicio = agoraDoVim();
    e.timer = std::make_unique<QTimer>();
    e.timer->setInterval(kTiqueDoVimMs);
    QTimer *timer = e.timer.get();
    QObject::connect(timer, &QTimer::timeout, timer, [stem, timer] {
        // Each tick is a task of its own on the main thread.
        QMetaObject::invokeMethod(
            timer, [stem] { conferirEdicaoNoVim(stem); }, Qt::QueuedConnection);
    });
    timer->start();
    edicoesNoVim().emplace(stem, std::move(e));
    return traduzido(QStringLiteral("Aberto no Vim — ao sair (:wq), o texto volta para o nó."));
}

void definirCandidatosParaTeste(const QStringList &lista)
{
    candidatosDeTeste() = lista;
    vimQueRoda().reset();
}

void definirRelogioParaTeste(std::function<double()> relogio)
{
    relogioDoVim() = std::move(relogio);
}

void conferirParaTeste()
{
    QStringList radicais;
    for (const auto &[stem, e] : edicoesNoVim())
        radicais << stem;
    for (const QString &stem : std::as_const(radicais))
        conferirEdicaoNoVim(stem);
}

void encerrarTudoParaTeste()
{
    while (!edicoesNoVim().empty())
        encerrarEdicaoNoVim(edicoesNoVim().begin()->first, {});
}

} // namespace NoNoVim
