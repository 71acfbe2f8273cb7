#pragma once

#include <memory>

#include <QDateTime>
#include <QList>
#include <QString>

#include "base/config/Log.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/DemandsModel.h"
#include "support/PortasDeTeste.h"
#include "support/TestHome.h"

// Small builders for thread values.
namespace Threads {

inline QDateTime quando(int minuto)
{
    return QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC).addSecs(60 * minuto);
}

inline Demanda demanda(const QString &chave,
                       const QString &texto = QStringLiteral("faça algo"),
                       EstadoDemanda estado = EstadoDemanda::aprovado,
                       int minuto = 0)
{
    Demanda d;
    d.chave = chave;
    d.texto = texto;
    d.estado = estado;
    d.em = quando(minuto);
    return d;
}

inline ThreadDeDemandas thread(const QString &chave,
                               const QString &projeto = QStringLiteral("Site"),
                               QList<Demanda> demandas = {},
                               int minuto = 0)
{
    ThreadDeDemandas t;
    t.chave = chave;
    t.titulo = chave;
    t.projeto = projeto;
    t.origem = QStringLiteral("voz");
    t.abertaEm = quando(minuto);
    t.ultimaEm = quando(minuto);
    t.demandas = std::move(demandas);
    return t;
}

} // namespace Threads

// The model's surroundings under the test's hand: a settable clock, scheduled work that runs
// only when fired, background reads that finish only when told, and threads the test picks.
class ModelTest : public HomeTest
{
protected:
    struct Agendado
    {
        int ms;
        std::function<void()> acao;
        std::shared_ptr<Adiado> adiado;
    };
    struct Fundo
    {
        std::function<DemandsModel::Leitura()> trabalho;
        std::function<void(DemandsModel::Leitura)> volta;
    };

    void SetUp() override
    {
        Bipe::definir([this] { ++bipes; });
    }
    void TearDown() override
    {
        Bipe::definir({});
        portas.agentes.ganchos.aoContarPedidosEmCurso = nullptr;
        portas.agentes.ganchos.aoMudarProjetosEmExecucao = nullptr;
    }

    DemandsModel::Ambiente ambiente()
    {
        DemandsModel::Ambiente a;
        a.agora = [this] { return agora; };
        a.milissegundos = [this] { return ms; };
        a.agendar = [this](QObject *, int espera, std::function<void()> acao) {
            auto adiado = std::make_shared<Adiado>(espera);
            agendados.append(Agendado{espera, std::move(acao), adiado});
            return adiado;
        };
        a.aoFundo = [this](QObject *,
                           std::function<DemandsModel::Leitura()> trabalho,
                           std::function<void(DemandsModel::Leitura)> volta) {
            fundos.append(Fundo{std::move(trabalho), std::move(volta)});
        };
        a.emSegundoPlano
            = [this](QObject *, std::function<void()> trabalho, std::function<void()> volta) {
                  if (segurarSegundoPlano) {
                      segundoPlano.append({std::move(trabalho), std::move(volta)});
                      return;
                  }
                  trabalho();
                  volta();
              };
        a.lerThreads = [this] {
            ++leituras;
            if (aoLer)
                aoLer();
            return historia;
        };
        a.assinatura = [this] { return QStringLiteral("assinatura-%1").arg(leituras); };
        return a;
    }

    std::unique_ptr<DemandsModel> criar(bool carregar = false)
    {
        return std::make_unique<DemandsModel>(carregar, portas, ambiente());
    }

    // Finishes the oldest background read.
    void concluirFundo()
    {
        ASSERT_FALSE(fundos.isEmpty());
        Fundo f = fundos.takeFirst();
        f.volta(f.trabalho());
    }

    // Runs the scheduled work that is not cancelled, in order.
    void dispararAgendados()
    {
        const QList<Agendado> fila = std::exchange(agendados, {});
        for (const Agendado &a : fila) {
            if (!a.adiado->cancelado())
                a.acao();
        }
    }

    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    // The application behind every model the test makes.
    PortasDeTeste portas;
    QDateTime agora = QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);
    qint64 ms = 1000;
    QList<ThreadDeDemandas> historia;
    // Background work other than reads runs in the call, unless held here to run later.
    bool segurarSegundoPlano = false;
    QList<std::pair<std::function<void()>, std::function<void()>>> segundoPlano;
    std::function<void()> aoLer;
    int leituras = 0;
    int bipes = 0;
    QList<Agendado> agendados;
    QList<Fundo> fundos;
};
