#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/agents/AgentesComFuncao.h"
#include "base/contacts/Contato.h"
#include "base/core/CamposDoModelo.h"
#include "base/core/ProcuraNoTexto.h"
#include "base/core/TrocaDoCampo.h"
#include "base/history/DemandsStore.h"
#include "base/history/TextoUtf8.h"
#include "base/history/ThreadDeDemandas.h"
#include "base/history/ThreadManual.h"
#include "base/journal/Agenda.h"
#include "base/kanban/Kanban.h"
#include "base/links/Links.h"
#include "base/mainwindow/AchadoDaBusca.h"
#include "base/mainwindow/IndiceDaPaleta.h"
#include "base/mainwindow/PortaDaNavegacao.h"
#include "base/mainwindow/PortaDaPlataforma.h"
#include "base/mainwindow/PortaDasJanelas.h"
#include "base/mainwindow/PortaDasReferencias.h"
#include "base/mainwindow/PortaDoPipeline.h"
#include "base/mainwindow/PortaDosAgentes.h"
#include "base/mainwindow/PortaDosComandos.h"
#include "base/mainwindow/PortasDoModelo.h"
#include "base/mainwindow/TiposDaJanela.h"
#include "base/projects/EdicaoDeProjeto.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/report/MarcasDoTexto.h"
#include "base/tasks/Etiquetas.h"
#include "base/tasks/Tarefa.h"

struct MemoriaDaBusca;

class AlvoDasTeclasDasTarefas;
class CargaDasTarefas;
class DesfazerDaJanela;
class EstadoDosComandos;
class EstadoDoModalDaTarefa;
class LeituraDaJanela;
class MedidorDaGravacao;
class ModeloDaApi;
class ModeloDaBuscaGeral;
class ModeloDaRevisao;
class ModeloDasTarefasDaJanela;
class ModeloDasEtiquetas;
class ModeloDoProjeto;
class ModeloDosContatos;
class ModeloDoPipeline;
class ModeloDaColunaDaLista;
class ModeloDaThread;
class TeclasDasTarefas;
namespace Links {
struct Alvo;
}
class TextoEmEscrita;
struct ProjetoSugerido;
struct ProjetoNovo;

// Published fields: every change notifies the views through `mudou`. Columns: type, name,
// setter, value at construction. Types with commas go through the aliases in the class.
#define QV_DEMANDAS_PUBLICADOS(X)                                                                  \
    X(QList<EmTriagem>, triagem, setTriagem, {})                                                   \
    X(bool, painelCompleto, setPainelCompleto, true)                                               \
    X(bool, registroNovoNoDia, setRegistroNovoNoDia, false)                                        \
    X(std::optional<QString>, demandaEmFoco, setDemandaEmFoco, std::nullopt)                       \
    X(bool, revisando, setRevisando, false)                                                        \
    X(QStringList, filaDeRevisao, setFilaDeRevisao, {})                                            \
    X(int, revisadosHoje, setRevisadosHoje, 0)                                                     \
    X(bool, mostrarEncerradas, setMostrarEncerradas, false)                                        \
    X(bool, mostrarArquivadas, setMostrarArquivadas, false)                                        \
    X(std::optional<QString>, aviso, setAviso, std::nullopt)                                       \
    X(std::optional<QString>, escrevendoEm, setEscrevendoEm, std::nullopt)                         \
    X(bool, pedirTecladoNaJanela, setPedirTecladoNaJanela, false)                                  \
    X(bool, gravando, setGravando, false)                                                          \
    X(bool, transcrevendo, setTranscrevendo, false)                                                \
    X(std::optional<QString>, renomeando, setRenomeando, std::nullopt)                             \
    X(QString, tituloEditado, setTituloEditado, {})                                                \
    X(bool, pedirFocoNoTitulo, setPedirFocoNoTitulo, false)                                        \
    X(std::optional<QString>, confirmandoExclusao, setConfirmandoExclusao, std::nullopt)           \
    X(std::optional<QString>, confirmandoEncerramento, setConfirmandoEncerramento, std::nullopt)   \
    X(std::optional<QString>, migrandoParaProjeto, setMigrandoParaProjeto, std::nullopt)           \
    X(bool, mostrarTarefas, setMostrarTarefas, false)                                              \
    X(QList<QUrl>, referenciasDoProjeto, setReferenciasDoProjeto, {})                              \
    X(QList<Contato>, contatosDoProjeto, setContatosDoProjeto, {})                                 \
    X(std::optional<EdicaoDeProjeto::Dados>, editandoProjeto, setEditandoProjeto, std::nullopt)    \
    X(bool, buscaGeralAberta, setBuscaGeralAberta, false)                                          \
    X(bool, janelaNaTela, setJanelaNaTela, true)                                                   \
    X(std::optional<Agenda>, diaPendente, setDiaPendente, std::nullopt)                            \
    X(std::optional<QString>, enviandoAoOrquestrador, setEnviandoAoOrquestrador, std::nullopt)     \
    X(bool, atalhosAbertos, setAtalhosAbertos, false)                                              \
    X(bool, recomecando, setRecomecando, false)                                                    \
    X(QStringList, projetos, setProjetos, {})

// Published fields whose setters run a change hook; the setters are written out in the class.
#define QV_DEMANDAS_COM_GANCHO(X)                                                                  \
    X(QList<ThreadDeDemandas>, threads, {})                                                        \
    X(std::optional<QString>, selecionada, std::nullopt)                                           \
    X(Foco, foco, Foco::lista)                                                                     \
    X(QString, filtro, {})                                                                         \
    X(bool, tarefasRecolhidas, false)                                                              \
    X(bool, mostrarConcluidasNasTarefas, true)                                                     \
    X(std::optional<QString>, tarefaEmFoco, std::nullopt)                                          \
    X(std::optional<QString>, filtroProjeto, std::nullopt)                                         \
    X(std::optional<QString>, diaFixado, std::nullopt)                                             \
    X(bool, revisaoIncluiEmDia, false)                                                             \
    X(std::optional<QString>, editandoNo, std::nullopt)

// Plain state: readable and writable, observed by nobody.
#define QV_DEMANDAS_SIMPLES(X)                                                                     \
    X(std::optional<QString>, threadFixa, setThreadFixa, std::nullopt)                             \
    X(QString, motivoDaSelecao, setMotivoDaSelecao, QStringLiteral("?"))                           \
    X(bool, compositorNoFoco, setCompositorNoFoco, false)                                          \
    X(bool, filtroFocado, setFiltroFocado, false)                                                  \
    X(bool, aguardandoG, setAguardandoG, false)                                                    \
    X(bool, somenteTarefas, setSomenteTarefas, false)                                              \
    X(std::optional<QString>, etiquetaDaJanela, setEtiquetaDaJanela, std::nullopt)                 \
    X(QStringList, etiquetasDaVisao, setEtiquetasDaVisao, {})                                      \
    X(std::optional<DestinoDaVoz>, destinoDaVoz, setDestinoDaVoz, std::nullopt)                    \
    X(std::optional<QString>, projetoDaFaixa, setProjetoDaFaixa, std::nullopt)                     \
    X(std::optional<QDateTime>, diaDaJanela, setDiaDaJanela, std::nullopt)                         \
    X(QList<Provisorio>, provisorios, setProvisorios, {})                                          \
    X(bool, primeiraCarga, setPrimeiraCarga, true)                                                 \
    X(QString, assinaturaLida, setAssinaturaLida, {})                                              \
    X(std::optional<QString>, pastaComSessaoSemCanal, setPastaComSessaoSemCanal, std::nullopt)     \
    X(QSet<QString>, diasAbertosAgora, setDiasAbertosAgora, {})

// The model of one main-window instance: the threads of the history, the grouped list and
// its selection, the focused column, the tasks column and per-column undo. It holds no
// widget; views observe `mudou`.
class DemandsModel final : public QObject, public TiposDaJanela
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DemandsModel)

public:
    DemandsModel(bool carregar, const PortasDoModelo &portas, QObject *parent = nullptr);
    DemandsModel(bool carregar,
                 const PortasDoModelo &portas,
                 Ambiente ambiente,
                 QObject *parent = nullptr);
    ~DemandsModel() override;

    enum class Campo {
        QV_DEMANDAS_PUBLICADOS(QV_CAMPO_NOME) QV_DEMANDAS_COM_GANCHO(QV_CAMPO_NOME)
    };

    // --- fields

    QV_DEMANDAS_PUBLICADOS(QV_CAMPO_PUBLICADO)
    QV_DEMANDAS_COM_GANCHO(QV_CAMPO_LEITURA)
    QV_DEMANDAS_SIMPLES(QV_CAMPO_SIMPLES)

    // Every assignment adds 1 to `versaoDasThreads`.
    void setThreads(QList<ThreadDeDemandas> threads,
                    std::optional<ListaDaLeitura> pronta = std::nullopt);
    int versaoDasThreads() const { return m_versaoDasThreads; }
    void setSelecionada(const std::optional<QString> &chave);
    void setFoco(Foco foco);
    void setFiltro(const QString &filtro);
    void setTarefasRecolhidas(bool recolhidas);
    void setMostrarConcluidasNasTarefas(bool mostrar);
    void setTarefaEmFoco(const std::optional<QString> &id);
    // Saves the filter, records the position left and reloads the tasks column.
    void setFiltroProjeto(const std::optional<QString> &projeto);
    void setDiaFixado(const std::optional<QString> &chave);
    // Clearing it ends a rewrite, and with it the editing probe.
    void setEditandoNo(const std::optional<QString> &chave);

    // The list column: the grouped list of threads, the thread palette and the project selector.
    ModeloDaColunaDaLista &daLista() const { return *m_lista; }

    // The thread column: the composer, the timeline's edits and dictation from the window.
    ModeloDaThread &daThread() const { return *m_thread; }

    // The command palette's state, made with the model and kept for its life.
    EstadoDosComandos *estadoDosComandos() const { return m_estadoDosComandos; }

    // Pending deferred work (null when none was scheduled).
    std::shared_ptr<Adiado> completarPainel() const { return m_completarPainel; }
    std::shared_ptr<Adiado> relogioDaHora() const { return m_relogioDaHora; }
    std::shared_ptr<Adiado> gNasTarefas() const { return m_gNasTarefas; }
    void setGNasTarefas(std::shared_ptr<Adiado> g) { m_gNasTarefas = std::move(g); }

    const Ambiente &ambiente() const { return m_ambiente; }
    // The application's actions, as the model was made with them.
    const PortasDoModelo &portas() const { return m_portas; }

    // --- reading the history

    LeituraDaJanela &leitura() const { return *m_leitura; }

    // --- list and selection

    std::optional<ThreadDeDemandas> atual();
    std::optional<Demanda> demandaAtual();
    std::optional<QString> primeiroItem() const;
    std::optional<QString> projetoEmFoco();
    std::optional<QString> projetoDe(const std::optional<QString> &tarefa);
    void selecionar(const std::optional<QString> &chave, const QString &motivo);
    void selecionarVizinha(std::optional<int> posicao);
    void corrigirSelecao();
    void abrirAosPoucos();

    // --- focus

    QList<Demanda> ordemVisivel(const ThreadDeDemandas &thread) const;
    void entrarNaThread();
    void voltarParaLista();
    void voltarParaDemandas();
    void selecionarNoPeloClique(const QString &chave);
    void alternarColunaDeTarefas();
    void revisarVisibilidadeDasTarefas();

    // --- tasks column

    // Which list the column loads and when it reads it again, the known tags and the projects.
    CargaDasTarefas &cargaDasTarefas() const { return *m_cargaDasTarefas; }
    QList<Tarefa> tarefas() const;
    QList<Tarefa> tarefasEsperandoAHora() const;
    // In a list gathered from several projects, each project's first shown row -> its name.
    QHash<QString, QString> comecoDeProjeto() const;
    void agendarProximaHora();
    // The Diary date of what the window shows.
    std::optional<QDate> diaDaThread();
    bool mostrarConcluidasNoDia(const QDate &dia) const;
    void abrirDiasDasTarefasMarcadas();
    // `projetosDe(m_e.threads)`, kept until the threads change: a history line compares them
    // with the ones before it instead of building the projects again.
    const QStringList &projetosDasThreads();

    // --- the tasks column's actions

    ModeloDasTarefasDaJanela &colunaDeTarefas() const { return *m_tarefas; }

    // --- the command palette (base/navigation/ComandosDaJanela)

    PortaDosComandos &dosComandos() const { return *m_comandos; }

    // What a control whose screen or window is not in this build does, whoever offers it:
    // the beep, a notice at the window's foot naming it (`tela`, an interface text) and a
    // log line. Never nothing.
    void indisponivel(const QString &tela);

    // --- whole-project actions and the kanban board's bindings

    ModeloDoProjeto &doProjeto() const { return *m_projeto; }

    // --- the reference strip and the reference screen's hooks
    // (base/references/ReferenciasDaJanela)

    PortaDasReferencias &dasReferencias() const { return *m_referencias; }

    // --- undo and redo, per column

    DesfazerDaJanela &desfazer() const { return *m_desfazer; }

    // --- review decisions (the thread column's; their writers' failure stays here)

    // Why the last change to reviews.json was not written: the file and the reason, in the
    // log's words, with code DemandsStore::kReviewsIlegiveis when the file is unreadable.
    const Error &falhaDaGravacao() const { return m_falhaDaGravacao; }
    // The thread and the record with that key.
    std::optional<std::pair<ThreadDeDemandas, Demanda>> achar(const QString &chave) const;

    // --- the model as the request pipeline, the agent API and the tasks column's keys see it

    ModeloDoPipeline &comoModeloDoPipeline();
    ModeloDaApi &comoModeloDaApi();
    AlvoDasTeclasDasTarefas &comoAlvoDasTeclas();
    // Drops the triage rows older than 180 s.
    void limparTriagemVelha();
    void fecharTriagem(const QString &chave);
    // What the window shows, for the local API.
    QJsonObject retratoDaLista();

    // --- links, navigation history and Diary days (base/navigation/NavegacaoDaJanela)

    PortaDaNavegacao &daNavegacao() const { return *m_navegacao; }

    // --- the contacts screen

    ModeloDosContatos &dosContatos() const { return *m_contatos; }

    // --- the tags screen

    ModeloDasEtiquetas &dasEtiquetas() const { return *m_etiquetas; }

    // --- the global search (base/navigation/ModeloDaBuscaGeral)

    ModeloDaBuscaGeral &daBusca() const { return *m_busca; }

    // --- project review mode

    // The review mode's actions and counters; its state is the fields above.
    ModeloDaRevisao &revisao() const { return *m_revisao; }
    // Stores the choice and, in review, rebuilds the queue around the project shown.
    void setRevisaoIncluiEmDia(bool inclui);

    // --- palette options and project selector

signals:
    void mudou(DemandsModel::Campo campo);
    // Something computed from the fields changed without a field changing (the hour of a
    // task came): views read the computed lists again.
    void anunciou();

private:
    friend class ModeloDaColunaDaLista;
    friend class ModeloDaThread;
    friend class DecisoesDaThread;
    friend class LeituraDaJanela;
    friend class DesfazerDaJanela;
    friend class CargaDasTarefas;

    struct Estado
    {
        QV_DEMANDAS_PUBLICADOS(QV_CAMPO_MEMBRO)
        QV_DEMANDAS_COM_GANCHO(QV_CAMPO_MEMBRO_DE_GANCHO)
        QV_DEMANDAS_SIMPLES(QV_CAMPO_MEMBRO)
    };

    QV_TROCA_DO_CAMPO

    // Review decisions: each writer reads reviews.json again, changes it and saves it; false
    // (logged and shown) when the file could not be read or written.
    bool
    alterarReviews(const std::function<void(DemandsStore::Reviews &, const QString &agora)> &mudar);
    bool registrar(const QString &chave,
                   const QString &estado,
                   const std::optional<QString> &retrabalho);
    bool marcarArquivadas(const QStringList &chaves);
    std::optional<std::pair<ThreadDeDemandas, Demanda>>
    alterar(const QString &chave, const std::function<void(Demanda &)> &mudar);
    void alterarThread(const QString &chave, const std::function<void(ThreadDeDemandas &)> &mudar);
    std::optional<ThreadDeDemandas> threadDaChave(const QString &chave) const;
    std::optional<int> posicaoNaLista(const QString &chave);

    void construir(bool carregar);
    std::optional<ThreadDeDemandas> vizinha(std::optional<int> posicao);
    QString nomeDaThread(const QString &chave) const;
    void adiarPainelCompleto();
    void aoMudarSelecionada(const std::optional<QString> &anterior);
    void aoMudarFoco();
    std::optional<QString> chaveDaJanela();

    PortasDoModelo m_portas;
    Ambiente m_ambiente;
    Estado m_e;
    std::unique_ptr<ModeloDaColunaDaLista> m_lista;
    std::unique_ptr<ModeloDaThread> m_thread;
    std::unique_ptr<LeituraDaJanela> m_leitura;
    std::unique_ptr<DesfazerDaJanela> m_desfazer;
    std::unique_ptr<CargaDasTarefas> m_cargaDasTarefas;
    int m_versaoDasThreads = 0;
    // The distinct projects of `m_e.threads` in order, valid while their version matches.
    QStringList m_projetosDasThreads;
    int m_versaoDosProjetos = -1;
    std::shared_ptr<Adiado> m_completarPainel;
    std::shared_ptr<Adiado> m_relogioDaHora;
    std::shared_ptr<Adiado> m_gNasTarefas;
    QMetaObject::Connection m_observadorDeFora;
    std::unique_ptr<ModeloDoPipeline> m_comoModeloDoPipeline;
    std::unique_ptr<ModeloDaApi> m_comoModeloDaApi;
    Error m_falhaDaGravacao;
    std::unique_ptr<AlvoDasTeclasDasTarefas> m_comoAlvoDasTeclas;

    std::unique_ptr<ModeloDaRevisao> m_revisao;
    std::unique_ptr<ModeloDasEtiquetas> m_etiquetas;
    std::unique_ptr<ModeloDosContatos> m_contatos;
    std::unique_ptr<ModeloDoProjeto> m_projeto;
    // The project's actions act on the window's subject.
    friend class ModeloDoProjeto;
    // A child, made by construirBusca, which lives beside the search's own code: this folder
    // comes before the search's in the layer order.
    void construirBusca();
    ModeloDaBuscaGeral *m_busca = nullptr;
    // The navigation, made by construirNavegacao beside its own code for the same reason,
    // works on the window's fields.
    friend class NavegacaoDaJanela;
    void construirNavegacao();
    std::unique_ptr<PortaDaNavegacao> m_navegacao;
    // The palette's, likewise.
    void construirComandos();
    std::unique_ptr<PortaDosComandos> m_comandos;
    // The reference material's, likewise; it reads the window's subject.
    friend class ReferenciasDaJanela;
    void construirReferencias();
    std::unique_ptr<PortaDasReferencias> m_referencias;

    EstadoDosComandos *m_estadoDosComandos = nullptr;

    std::unique_ptr<ModeloDasTarefasDaJanela> m_tarefas;
    // The column reads the window's key and sends through the one road out of the window.
    friend class ModeloDasTarefasDaJanela;
};
