#include "base/planner/PlanejamentoModelo.h"

#include <algorithm>

#include <QTimer>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/DateFormatter.h"
#include "base/config/Log.h"
#include "base/core/Bipe.h"
#include "base/planner/PlanosDoDia.h"
#include "base/planner/TarefasDoPlano.h"
#include "base/tasks/Repeticao.h"

namespace {

const DateFormatter &horaDoPlano()
{
    static const DateFormatter formato = DateFormatter::daInterface(QStringLiteral("HH:mm"));
    return formato;
}

const DateFormatter &diaEHoraDoPlano()
{
    static const DateFormatter formato = DateFormatter::daInterface(QStringLiteral("dd/MM HH:mm"));
    return formato;
}

} // namespace

PlanejamentoModelo::PlanejamentoModelo(const QDateTime &dia, Pecas pecas, QObject *parent)
    : QObject(parent)
    , m_dia(dia.toLocalTime().date().startOfDay())
    , m_pecas(std::move(pecas))
{
    if (!m_pecas.agenda)
        m_pecas.agenda = &AgendaDoGoogle::shared();
    if (!m_pecas.tarefas)
        m_pecas.tarefas = TarefasDoPlano::daCaixa();
    if (!m_pecas.ambiente)
        m_pecas.ambiente = Ambiente::doSistema();

    PlanosDoDia::Leitura leitura = PlanosDoDia::ler(m_dia);
    m_s.plano = std::move(leitura.plano);
    if (leitura.falha) {
        m_planoSemLeitura = true;
        m_s.avisoDoArquivo = ArquivoIlegivel::aviso(*leitura.falha);
        ArquivoIlegivel::recusar(QStringLiteral("planejamento"), *leitura.falha);
    }
    recarregar();

    AgendaDoGoogle *agenda = m_pecas.agenda;
    agenda->pedir(m_dia, false);
    Estado novo = m_s;
    novo.eventos = agenda->eventos(m_dia).value_or(QList<Evento>());
    definir(std::move(novo));
    // Queued, so a delivery never lands inside another operation of the model, and none
    // reaches a model that is gone. The first comes at once with the current days.
    connect(
        agenda,
        &AgendaDoGoogle::diasMudaram,
        this,
        [this] { acompanharAgenda(); },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this, [this] { acompanharAgenda(); }, Qt::QueuedConnection);
}

PlanejamentoModelo::~PlanejamentoModelo() = default;

void PlanejamentoModelo::definir(Estado novo)
{
    // A change of the plan is taken only when the file may take it; otherwise only the
    // notice is.
    if (novo.plano != m_s.plano && planoRecusado())
        return;
    if (novo == m_s)
        return;
    const bool outrasTarefas = novo.tarefas != m_s.tarefas;
    m_s = std::move(novo);
    m_todas.reset();
    if (outrasTarefas)
        indexarTarefas();
    emit mudou();
}

void PlanejamentoModelo::indexarTarefas()
{
    m_indiceDasTarefas.clear();
    m_indiceDasTarefas.reserve(m_s.tarefas.size());
    // The first row of an id is the one a scan from the top found.
    for (qsizetype i = m_s.tarefas.size() - 1; i >= 0; --i)
        m_indiceDasTarefas.insert(m_s.tarefas[i].id, i);
}

void PlanejamentoModelo::mudarPlano(const std::function<void(PlanoDoDia &)> &mudanca)
{
    Estado novo = m_s;
    mudanca(novo.plano);
    definir(std::move(novo));
    gravar();
}

void PlanejamentoModelo::mudarBloco(const QString &id,
                                    const std::function<void(BlocoPlanejado &)> &mudanca)
{
    mudarPlano([&](PlanoDoDia &plano) {
        if (BlocoPlanejado *b = primeiroBloco(plano, id))
            mudanca(*b);
    });
}

bool PlanejamentoModelo::planoRecusado()
{
    const std::optional<ArquivoIlegivel::Falha> falha = PlanosDoDia::recusada(m_dia);
    if (!falha && m_planoSemLeitura) {
        // The file reads again: its plan comes in, and the change built on none is dropped.
        relerPlanoIlegivel();
        return true;
    }
    const std::optional<QString> aviso
        = falha ? std::optional<QString>(ArquivoIlegivel::aviso(*falha)) : std::nullopt;
    if (aviso != m_s.avisoDoArquivo) {
        m_s.avisoDoArquivo = aviso;
        emit mudou();
    }
    return falha.has_value();
}

std::optional<QString> PlanejamentoModelo::recusaAntesDeComecar()
{
    relerPlanoIlegivel();
    if (!planoRecusado())
        return std::nullopt;
    bipar();
    return m_s.avisoDoArquivo;
}

void PlanejamentoModelo::gravar()
{
    if (planoRecusado()) {
        bipar();
        return;
    }
    const QString nome = PlanosDoDia::nomeDoArquivo(m_dia);
    const Result<void> gravado = PlanosDoDia::gravar(m_s.plano, m_dia);
    if (gravado) {
        m_falhaDeGravacaoAvisada = false;
    } else if (!m_falhaDeGravacaoAvisada) {
        m_falhaDeGravacaoAvisada = true;
        Log::write(QStringLiteral("planejamento: não consegui gravar %1 (%2)")
                       .arg(nome, gravado.message()));
    }
}

QString PlanejamentoModelo::horaEMinuto(int minutos)
{
    return QStringLiteral("%1:%2").arg(QString::number(minutos / 60).rightJustified(2, u'0'),
                                       QString::number(minutos % 60).rightJustified(2, u'0'));
}

BlocoPlanejado *PlanejamentoModelo::primeiroBloco(PlanoDoDia &plano, const QString &id)
{
    for (BlocoPlanejado &b : plano.blocos) {
        if (b.tarefa == id)
            return &b;
    }
    return nullptr;
}

namespace {

class AmbienteDoPlanoNoSistema final : public PlanejamentoModelo::Ambiente
{
public:
    QDateTime agora() override { return QDateTime::currentDateTime(); }
    void bipe() override { Bipe::tocar(); }
};

} // namespace

std::shared_ptr<PlanejamentoModelo::Ambiente> PlanejamentoModelo::Ambiente::doSistema()
{
    return std::make_shared<AmbienteDoPlanoNoSistema>();
}

QDateTime PlanejamentoModelo::agora() const
{
    return m_pecas.ambiente->agora();
}

void PlanejamentoModelo::bipar() const
{
    m_pecas.ambiente->bipe();
}

bool PlanejamentoModelo::ehHoje() const
{
    return agora().toLocalTime().date() == m_dia.date();
}

// --- loading ---

void PlanejamentoModelo::recarregar()
{
    m_assinatura = m_pecas.tarefas->assinatura();
    const TarefasDoDia::Resultado doDia = m_pecas.tarefas->montar(m_dia, false);
    Estado novo = m_s;
    novo.tarefas.clear();
    for (const Tarefa &t : doDia.tarefas) {
        if (!t.ehCabecalho())
            novo.tarefas.append(t);
    }
    novo.donos = doDia.donos;
    definir(std::move(novo));

    if (m_s.naLista) {
        const QList<Entrada> linhas = todas();
        const bool aindaHa = std::any_of(linhas.begin(), linhas.end(), [this](const Entrada &e) {
            return e.id == *m_s.naLista;
        });
        if (aindaHa)
            return;
    }
    const QList<Entrada> hoje = paraHoje();
    setNaLista(hoje.isEmpty() ? std::nullopt : std::optional<QString>(hoje.first().id));
}

bool PlanejamentoModelo::tarefasMudaram() const
{
    return m_pecas.tarefas->assinatura() != m_assinatura;
}

void PlanejamentoModelo::relerPlanoIlegivel()
{
    if (!m_planoSemLeitura)
        return;
    PlanosDoDia::Leitura leitura = PlanosDoDia::ler(m_dia);
    Estado novo = m_s;
    if (leitura.falha) {
        ArquivoIlegivel::recusar(QStringLiteral("planejamento"), *leitura.falha);
        novo.avisoDoArquivo = ArquivoIlegivel::aviso(*leitura.falha);
    } else {
        m_planoSemLeitura = false;
        novo.plano = std::move(leitura.plano);
        novo.avisoDoArquivo.reset();
    }
    if (novo == m_s)
        return;
    m_s = std::move(novo);
    m_todas.reset();
    emit mudou();
}

void PlanejamentoModelo::ligarRelogio()
{
    desligarRelogio();
    m_relogio = new QTimer(this);
    m_relogio->setInterval(kMilissegundosDoRelogio);
    // The check reads file attributes only; the tasks are read again only on a change. A day
    // file that did not read is read again, so a mended one comes in.
    connect(m_relogio, &QTimer::timeout, this, [this] {
        relerPlanoIlegivel();
        if (tarefasMudaram())
            recarregar();
    });
    m_relogio->start();
}

void PlanejamentoModelo::desligarRelogio()
{
    delete m_relogio;
    m_relogio = nullptr;
}

void PlanejamentoModelo::acompanharAgenda()
{
    Estado novo = m_s;
    novo.eventos = m_pecas.agenda->eventos(m_dia).value_or(QList<Evento>());
    definir(std::move(novo));
    esquecerAjustesJaNaAgenda();
}

QList<PlanejamentoModelo::AjusteNaAgenda> PlanejamentoModelo::ajustesNaAgenda() const
{
    QList<AjusteNaAgenda> lista;
    if (!m_s.plano.eventosAjustados)
        return lista;
    const QMap<QString, AjusteDeEvento> &ajustes = *m_s.plano.eventosAjustados;
    for (auto it = ajustes.begin(); it != ajustes.end(); ++it) {
        const std::optional<Evento> e = evento(it.key());
        if (!e)
            continue;
        const std::optional<QDateTime> inicio = Evento::data(e->start);
        const std::optional<QDateTime> fim = Evento::data(e->end);
        if (!inicio || !fim)
            continue;
        const int de = minutos(*inicio);
        lista.append(AjusteNaAgenda{it.key(),
                                    *e,
                                    it.value(),
                                    de,
                                    minutos(*fim) - de,
                                    e->transparency == QStringLiteral("transparent")});
    }
    return lista;
}

void PlanejamentoModelo::esquecerAjustesJaNaAgenda()
{
    QStringList jaNaAgenda;
    for (const AjusteNaAgenda &x : ajustesNaAgenda()) {
        const AjusteDeEvento &a = x.ajuste;
        if (x.inicio == a.inicio && x.duracao == a.duracao
            && a.titulo.value_or(x.evento.summary) == x.evento.summary
            && (!a.livre || *a.livre == x.livre))
            jaNaAgenda.append(x.id);
    }
    if (jaNaAgenda.isEmpty())
        return;
    mudarPlano([&jaNaAgenda](PlanoDoDia &plano) {
        for (const QString &id : std::as_const(jaNaAgenda))
            plano.eventosAjustados->remove(id);
    });
}

// --- queries ---

QList<PlanejamentoModelo::Entrada> PlanejamentoModelo::todas() const
{
    if (m_todas)
        return *m_todas;
    QList<Entrada> &linhas = m_todas.emplace();
    for (const Tarefa &t : m_s.tarefas) {
        Entrada e{t.id, t.titulo, {}, {}, {}};
        if (m_s.donos.contains(t.id))
            e.dono = m_s.donos.value(t.id);
        if (t.comHora.value_or(false) && t.vence) {
            const QDateTime vence = t.vence->toLocalTime();
            e.hora = vence.date() == m_dia.date() ? horaDoPlano().string(vence)
                                                  : diaEHoraDoPlano().string(vence);
        }
        if (t.repeticaoPadrao) {
            if (const std::optional<Repeticao::Padrao> padrao
                = Repeticao::Padrao::fromJson(*t.repeticaoPadrao)) {
                const Repeticao repeticao{t.repeticaoTipo == QStringLiteral("relative")
                                              ? Repeticao::Tipo::relativa
                                              : Repeticao::Tipo::absoluta,
                                          *padrao};
                e.repeticao = repeticao.descricaoNaTela();
            }
        }
        linhas.append(e);
    }
    for (const ItemDoPlano &item : m_s.plano.itens)
        linhas.append(Entrada{item.id, item.titulo, {}, {}, {}});
    return linhas;
}

QList<PlanejamentoModelo::Entrada> PlanejamentoModelo::paraHoje() const
{
    QList<Entrada> linhas = todas();
    linhas.removeIf([this](const Entrada &e) { return m_s.plano.foraDeHoje.contains(e.id); });
    return linhas;
}

QList<PlanejamentoModelo::Entrada> PlanejamentoModelo::foraDeHoje() const
{
    QList<Entrada> linhas;
    for (const Evento &e : m_s.eventos) {
        QString titulo = e.titulo();
        if (!e.allDay) {
            if (const std::optional<Horario> h = horario(e))
                titulo = horaEMinuto(h->inicio) + QStringLiteral(" · ") + titulo;
        }
        linhas.append(Entrada{kPrefixoDoEvento + e.id, titulo, {}, {}, {}});
    }
    linhas.append(todas());
    QHash<QString, Entrada> porId;
    for (const Entrada &e : std::as_const(linhas)) {
        if (!porId.contains(e.id))
            porId.insert(e.id, e);
    }
    QList<Entrada> resultado;
    for (const QString &id : m_s.plano.foraDeHoje) {
        const auto it = porId.constFind(id);
        if (it != porId.constEnd())
            resultado.append(*it);
    }
    return resultado;
}

QList<PlanejamentoModelo::Evento> PlanejamentoModelo::eventosComHora() const
{
    QSet<QString> lancados;
    for (const BlocoPlanejado &b : m_s.plano.blocos) {
        if (b.naAgenda && !b.naAgenda->isEmpty())
            lancados.insert(*b.naAgenda);
    }
    QList<Evento> lista;
    for (const Evento &e : m_s.eventos) {
        if (!e.allDay && !m_s.plano.foraDeHoje.contains(kPrefixoDoEvento + e.id)
            && !lancados.contains(e.id))
            lista.append(e);
    }
    return lista;
}

QList<PlanejamentoModelo::Evento> PlanejamentoModelo::eventosDoDiaInteiro() const
{
    QList<Evento> lista;
    for (const Evento &e : m_s.eventos) {
        if (e.allDay && !m_s.plano.foraDeHoje.contains(kPrefixoDoEvento + e.id))
            lista.append(e);
    }
    return lista;
}

QStringList PlanejamentoModelo::naOrdemDaGrade() const
{
    QList<std::pair<int, QString>> itens;
    for (const BlocoPlanejado &b : m_s.plano.blocos)
        itens.append({b.inicio, b.tarefa});
    for (const Evento &e : eventosComHora()) {
        if (const std::optional<Horario> h = horario(e))
            itens.append({h->inicio, kPrefixoDoEvento + e.id});
    }
    std::stable_sort(itens.begin(), itens.end());
    QStringList ids;
    for (const auto &item : std::as_const(itens))
        ids.append(item.second);
    return ids;
}

std::optional<QString> PlanejamentoModelo::pontoDePartidaNaGrade() const
{
    const QStringList ordem = naOrdemDaGrade();
    if (ordem.isEmpty())
        return std::nullopt;
    if (!ehHoje())
        return ordem.first();
    const int agoraNoDia = minutos(agora());
    for (const QString &id : ordem) {
        int inicio = 0;
        if (const std::optional<Evento> e = evento(id)) {
            if (const std::optional<Horario> h = horario(*e))
                inicio = h->inicio;
        } else if (const std::optional<BlocoPlanejado> b = bloco(id)) {
            inicio = b->inicio;
        }
        if (inicio >= agoraNoDia)
            return id;
    }
    return ordem.last();
}

std::optional<PlanejamentoModelo::Horario> PlanejamentoModelo::horario(const Evento &e) const
{
    if (m_s.plano.eventosAjustados) {
        const auto it = m_s.plano.eventosAjustados->constFind(kPrefixoDoEvento + e.id);
        if (it != m_s.plano.eventosAjustados->constEnd())
            return Horario{it->inicio, it->inicio + it->duracao};
    }
    const std::optional<QDateTime> inicio = Evento::data(e.start);
    const std::optional<QDateTime> fim = Evento::data(e.end);
    if (!inicio || !fim)
        return std::nullopt;
    const int de = minutos(*inicio);
    return Horario{de, std::max(minutos(*fim), de + kMenorDuracao)};
}

int PlanejamentoModelo::minutos(const QDateTime &momento) const
{
    if (momento < m_dia)
        return 0;
    if (momento >= m_dia.addDays(1))
        return kFimDoDia;
    const QTime hora = momento.toLocalTime().time();
    return hora.hour() * 60 + hora.minute();
}

std::optional<PlanejamentoModelo::Evento> PlanejamentoModelo::evento(const QString &id) const
{
    if (!id.startsWith(kPrefixoDoEvento))
        return std::nullopt;
    for (const Evento &e : m_s.eventos) {
        if (kPrefixoDoEvento + e.id == id)
            return e;
    }
    return std::nullopt;
}

std::optional<QString> PlanejamentoModelo::titulo(const QString &id) const
{
    if (const std::optional<Evento> e = evento(id))
        return e->titulo();
    for (const ItemDoPlano &item : m_s.plano.itens) {
        if (item.id == id)
            return item.titulo;
    }
    if (const std::optional<Tarefa> t = tarefa(id))
        return t->titulo;
    return std::nullopt;
}

const Tarefa *PlanejamentoModelo::tarefaDoDia(const QString &id) const
{
    const auto it = m_indiceDasTarefas.constFind(id);
    return it == m_indiceDasTarefas.constEnd() ? nullptr : &m_s.tarefas[*it];
}

std::optional<Tarefa> PlanejamentoModelo::tarefa(const QString &id) const
{
    if (const Tarefa *t = tarefaDoDia(id))
        return *t;
    const CaixaDeTarefas::Mapa tudo = m_pecas.tarefas->lido().value_or(CaixaDeTarefas::Mapa());
    for (const QList<Tarefa> &lista : tudo) {
        for (const Tarefa &t : lista) {
            if (t.id == id)
                return t;
        }
    }
    return std::nullopt;
}

std::optional<BlocoPlanejado> PlanejamentoModelo::bloco(const QString &id) const
{
    for (const BlocoPlanejado &b : m_s.plano.blocos) {
        if (b.tarefa == id)
            return b;
    }
    return std::nullopt;
}

QString PlanejamentoModelo::tituloDoEvento(const Evento &e) const
{
    if (m_s.plano.eventosAjustados) {
        const auto it = m_s.plano.eventosAjustados->constFind(kPrefixoDoEvento + e.id);
        if (it != m_s.plano.eventosAjustados->constEnd() && it->titulo)
            return *it->titulo;
    }
    return e.titulo();
}

bool PlanejamentoModelo::ehLivre(const QString &id) const
{
    if (const std::optional<Evento> e = evento(id)) {
        if (m_s.plano.eventosAjustados) {
            const auto it = m_s.plano.eventosAjustados->constFind(id);
            if (it != m_s.plano.eventosAjustados->constEnd() && it->livre)
                return *it->livre;
        }
        return e->transparency == QStringLiteral("transparent");
    }
    const std::optional<BlocoPlanejado> b = bloco(id);
    return b && b->livre.value_or(false);
}

bool PlanejamentoModelo::foiRearranjado(const QString &id) const
{
    return m_s.plano.eventosAjustados && m_s.plano.eventosAjustados->contains(id);
}

QStringList PlanejamentoModelo::idsDaListaMostrada() const
{
    QStringList ids;
    for (const Entrada &e : paraHoje())
        ids.append(e.id);
    if (m_s.mostrarForaDeHoje) {
        for (const Entrada &e : foraDeHoje())
            ids.append(e.id);
    }
    return ids;
}
