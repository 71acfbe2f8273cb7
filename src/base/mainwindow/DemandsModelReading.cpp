// Reading the history into the model and applying each read.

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

QList<ThreadDeDemandas> DemandsModel::lerThreads()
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

int DemandsModel::ocorrencias(const QString &texto, const ThreadDeDemandas &thread)
{
    int n = 0;
    for (const Demanda &d : thread.todas()) {
        if (!d.chave.startsWith(kPrefixoProvisorio) && d.texto.toString().contains(texto))
            ++n;
    }
    return n;
}

QDateTime DemandsModel::momento(const ThreadDeDemandas &thread, const QDateTime &agora)
{
    const auto dia = Diario::diaDaThread(thread.chave);
    if (!dia || *dia > agora.toLocalTime().date())
        return thread.ultimaEm;
    return std::max(dia->startOfDay(), thread.ultimaEm);
}

void DemandsModel::recarregar()
{
    ler(true);
}

void DemandsModel::lerParaAbrir()
{
    ler(false);
}

void DemandsModel::ler(bool comEmCurso)
{
    m_projeto->setCacheDoArquivado(std::nullopt);
    if (m_e.somenteTarefas) {
        m_e.assinaturaLida = m_ambiente.assinatura();
        carregarTarefas();
        return;
    }
    ++m_geracaoDaLeitura;
    Leitura leitura;
    leitura.assinatura = m_ambiente.assinatura();
    const qint64 inicio = m_ambiente.milissegundos();
    leitura.threads = m_ambiente.lerThreads();
    leitura.leituraMs = int(m_ambiente.milissegundos() - inicio);
    leitura.comEmCurso = comEmCurso;
    if (comEmCurso)
        leitura.emCurso = emCursoDe(leitura.threads);
    aplicar(std::move(leitura));
}

void DemandsModel::recarregarAoFundo()
{
    m_leituraCompletaPedida = true;
    lerAoFundo();
}

void DemandsModel::recarregarHistoricoAoFundo()
{
    lerAoFundo();
}

void DemandsModel::lerAoFundo()
{
    if (m_e.somenteTarefas) {
        m_leituraCompletaPedida = false;
        recarregar();
        return;
    }
    // Requests made while a read runs collapse into one more read after it.
    if (m_leituraAoFundoEmCurso) {
        m_outraLeituraPedida = true;
        return;
    }
    m_leituraAoFundoEmCurso = true;
    const bool soDoHistorico = !std::exchange(m_leituraCompletaPedida, false);
    if (m_e.primeiraCarga)
        lerListasAoFundo();
    const int geracao = ++m_geracaoDaLeitura;
    AssinaturaDaLista vista = daLista().assinaturaDaLista();
    vista.versao = 0;
    // Provisional records join the threads on the main thread, which then builds the list; a
    // one-thread window has none to build.
    const bool comLista = m_e.provisorios.isEmpty() && !m_e.threadFixa;
    auto trabalho = [ler = m_ambiente.lerThreads,
                     assinatura = m_ambiente.assinatura,
                     relogio = m_ambiente.milissegundos,
                     antes = m_lista->m_textosDaBusca,
                     vista,
                     anterior
                     = m_lista->m_listaGuardada ? m_lista->m_listaGuardada->lista : ListaMontada{},
                     comLista,
                     comProjetos = !soDoHistorico || m_e.primeiraCarga,
                     aqui = m_projetosMontadosAqui] {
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
            leitura.projetosMontados = montarProjetos(projetosDe(leitura.threads));
        return leitura;
    };
    QPointer<DemandsModel> eu(this);
    m_ambiente.aoFundo(this, std::move(trabalho), [eu, geracao, soDoHistorico](Leitura leitura) {
        if (eu)
            eu->voltouDoFundo(geracao, soDoHistorico, std::move(leitura));
    });
}

DemandsModel::AssuntoDasTarefas DemandsModel::assuntoDasTarefas()
{
    return AssuntoDasTarefas{chaveDaJanela(), m_e.etiquetaDaJanela ? std::nullopt : diaDaThread()};
}

void DemandsModel::lerListasAoFundo()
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
    QPointer<DemandsModel> eu(this);
    m_ambiente.emSegundoPlano(this, std::move(trabalho), [eu] {
        if (eu)
            eu->listasVoltaramDoFundo();
    });
}

void DemandsModel::listasVoltaramDoFundo()
{
    m_listasAoFundo = false;
    if (std::exchange(m_tarefasEsperamAsListas, false))
        carregarTarefas();
    if (std::exchange(m_diasEsperamAsListas, false))
        agendarDiasDasTarefasMarcadas();
}

void DemandsModel::agendarDiasDasTarefasMarcadas()
{
    QPointer<DemandsModel> eu(this);
    m_ambiente.agendar(this, 0, [eu] {
        if (eu)
            eu->abrirDiasDasTarefasMarcadas();
    });
}

void DemandsModel::voltouDoFundo(int geracao, bool soDoHistorico, Leitura leitura)
{
    m_leituraAoFundoEmCurso = false;
    // A read started after this one (synchronous or not) wins; this result is dropped.
    if (geracao == m_geracaoDaLeitura) {
        soltarAoFundo(std::exchange(m_lista->m_textosDaBusca, std::move(leitura.textosDaBusca)));
        leitura.soDoHistorico = soDoHistorico;
        aplicar(std::move(leitura));
        if (aoPrimeiraLeitura) {
            const auto primeira = std::move(aoPrimeiraLeitura);
            aoPrimeiraLeitura = nullptr;
            primeira();
        }
    }
    if (m_outraLeituraPedida) {
        m_outraLeituraPedida = false;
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

QStringList DemandsModel::projetosDe(const QList<ThreadDeDemandas> &threads)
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

void DemandsModel::aplicar(Leitura leitura)
{
    const qint64 inicio = m_ambiente.milissegundos();
    m_e.assinaturaLida = leitura.assinatura;
    const int leituraMs = leitura.leituraMs;

    const std::optional<QString> anterior = m_e.selecionada;
    // A one-thread window keeps its thread selected and shows no list: it never builds one.
    const bool comLista = !m_e.threadFixa;
    std::optional<int> posicao;
    if (anterior && comLista)
        posicao = posicaoNaLista(*anterior);
    // A line appended to the history changes neither the task lists, the contacts, the
    // references nor the projects' registry: the column and the projects follow only a
    // change of what they are read for.
    const bool soDoHistorico = leitura.soDoHistorico && !m_e.primeiraCarga;
    std::optional<AssuntoDasTarefas> assuntoAntes;
    std::optional<QStringList> projetosAntes;
    if (soDoHistorico) {
        assuntoAntes = assuntoDasTarefas();
        projetosAntes = projetosDasThreads();
    }

    QList<ThreadDeDemandas> threads = std::move(leitura.threads);
    QList<EmCurso> emCurso = std::move(leitura.emCurso);
    const bool semProvisorios = m_e.provisorios.isEmpty();
    // The list made with the read holds only for the view state it was made for.
    std::optional<ListaDaLeitura> pronta = std::move(leitura.lista);
    if (pronta) {
        AssinaturaDaLista vista = daLista().assinaturaDaLista();
        vista.versao = pronta->assinatura.versao;
        if (!semProvisorios || !(vista == pronta->assinatura))
            soltarAoFundo(*std::exchange(pronta, std::nullopt));
    }

    reinjetarProvisorios(threads, emCurso);
    soltarAoFundo(std::exchange(m_e.threads, {}),
                  std::exchange(m_lista->m_listaGuardada, std::nullopt));
    setThreads(std::move(threads), std::move(pronta));

    if (leitura.comEmCurso)
        contarEmCurso(emCurso, semProvisorios);
    // One entry per waiting request of the whole history: letting them go here was a good part
    // of applying an agent's line.
    if (!emCurso.isEmpty())
        soltarAoFundo(std::move(emCurso));

    if (comLista)
        corrigirSelecaoLida(anterior, posicao);

    const bool mesmosProjetos = projetosAntes && projetosDasThreads() == *projetosAntes;
    if (!mesmosProjetos) {
        // Made in the background from the same projects, unless provisional records moved
        // the threads or the projects were made here since.
        if (leitura.projetosMontados && semProvisorios
            && leitura.projetosMontadosAqui == m_projetosMontadosAqui)
            setProjetos(std::move(*leitura.projetosMontados));
        else
            setProjetos(montarProjetos());
    }

    if (m_e.primeiraCarga) {
        m_e.primeiraCarga = false;
        // The days look at every task: with the lists still being read, they wait for them.
        if (m_listasAoFundo)
            m_diasEsperamAsListas = true;
        else
            agendarDiasDasTarefasMarcadas();
    }

    if (!assuntoAntes || *assuntoAntes != assuntoDasTarefas())
        carregarTarefas();

    const qint64 aplicarMs = m_ambiente.milissegundos() - inicio;
    if (aplicarMs + leituraMs >= kLimiteDoLogMs)
        Log::write(QStringLiteral("recarregar: %1 ms na tela + %2 ms de leitura (%3 threads)")
                       .arg(QString::number(aplicarMs),
                            QString::number(leituraMs),
                            QString::number(m_e.threads.size())));
}

void DemandsModel::contarEmCurso(const QList<EmCurso> &emCurso, bool semProvisorios)
{
    // Provisional records are back in by now, so a request just sent counts too.
    const QDateTime agora = m_ambiente.agora();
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
    m_portas.agentes.aoContarPedidosEmCurso(pedidos);
    if (!m_e.somenteTarefas && !m_e.threadFixa)
        m_portas.agentes.aoMudarProjetosEmExecucao(emExecucao);
}

void DemandsModel::corrigirSelecaoLida(const std::optional<QString> &anterior,
                                       std::optional<int> posicao)
{
    const ListaMontada lista = daLista().listaMontada();
    auto visivel = [&lista](const std::optional<QString> &chave) {
        return chave && lista.posicoes.contains(*chave);
    };
    bool retomada = false;
    if (m_e.primeiraCarga && !anterior) {
        const auto guardada = UserDefaults::string(QStringLiteral("demandas.selecionada"));
        if (guardada && visivel(guardada)) {
            selecionar(guardada, QStringLiteral("retomada do último uso"));
            retomada = true;
        }
    }
    if (!retomada && !visivel(m_e.selecionada)) {
        const auto vizinho = vizinha(posicao);
        selecionar(vizinho ? std::optional<QString>(vizinho->chave) : std::nullopt,
                   anterior.value_or(QStringLiteral("nil")) + QStringLiteral(" saiu da lista de ")
                       + QString::number(lista.visiveis.size()));
    }
}

bool DemandsModel::pendurar(const Demanda &demanda, QList<Demanda> &em, const QString &sob)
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

void DemandsModel::reinjetarProvisorios(QList<ThreadDeDemandas> &threads, QList<EmCurso> &emCurso)
{
    if (m_e.provisorios.isEmpty())
        return;
    const QDateTime agora = m_ambiente.agora();
    QList<Provisorio> mantidos;
    for (const Provisorio &p : std::as_const(m_e.provisorios)) {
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
    m_e.provisorios = mantidos;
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
