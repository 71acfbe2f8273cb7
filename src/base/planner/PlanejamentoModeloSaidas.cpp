// Items leaving the day: deleting from the grid (the calendar first, then the plan), and
// postponing or migrating one of the day's tasks.

#include <algorithm>

#include "base/config/DataRelativa.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/planner/PlanejamentoModelo.h"
#include "base/planner/TarefasDoPlano.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

bool estaNaAgenda(const std::optional<BlocoPlanejado> &b)
{
    return b && b->naAgenda && !b->naAgenda->isEmpty();
}

// Where a block's event lives: the calendar it was last sent to, when known, else the chosen
// one. After a switch not yet synced the two differ, and only the first holds the event.
std::optional<QString> agendaDoEventoDoBloco(const BlocoPlanejado &b)
{
    if (b.calendarioSincronizado)
        return b.calendarioSincronizado->isEmpty() ? std::nullopt : b.calendarioSincronizado;
    return b.calendario;
}

bool listaTemTarefa(const std::optional<CaixaDeTarefas::Mapa> &tudo,
                    const QString &lista,
                    const QString &id)
{
    if (!tudo || !tudo->contains(lista))
        return false;
    const QList<Tarefa> &linhas = *tudo->constFind(lista);
    return std::any_of(linhas.begin(), linhas.end(), [&id](const Tarefa &t) { return t.id == id; });
}

} // namespace

// --- deleting from the grid ---

QString PlanejamentoModelo::descricaoDoApagar(const QString &id) const
{
    if (const std::optional<Evento> e = evento(id)) {
        QString texto = ::tr("\"%@\" será apagado da agenda do Google.", e->titulo());
        if (e->selfResponseStatus != QStringLiteral("organizer"))
            texto
                += traduzido(QStringLiteral(" É convite de outra pessoa: some só da sua agenda."));
        return texto;
    }
    const QString nome = titulo(id).value_or(QStringLiteral("?"));
    const bool naAgenda = estaNaAgenda(bloco(id));
    if (tarefa(id))
        return naAgenda ? ::tr("\"%@\" sai da agenda do Google e volta para a lista.", nome)
                        : ::tr("\"%@\" sai da grade e volta para a lista.", nome);
    return naAgenda ? ::tr("\"%@\" será apagado da agenda do Google e do plano.", nome)
                    : ::tr("\"%@\" será apagado do plano.", nome);
}

void PlanejamentoModelo::apagarDaGrade(const QString &id,
                                       std::function<void(const Result<void> &)> pronto)
{
    // Deleting ends in the plan: nothing starts, in the calendar either, while its file
    // cannot be written.
    if (const std::optional<QString> aviso = recusaAntesDeComecar()) {
        pronto(Result<void>::failure(*aviso));
        return;
    }
    m_ordemAntesDeSair = naOrdemDaGrade();

    if (const std::optional<Evento> e = evento(id)) {
        m_pecas.agenda->apagar(
            e->id,
            e->calendarId,
            devolvido<Result<void>>([this, id, e, pronto](const Result<void> &r) {
                if (!r) {
                    pronto(r);
                    return;
                }
                Estado novo = m_s;
                if (novo.plano.eventosAjustados)
                    novo.plano.eventosAjustados->remove(id);
                if (novo.plano.falhas)
                    novo.plano.falhas->remove(id);
                novo.eventos.removeIf([&e](const Evento &outro) { return outro.id == e->id; });
                definir(std::move(novo));
                gravar();
                Log::write(QStringLiteral("planejamento: evento \"%1\" apagado da agenda")
                               .arg(e->summary));
                terminarApagar(id, pronto);
            }));
        return;
    }

    const std::optional<BlocoPlanejado> b = bloco(id);
    if (!estaNaAgenda(b)) {
        // Nothing to wait for: done at once.
        if (b)
            tirarDaGrade(id);
        terminarApagar(id, pronto);
        return;
    }
    m_pecas.agenda->apagar(*b->naAgenda,
                           agendaDoEventoDoBloco(*b),
                           devolvido<Result<void>>([this, id, pronto](const Result<void> &r) {
                               if (!r) {
                                   pronto(r);
                                   return;
                               }
                               Log::write(QStringLiteral("planejamento: \"%1\" apagado da agenda")
                                              .arg(titulo(id).value_or(id)));
                               tirarDaGrade(id);
                               terminarApagar(id, pronto);
                           }));
}

void PlanejamentoModelo::tirarDaGrade(const QString &id)
{
    // The task itself, the not-today list and the adjustments stay.
    const bool ehTarefa = tarefa(id).has_value();
    mudarPlano([&](PlanoDoDia &plano) {
        if (plano.falhas)
            plano.falhas->remove(id);
        if (!ehTarefa)
            plano.itens.removeIf([&id](const ItemDoPlano &item) { return item.id == id; });
        plano.blocos.removeIf([&id](const BlocoPlanejado &bloco) { return bloco.tarefa == id; });
    });
}

void PlanejamentoModelo::terminarApagar(const QString &id,
                                        const std::function<void(const Result<void> &)> &pronto)
{
    andarNaGradeDepoisDeSair(id);
    m_pecas.agenda->pedir(m_dia, true);
    pronto(Result<void>::success());
}

// --- postponing and migrating ---

std::optional<QString> PlanejamentoModelo::projetoDaTarefa(const QString &id) const
{
    const CaixaDeTarefas::Mapa tudo = m_pecas.tarefas->lido().value_or(CaixaDeTarefas::Mapa());
    for (auto it = tudo.begin(); it != tudo.end(); ++it) {
        if (std::any_of(it->begin(), it->end(), [&id](const Tarefa &t) { return t.id == id; }))
            return it.key();
    }
    return std::nullopt;
}

std::optional<QString> PlanejamentoModelo::donoDaTarefa(const QString &id) const
{
    const auto it = m_s.donos.constFind(id);
    if (it != m_s.donos.constEnd())
        return *it;
    return projetoDaTarefa(id);
}

std::optional<QString> PlanejamentoModelo::adiar(const QString &id, const QString &texto)
{
    const std::optional<QString> projeto = donoDaTarefa(id);
    std::optional<Tarefa> t = tarefa(id);
    if (!projeto || !t)
        return traduzido(QStringLiteral("Tarefa não encontrada."));

    const QString lido = texto.trimmed();
    if (!lido.isEmpty()) {
        const std::optional<DataRelativa::Resultado> data
            = DataRelativa::interpretar(lido, agora());
        if (!data)
            return ::tr("Não reconhecido: “%@”.", lido);
        t->vence = data->dia;
        t->comHora = data->comHora ? std::optional<bool>(true) : std::nullopt;
    } else {
        if (*projeto == ListasDeTarefas::kDiario)
            return traduzido(QStringLiteral(
                "Tarefa do Diário vive da data — escreva o novo dia em vez de apagar."));
        t->vence.reset();
        t->comHora.reset();
    }

    // Postponing to another day takes the task off this day's grid: not begun while the
    // day's file cannot be written.
    const bool saiDoDia = t->vence && t->vence->toLocalTime().date() != m_dia.date();
    if (saiDoDia) {
        if (const std::optional<QString> aviso = recusaAntesDeComecar())
            return aviso;
    }
    // The row may have left its list since the day was read: then nothing is saved, and
    // nothing may look as if it had been.
    if (!listaTemTarefa(m_pecas.tarefas->lido(), *projeto, id)
        || !CaixaDeTarefas::guardar(*t, *projeto))
        return traduzido(QStringLiteral("Tarefa não encontrada."));
    if (aoGarantirDia)
        aoGarantirDia(*t);

    if (saiDoDia) {
        m_ordemAntesDeSair = naOrdemDaGrade();
        mudarPlano([&id](PlanoDoDia &plano) {
            plano.blocos.removeIf([&id](const BlocoPlanejado &b) { return b.tarefa == id; });
        });
        if (m_s.naGrade == id)
            andarNaGradeDepoisDeSair(id);
    }

    Log::write(QStringLiteral("planejamento: “%1” adiada para %2")
                   .arg(t->titulo, lido.isEmpty() ? QStringLiteral("sem data") : lido));
    setAdiando(std::nullopt);
    recarregar();
    return std::nullopt;
}

void PlanejamentoModelo::migrarParaThreadNova(const QString &id)
{
    const std::optional<QString> projeto = donoDaTarefa(id);
    const std::optional<Tarefa> t = tarefa(id);
    if (!projeto || !t) {
        bipar();
        return;
    }
    if (aoMigrarParaThread)
        aoMigrarParaThread(*projeto, t->titulo, t->pedidoDeThread(*projeto, true));
    Log::write(
        QStringLiteral("planejamento: “%1” virou thread nova em %2").arg(t->titulo, *projeto));
    setMigrando(std::nullopt);
    recarregar();
}

void PlanejamentoModelo::migrarParaProjeto(const QString &id, const QString &destino)
{
    const std::optional<QString> projeto = donoDaTarefa(id);
    if (!projeto || !CaixaDeTarefas::moverParaProjeto(id, *projeto, destino)) {
        bipar();
        return;
    }
    Log::write(QStringLiteral("planejamento: tarefa %1 de %2 → %3").arg(id, *projeto, destino));
    setMigrando(std::nullopt);
    recarregar();
}
