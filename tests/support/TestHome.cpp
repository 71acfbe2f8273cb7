#include "support/TestHome.h"
#include "support/IdiomaDosTestes.h"

#include <cstdio>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include "base/agents/AgentesComFuncao.h"
#include "base/agents/Canal.h"
#include "base/agents/ConversaModel.h"
#include "base/agents/Espera.h"
#include "base/agents/Sessoes.h"
#include "base/calendar/AgendaDoGoogle.h"
#include "base/config/Idioma.h"
#include "base/config/Traducao.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/OrdemDaData.h"
#include "base/core/PonteDoInbox.h"
#include "base/history/History.h"
#include "base/kanban/Kanban.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/CoresDasEtiquetas.h"
#include "base/tasks/Etiquetas.h"
#include "base/tasks/Tarefa.h"
#include "platform/UserDefaults.h"

namespace {

const QList<QByteArray> kVariables{"HOME",
                                   "XDG_CONFIG_HOME",
                                   "XDG_DATA_HOME",
                                   "XDG_CACHE_HOME",
                                   "XDG_STATE_HOME",
                                   "XDG_RUNTIME_DIR",
                                   "XDG_DATA_DIRS",
                                   "XDG_CONFIG_DIRS",
                                   "AGENDA_API_KEY"};

// The system data folders a test may see: one of this process's own, holding only the MIME
// type database (Qt reads the types from there), so no installed application entry, MIME
// association or other data of the machine reaches a test. Made once: Qt keeps the database
// it loaded for the whole process.
QString pastaDeDadosDoSistema()
{
    static const QString pasta = [] {
        static QTemporaryDir dir;
        const QString share = dir.path() + QStringLiteral("/share");
        QDir().mkpath(share);
        QStringList sistema = QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS"))
                                  .split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (sistema.isEmpty())
            sistema = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
        for (const QString &d : std::as_const(sistema)) {
            if (QFileInfo::exists(d + QStringLiteral("/mime/mime.cache"))) {
                QFile::link(d + QStringLiteral("/mime"), share + QStringLiteral("/mime"));
                break;
            }
        }
        return share;
    }();
    return pasta;
}

QStringList &idiomaDosTestes()
{
    static QStringList localizacoes{QStringLiteral("pt-BR")};
    return localizacoes;
}

} // namespace

void definirIdiomaDosTestes(const QStringList &localizacoes)
{
    idiomaDosTestes() = localizacoes;
    Idioma::definirLocalizacoesPreferidas(localizacoes);
}

// A scratch home made meanwhile keeps Portuguese too.
EmPortugues::EmPortugues()
    : m_antes(idiomaDosTestes())
{
    idiomaDosTestes() = {QStringLiteral("pt-BR")};
    Idioma::definirLocalizacoesPreferidas(idiomaDosTestes());
}

EmPortugues::~EmPortugues()
{
    idiomaDosTestes() = m_antes;
    Idioma::definirLocalizacoesPreferidas(idiomaDosTestes());
}

namespace {

// The machine's system folders, as the run found them.
const QList<QPair<QString, std::optional<QString>>> &pastasDaMaquina()
{
    static const QList<QPair<QString, std::optional<QString>>> pastas = [] {
        QList<QPair<QString, std::optional<QString>>> lidas;
        for (const char *nome : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
            std::optional<QString> valor;
            if (qEnvironmentVariableIsSet(nome))
                valor = qEnvironmentVariable(nome);
            lidas.append({QString::fromLatin1(nome), valor});
        }
        return lidas;
    }();
    return pastas;
}

} // namespace

QProcessEnvironment comPastasDoSistema(QProcessEnvironment env)
{
    for (const auto &[nome, valor] : pastasDaMaquina()) {
        if (valor)
            env.insert(nome, *valor);
        else
            env.remove(nome);
    }
    return env;
}

void isolarDaMaquina(const QString &root)
{
    (void)pastasDaMaquina();
    qputenv("HOME", QFile::encodeName(root));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/.cache")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(root + QStringLiteral("/.local/state")));
    const QString runtime = root + QStringLiteral("/.run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(pastaDeDadosDoSistema()));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root + QStringLiteral("/.xdg/etc")));
    qunsetenv("AGENDA_API_KEY");
}

// The stores keep the places they found under HOME the first time they looked.
void TestHome::esquecerOQueVeioDaCasa()
{
    CaixaDeTarefas::redefinirParaTeste();
    ListaDeProjetos::redefinirParaTeste();
    EventosDosProjetos::redefinirParaTeste();
    LugaresDoKanban::redefinirParaTeste();
    AgendaDoGoogle::redefinirParaTeste();
    CoresDasEtiquetas::redefinirParaTeste();
    AgentesComFuncao::setCasa({});
    PonteDoInbox::redefinirParaTeste();
}

TestHome::TestHome()
{
    for (const QByteArray &name : kVariables)
        m_saved.append({name, qgetenv(name.constData())});
    isolarDaMaquina(m_dir.path());

    OrdemDaData::definirParaTeste(std::nullopt);
    Idioma::definirLocalizacoesPreferidas(idiomaDosTestes());
    // Weeks start on Monday whatever the machine's regional setting.
    Idioma::definirPrimeiroDiaDaSemana(Qt::Monday);
    Traducao::substituirTabela({});
    Sessoes::definirCandidatosDoTmux({});
    Sessoes::definirPastasDeProgramasParaTeste({});
    esquecerOQueVeioDaCasa();
    Etiquetas::aoGravar = nullptr;
    Tarefa::definirRelogio({});
    Canal::definirAjudanteParaTeste({});
    Espera::definirParaTeste(nullptr);
    ConversasVivas::esquecerParaTeste();
    History::esquecerFalha();
}

TestHome::~TestHome()
{
    // Work a test left on the pool would otherwise read and write in the next test's home.
    if (!QThreadPool::globalInstance()->waitForDone(30'000))
        std::fprintf(stderr, "the thread pool was still busy 30 s after the test\n");
    Notifier::esperar();
    UserDefaults::esperarGravacoes();
    Log::flush();
    for (const auto &[name, value] : std::as_const(m_saved)) {
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
    // A home made inside a test's own: what the test does next belongs in its home, not in
    // the one going now (it came back as a folder of its own, never removed, under /tmp).
    esquecerOQueVeioDaCasa();
}

void TestHome::write(const QString &relative, const QByteArray &content) const
{
    const QString target = file(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << target.toStdString();
    f.write(content);
}

QStringList TestHome::linhasDoLog() const
{
    Log::flush();
    QStringList linhas;
    const QString log = QString::fromUtf8(read(QStringLiteral(".quenvar/quenvar.log")));
    for (const QString &l : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        linhas << l.mid(14);
    return linhas;
}

QByteArray TestHome::read(const QString &relative) const
{
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString TestHome::makeExecutable(const QString &relative, const QByteArray &script) const
{
    write(relative, script);
    const QString target = file(relative);
    QFile::setPermissions(target,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                              | QFile::ExeUser);
    return target;
}
