#include "base/mainwindow/tasks/CargaDasTarefas.h"

#include <algorithm>

#include <QScopeGuard>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/core/Collation.h"
#include "base/core/Dobra.h"
#include "base/core/PoolCompartilhado.h"
#include "base/core/Strings.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ProjetosNovos.h"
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

} // namespace

TarefasMostradas::TarefasMostradas(const DemandsModel &m)
    : m_agora(m.ambiente().agora())
    , m_busca(Dobra::simples(
          Utils::Strings::trimmedSpacesAndTabs(m.colunaDeTarefas().filtroDeTarefas())))
    , m_concluidas(m.mostrarConcluidasNasTarefas())
    , m_concluidaAgora(m.colunaDeTarefas().concluidaAgora())
    , m_antesDaHora(m.colunaDeTarefas().mostrarAntesDaHora())
{}

bool TarefasMostradas::operator()(const Tarefa &t) const
{
    if (!m_concluidas && t.concluidaEm && t.id != m_concluidaAgora)
        return false;
    if (!m_antesDaHora && esperaAHora(t, m_agora))
        return false;
    return m_busca.isEmpty() || Dobra::simples(t.titulo).contains(m_busca);
}

const Tarefa *TarefasMostradas::achar(const QList<Tarefa> &linhas, const QString &id) const
{
    for (const Tarefa &t : linhas) {
        if (t.id == id && (*this)(t))
            return &t;
    }
    return nullptr;
}

bool TarefasMostradas::esperaAHora(const Tarefa &t, const QDateTime &agora)
{
    return t.comHora.value_or(false) && !t.concluidaEm && !t.ehCabecalho() && t.vence
           && *t.vence > agora;
}

CargaDasTarefas::CargaDasTarefas(DemandsModel &coordenador)
    : m_m(coordenador)
{}

void CargaDasTarefas::lerEtiquetasConhecidas()
{
    definirEtiquetasConhecidas(Etiquetas::todas());
}

void CargaDasTarefas::definirEtiquetasConhecidas(const QList<Etiquetas::Etiqueta> &todas)
{
    if (Utils::Strings::mesmaPartilha(todas, m_etiquetasDosNomes))
        return;
    m_etiquetasDosNomes = todas;
    QStringList nomes;
    nomes.reserve(todas.size());
    for (const Etiquetas::Etiqueta &e : todas)
        nomes.append(e.nome);
    m_m.m_tarefas->setEtiquetasConhecidas(nomes);
}

QStringList CargaDasTarefas::montarProjetos()
{
    ++m_projetosMontadosAqui;
    return montarProjetos(m_m.projetosDasThreads());
}

QStringList CargaDasTarefas::montarProjetos(const QStringList &projetosDasThreads)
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
    const QString sessao = Utils::Strings::trimmedSpacesAndTabs(Config::load().session);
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

void CargaDasTarefas::setTarefasEmEspera(bool emEspera)
{
    m_tarefasEmEspera = emEspera;
    if (!emEspera && m_tarefasAtrasadas)
        carregarTarefas();
}

void CargaDasTarefas::seguirAsTarefasDeFora()
{
    if (CaixaDeTarefas::assinatura() != m_assinaturaDasTarefas)
        tarefasMudaramDeFora();
}

void CargaDasTarefas::tarefasMudaramDeFora()
{
    if (m_tarefasEmEspera) {
        m_tarefasAtrasadas = true;
        return;
    }
    recarregarTarefasDeFora();
}

void CargaDasTarefas::recarregarTarefasDeFora()
{
    // The notices of a burst of writes (several agents at once) come queued one after another:
    // one reading after the last of them serves them all.
    if (std::exchange(m_recargaDeForaMarcada, true))
        return;
    QMetaObject::invokeMethod(
        &m_m,
        [this] {
            if (m_recargaDeForaMarcada)
                carregarTarefas();
        },
        Qt::QueuedConnection);
}

void CargaDasTarefas::carregarTarefas()
{
    m_tarefasAtrasadas = false;
    // A reading now also answers a notice still queued.
    m_recargaDeForaMarcada = false;
    // Taken before the reading: a write landing meanwhile leaves it behind, so the next poll
    // reads again rather than missing it.
    m_assinaturaDasTarefas = CaixaDeTarefas::assinatura();
    std::optional<QString> chave
        = m_m.m_e.etiquetaDaJanela
              ? std::optional<QString>(QStringLiteral("#") + *m_m.m_e.etiquetaDaJanela)
              : m_m.projetoEmFoco();
    if (!chave) {
        m_m.m_tarefas->setAvisoDasTarefas(std::nullopt);
        m_m.m_tarefas->setTarefasCarregadas({});
        m_m.setReferenciasDoProjeto({});
        m_m.setTarefaEmFoco(std::nullopt);
        m_m.m_tarefas->setCriandoTarefa(false);
        m_m.setMostrarTarefas(false);
        m_m.m_tarefas->setMigrandoTarefa(std::nullopt);
        m_m.m_tarefas->setConfirmandoExclusaoDeTarefa(std::nullopt);
        return;
    }
    // The lists being read off the main thread fill the column when they are in; until then
    // it stays as it was.
    if (m_m.m_leitura->tarefasEsperamAsListas())
        return;
    const QString k = *chave;
    // A task file that is there and does not read shows no rows; the column says which file
    // and why instead of looking empty.
    std::optional<QString> avisoDoArquivo;
    if (!CaixaDeTarefas::lido()) {
        if (const auto falha = CaixaDeTarefas::falhaDoArquivo())
            avisoDoArquivo = ArquivoIlegivel::aviso(*falha);
    }
    m_m.m_tarefas->setAvisoDasTarefas(avisoDoArquivo);

    // The rows shown before, told apart only when the focused one is gone. After a write they
    // are mostly the last owner of the list replaced, some hundred rows: freed off this thread.
    QList<Tarefa> anteriores = m_m.m_tarefas->tarefasCarregadas();
    const auto soltarAnteriores = qScopeGuard([&anteriores] {
        if (anteriores.isDetached() && anteriores.size() >= kSoltarAoFundoDesde)
            Utils::Async::soltarAoFundo(std::move(anteriores));
    });
    const TarefasMostradas mostradaAntes(m_m);

    const std::optional<QDate> dia = m_m.m_e.etiquetaDaJanela ? std::nullopt : m_m.diaDaThread();
    if (m_m.m_e.etiquetaDaJanela) {
        const QStringList lista = m_m.m_e.etiquetasDaVisao.isEmpty()
                                      ? QStringList{*m_m.m_e.etiquetaDaJanela}
                                      : m_m.m_e.etiquetasDaVisao;
        const QSet<QString> procuradas(lista.cbegin(), lista.cend());
        const QDateTime hoje = m_m.m_ambiente.agora().toLocalTime().date().startOfDay();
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
        TiposDaJanela::ProjetoPorTarefa donos;
        for (const Achada &a : std::as_const(achadas)) {
            linhas.append(a.tarefa);
            donos.insert(a.tarefa.id, a.dono);
        }
        m_m.m_tarefas->setTarefasCarregadas(linhas);
        m_m.m_tarefas->setProjetoDaTarefa(donos);
    } else if (dia && k == kDiario) {
        const TarefasDoDia::Resultado r
            = TarefasDoDia::montar(dia->startOfDay(), m_m.mostrarConcluidasNoDia(*dia));
        m_m.m_tarefas->setTarefasCarregadas(r.tarefas);
        m_m.m_tarefas->setProjetoDaTarefa(r.donos);
    } else {
        m_m.m_tarefas->setTarefasCarregadas(CaixaDeTarefas::abertas(k));
        m_m.m_tarefas->setProjetoDaTarefa({});
    }

    lerEtiquetasConhecidas();
    m_m.agendarProximaHora();
    // A list with rows is no longer a new project.
    if (!m_m.m_tarefas->tarefasCarregadas().isEmpty())
        ProjetosNovos::esquecer(k);
    m_m.setMostrarTarefas(m_m.m_e.filtroProjeto || !m_m.m_tarefas->tarefasCarregadas().isEmpty()
                          || m_m.m_e.foco == TiposDaJanela::Foco::tarefas
                          || ProjetosNovos::contem(k));
    m_m.dasReferencias().carregarReferencias();

    const TarefasMostradas mostradaAgora(m_m);
    auto mostrada = [&](const QString &id) {
        return mostradaAgora.achar(m_m.m_tarefas->tarefasCarregadas(), id);
    };
    if (m_m.m_e.tarefaEmFoco && mostrada(*m_m.m_e.tarefaEmFoco))
        return;
    QStringList antes;
    for (const Tarefa &t : anteriores) {
        if (mostradaAntes(t))
            antes.append(t.id);
    }
    const qsizetype p = m_m.m_e.tarefaEmFoco ? antes.indexOf(*m_m.m_e.tarefaEmFoco) : -1;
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
        novo = m_m.primeiroItem();
    m_m.setTarefaEmFoco(novo);
}
