// The tasks column: which list it loads, which rows it shows, the hour timer and the focus.

#include <algorithm>
#include <cmath>

#include <QPointer>
#include <QScopeGuard>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/Collation.h"
#include "base/core/Dobra.h"
#include "base/core/PoolCompartilhado.h"
#include "base/core/Strings.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/ProjetosNovos.h"
#include "base/mainwindow/VistaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/TarefasDoDia.h"

namespace {

using ListasDeTarefas::kDiario;
using ListasDeTarefas::kSemProjeto;

// From this many rows a list let go is freed on a pool thread; a short one costs less to free
// than to hand over.
constexpr qsizetype kSoltarAoFundoDesde = 64;

bool esperaAHora(const Tarefa &t, const QDateTime &agora)
{
    return t.comHora.value_or(false) && !t.concluidaEm && !t.ehCabecalho() && t.vence
           && *t.vence > agora;
}

QString aparadoDeEspacos(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    auto espaco = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (inicio < fim && espaco(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && espaco(texto.at(fim - 1)))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Which rows the column shows (`tarefas`), told row by row with the model's state when it was
// made: the column's reload asks of a few rows, where a copy of the shown ones costs a copy of
// every row.
class Mostradas
{
public:
    explicit Mostradas(const DemandsModel &m)
        : m_agora(m.ambiente().agora())
        , m_busca(Dobra::simples(aparadoDeEspacos(m.colunaDeTarefas().filtroDeTarefas())))
        , m_concluidas(m.mostrarConcluidasNasTarefas())
        , m_concluidaAgora(m.colunaDeTarefas().concluidaAgora())
        , m_antesDaHora(m.colunaDeTarefas().mostrarAntesDaHora())
    {}

    bool operator()(const Tarefa &t) const
    {
        if (!m_concluidas && t.concluidaEm && t.id != m_concluidaAgora)
            return false;
        if (!m_antesDaHora && esperaAHora(t, m_agora))
            return false;
        return m_busca.isEmpty() || Dobra::simples(t.titulo).contains(m_busca);
    }

    // The first shown row of that id, or none.
    const Tarefa *achar(const QList<Tarefa> &linhas, const QString &id) const
    {
        for (const Tarefa &t : linhas) {
            if (t.id == id && (*this)(t))
                return &t;
        }
        return nullptr;
    }

private:
    const QDateTime m_agora;
    const QString m_busca;
    const bool m_concluidas;
    const std::optional<QString> m_concluidaAgora;
    const bool m_antesDaHora;
};

} // namespace

QList<Tarefa> DemandsModel::tarefas() const
{
    const Mostradas mostrada(*this);
    const QList<Tarefa> &carregadas = m_tarefas->tarefasCarregadas();
    const auto primeiraFora = std::find_if_not(carregadas.cbegin(), carregadas.cend(), mostrada);
    // Every row shown, as a list without a search or done rows mostly is: the loaded rows
    // themselves, shared, rather than a copy of each.
    if (primeiraFora == carregadas.cend())
        return carregadas;
    QList<Tarefa> out(carregadas.cbegin(), primeiraFora);
    for (auto it = std::next(primeiraFora); it != carregadas.cend(); ++it) {
        if (mostrada(*it))
            out.append(*it);
    }
    return out;
}

QList<Tarefa> DemandsModel::tarefasEsperandoAHora() const
{
    const QDateTime agora = m_ambiente.agora();
    QList<Tarefa> out;
    for (const Tarefa &t : m_tarefas->tarefasCarregadas()) {
        if (esperaAHora(t, agora))
            out.append(t);
    }
    return out;
}

QHash<QString, QString> DemandsModel::comecoDeProjeto() const
{
    // A list of one project has no project headers: no rows to look at.
    if (m_tarefas->projetoDaTarefa().isEmpty())
        return {};
    return VistaDasTarefas::comecoDeProjeto(tarefas(), m_tarefas->projetoDaTarefa());
}

void DemandsModel::agendarProximaHora()
{
    if (m_relogioDaHora)
        m_relogioDaHora->cancelar();
    std::optional<QDateTime> proxima;
    for (const Tarefa &t : tarefasEsperandoAHora()) {
        if (!proxima || *t.vence < *proxima)
            proxima = t.vence;
    }
    if (!proxima)
        return;
    const double segundos
        = std::max(double(m_ambiente.agora().msecsTo(*proxima)) / 1000.0 + 0.5, 1.0);
    QPointer<DemandsModel> eu(this);
    m_relogioDaHora = m_ambiente.agendar(this, int(std::llround(segundos * 1000)), [eu] {
        if (!eu)
            return;
        emit eu->anunciou();
        eu->agendarProximaHora();
    });
}

std::optional<QDate> DemandsModel::diaDaThread()
{
    if (m_e.diaDaJanela)
        return m_e.diaDaJanela->toLocalTime().date();
    std::optional<QString> chave;
    if (const auto thread = atual())
        chave = thread->chave;
    else if (m_e.diaPendente)
        chave = Diario::chaveDaThread(m_e.diaPendente->data(m_ambiente.agora()));
    if (!chave)
        return std::nullopt;
    return Diario::diaDaThread(*chave);
}

bool DemandsModel::mostrarConcluidasNoDia(const QDate &dia) const
{
    if (!m_e.mostrarConcluidasNasTarefas)
        return false;
    const qint64 distancia = m_ambiente.agora().toLocalTime().date().daysTo(dia);
    return distancia >= -1 && distancia <= 1;
}

void DemandsModel::lerEtiquetasConhecidas()
{
    definirEtiquetasConhecidas(Etiquetas::todas());
}

void DemandsModel::definirEtiquetasConhecidas(const QList<Etiquetas::Etiqueta> &todas)
{
    if (Utils::Strings::mesmaPartilha(todas, m_etiquetasDosNomes))
        return;
    m_etiquetasDosNomes = todas;
    QStringList nomes;
    nomes.reserve(todas.size());
    for (const Etiquetas::Etiqueta &e : todas)
        nomes.append(e.nome);
    m_tarefas->setEtiquetasConhecidas(nomes);
}

const QStringList &DemandsModel::projetosDasThreads()
{
    if (m_versaoDosProjetos != m_versaoDasThreads) {
        m_projetosDasThreads = projetosDe(m_e.threads);
        m_versaoDosProjetos = m_versaoDasThreads;
    }
    return m_projetosDasThreads;
}

QStringList DemandsModel::montarProjetos()
{
    ++m_projetosMontadosAqui;
    return montarProjetos(projetosDasThreads());
}

QStringList DemandsModel::montarProjetos(const QStringList &projetosDasThreads)
{
    QSet<QString> favoritos;
    QSet<QString> arquivados;
    QStringList nomes;
    QSet<QString> vistos;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
        if (const auto marca = MarcaDoProjeto::ler(r.pasta)) {
            if (marca->favorito)
                favoritos.insert(r.nome);
            if (marca->arquivado)
                arquivados.insert(r.nome);
        }
        if (!vistos.contains(r.nome)) {
            vistos.insert(r.nome);
            nomes.append(r.nome);
        }
    }
    for (const QString &projeto : projetosDasThreads) {
        if (!vistos.contains(projeto)) {
            vistos.insert(projeto);
            nomes.append(projeto);
        }
    }
    nomes.removeIf([&](const QString &n) { return arquivados.contains(n); });
    const QCollator comparador = Utils::Strings::comparadorLocalizado();
    std::stable_sort(nomes.begin(), nomes.end(), [&](const QString &a, const QString &b) {
        const bool fa = favoritos.contains(a);
        const bool fb = favoritos.contains(b);
        if (fa != fb)
            return fa;
        return comparador.compare(a, b) < 0;
    });

    QStringList cabeca;
    const QString sessao = aparadoDeEspacos(Config::load().session);
    if (!sessao.isEmpty())
        cabeca.append(sessao);
    cabeca.append(kSemProjeto);
    QStringList out = cabeca;
    for (const QString &n : std::as_const(nomes)) {
        if (!cabeca.contains(n))
            out.append(n);
    }
    return out;
}

void DemandsModel::setTarefasEmEspera(bool emEspera)
{
    m_tarefasEmEspera = emEspera;
    if (!emEspera && m_tarefasAtrasadas)
        carregarTarefas();
}

void DemandsModel::seguirAsTarefasDeFora()
{
    if (CaixaDeTarefas::assinatura() != m_assinaturaDasTarefas)
        tarefasMudaramDeFora();
}

void DemandsModel::tarefasMudaramDeFora()
{
    if (m_tarefasEmEspera) {
        m_tarefasAtrasadas = true;
        return;
    }
    recarregarTarefasDeFora();
}

void DemandsModel::recarregarTarefasDeFora()
{
    // The notices of a burst of writes (several agents at once) come queued one after another:
    // one reading after the last of them serves them all.
    if (std::exchange(m_recargaDeForaMarcada, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_recargaDeForaMarcada)
                carregarTarefas();
        },
        Qt::QueuedConnection);
}

void DemandsModel::carregarTarefas()
{
    m_tarefasAtrasadas = false;
    // A reading now also answers a notice still queued.
    m_recargaDeForaMarcada = false;
    // Taken before the reading: a write landing meanwhile leaves it behind, so the next poll
    // reads again rather than missing it.
    m_assinaturaDasTarefas = CaixaDeTarefas::assinatura();
    std::optional<QString> chave
        = m_e.etiquetaDaJanela ? std::optional<QString>(QStringLiteral("#") + *m_e.etiquetaDaJanela)
                               : projetoEmFoco();
    if (!chave) {
        m_tarefas->setAvisoDasTarefas(std::nullopt);
        m_tarefas->setTarefasCarregadas({});
        setReferenciasDoProjeto({});
        setTarefaEmFoco(std::nullopt);
        m_tarefas->setCriandoTarefa(false);
        setMostrarTarefas(false);
        m_tarefas->setMigrandoTarefa(std::nullopt);
        m_tarefas->setConfirmandoExclusaoDeTarefa(std::nullopt);
        return;
    }
    // The lists being read off the main thread fill the column when they are in; until then
    // it stays as it was.
    if (m_listasAoFundo && !(CaixaDeTarefas::emMemoria() && CaixaDeContatos::emMemoria())) {
        m_tarefasEsperamAsListas = true;
        return;
    }
    m_tarefasEsperamAsListas = false;
    const QString k = *chave;
    // A task file that is there and does not read shows no rows; the column says which file
    // and why instead of looking empty.
    std::optional<QString> avisoDoArquivo;
    if (!CaixaDeTarefas::lido()) {
        if (const auto falha = CaixaDeTarefas::falhaDoArquivo())
            avisoDoArquivo = ArquivoIlegivel::aviso(*falha);
    }
    m_tarefas->setAvisoDasTarefas(avisoDoArquivo);

    // The rows shown before, told apart only when the focused one is gone. After a write they
    // are mostly the last owner of the list replaced, some hundred rows: freed off this thread.
    QList<Tarefa> anteriores = m_tarefas->tarefasCarregadas();
    const auto soltarAnteriores = qScopeGuard([&anteriores] {
        if (anteriores.isDetached() && anteriores.size() >= kSoltarAoFundoDesde)
            Utils::Async::soltarAoFundo(std::move(anteriores));
    });
    const Mostradas mostradaAntes(*this);

    const std::optional<QDate> dia = m_e.etiquetaDaJanela ? std::nullopt : diaDaThread();
    if (m_e.etiquetaDaJanela) {
        const QStringList lista = m_e.etiquetasDaVisao.isEmpty()
                                      ? QStringList{*m_e.etiquetaDaJanela}
                                      : m_e.etiquetasDaVisao;
        const QSet<QString> procuradas(lista.cbegin(), lista.cend());
        const QDateTime hoje = m_ambiente.agora().toLocalTime().date().startOfDay();
        QSet<QString> registrados;
        for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos())
            registrados.insert(r.nome);
        struct Achada
        {
            QString dono;
            Tarefa tarefa;
        };
        QList<Achada> achadas;
        const CaixaDeTarefas::Mapa mapa = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
        for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
            QString dono = it.key();
            if (!registrados.contains(dono)) {
                // A list still filed under a former name shows the project's current one.
                if (const auto r = ListaDeProjetos::registro(dono))
                    dono = r->nome;
            }
            for (const Tarefa &t : it.value()) {
                if (t.migradaEm || t.ehCabecalho())
                    continue;
                const QStringList tags = t.tags.value_or(QStringList());
                if (std::none_of(tags.cbegin(), tags.cend(), [&](const QString &tag) {
                        return procuradas.contains(tag);
                    }))
                    continue;
                if (t.concluidaEm && *t.concluidaEm < hoje)
                    continue;
                achadas.append(Achada{dono, t});
            }
        }
        std::stable_sort(achadas.begin(), achadas.end(), [](const Achada &a, const Achada &b) {
            if (const int c = Utils::Strings::compareLocalizedCaseInsensitive(a.dono, b.dono))
                return c < 0;
            if (a.tarefa.ordem != b.tarefa.ordem)
                return a.tarefa.ordem < b.tarefa.ordem;
            return a.tarefa.criadaEm < b.tarefa.criadaEm;
        });
        QList<Tarefa> linhas;
        ProjetoPorTarefa donos;
        for (const Achada &a : std::as_const(achadas)) {
            linhas.append(a.tarefa);
            donos.insert(a.tarefa.id, a.dono);
        }
        m_tarefas->setTarefasCarregadas(linhas);
        m_tarefas->setProjetoDaTarefa(donos);
    } else if (dia && k == kDiario) {
        const TarefasDoDia::Resultado r
            = TarefasDoDia::montar(dia->startOfDay(), mostrarConcluidasNoDia(*dia));
        m_tarefas->setTarefasCarregadas(r.tarefas);
        m_tarefas->setProjetoDaTarefa(r.donos);
    } else {
        m_tarefas->setTarefasCarregadas(CaixaDeTarefas::abertas(k));
        m_tarefas->setProjetoDaTarefa({});
    }

    lerEtiquetasConhecidas();
    agendarProximaHora();
    // A list with rows is no longer a new project.
    if (!m_tarefas->tarefasCarregadas().isEmpty())
        ProjetosNovos::esquecer(k);
    setMostrarTarefas(m_e.filtroProjeto || !m_tarefas->tarefasCarregadas().isEmpty()
                      || m_e.foco == Foco::tarefas || ProjetosNovos::contem(k));
    dasReferencias().carregarReferencias();

    const Mostradas mostradaAgora(*this);
    auto mostrada = [&](const QString &id) {
        return mostradaAgora.achar(m_tarefas->tarefasCarregadas(), id);
    };
    if (m_e.tarefaEmFoco && mostrada(*m_e.tarefaEmFoco))
        return;
    QStringList antes;
    for (const Tarefa &t : anteriores) {
        if (mostradaAntes(t))
            antes.append(t.id);
    }
    const qsizetype p = m_e.tarefaEmFoco ? antes.indexOf(*m_e.tarefaEmFoco) : -1;
    std::optional<QString> novo;
    if (p >= 0) {
        // The nearest survivor above, when it is a task.
        for (qsizetype i = p - 1; i >= 0; --i) {
            if (const Tarefa *t = mostrada(antes.at(i))) {
                if (!t->ehCabecalho())
                    novo = t->id;
                break;
            }
        }
        for (qsizetype i = p + 1; !novo && i < antes.size(); ++i) {
            if (const Tarefa *t = mostrada(antes.at(i)); t && !t->ehCabecalho())
                novo = t->id;
        }
        for (qsizetype i = p - 1; !novo && i >= 0; --i) {
            if (const Tarefa *t = mostrada(antes.at(i)); t && !t->ehCabecalho())
                novo = t->id;
        }
    }
    if (!novo)
        novo = primeiroItem();
    setTarefaEmFoco(novo);
}

void DemandsModel::abrirDiasDasTarefasMarcadas()
{
    const QDate hoje = m_ambiente.agora().toLocalTime().date();
    const CaixaDeTarefas::Mapa mapa = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
    QSet<QString> vistos;
    for (const QList<Tarefa> &lista : mapa) {
        for (const Tarefa &t : lista) {
            if (t.migradaEm || t.concluidaEm || t.ehCabecalho() || !t.vence)
                continue;
            const QDate dia = t.vence->toLocalTime().date();
            if (dia < hoje)
                continue;
            const QString chave = Diario::chaveDaThread(dia);
            if (vistos.contains(chave))
                continue;
            vistos.insert(chave);
            daNavegacao().garantirDiaDaTarefa(t);
        }
    }
}
