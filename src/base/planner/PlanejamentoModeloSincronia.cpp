// How the plan differs from the calendar, and the sync that sends those differences.

#include <algorithm>
#include <utility>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/planner/PlanejamentoModelo.h"

namespace {

// "09:00–10:30"; no wrap at midnight, so a block may end at "25:00".
QString faixaDaPendencia(int inicio, int duracao)
{
    return PlanejamentoModelo::horaEMinuto(inicio) + QStringLiteral("–")
           + PlanejamentoModelo::horaEMinuto(inicio + duracao);
}

AjusteDeEvento enviadoDoBloco(const BlocoPlanejado &b)
{
    return AjusteDeEvento{b.inicio, b.duracao, std::nullopt, std::nullopt};
}

// What the plan keeps of an event created for the block, from the values sent.
void anotarEventoCriado(BlocoPlanejado &agora, const BlocoPlanejado &enviado, const QString &evento)
{
    agora.naAgenda = evento;
    agora.calendarioSincronizado = enviado.calendario.value_or(QString());
    agora.sincronizado = enviadoDoBloco(enviado);
}

} // namespace

// --- the differences ---

QList<PlanejamentoModelo::Pendencia> PlanejamentoModelo::pendencias() const
{
    using Tipo = Pendencia::Tipo;
    QList<std::pair<int, Pendencia>> pares;

    for (const BlocoPlanejado &b : m_s.plano.blocos) {
        if (!b.naAgenda)
            continue;
        QString titulo;
        if (const std::optional<Evento> e = evento(b.tarefa)) {
            titulo = e->titulo();
        } else {
            const auto item = std::find_if(m_s.plano.itens.begin(),
                                           m_s.plano.itens.end(),
                                           [&b](const ItemDoPlano &i) { return i.id == b.tarefa; });
            if (item != m_s.plano.itens.end())
                titulo = item->titulo;
            else if (const std::optional<Tarefa> t = tarefa(b.tarefa))
                titulo = t->titulo;
            else
                titulo = QStringLiteral("?");
        }
        const QString livre
            = b.livre.value_or(false) ? traduzido(QStringLiteral(" · livre")) : QString();
        const auto listar = [&](Tipo tipo, const QString &descricao) {
            pares.append({b.inicio, Pendencia{b.tarefa, tipo, titulo, descricao}});
        };

        if (b.naAgenda->isEmpty()) {
            listar(Tipo::criar, ::tr("criar %@", faixaDaPendencia(b.inicio, b.duracao)) + livre);
            continue;
        }
        if (b.calendarioSincronizado
            && *b.calendarioSincronizado != b.calendario.value_or(QString())) {
            listar(Tipo::trocarAgenda,
                   ::tr("passar da agenda %@ para a %@",
                        nomeDaAgenda(b.calendarioSincronizado),
                        nomeDaAgenda(b.calendario)));
            continue;
        }
        if (!b.sincronizado)
            continue;
        const AjusteDeEvento &s = *b.sincronizado;
        if (s.inicio == b.inicio && s.duracao == b.duracao && !s.titulo && !s.livre) {
            if (b.alterado.value_or(false))
                listar(Tipo::mudar, traduzido(QStringLiteral("título ou livre mudou")) + livre);
            continue;
        }
        listar(Tipo::mudar,
               ::tr("de %@ para %@",
                    faixaDaPendencia(s.inicio, s.duracao),
                    faixaDaPendencia(b.inicio, b.duracao)));
    }

    for (const AjusteNaAgenda &x : ajustesNaAgenda()) {
        const AjusteDeEvento &a = x.ajuste;
        QStringList partes;
        const QString naAgenda = faixaDaPendencia(x.inicio, x.duracao);
        const QString noPlano = faixaDaPendencia(a.inicio, a.duracao);
        if (naAgenda != noPlano)
            partes.append(::tr("de %@ para %@", naAgenda, noPlano));
        if (a.titulo && *a.titulo != x.evento.summary)
            partes.append(::tr("título: %@", *a.titulo));
        if (a.livre && *a.livre != x.livre)
            partes.append(*a.livre ? traduzido(QStringLiteral("marcar livre"))
                                   : traduzido(QStringLiteral("marcar ocupado")));
        Pendencia p{x.id, Tipo::soNoPlano, x.evento.titulo(), {}};
        if (x.evento.selfResponseStatus == QStringLiteral("organizer")) {
            p.tipo = Tipo::mudarEvento;
            p.descricao = partes.isEmpty() ? traduzido(QStringLiteral("igual à agenda"))
                                           : partes.join(QStringLiteral(" · "));
        } else {
            p.descricao
                = traduzido(QStringLiteral("convite de outra pessoa: a mudança fica só no plano"));
        }
        pares.append({a.inicio, p});
    }

    std::stable_sort(
        pares.begin(), pares.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<Pendencia> lista;
    for (const auto &par : std::as_const(pares))
        lista.append(par.second);
    return lista;
}

QSet<QString> PlanejamentoModelo::aSincronizar() const
{
    QSet<QString> ids;
    for (const Pendencia &p : pendencias()) {
        if (p.tipo != Pendencia::Tipo::soNoPlano)
            ids.insert(p.id);
    }
    return ids;
}

std::optional<QString> PlanejamentoModelo::falha(const QString &id) const
{
    if (!m_s.plano.falhas)
        return std::nullopt;
    const auto it = m_s.plano.falhas->constFind(id);
    if (it == m_s.plano.falhas->constEnd())
        return std::nullopt;
    return *it;
}

// --- the sync ---

// One run: the differences fixed at its start, worked through in order.
struct PlanejamentoModelo::Rodada
{
    QList<Pendencia> lista;
    qsizetype proximo = 0;
    Sincronia contagem;
    std::function<void(const Sincronia &)> pronto;
};

void PlanejamentoModelo::sincronizar(std::function<void(const Sincronia &)> pronto)
{
    // What is sent is recorded in the plan: nothing goes to the calendar while the day's
    // file cannot take that record (the next sync would send it again).
    if (const std::optional<QString> aviso = recusaAntesDeComecar()) {
        if (pronto)
            pronto(Sincronia{0, 0, aviso});
        return;
    }
    auto rodada = std::make_shared<Rodada>();
    rodada->lista = pendencias();
    rodada->pronto = std::move(pronto);
    sincronizarItem(rodada);
}

void PlanejamentoModelo::sincronizarItem(const std::shared_ptr<Rodada> &rodada)
{
    using Tipo = Pendencia::Tipo;
    AgendaDoGoogle *agenda = m_pecas.agenda;
    // Each pass starts at most one calendar call; its answer comes back to the next pass.
    // Items that vanished since the start are skipped without a word.
    while (rodada->proximo < rodada->lista.size()) {
        const Pendencia p = rodada->lista.at(rodada->proximo++);
        const std::optional<BlocoPlanejado> b = bloco(p.id);

        if (p.tipo == Tipo::criar || p.tipo == Tipo::mudar) {
            if (!b)
                continue;
            const BlocoPlanejado enviado = *b;
            const bool livre = enviado.livre.value_or(false);
            const AgendaDoGoogle::Horario horario{
                p.titulo, m_dia, enviado.inicio, enviado.duracao, enviado.calendario};
            if (enviado.naAgenda && !enviado.naAgenda->isEmpty()) {
                agenda->mudarHorario(
                    *enviado.naAgenda,
                    horario,
                    livre,
                    devolvido<Result<void>>([this, rodada, p, enviado](const Result<void> &r) {
                        if (r) {
                            mudarBloco(p.id, [&enviado](BlocoPlanejado &agora) {
                                agora.sincronizado = enviadoDoBloco(enviado);
                                agora.alterado.reset();
                            });
                        }
                        terminarItem(rodada, p.id, r);
                    }));
            } else {
                agenda->criar(horario,
                              livre,
                              devolvido<Result<QString>>(
                                  [this, rodada, p, enviado](const Result<QString> &r) {
                                      if (!r) {
                                          terminarItem(rodada, p.id, r.error());
                                          return;
                                      }
                                      mudarBloco(p.id, [&](BlocoPlanejado &agora) {
                                          anotarEventoCriado(agora, enviado, *r);
                                      });
                                      terminarItem(rodada, p.id, Result<void>::success());
                                  }));
            }
            return;
        }

        if (p.tipo == Tipo::trocarAgenda) {
            if (!b || !b->naAgenda || b->naAgenda->isEmpty())
                continue;
            const BlocoPlanejado enviado = *b;
            agenda->criar(
                {p.titulo, m_dia, enviado.inicio, enviado.duracao, enviado.calendario},
                enviado.livre.value_or(false),
                devolvido<Result<QString>>([this, rodada, p, enviado](const Result<QString> &r) {
                    if (!r) {
                        // The old event stays where it was.
                        terminarItem(rodada, p.id, r.error());
                        return;
                    }
                    mudarBloco(p.id, [&](BlocoPlanejado &agora) {
                        anotarEventoCriado(agora, enviado, *r);
                        agora.alterado.reset();
                    });
                    const QString antigo = *enviado.naAgenda;
                    const QString ondeEstava = enviado.calendarioSincronizado.value_or(QString());
                    m_pecas.agenda->apagar(
                        antigo,
                        ondeEstava.isEmpty() ? std::nullopt : std::optional<QString>(ondeEstava),
                        devolvido<Result<void>>([this, rodada, p, antigo](const Result<void> &d) {
                            // The new event is there, so the item is done; the old one may
                            // remain in the other calendar, and the log says so.
                            if (!d)
                                Log::write(QStringLiteral(
                                               "planejamento: não apaguei o evento antigo %1 — %2")
                                               .arg(antigo, d.message()));
                            terminarItem(rodada, p.id, Result<void>::success());
                        }));
                }));
            return;
        }

        if (p.tipo == Tipo::mudarEvento) {
            const std::optional<Evento> e = evento(p.id);
            if (!e || !m_s.plano.eventosAjustados || !m_s.plano.eventosAjustados->contains(p.id))
                continue;
            const AjusteDeEvento a = m_s.plano.eventosAjustados->value(p.id);
            // The adjustment stays until the refreshed day shows it.
            agenda->mudarHorario(
                e->id,
                {a.titulo.value_or(e->summary), m_dia, a.inicio, a.duracao, e->calendarId},
                a.livre,
                devolvido<Result<void>>(
                    [this, rodada, p](const Result<void> &r) { terminarItem(rodada, p.id, r); }));
            return;
        }
        // Someone else's invitation: nothing is sent.
    }

    Log::write(QStringLiteral("planejamento: sincronia com a agenda — feitas: %1, falhas: %2")
                   .arg(QString::number(rodada->contagem.feitas),
                        QString::number(rodada->contagem.falhas)));
    agenda->pedir(m_dia, true);
    if (rodada->pronto)
        rodada->pronto(rodada->contagem);
}

void PlanejamentoModelo::terminarItem(const std::shared_ptr<Rodada> &rodada,
                                      const QString &id,
                                      const Result<void> &resultado)
{
    if (resultado) {
        if (m_s.plano.falhas && m_s.plano.falhas->contains(id))
            mudarPlano([&id](PlanoDoDia &plano) { plano.falhas->remove(id); });
        ++rodada->contagem.feitas;
    } else {
        const QString texto = resultado.message();
        mudarPlano([&](PlanoDoDia &plano) {
            if (!plano.falhas)
                plano.falhas.emplace();
            plano.falhas->insert(id, texto);
        });
        ++rodada->contagem.falhas;
    }
    sincronizarItem(rodada);
}
