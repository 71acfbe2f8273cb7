#include <memory>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "support/AplicacaoDoBench.h"
#include "support/PortasDeTeste.h"

namespace {

constexpr int kProjetosDosComandos = 200;

// A scratch home whose registry holds 200 projects, each with its metadata file, and a
// window filtered to the last of them with a thread selected and its task list loaded.
struct CenarioDosComandos
{
    QTemporaryDir casa;
    QList<ThreadDeDemandas> threads;
    PortasDeTeste portas;
    std::unique_ptr<DemandsModel> modelo;

    CenarioDosComandos()
    {
        aplicacaoDoBench();
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (casa.path() + QStringLiteral("/.local/share")).toUtf8());
        QDir().mkpath(casa.path() + QStringLiteral("/.quenvar"));
        QDir().mkpath(casa.path() + QStringLiteral("/.config/quenvar"));
        ListaDeProjetos::redefinirParaTeste();
        CaixaDeTarefas::redefinirParaTeste();

        QJsonArray registro;
        CaixaDeTarefas::Mapa mapa;
        for (int i = 0; i < kProjetosDosComandos; ++i) {
            const QString nome = QStringLiteral("Projeto %1").arg(i);
            const QString pasta = casa.path() + QStringLiteral("/p/%1").arg(i);
            QDir().mkpath(pasta);
            QFile marca(pasta + QStringLiteral("/.quenvar.json"));
            marca.open(QIODevice::WriteOnly);
            marca.write(QJsonDocument(QJsonObject{{"tipo", i % 5 ? "projeto" : "checklist"},
                                                  {"objetivo", "Terminar a obra"}})
                            .toJson());
            registro.append(QJsonObject{
                {"name", nome}, {"directory", pasta}, {"icon", "home"}, {"flags", "--model opus"}});
            for (int t = 0; t < 20; ++t) {
                Tarefa tarefa;
                tarefa.id = QStringLiteral("t%1-%2").arg(i).arg(t);
                tarefa.titulo = QStringLiteral("Tarefa %1").arg(t);
                tarefa.criadaEm = QDateTime::currentDateTimeUtc();
                if (t % 3 == 0)
                    tarefa.concluidaEm = tarefa.criadaEm;
                mapa[nome].append(tarefa);
            }
        }
        QFile arquivo(casa.path() + QStringLiteral("/.config/quenvar/projects.json"));
        arquivo.open(QIODevice::WriteOnly);
        arquivo.write(QJsonDocument(registro).toJson());
        arquivo.close();
        CaixaDeTarefas::gravar(mapa);

        const QString ultimo = QStringLiteral("Projeto %1").arg(kProjetosDosComandos - 1);
        for (int k = 0; k < 50; ++k) {
            ThreadDeDemandas t;
            t.chave = QStringLiteral("p-%1").arg(k);
            t.titulo = QStringLiteral("Assunto %1").arg(k);
            t.projeto = ultimo;
            t.origem = QStringLiteral("voz");
            Demanda d;
            d.chave = QStringLiteral("d%1").arg(k);
            d.referencia = t.chave + QStringLiteral(".1");
            d.texto = QStringLiteral("Corrija o menu da página inicial");
            d.em = QDateTime::currentDateTimeUtc().addSecs(-k * 60);
            t.demandas.append(d);
            t.abertaEm = d.em;
            t.ultimaEm = d.em;
            threads.append(t);
        }
        DemandsModel::Ambiente a;
        a.lerThreads = [this] { return threads; };
        a.assinatura = [] { return QStringLiteral("sem mudança"); };
        modelo = std::make_unique<DemandsModel>(false, portas, a);
        modelo->leitura().recarregar();
        modelo->setFiltroProjeto(ultimo);
    }
};

CenarioDosComandos &cenarioDosComandos()
{
    static CenarioDosComandos c;
    return c;
}

// The table the palette builds 12 ms after it opens, for a project of a 200-project registry.
void BM_MontarTabelaDeComandos(benchmark::State &state)
{
    CenarioDosComandos &c = cenarioDosComandos();
    qsizetype linhas = 0;
    for (auto _ : state)
        linhas = c.modelo->dosComandos().comandos().size();
    state.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_MontarTabelaDeComandos)->Unit(benchmark::kMillisecond);

// One keystroke in the open palette: the built table ranked for a new query.
void BM_RanquearComandosNumaTecla(benchmark::State &state)
{
    CenarioDosComandos &c = cenarioDosComandos();
    c.modelo->dosComandos().abrirComandos();
    c.modelo->dosComandos().carregarComandos();
    EstadoDosComandos &estado = *c.modelo->estadoDosComandos();
    bool longa = false;
    qsizetype achados = 0;
    for (auto _ : state) {
        longa = !longa;
        estado.setBusca(longa ? QStringLiteral("abrir proj") : QStringLiteral("abrir pro"));
        achados = c.modelo->dosComandos().resultadosDeComandos().size();
    }
    state.counters["achados"] = double(achados);
    c.modelo->dosComandos().fecharComandos();
}
BENCHMARK(BM_RanquearComandosNumaTecla)->Unit(benchmark::kMicrosecond);

} // namespace
