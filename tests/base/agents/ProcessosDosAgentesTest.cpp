#include "base/agents/ProcessosDosAgentes.h"

#include <atomic>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSemaphore>

#include "base/config/Log.h"
#include "support/AteQue.h"
#include "support/ProcessosDeTeste.h"
#include "support/TestHome.h"

namespace {

const QString kPs = QStringLiteral("/bin/ps");

class ProcessosDosAgentesTest : public HomeTest
{
protected:
    ProcessosDosAgentesTest()
    {
        proc = home.file(QStringLiteral("proc"));
        canais = {QJsonObject{{"pid", 100}, {"pasta", "/p/api"}, {"projeto", "api"}},
                  QJsonObject{{"pid", 200}, {"pasta", "/p/web"}, {"projeto", "x"}},
                  QJsonObject{{"pid", 300}, {"pasta", "/p/morto"}},
                  QJsonObject{{"pid", "abc"}}};
        projetos = {QJsonObject{{"directory", "/p/web"}, {"name", "Web"}, {"icon", "\uf121"}}};
        saidas.insert(
            kPs,
            QStringLiteral("  100     1    10:00  1.0  1000 claude --resume x\n"
                           "  812   100 01:02:03 12,5 20480 node server.js --port 3000\n"
                           "  813   100    00:05  abc     x /usr/bin/python3 -m MCP_server\n"
                           "  814   813    00:04 50.0  2048 /usr/local/bin/vite  --port 4000\n"
                           "  200     1    09:00  0.0  1000 claude\n"
                           "  900   200    00:01  0.0  1000 npm run dev\n"
                           "  abc     1    00:01  0.0  1000 nada\n"
                           "  901   200    00:01  0.0  1000\n"));
        saidas.insert(
            QStringLiteral("/usr/sbin/lsof"),
            QStringLiteral("p812\nf9\nn127.0.0.1:8080\nn*:4000\nn[::1]:8080\np900\nf3\nnlixo\n"));
        for (const auto &[pid, comando] : {std::pair{812, "node\0server.js\0--port\0003000\0"}})
            processo(pid, QByteArray(comando, 27), 555);
    }

    // A process entry as the kernel shows it: start time and arguments.
    void processo(int pid, const QByteArray &cmdline, quint64 inicio)
    {
        const QString pasta = QStringLiteral("proc/%1/").arg(pid);
        home.write(pasta + QStringLiteral("cmdline"), cmdline);
        QByteArray stat = QByteArray::number(pid) + " (node) S 100";
        for (int campo = 5; campo <= 21; ++campo)
            stat += " 0";
        stat += ' ' + QByteArray::number(inicio) + " 0 0\n";
        home.write(pasta + QStringLiteral("stat"), stat);
    }

    ProcessosDeTeste::Ganchos fontes()
    {
        ProcessosDeTeste::Ganchos f;
        f.rodar = [this](const QString &programa, const QStringList &) {
            rodados.append(programa);
            return saidas.contains(programa) ? std::optional(saidas.value(programa)) : std::nullopt;
        };
        f.canais = [this] { return canais; };
        f.projetos = [this] { return projetos; };
        f.proc = proc;
        f.sinalizar = [this](qint32 pid, int sinal) {
            sinais.append({pid, sinal});
            return vivos.contains(pid);
        };
        f.abrirEndereco = [this](const QUrl &url) { abertos.append(url); };
        f.bipe = [this] { ++bipes; };
        f.depois = [this](std::chrono::milliseconds espera, std::function<void()> acao) {
            EXPECT_EQ(espera, std::chrono::milliseconds(3000));
            depois.append(std::move(acao));
        };
        return f;
    }

    QList<ProcessoDeAgente> ler()
    {
        ProcessosDeTeste servicos(fontes());
        return ProcessosDosAgentes::ler(servicos, conhecidos);
    }

    static void esperar(ProcessosDosAgentes &m)
    {
        ASSERT_TRUE(ateQue([&m] { return !m.lendo(); }));
    }

    static QList<qint32> pids(const QList<ProcessoDeAgente> &lista)
    {
        QList<qint32> r;
        for (const ProcessoDeAgente &p : lista)
            r.append(p.pid);
        return r;
    }

    QString log()
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    QString proc;
    QList<QJsonObject> canais;
    QList<QJsonObject> projetos;
    QHash<QString, QString> saidas;
    QStringList rodados;
    ProcessosDosAgentes::Conhecidos conhecidos;
    QList<QPair<qint32, int>> sinais;
    QSet<qint32> vivos;
    QList<QUrl> abertos;
    int bipes = 0;
    QList<std::function<void()>> depois;
};

} // namespace

TEST_F(ProcessosDosAgentesTest, AScanListsWhatTheLiveAgentsStartedByProject)
{
    const QList<ProcessoDeAgente> lista = ler();
    // api first, then Web; the agents and the MCP server are left out, its child is not.
    EXPECT_EQ(pids(lista), (QList<qint32>{812, 814, 900}));
    ASSERT_EQ(lista.size(), 3);
    const ProcessoDeAgente &node = lista.at(0);
    EXPECT_EQ(node.projeto, QStringLiteral("api"));
    EXPECT_EQ(node.icone, QString());
    EXPECT_EQ(node.comando, QStringLiteral("node server.js --port 3000"));
    EXPECT_EQ(node.tempo, QStringLiteral("01:02:03"));
    EXPECT_EQ(node.cpu, 12.5);
    EXPECT_EQ(node.memoriaMB, 20);
    EXPECT_EQ(node.portas, (QList<int>{4000, 8080}));
    EXPECT_EQ(node.endereco(), QUrl(QStringLiteral("http://localhost:4000")));
    EXPECT_EQ(node.programa(), QStringLiteral("node"));
    EXPECT_EQ(node.inicio, 555u);
    EXPECT_FALSE(node.orfao);
    EXPECT_EQ(lista.at(1).programa(), QStringLiteral("vite"));
    EXPECT_EQ(lista.at(1).comando, QStringLiteral("/usr/local/bin/vite  --port 4000"));
    EXPECT_EQ(lista.at(1).cpu, 50);
    EXPECT_EQ(lista.at(1).endereco(), std::nullopt);
    EXPECT_EQ(lista.at(2).projeto, QStringLiteral("Web"));
    EXPECT_EQ(lista.at(2).icone, QStringLiteral("\uf121"));
    EXPECT_TRUE(lista.at(2).portas.isEmpty());
    EXPECT_EQ(rodados, (QStringList{kPs, QStringLiteral("/usr/sbin/lsof")}));
}

TEST_F(ProcessosDosAgentesTest, AServerOutlivingItsAgentStaysAsAnOrphanUntilItExits)
{
    ler();
    saidas[kPs] = QStringLiteral("  812     1 01:02:04  0.5 20480 node server.js --port 3000\n"
                                 "  200     1    09:00  0.0  1000 claude\n");
    QList<ProcessoDeAgente> lista = ler();
    ASSERT_EQ(pids(lista), QList<qint32>{812});
    EXPECT_TRUE(lista.at(0).orfao);
    EXPECT_EQ(lista.at(0).projeto, QStringLiteral("api"));
    EXPECT_EQ(lista.at(0).tempo, QStringLiteral("01:02:04"));

    saidas[kPs] = QStringLiteral("  200     1    09:00  0.0  1000 claude\n");
    EXPECT_TRUE(ler().isEmpty());
    EXPECT_FALSE(conhecidos.contains(812));
    // Without ps nothing is listed and nothing is remembered.
    saidas.remove(kPs);
    EXPECT_TRUE(ler().isEmpty());
    EXPECT_TRUE(conhecidos.isEmpty());
}

TEST_F(ProcessosDosAgentesTest, ProjectsSortIgnoringCaseAndPidsWithinOne)
{
    canais = {QJsonObject{{"pid", 100}, {"projeto", "Web"}},
              QJsonObject{{"pid", 200}, {"projeto", "api"}}};
    saidas[kPs] = QStringLiteral(
        "  100     1 1:00 0 0 claude\n  30   100 1:00 0 0 b\n  20   100 1:00 0 0 a\n"
        "  200     1 1:00 0 0 claude\n  90   200 1:00 0 0 c\n");
    const QList<ProcessoDeAgente> lista = ler();
    EXPECT_EQ(pids(lista), (QList<qint32>{90, 20, 30}));
}

TEST_F(ProcessosDosAgentesTest, WithoutLsofThePortsComeFromTheKernelsTables)
{
    saidas.remove(QStringLiteral("/usr/sbin/lsof"));
    home.write(QStringLiteral("proc/net/tcp"),
               "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  "
               "timeout inode\n"
               "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000  "
               "      0 4242 1\n"
               "   1: 0100007F:0050 0100007F:9999 01 00000000:00000000 00:00000000 00000000  1000  "
               "      0 4343 1\n");
    home.write(QStringLiteral("proc/net/tcp6"),
               "  sl  local_address remote_address st tx_queue rx_queue tr tm->when retrnsmt   uid "
               " timeout inode\n"
               "   0: 00000000000000000000000001000000:0FA0 00000000000000000000000000000000:0000 "
               "0A 00000000:00000000 00:00000000 00000000  1000 0 4444 1\n");
    QDir().mkpath(proc + QStringLiteral("/812/fd"));
    ASSERT_TRUE(QFile::link(QStringLiteral("socket:[4242]"), proc + QStringLiteral("/812/fd/9")));
    ASSERT_TRUE(QFile::link(QStringLiteral("socket:[4343]"), proc + QStringLiteral("/812/fd/10")));
    ASSERT_TRUE(QFile::link(QStringLiteral("socket:[4444]"), proc + QStringLiteral("/812/fd/11")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), proc + QStringLiteral("/812/fd/0")));
    const QList<ProcessoDeAgente> lista = ler();
    EXPECT_EQ(
        rodados,
        (QStringList{kPs, QStringLiteral("/usr/sbin/lsof"), QStringLiteral("/usr/bin/lsof")}));
    ASSERT_FALSE(lista.isEmpty());
    EXPECT_EQ(lista.at(0).portas, (QList<int>{4000, 8080}));
}

TEST_F(ProcessosDosAgentesTest, InfrastructureIsToldByItsCommandLine)
{
    for (const char *infra : {"node /x/MCP-server.js",
                              "/opt/canal/canal --porta",
                              "ps -ax",
                              "/bin/ps x",
                              "gopls serve",
                              "caffeinate -i",
                              "pyright-langserver --stdio"})
        EXPECT_TRUE(ProcessosDosAgentes::ehInfra(QString::fromUtf8(infra))) << infra;
    for (const char *nosso : {"node server.js", "psql -d app", "python3 -m http.server"})
        EXPECT_FALSE(ProcessosDosAgentes::ehInfra(QString::fromUtf8(nosso))) << nosso;
}

TEST_F(ProcessosDosAgentesTest, TheFocusFollowsItsProcessAcrossScans)
{
    ProcessosDosAgentes m(std::make_shared<ProcessosDeTeste>(fontes()));
    m.mover(1);
    m.abrir();
    m.encerrar();
    EXPECT_EQ(m.emFoco(), 0);
    EXPECT_EQ(bipes, 2);
    EXPECT_TRUE(sinais.isEmpty());

    m.atualizar();
    esperar(m);
    ASSERT_TRUE(m.lidoEm());
    m.mover(1);
    EXPECT_EQ(m.atual()->pid, 814);
    // A row before it goes: the focus stays on 814.
    saidas[kPs].remove(
        QStringLiteral("  812   100 01:02:03 12,5 20480 node server.js --port 3000\n"));
    m.atualizar();
    esperar(m);
    EXPECT_EQ(m.atual()->pid, 814);
    EXPECT_EQ(m.emFoco(), 0);
    // The focused one goes: the index stays, held to the list.
    m.mover(1);
    EXPECT_EQ(m.atual()->pid, 900);
    saidas[kPs].remove(QStringLiteral("  900   200    00:01  0.0  1000 npm run dev\n"));
    m.atualizar();
    esperar(m);
    EXPECT_EQ(m.emFoco(), 0);
    m.mover(-5);
    EXPECT_EQ(m.emFoco(), 0);
}

TEST_F(ProcessosDosAgentesTest, OpeningNeedsAPort)
{
    ProcessosDosAgentes m(std::make_shared<ProcessosDeTeste>(fontes()));
    m.atualizar();
    esperar(m);
    m.abrir();
    EXPECT_EQ(abertos, QList<QUrl>{QUrl(QStringLiteral("http://localhost:4000"))});
    EXPECT_EQ(m.aviso(), QStringLiteral("Abrindo http://localhost:4000."));
    m.mover(1);
    m.abrir();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m.aviso(), QStringLiteral("vite não escuta porta nenhuma — não há o que abrir."));
}

TEST_F(ProcessosDosAgentesTest, StoppingAsksTwiceOnTheSameRowThenTermsAndLaterKills)
{
    ProcessosDosAgentes m(std::make_shared<ProcessosDeTeste>(fontes()));
    m.atualizar();
    esperar(m);
    m.encerrar();
    EXPECT_EQ(m.confirmando(), 812);
    EXPECT_EQ(m.aviso(), QStringLiteral("d de novo encerra node (pid 812) · esc desiste"));
    m.setEmFoco(1);
    m.encerrar();
    EXPECT_EQ(m.confirmando(), 814);
    EXPECT_TRUE(sinais.isEmpty());
    m.desistir();
    EXPECT_FALSE(m.confirmando());
    EXPECT_FALSE(m.aviso());

    m.setEmFoco(0);
    m.encerrar();
    m.encerrar();
    ASSERT_EQ(sinais, (QList<QPair<qint32, int>>{{812, SIGTERM}}));
    EXPECT_FALSE(m.confirmando());
    EXPECT_EQ(m.aviso(), QStringLiteral("Pedido para node sair (SIGTERM)."));
    EXPECT_TRUE(log().contains(QStringLiteral("processos: SIGTERM em 812 (node, api)\n")));

    vivos.insert(812);
    ASSERT_EQ(depois.size(), 1);
    depois.takeFirst()();
    EXPECT_EQ(sinais.last(), (QPair<qint32, int>{812, 0}));
    EXPECT_EQ(m.aviso(), QStringLiteral("node ainda está vivo — d d de novo força (SIGKILL)."));
    esperar(m);
    m.encerrar();
    m.encerrar();
    EXPECT_EQ(sinais.last(), (QPair<qint32, int>{812, SIGKILL}));
    EXPECT_EQ(m.aviso(), QStringLiteral("node forçado a sair."));
    EXPECT_TRUE(log().contains(QStringLiteral("processos: SIGKILL em 812 (node, api)\n")));
}

TEST_F(ProcessosDosAgentesTest, APidTheKernelGaveToAnotherProgramGetsNoSignal)
{
    ProcessosDosAgentes m(std::make_shared<ProcessosDeTeste>(fontes()));
    m.atualizar();
    esperar(m);
    m.encerrar();
    processo(812, QByteArray("node\0server.js\0--port\0003000\0", 27), 556);
    m.encerrar();
    EXPECT_TRUE(sinais.isEmpty());
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m.aviso(), QStringLiteral("node já não é o mesmo processo — nada enviado."));
    // Same start, another program.
    processo(812, QByteArray("bash\0", 5), 555);
    m.encerrar();
    m.encerrar();
    EXPECT_TRUE(sinais.isEmpty());
    EXPECT_EQ(bipes, 2);
}

TEST_F(ProcessosDosAgentesTest, TheWatchScansEveryThreeSecondsUntilStopped)
{
    ProcessosDosAgentes m(std::make_shared<ProcessosDeTeste>(fontes()));
    EXPECT_FALSE(m.vigiando());
    m.comecar();
    EXPECT_TRUE(m.lendo());
    EXPECT_TRUE(m.vigiando());
    // A scan asked for while one is under way is dropped.
    m.atualizar();
    esperar(m);
    EXPECT_EQ(rodados.count(kPs), 1);
    m.parar();
    EXPECT_FALSE(m.vigiando());
}

TEST_F(ProcessosDosAgentesTest, ARealChildOfAnAnnouncedAgentIsListed)
{
    QProcess agente;
    agente.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("sleep 30 & wait")});
    ASSERT_TRUE(agente.waitForStarted());
    const qint64 pid = agente.processId();
    home.write(QStringLiteral(".quenvar/canais/%1.json").arg(pid),
               QJsonDocument(QJsonObject{{"pid", pid}, {"projeto", "Casa"}, {"pasta", "/nenhuma"}})
                   .toJson());
    ProcessosDosAgentes::Conhecidos memoria;
    ServicosPadraoDosProcessos daMaquina;
    std::optional<ProcessoDeAgente> sono;
    ASSERT_TRUE(ateQue([&] {
        for (const ProcessoDeAgente &p : ProcessosDosAgentes::ler(daMaquina, memoria)) {
            if (p.comando == QStringLiteral("sleep 30"))
                sono = p;
        }
        return sono.has_value();
    }));
    EXPECT_EQ(sono->projeto, QStringLiteral("Casa"));
    EXPECT_EQ(sono->programa(), QStringLiteral("sleep"));
    EXPECT_TRUE(sono->inicio);
    ::kill(pid_t(sono->pid), SIGKILL);
    agente.kill();
    agente.waitForFinished();
}

TEST_F(ProcessosDosAgentesTest, AModelGoneWhileItsScanRunsWaitsForTheScanThatUsesItsSources)
{
    QSemaphore comecou;
    QSemaphore liberada;
    std::atomic<bool> terminou{false};
    std::atomic<int> chamadas{0};
    ProcessosDeTeste::Ganchos f = fontes();
    // Only the first program blocks; the scan runs more of them after it.
    f.rodar = [&](const QString &, const QStringList &) -> std::optional<QString> {
        if (chamadas++ == 0) {
            comecou.release();
            liberada.acquire();
        }
        terminou = true;
        return std::nullopt;
    };
    std::thread soltar;
    {
        ProcessosDosAgentes modelo(std::make_shared<ProcessosDeTeste>(f));
        modelo.atualizar();
        comecou.acquire();
        soltar = std::thread([&] { liberada.release(); });
    }
    EXPECT_TRUE(terminou);
    soltar.join();
}
