#pragma once

#include <optional>

#include <memory>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include "base/core/Bipe.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Tarefa.h"
#include "mindmap/bridge/ControleDoMapaDeTarefas.h"
#include "mindmap/layout/MedidorFixo.h"
#include "mindmap/model/VuvudiriziNode.h"
#include "mindmap/model/VuvudiriziUIPreferences.h"
#include "mindmap/store/AgendadorDeAutosaveFalso.h"
#include "mindmap/store/VuvudiriziStore.h"
#include "base/config/Idioma.h"
#include "support/TestHome.h"
#include "support/IdiomaDosTestes.h"

// A task tree node in one line.
inline NoDoMapaDeTarefas
noDoMapa(const QString &chave, const QString &titulo, QList<NoDoMapaDeTarefas> filhos = {})
{
    return NoDoMapaDeTarefas{chave, titulo, false, std::move(filhos), std::nullopt};
}

// A row of the scratch task list.
inline Tarefa linhaDeTeste(const QString &id,
                           const QString &titulo,
                           std::optional<qint64> nivel = std::nullopt,
                           bool cabecalho = false)
{
    Tarefa t;
    t.id = id;
    t.titulo = titulo;
    t.nivel = nivel;
    if (cabecalho)
        t.tipo = Tarefa::Tipo::cabecalho;
    t.criadaEm = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    return t;
}

// A scratch home with its own tarefas.json, a clock the test moves (both the "g g" clock and
// the notice's timer), a counted beep and the fixed-width measurer.
class MapaDeTeste : public HomeTest
{
protected:
    static inline const QString kProjeto = QStringLiteral("P");

    void SetUp() override
    {
        // The task map's own texts are the application's, written in Portuguese.
        emPortugues.emplace();
        Bipe::definir([this] { ++bipes; });
        Tarefa::definirRelogio([this] { return agoraDasTarefas; });
    }
    void TearDown() override
    {
        Bipe::definir({});
        emPortugues.reset();
    }
    std::optional<EmPortugues> emPortugues;

    std::unique_ptr<ControleDoMapaDeTarefas>
    controle(const NoDoMapaDeTarefas &raiz = noDoMapa(QStringLiteral("__raiz"), kProjeto))
    {
        PecasDoControleDoMapa pecas;
        auto falso = std::make_unique<AgendadorDeAutosaveFalso>();
        agendador = falso.get();
        pecas.agendador = std::move(falso);
        pecas.relogio = [this] { return agendador->agora().count(); };
        pecas.medidor = &medidor;
        pecas.preferencias = &VuvudiriziUIPreferences::shared();
        return std::make_unique<ControleDoMapaDeTarefas>(raiz, std::move(pecas));
    }

    // Writes the project's list (in this order, ordem 10, 20, ...).
    void gravarLista(QList<Tarefa> linhas, const QString &projeto = kProjeto)
    {
        CaixaDeTarefas::Mapa mapa = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
        for (qsizetype i = 0; i < linhas.size(); ++i)
            linhas[i].ordem = 10 * (i + 1);
        mapa.insert(projeto, linhas);
        ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    }

    static std::optional<Tarefa> linhaGuardada(const QString &id, const QString &projeto = kProjeto)
    {
        for (const Tarefa &t : CaixaDeTarefas::abertas(projeto)) {
            if (t.id == id)
                return t;
        }
        return std::nullopt;
    }

    static QStringList titulosGuardados(const QString &projeto = kProjeto)
    {
        QStringList titulos;
        for (const Tarefa &t : CaixaDeTarefas::abertas(projeto))
            titulos.append(t.titulo);
        return titulos;
    }

    // The node of a task key on the controller's map.
    static QUuid noDe(const ControleDoMapaDeTarefas &c, const QString &chave)
    {
        return c.noPorChave().value(chave);
    }

    static void avancar(AgendadorDeAutosaveFalso *a, qint64 ms)
    {
        a->avancar(std::chrono::milliseconds(ms));
    }

    int bipes = 0;
    QDateTime agoraDasTarefas = QDateTime(QDate(2026, 3, 11), QTime(15, 0));
    MedidorFixo medidor;
    AgendadorDeAutosaveFalso *agendador = nullptr;
};
