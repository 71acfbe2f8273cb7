#include "base/mainwindow/LeituraDaJanela.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

#include <QPointer>

#include "base/config/Log.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/PoolCompartilhado.h"
#include "base/history/DemandsStore.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "platform/UserDefaults.h"

namespace {

using ListasDeTarefas::kDiario;
const QString kPrefixoProvisorio = QStringLiteral("provisorio-");
constexpr qint64 kVidaDoProvisorioS = 300;
constexpr qint64 kJanelaDoAcordadoS = 3 * 3600;
constexpr qint64 kJanelaDosPedidosS = 24 * 3600;
constexpr int kLimiteDoLogMs = 151;

// A request with no valid time is never in progress: it follows no moment.
bool aguardando(const Demanda &d)
{
    return !d.arquivada && d.estado == EstadoDemanda::aguardando && d.em.isValid();
}

// What a read replaced is freed by its last owner off the main thread: a long history is tens
// of thousands of records, and freeing them would stall the window.
using Utils::Async::soltarAoFundo;

} // namespace

LeituraDaJanela::LeituraDaJanela(DemandsModel &coordenador)
    : m_m(coordenador)
{}

QList<ThreadDeDemandas> LeituraDaJanela::lerThreads()
{
    // A refusal was logged and told at start-up; the reading goes on with what it has.
    (void)ListaDeProjetos::trazerDoRelvo();
    QList<ThreadDeDemandas> threads = DemandsStore::build();
    // Each distinct name is looked up once, over one read of the registry.
    QSet<QString> nomes;
    for (const ThreadDeDemandas &t : std::as_const(threads)) {
        if (t.projeto != kDiario)
            nomes.insert(t.projeto);
    }
    const QHash<QString, std::optional<ListaDeProjetos::Resumo>> registros
        = ListaDeProjetos::registros(nomes);
    // The list shares its threads with the builder's and stays shared while every name already
    // is the registry's: a long history is not copied to write its names back unchanged.
    for (qsizetype i = 0; i < threads.size(); ++i) {
        const ThreadDeDemandas &t = std::as_const(threads).at(i);
        if (t.projeto == kDiario)
            continue;
        const auto it = registros.constFind(t.projeto);
        if (it != registros.constEnd() && *it && (*it)->nome != t.projeto)
            threads[i].projeto = (*it)->nome;
    }
    return threads;
}

int LeituraDaJanela::ocorrencias(const QString &texto, const ThreadDeDemandas &thread)
{
    int n = 0;
    for (const Demanda &d : thread.todas()) {
        if (!d.chave.startsWith(kPrefixoProvisorio) && d.texto.toString().contains(texto))
            ++n;
    }
    return n;
}

QDateTime LeituraDaJanela::momento(const ThreadDeDemandas &thread, const QDateTime &agora)
{
    const auto dia = Diario::diaDaThread(thread.chave);
    if (!dia || *dia > agora.toLocalTime().date())
        return thread.ultimaEm;
    return std::max(dia->startOfDay(), thread.ultimaEm);
}

void LeituraDaJanela::recarregar()
{
    ler(true);
}

void LeituraDaJanela::lerParaAbrir()
{
    ler(false);
}

void LeituraDaJanela::ler(bool comEmCurso)
{
    m_m.m_projeto->setCacheDoArquivado(std::nullopt);
    if (m_m.m_e.somenteTarefas) {
        m_m.m_e.assinaturaLida = m_m.m_ambiente.assinatura();
        m_m.cargaDasTarefas().carregarTarefas();
        return;
    }
    ++m_geracao;
    Leitura leitura;
    leitura.assinatura = m_m.m_ambiente.assinatura();
    const qint64 inicio = m_m.m_ambiente.milissegundos();
    leitura.threads = m_m.m_ambiente.lerThreads();
    leitura.leituraMs = int(m_m.m_ambiente.milissegundos() - inicio);
    leitura.comEmCurso = comEmCurso;
    if (comEmCurso)
        leitura.emCurso = emCursoDe(leitura.threads);
    aplicar(std::move(leitura));
}

void LeituraDaJanela::recarregarAoFundo()
{
    m_completaPedida = true;
    lerAoFundo();
}

void LeituraDaJanela::recarregarHistoricoAoFundo()
{
    lerAoFundo();
}

void LeituraDaJanela::lerAoFundo()
{
    if (m_m.m_e.somenteTarefas) {
        m_completaPedida = false;
        recarregar();
        return;
    }
    // Requests made while a read runs collapse into one more read after it.
    if (m_aoFundoEmCurso) {
        m_outraPedida = true;
        return;
    }
    m_aoFundoEmCurso = true;
    const bool soDoHistorico = !std::exchange(m_completaPedida, false);
    if (m_m.m_e.primeiraCarga)
        lerListasAoFundo();
    const int geracao = ++m_geracao;
    AssinaturaDaLista vista = m_m.daLista().assinaturaDaLista();
    vista.versao = 0;
    // Provisional records join the threads on the main thread, which then builds the list; a
    // one-thread window has none to build.
    const bool comLista = m_m.m_e.provisorios.isEmpty() && !m_m.m_e.threadFixa;
    auto trabalho = [ler = m_m.m_ambiente.lerThreads,
                     assinatura = m_m.m_ambiente.assinatura,
                     relogio = m_m.m_ambiente.milissegundos,
                     antes = m_m.m_lista->m_textosDaBusca,
                     vista,
                     anterior = m_m.m_lista->m_listaGuardada ? m_m.m_lista->m_listaGuardada->lista
                                                             : ListaMontada{},
                     comLista,
                     comProjetos = !soDoHistorico || m_m.m_e.primeiraCarga,
                     aqui = m_m.cargaDasTarefas().projetosMontadosAqui()] {
        Leitura leitura;
        leitura.projetosMontadosAqui = aqui;
        leitura.assinatura = assinatura();
        const qint64 inicio = relogio();
        leitura.threads = ler();
        leitura.leituraMs = int(relogio() - inicio);
        leitura.textosDaBusca = ModeloDaColunaDaLista::dobrarParaABusca(leitura.threads, antes);
        leitura.emCurso = emCursoDe(leitura.threads);
        if (comLista) {
            TextosPorThread textos = leitura.textosDaBusca;
            ListaDaLeitura lista;
            lista.assinatura = vista;
            lista.lista = ModeloDaColunaDaLista::montarLista(
                leitura.threads, vista, textos, lista.repetidas);
            ModeloDaColunaDaLista::reaproveitarGrupos(lista.lista, anterior);
            lista.projetos = projetosDe(leitura.threads);
            leitura.lista = std::move(lista);
        }
        // A line appended to the history leaves the projects alone unless their names
        // changed, which applying the read tells.
        if (comProjetos)
            leitura.projetosMontados = CargaDasTarefas::montarProjetos(projetosDe(leitura.threads));
        return leitura;
    };
    QPointer<DemandsModel> eu(&m_m);
    m_m.m_ambiente.aoFundo(
        &m_m, std::move(trabalho), [eu, geracao, soDoHistorico](Leitura leitura) {
            if (eu)
                eu->leitura().voltouDoFundo(geracao, soDoHistorico, std::move(leitura));
        });
}

LeituraDaJanela::AssuntoDasTarefas LeituraDaJanela::assuntoDasTarefas()
{
    return AssuntoDasTarefas{m_m.chaveDaJanela(),
                             m_m.m_e.etiquetaDaJanela ? std::nullopt : m_m.diaDaThread()};
}

void LeituraDaJanela::lerListasAoFundo()
{
    if (m_listasLidasAoFundo)
        return;
    m_listasLidasAoFundo = true;
    m_listasAoFundo = true;
    // The stores keep what is read under the file's signature: a write landing meanwhile
    // leaves its own map, and an unreadable file keeps nothing, so the column reads it again
    // and says why.
    auto trabalho = [] {
        (void)CaixaDeTarefas::lido();
        (void)CaixaDeContatos::todos();
    };
    QPointer<DemandsModel> eu(&m_m);
    m_m.m_ambiente.emSegundoPlano(&m_m, std::move(trabalho), [eu] {
        if (eu)
            eu->leitura().listasVoltaramDoFundo();
    });
}

bool LeituraDaJanela::tarefasEsperamAsListas()
{
    m_tarefasEsperamAsListas
        = m_listasAoFundo && !(CaixaDeTarefas::emMemoria() && CaixaDeContatos::emMemoria());
    return m_tarefasEsperamAsListas;
}

void LeituraDaJanela::listasVoltaramDoFundo()
{
    m_listasAoFundo = false;
    if (std::exchange(m_tarefasEsperamAsListas, false))
        m_m.cargaDasTarefas().carregarTarefas();
    if (std::exchange(m_diasEsperamAsListas, false))
        agendarDiasDasTarefasMarcadas();
}

void LeituraDaJanela::agendarDiasDasTarefasMarcadas()
{
    QPointer<DemandsModel> eu(&m_m);
    m_m.m_ambiente.agendar(&m_m, 0, [eu] {
        if (eu)
            eu->abrirDiasDasTarefasMarcadas();
    });
}

void LeituraDaJanela::voltouDoFundo(int geracao, bool soDoHistorico, Leitura leitura)
{
    m_aoFundoEmCurso = false;
    // A read started after this one (synchronous or not) wins; this result is dropped.
    if (geracao == m_geracao) {
        soltarAoFundo(
            std::exchange(m_m.m_lista->m_textosDaBusca, std::move(leitura.textosDaBusca)));
        leitura.soDoHistorico = soDoHistorico;
        aplicar(std::move(leitura));
        if (aoPrimeiraLeitura) {
            const auto primeira = std::move(aoPrimeiraLeitura);
            aoPrimeiraLeitura = nullptr;
            primeira();
        }
    }
    if (m_outraPedida) {
        m_outraPedida = false;
        lerAoFundo();
    }
}

QList<TiposDaJanela::EmCurso> TiposDaJanela::emCursoDe(const QList<ThreadDeDemandas> &threads)
{
    QList<EmCurso> out;
    // Walked in place: a copy of every record of a long history is most of a read's cost here.
    const std::function<void(const QString &, const QList<Demanda> &)> juntar
        = [&out, &juntar](const QString &projeto, const QList<Demanda> &demandas) {
              for (const Demanda &d : demandas) {
                  if (aguardando(d))
                      out.append(EmCurso{projeto, d.em.toMSecsSinceEpoch()});
                  juntar(projeto, d.filhos);
              }
          };
    for (const ThreadDeDemandas &t : threads)
        juntar(t.projeto, t.demandas);
    // Applying a read then stops at the first one outside its windows.
    std::stable_sort(
        out.begin(), out.end(), [](const EmCurso &a, const EmCurso &b) { return a.emMs > b.emMs; });
    return out;
}

QStringList LeituraDaJanela::projetosDe(const QList<ThreadDeDemandas> &threads)
{
    QStringList out;
    QSet<QString> vistos;
    for (const ThreadDeDemandas &t : threads) {
        if (!vistos.contains(t.projeto)) {
            vistos.insert(t.projeto);
            out.append(t.projeto);
        }
    }
    return out;
}

void LeituraDaJanela::aplicar(Leitura leitura)
{
    const qint64 inicio = m_m.m_ambiente.milissegundos();
    m_m.m_e.assinaturaLida = leitura.assinatura;
    const int leituraMs = leitura.leituraMs;

    const std::optional<QString> anterior = m_m.m_e.selecionada;
    // A one-thread window keeps its thread selected and shows no list: it never builds one.
    const bool comLista = !m_m.m_e.threadFixa;
    std::optional<int> posicao;
    if (anterior && comLista)
        posicao = m_m.posicaoNaLista(*anterior);
    // A line appended to the history changes neither the task lists, the contacts, the
    // references nor the projects' registry: the column and the projects follow only a
    // change of what they are read for.
    const bool soDoHistorico = leitura.soDoHistorico && !m_m.m_e.primeiraCarga;
    std::optional<AssuntoDasTarefas> assuntoAntes;
    std::optional<QStringList> projetosAntes;
    if (soDoHistorico) {
        assuntoAntes = assuntoDasTarefas();
        projetosAntes = m_m.projetosDasThreads();
    }

    QList<ThreadDeDemandas> threads = std::move(leitura.threads);
    QList<EmCurso> emCurso = std::move(leitura.emCurso);
    const bool semProvisorios = m_m.m_e.provisorios.isEmpty();
    // The list made with the read holds only for the view state it was made for.
    std::optional<ListaDaLeitura> pronta = std::move(leitura.lista);
    if (pronta) {
        AssinaturaDaLista vista = m_m.daLista().assinaturaDaLista();
        vista.versao = pronta->assinatura.versao;
        if (!semProvisorios || !(vista == pronta->assinatura))
            soltarAoFundo(*std::exchange(pronta, std::nullopt));
    }

    reinjetarProvisorios(threads, emCurso);
    soltarAoFundo(std::exchange(m_m.m_e.threads, {}),
                  std::exchange(m_m.m_lista->m_listaGuardada, std::nullopt));
    m_m.setThreads(std::move(threads), std::move(pronta));

    if (leitura.comEmCurso)
        contarEmCurso(emCurso, semProvisorios);
    // One entry per waiting request of the whole history: letting them go here was a good part
    // of applying an agent's line.
    if (!emCurso.isEmpty())
        soltarAoFundo(std::move(emCurso));

    if (comLista)
        corrigirSelecaoLida(anterior, posicao);

    const bool mesmosProjetos = projetosAntes && m_m.projetosDasThreads() == *projetosAntes;
    if (!mesmosProjetos) {
        // Made in the background from the same projects, unless provisional records moved
        // the threads or the projects were made here since.
        if (leitura.projetosMontados && semProvisorios
            && leitura.projetosMontadosAqui == m_m.cargaDasTarefas().projetosMontadosAqui())
            m_m.setProjetos(std::move(*leitura.projetosMontados));
        else
            m_m.setProjetos(m_m.cargaDasTarefas().montarProjetos());
    }

    if (m_m.m_e.primeiraCarga) {
        m_m.m_e.primeiraCarga = false;
        // The days look at every task: with the lists still being read, they wait for them.
        if (m_listasAoFundo)
            m_diasEsperamAsListas = true;
        else
            agendarDiasDasTarefasMarcadas();
    }

    if (!assuntoAntes || *assuntoAntes != assuntoDasTarefas())
        m_m.cargaDasTarefas().carregarTarefas();

    const qint64 aplicarMs = m_m.m_ambiente.milissegundos() - inicio;
    if (aplicarMs + leituraMs >= kLimiteDoLogMs)
        Log::write(QStringLiteral("recarregar: %1 ms na tela + %2 ms de leitura (%3 threads)")
                       .arg(QString::number(aplicarMs),
                            QString::number(leituraMs),
                            QString::number(m_m.m_e.threads.size())));
}

void LeituraDaJanela::contarEmCurso(const QList<EmCurso> &emCurso, bool semProvisorios)
{
    // Provisional records are back in by now, so a request just sent counts too.
    const QDateTime agora = m_m.m_ambiente.agora();
    const qint64 limiteAcordado = agora.addSecs(-kJanelaDoAcordadoS).toMSecsSinceEpoch();
    const qint64 limitePedidos = agora.addSecs(-kJanelaDosPedidosS).toMSecsSinceEpoch();
    int pedidos = 0;
    QSet<QString> emExecucao;
    for (const EmCurso &e : emCurso) {
        // Newest first, unless provisional records joined at the end.
        if (semProvisorios && e.emMs <= limitePedidos)
            break;
        if (e.emMs > limiteAcordado)
            ++pedidos;
        if (e.emMs > limitePedidos)
            emExecucao.insert(e.projeto);
    }
    m_m.m_portas.agentes.aoContarPedidosEmCurso(pedidos);
    if (!m_m.m_e.somenteTarefas && !m_m.m_e.threadFixa)
        m_m.m_portas.agentes.aoMudarProjetosEmExecucao(emExecucao);
}

void LeituraDaJanela::corrigirSelecaoLida(const std::optional<QString> &anterior,
                                          std::optional<int> posicao)
{
    const ListaMontada lista = m_m.daLista().listaMontada();
    auto visivel = [&lista](const std::optional<QString> &chave) {
        return chave && lista.posicoes.contains(*chave);
    };
    bool retomada = false;
    if (m_m.m_e.primeiraCarga && !anterior) {
        const auto guardada = UserDefaults::string(QStringLiteral("demandas.selecionada"));
        if (guardada && visivel(guardada)) {
            m_m.selecionar(guardada, QStringLiteral("retomada do último uso"));
            retomada = true;
        }
    }
    if (!retomada && !visivel(m_m.m_e.selecionada)) {
        const auto vizinho = m_m.vizinha(posicao);
        m_m.selecionar(vizinho ? std::optional<QString>(vizinho->chave) : std::nullopt,
                       anterior.value_or(QStringLiteral("nil"))
                           + QStringLiteral(" saiu da lista de ")
                           + QString::number(lista.visiveis.size()));
    }
}

bool LeituraDaJanela::pendurar(const Demanda &demanda, QList<Demanda> &em, const QString &sob)
{
    for (Demanda &d : em) {
        if (d.chave == sob) {
            d.filhos.append(demanda);
            return true;
        }
        if (pendurar(demanda, d.filhos, sob))
            return true;
    }
    return false;
}

void LeituraDaJanela::reinjetarProvisorios(QList<ThreadDeDemandas> &threads,
                                           QList<EmCurso> &emCurso)
{
    if (m_m.m_e.provisorios.isEmpty())
        return;
    const QDateTime agora = m_m.m_ambiente.agora();
    QList<Provisorio> mantidos;
    for (const Provisorio &p : std::as_const(m_m.m_e.provisorios)) {
        if (p.criadoEm.secsTo(agora) > kVidaDoProvisorioS)
            continue;
        auto it = std::find_if(threads.begin(), threads.end(), [&](const ThreadDeDemandas &t) {
            return t.chave == p.thread;
        });
        // Its thread may have gone meanwhile: it waits out its time.
        if (it == threads.end()) {
            mantidos.append(p);
            continue;
        }
        if (ocorrencias(p.texto, *it) > p.ocorrenciasAntes)
            continue;
        if (!p.demanda.pai || !pendurar(p.demanda, it->demandas, *p.demanda.pai))
            it->demandas.append(p.demanda);
        it->ultimaEm = p.demanda.em;
        for (const Demanda &d : p.demanda.comDescendentes()) {
            if (aguardando(d))
                emCurso.append(EmCurso{it->projeto, d.em.toMSecsSinceEpoch()});
        }
        mantidos.append(p);
    }
    m_m.m_e.provisorios = mantidos;
    // Each thread's moment is worked out once, not at every comparison of the sort.
    QList<QDateTime> momentos;
    momentos.reserve(threads.size());
    for (const ThreadDeDemandas &t : std::as_const(threads))
        momentos.append(momento(t, agora));
    QList<qsizetype> ordem(threads.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&momentos](qsizetype a, qsizetype b) {
        return momentos.at(a) > momentos.at(b);
    });
    QList<ThreadDeDemandas> ordenadas;
    ordenadas.reserve(threads.size());
    for (const qsizetype i : std::as_const(ordem))
        ordenadas.append(std::move(threads[i]));
    threads = std::move(ordenadas);
}
