// The edits of the day plan: placing, moving and resizing blocks, the plan-side changes of
// calendar events, the not-today list, plan-only items and the placing cursor.

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/config/Log.h"
#include "base/planner/PlanejamentoModelo.h"
#include "base/planner/PlanosDoDia.h"

namespace {

int limitadoNoPlano(qint64 valor, qint64 menor, qint64 maior)
{
    return int(std::max(menor, std::min(valor, maior)));
}

// The element at `posicao`, the last one past the end, nothing in an empty list.
std::optional<QString> naPosicaoOuUltimo(const QStringList &ids, qsizetype posicao)
{
    if (ids.isEmpty())
        return std::nullopt;
    return posicao < ids.size() ? ids.at(posicao) : ids.last();
}

} // namespace

void PlanejamentoModelo::ajustar(const QString &id,
                                 const std::function<void(AjusteDeEvento &)> &mudanca)
{
    const std::optional<Evento> e = evento(id);
    if (!e)
        return;
    const std::optional<Horario> h = horario(*e);
    if (!h)
        return;
    AjusteDeEvento ajuste{h->inicio, h->fim - h->inicio, std::nullopt, std::nullopt};
    if (m_s.plano.eventosAjustados && m_s.plano.eventosAjustados->contains(id))
        ajuste = m_s.plano.eventosAjustados->value(id);
    mudanca(ajuste);
    mudarPlano([&](PlanoDoDia &plano) {
        if (!plano.eventosAjustados)
            plano.eventosAjustados.emplace();
        plano.eventosAjustados->insert(id, ajuste);
    });
}

void PlanejamentoModelo::resetar()
{
    Estado novo = m_s;
    novo.colocando.reset();
    novo.editandoDuracao.reset();
    novo.naGrade.reset();
    novo.plano = PlanoDoDia();
    definir(std::move(novo));
    gravar();
    Log::write(QStringLiteral("planejamento: plano de %1 resetado")
                   .arg(PlanosDoDia::nomeDoArquivo(m_dia).chopped(5)));
}

void PlanejamentoModelo::colocar(const QString &id, int minuto)
{
    const bool ehEvento = evento(id).has_value();
    Estado novo = m_s;
    novo.plano.foraDeHoje.removeAll(id);
    if (!ehEvento) {
        const int inicio = limitadoNoPlano(qint64(minuto / kPasso) * kPasso, 0, kUltimoInicio);
        if (BlocoPlanejado *b = primeiroBloco(novo.plano, id)) {
            b->inicio = std::min(inicio, kFimDoDia - b->duracao);
        } else {
            BlocoPlanejado bloco;
            bloco.tarefa = id;
            bloco.inicio = inicio;
            bloco.duracao = kDuracaoNova;
            novo.plano.blocos.append(bloco);
        }
    }
    novo.naGrade = id;
    definir(std::move(novo));
    gravar();
}

void PlanejamentoModelo::mudarHorario(const QString &id, const MudancaDeHorario &novo)
{
    if (const std::optional<Evento> e = evento(id)) {
        const std::optional<Horario> h = horario(*e);
        if (!h)
            return;
        const std::pair<int, int> horarioNovo = novo(h->inicio, h->fim - h->inicio);
        ajustar(id, [horarioNovo](AjusteDeEvento &a) {
            a.inicio = horarioNovo.first;
            a.duracao = horarioNovo.second;
        });
        return;
    }
    mudarPlano([&](PlanoDoDia &plano) {
        if (BlocoPlanejado *b = primeiroBloco(plano, id))
            std::tie(b->inicio, b->duracao) = novo(b->inicio, b->duracao);
    });
}

void PlanejamentoModelo::mover(const QString &id, int passos)
{
    mudarHorario(id, [passos](int inicio, int duracao) {
        return std::pair(limitadoNoPlano(inicio + qint64(kPasso) * passos, 0, kFimDoDia - duracao),
                         duracao);
    });
}

void PlanejamentoModelo::redimensionar(const QString &id, int minutos)
{
    mudarHorario(id, [minutos](int inicio, int duracao) {
        return std::pair(inicio,
                         limitadoNoPlano(qint64(duracao) + minutos,
                                         kMenorDuracao,
                                         std::max(kFimDoDia - inicio, kMenorDuracao)));
    });
}

void PlanejamentoModelo::alternarLivre(const QString &id)
{
    const bool livre = !ehLivre(id);
    if (evento(id)) {
        ajustar(id, [livre](AjusteDeEvento &a) { a.livre = livre; });
        return;
    }
    mudarPlano([&](PlanoDoDia &plano) {
        BlocoPlanejado *b = primeiroBloco(plano, id);
        if (!b)
            return;
        b->livre = livre ? std::optional<bool>(true) : std::nullopt;
        if (b->naAgenda && !b->naAgenda->isEmpty())
            b->alterado = true;
    });
}

void PlanejamentoModelo::abrirEdicao(const QString &id)
{
    RascunhoDeEvento rascunho;
    rascunho.editando = id;
    const std::optional<Evento> e = evento(id);
    const std::optional<Horario> h = e ? horario(*e) : std::nullopt;
    if (e && h) {
        rascunho.titulo = tituloDoEvento(*e);
        rascunho.livre = ehLivre(id);
        rascunho.inicio = h->inicio;
        rascunho.duracao = h->fim - h->inicio;
        rascunho.calendario = e->calendarId;
        rascunho.calendarioFixo = true;
    } else if (const std::optional<BlocoPlanejado> b = bloco(id)) {
        rascunho.titulo = titulo(id).value_or(QString());
        rascunho.livre = b->livre.value_or(false);
        rascunho.inicio = b->inicio;
        rascunho.duracao = b->duracao;
        rascunho.calendario = b->calendario;
        rascunho.tituloFixo = tarefa(id).has_value();
    } else {
        bipar();
        return;
    }
    Estado novo = m_s;
    novo.editandoDuracao.reset();
    novo.novoEvento = rascunho;
    definir(std::move(novo));
}

void PlanejamentoModelo::salvarEdicao(const RascunhoDeEvento &rascunho)
{
    if (!rascunho.editando)
        return;
    const QString id = *rascunho.editando;
    const int duracao = limitadoNoPlano(
        rascunho.duracao, kMenorDuracao, std::max(kFimDoDia - rascunho.inicio, kMenorDuracao));
    if (const std::optional<Evento> e = evento(id)) {
        const bool livreNaAgenda = e->transparency == QStringLiteral("transparent");
        ajustar(id, [&](AjusteDeEvento &a) {
            a.inicio = rascunho.inicio;
            a.duracao = duracao;
            a.titulo = rascunho.titulo == e->summary ? std::nullopt
                                                     : std::optional<QString>(rascunho.titulo);
            a.livre = rascunho.livre == livreNaAgenda ? std::nullopt
                                                      : std::optional<bool>(rascunho.livre);
        });
        return;
    }
    if (!bloco(id))
        return;
    const bool tituloMudou
        = !rascunho.tituloFixo && rascunho.titulo != titulo(id).value_or(QString());
    mudarPlano([&](PlanoDoDia &plano) {
        BlocoPlanejado *b = primeiroBloco(plano, id);
        const BlocoPlanejado antes = *b;
        b->inicio = rascunho.inicio;
        b->duracao = duracao;
        b->livre = rascunho.livre ? std::optional<bool>(true) : std::nullopt;
        b->calendario = rascunho.calendario;
        if (tituloMudou) {
            for (ItemDoPlano &item : plano.itens) {
                if (item.id == id) {
                    item.titulo = rascunho.titulo;
                    break;
                }
            }
        }
        if (antes.naAgenda && !antes.naAgenda->isEmpty()) {
            if (tituloMudou || antes.livre.value_or(false) != rascunho.livre)
                b->alterado = true;
            if (!b->calendarioSincronizado)
                b->calendarioSincronizado = antes.calendario.value_or(QString());
        }
    });
}

void PlanejamentoModelo::voltarAoHorarioDaAgenda(const QString &id)
{
    if (!foiRearranjado(id)) {
        bipar();
        return;
    }
    mudarPlano([&id](PlanoDoDia &plano) { plano.eventosAjustados->remove(id); });
}

void PlanejamentoModelo::tirarDoHorario(const QString &id)
{
    const QStringList antes = naOrdemDaGrade();
    Estado novo = m_s;
    novo.plano.blocos.removeIf([&id](const BlocoPlanejado &b) { return b.tarefa == id; });
    const qsizetype posicao = antes.indexOf(id);
    if (m_s.naGrade == id && posicao >= 0) {
        QStringList restantes = antes;
        restantes.removeAll(id);
        novo.naGrade = naPosicaoOuUltimo(restantes, posicao);
    }
    definir(std::move(novo));
    gravar();
}

void PlanejamentoModelo::alternarForaDeHoje(const QString &id)
{
    const QStringList listaAntes = idsDaListaMostrada();
    m_ordemAntesDeSair = naOrdemDaGrade();
    const bool saiu = !m_s.plano.foraDeHoje.contains(id);
    mudarPlano([&](PlanoDoDia &plano) {
        if (!saiu) {
            plano.foraDeHoje.removeAll(id);
            return;
        }
        plano.foraDeHoje.append(id);
        plano.blocos.removeIf([&id](const BlocoPlanejado &b) { return b.tarefa == id; });
    });
    if (!saiu)
        return;
    if (m_s.naGrade == id)
        andarNaGradeDepoisDeSair(id);
    const qsizetype posicao = listaAntes.indexOf(id);
    if (m_s.naLista == id && !m_s.mostrarForaDeHoje && posicao >= 0)
        setNaLista(naPosicaoOuUltimo(idsDaListaMostrada(), posicao));
}

void PlanejamentoModelo::andarNaGradeDepoisDeSair(const QString &id)
{
    const QStringList ordem = naOrdemDaGrade();
    const qsizetype posicao = m_ordemAntesDeSair.indexOf(id);
    if (posicao >= 0 && !ordem.isEmpty())
        setNaGrade(naPosicaoOuUltimo(ordem, posicao));
    else
        setNaGrade(ordem.isEmpty() ? std::nullopt : std::optional<QString>(ordem.first()));
}

void PlanejamentoModelo::criarItem(const QString &texto)
{
    const QString titulo = texto.trimmed();
    setCriandoItem(false);
    if (titulo.isEmpty())
        return;
    const QString id = ItemDoPlano::novoId();
    Estado novo = m_s;
    novo.plano.itens.append(ItemDoPlano{id, titulo});
    novo.naLista = id;
    novo.foco = Foco::lista;
    definir(std::move(novo));
    gravar();
}

void PlanejamentoModelo::apagarItem(const QString &id)
{
    const bool existe = std::any_of(m_s.plano.itens.begin(),
                                    m_s.plano.itens.end(),
                                    [&id](const ItemDoPlano &item) { return item.id == id; });
    if (!existe) {
        bipar();
        return;
    }
    const QStringList listaAntes = idsDaListaMostrada();
    mudarPlano([&id](PlanoDoDia &plano) {
        plano.itens.removeIf([&id](const ItemDoPlano &item) { return item.id == id; });
        plano.blocos.removeIf([&id](const BlocoPlanejado &b) { return b.tarefa == id; });
        plano.foraDeHoje.removeAll(id);
    });
    const qsizetype posicao = listaAntes.indexOf(id);
    if (posicao >= 0)
        setNaLista(naPosicaoOuUltimo(idsDaListaMostrada(), posicao));
}

void PlanejamentoModelo::comecarAColocar(const QString &id)
{
    if (m_s.plano.foraDeHoje.contains(id) || evento(id)) {
        bipar();
        return;
    }
    Estado novo = m_s;
    novo.colocando = id;
    if (const std::optional<BlocoPlanejado> b = bloco(id))
        novo.cursor = b->inicio;
    else if (ehHoje())
        novo.cursor = minutos(agora()) / kPasso * kPasso;
    else
        novo.cursor = kCursorEmOutroDia;
    novo.foco = Foco::grade;
    definir(std::move(novo));
}

void PlanejamentoModelo::andarComCursor(int passos)
{
    mudar(&Estado::cursor, limitadoNoPlano(m_s.cursor + qint64(kPasso) * passos, 0, kUltimoInicio));
}

void PlanejamentoModelo::confirmarCursor()
{
    if (!m_s.colocando)
        return;
    const QString id = *m_s.colocando;
    colocar(id, m_s.cursor);
    setColocando(std::nullopt);
}
