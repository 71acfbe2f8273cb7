// Which calendar a block's event goes to, whether the block is sent at the next sync, and new
// events from the event form. Nothing here talks to the calendar service.

#include <algorithm>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Dobra.h"
#include "base/planner/PlanejamentoModelo.h"

std::optional<QString> PlanejamentoModelo::agendaDeTrabalho() const
{
    for (const AgendaDoGoogle::Calendario &c : m_pecas.agenda->calendariosGravaveis()) {
        if (c.primary.value_or(false))
            return c.id;
    }
    return std::nullopt;
}

std::optional<AgendaDoGoogle::Calendario> PlanejamentoModelo::agendaPessoal() const
{
    for (const AgendaDoGoogle::Calendario &c : m_pecas.agenda->calendariosGravaveis()) {
        if (Dobra::simples(c.summary).contains(QStringLiteral("pessoal")))
            return c;
    }
    return std::nullopt;
}

void PlanejamentoModelo::alternarAgenda(const QString &id)
{
    if (!bloco(id)) {
        bipar();
        return;
    }
    const std::optional<AgendaDoGoogle::Calendario> pessoal = agendaPessoal();
    if (!pessoal) {
        // The list may not have arrived yet; the user presses again once it has.
        m_pecas.agenda->renovarCalendarios();
        bipar();
        return;
    }
    const std::optional<QString> trabalho = agendaDeTrabalho();
    mudarPlano([&](PlanoDoDia &plano) {
        BlocoPlanejado *b = primeiroBloco(plano, id);
        const std::optional<QString> antes = b->calendario;
        const bool naPessoal = antes && !antes->isEmpty() && *antes == pessoal->id;
        const std::optional<QString> destino
            = naPessoal ? trabalho : std::optional<QString>(pessoal->id);
        b->calendario = destino;
        if (!b->naAgenda)
            b->naAgenda = QString();
        if (!b->naAgenda->isEmpty() && !b->calendarioSincronizado)
            b->calendarioSincronizado = antes.value_or(QString());
        if (b->calendarioSincronizado) {
            // Back on the calendar where the event lives: no calendar change to send.
            const QString &onde = *b->calendarioSincronizado;
            const std::optional<QString> origem
                = onde.isEmpty() ? trabalho : std::optional<QString>(onde);
            if (origem == (destino ? destino : trabalho))
                b->calendario = onde.isEmpty() ? std::nullopt : std::optional<QString>(onde);
        }
    });
}

void PlanejamentoModelo::alternarLancamento(const QString &id)
{
    const std::optional<BlocoPlanejado> b = bloco(id);
    if (!b)
        return;
    // An event already in the calendar goes through the grid's delete, not this flag.
    if (b->naAgenda && !b->naAgenda->isEmpty()) {
        bipar();
        return;
    }
    mudarPlano([&id](PlanoDoDia &plano) {
        BlocoPlanejado *bloco = primeiroBloco(plano, id);
        if (!bloco->naAgenda) {
            bloco->naAgenda = QString();
            return;
        }
        bloco->naAgenda.reset();
        if (plano.falhas)
            plano.falhas->remove(id);
    });
}

void PlanejamentoModelo::cadastrar(const RascunhoDeEvento &rascunho)
{
    const QString id = ItemDoPlano::novoId();
    const int duracao
        = std::max(std::min(rascunho.duracao, kFimDoDia - rascunho.inicio), kMenorDuracao);
    BlocoPlanejado bloco;
    bloco.tarefa = id;
    bloco.inicio = rascunho.inicio;
    bloco.duracao = duracao;
    bloco.naAgenda = QString();
    bloco.calendario = rascunho.calendario;
    if (rascunho.livre)
        bloco.livre = true;
    Estado novo = m_s;
    novo.plano.itens.append(ItemDoPlano{id, rascunho.titulo});
    novo.plano.blocos.append(bloco);
    novo.naGrade = id;
    novo.foco = Foco::grade;
    definir(std::move(novo));
    gravar();
    Log::write(QStringLiteral("planejamento: evento \"%1\" no plano às %2, a sincronizar")
                   .arg(rascunho.titulo, horaEMinuto(rascunho.inicio)));
}

QString PlanejamentoModelo::nomeDaAgenda(const std::optional<QString> &id) const
{
    if (!id || id->isEmpty())
        return traduzido(QStringLiteral("de trabalho"));
    if (const std::optional<AgendaDoGoogle::Calendario> pessoal = agendaPessoal();
        pessoal && pessoal->id == *id)
        return traduzido(QStringLiteral("pessoal"));
    if (agendaDeTrabalho() == *id)
        return traduzido(QStringLiteral("de trabalho"));
    for (const AgendaDoGoogle::Calendario &c : m_pecas.agenda->calendariosGravaveis()) {
        if (c.id == *id)
            return c.summary;
    }
    return *id;
}
