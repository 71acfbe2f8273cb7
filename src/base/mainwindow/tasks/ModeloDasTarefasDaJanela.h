#pragma once

#include <memory>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/core/CamposDoModelo.h"
#include "base/core/TrocaDoCampo.h"
#include "base/history/ThreadDeDemandas.h"
#include "base/mainwindow/CamposRetransmitidos.h"
#include "base/mainwindow/TiposDaJanela.h"
#include "base/report/MarcasDoTexto.h"
#include "base/tasks/Tarefa.h"

class DemandsModel;
class EstadoDoModalDaTarefa;
class ModeloDaColunaDaLista;
class ModeloDaThread;
class TeclasDasTarefas;

// Published fields only the tasks column's views watch: every change notifies them through
// `mudou`. Columns: type, name, setter, value at construction.
#define QV_TAREFAS_PUBLICADOS(X)                                                                   \
    X(QList<Tarefa>, tarefasCarregadas, setTarefasCarregadas, {})                                  \
    X(std::optional<QString>, avisoDasTarefas, setAvisoDasTarefas, std::nullopt)                   \
    X(QString, filtroDeTarefas, setFiltroDeTarefas, {})                                            \
    X(bool, filtrandoTarefas, setFiltrandoTarefas, false)                                          \
    X(bool, pedirFocoNoFiltroDeTarefas, setPedirFocoNoFiltroDeTarefas, false)                      \
    X(bool, mostrarAntesDaHora, setMostrarAntesDaHora, false)                                      \
    X(std::optional<QString>, concluidaAgora, setConcluidaAgora, std::nullopt)                     \
    X(bool, criandoTarefa, setCriandoTarefa, false)                                                \
    X(int, recuoDaCriacao, setRecuoDaCriacao, 0)                                                   \
    X(QList<QUrl>, anexosDaCriacao, setAnexosDaCriacao, {})                                        \
    X(std::optional<QString>, adiandoTarefa, setAdiandoTarefa, std::nullopt)                       \
    X(bool, criandoCabecalho, setCriandoCabecalho, false)                                          \
    X(QStringList, etiquetasConhecidas, setEtiquetasConhecidas, {})                                \
    X(QList<MarcasDoTexto::Sugestao>, sugestoes, setSugestoes, {})                                 \
    X(int, sugestaoDestacada, setSugestaoDestacada, 0)                                             \
    X(bool, pedirFocoNaTarefa, setPedirFocoNaTarefa, false)                                        \
    X(std::optional<QString>,                                                                      \
      confirmandoExclusaoDeTarefa,                                                                 \
      setConfirmandoExclusaoDeTarefa,                                                              \
      std::nullopt)                                                                                \
    X(std::optional<QString>, migrandoTarefa, setMigrandoTarefa, std::nullopt)                     \
    X(ProjetoPorTarefa, projetoDaTarefa, setProjetoDaTarefa, {})

// Published fields whose setters run a change hook; the setters are written out in the class.
#define QV_TAREFAS_COM_GANCHO(X) X(QString, tituloDaTarefa, {})

// Plain state: readable and writable, observed by nobody.
#define QV_TAREFAS_SIMPLES(X)                                                                      \
    X(QString, textoDoAdiamento, setTextoDoAdiamento, {})                                          \
    X(std::optional<QDateTime>, adiamentoPedidoEm, setAdiamentoPedidoEm, std::nullopt)

// The window's fields the tasks column's views also watch: their changes reach the views
// through this model's `mudou`, under the same names.
#define QV_TAREFAS_DA_JANELA(X)                                                                    \
    X(selecionada)                                                                                 \
    X(filtroProjeto)                                                                               \
    X(mostrarConcluidasNasTarefas)

// The window's fields those views also read, here as in the window; their changes reach them
// the same way. Columns: type, name.
#define QV_TAREFAS_LIDOS_DA_JANELA(X)                                                              \
    X(TiposDaJanela::Foco, foco)                                                                   \
    X(std::optional<QString>, tarefaEmFoco)

// The tasks column's model in one main window: the fields its views watch, and its actions
// (the creation line, the column's filter, postponing, indenting and ordering, the edit modal,
// row actions, drops, migration into a thread or another project, the column's single keys and
// the hand-off to the orchestrator). The window that owns it keeps the selection and what other
// columns watch too; it reaches the window through its public fields and setters and the few
// private steps it is a friend for.
class ModeloDasTarefasDaJanela final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloDasTarefasDaJanela)

public:
    using Foco = TiposDaJanela::Foco;
    using ProjetoPorTarefa = TiposDaJanela::ProjetoPorTarefa;

    explicit ModeloDasTarefasDaJanela(DemandsModel &janela);
    ~ModeloDasTarefasDaJanela() override;

    enum class Campo {
        QV_TAREFAS_PUBLICADOS(QV_CAMPO_NOME) QV_TAREFAS_COM_GANCHO(QV_CAMPO_NOME)
            QV_TAREFAS_DA_JANELA(QV_RETRANSMITIDO_NOME) QV_TAREFAS_LIDOS_DA_JANELA(QV_CAMPO_NOME)
    };

    // --- fields

    QV_TAREFAS_PUBLICADOS(QV_CAMPO_PUBLICADO)
    QV_TAREFAS_COM_GANCHO(QV_CAMPO_LEITURA)
    QV_TAREFAS_SIMPLES(QV_CAMPO_SIMPLES)

    // Recomputes the creation line's suggestions.
    void setTituloDaTarefa(const QString &titulo);

    // The window's fields and clock, as the column's views read them.
    QV_TAREFAS_LIDOS_DA_JANELA(QV_RETRANSMITIDO_LEITURA)
    void setFoco(Foco foco);
    void setTarefaEmFoco(const std::optional<QString> &id);
    QDateTime agora() const;
    // The tag of a tag window; its column lists that tag's tasks.
    const std::optional<QString> &etiquetaDaJanela() const;
    // The filtered project, else the open thread's.
    std::optional<QString> projetoEmFoco();
    // The open journal thread's day.
    std::optional<QDate> diaDaThread();
    // Asks the window to take the keyboard back from a field.
    void setPedirTecladoNaJanela(bool pedir);
    // The column's rows, as the window lists them.
    QList<Tarefa> tarefas() const;
    // For rows gathered from several projects, the first row of each project with its name.
    QHash<QString, QString> comecoDeProjeto() const;
    // The loaded rows whose hour has not come yet.
    QList<Tarefa> tarefasEsperandoAHora() const;
    // The project whose list holds the task.
    std::optional<QString> projetoDe(const std::optional<QString> &tarefa);
    // The thread open in the window.
    std::optional<ThreadDeDemandas> threadAtual();
    void alternarColunaDeTarefas();
    void setEnviandoAoOrquestrador(const std::optional<QString> &id);
    // The thread column, which takes the Markdown dropped on the column.
    ModeloDaThread &daThread() const;
    // The list column, whose project menu the column's header shows too.
    ModeloDaColunaDaLista &daLista() const;

    // The focused row; the first row when the focus names none of them.
    std::optional<Tarefa> tarefaAtual() const;
    // "#" and the tag in a tag window, else the project in focus.
    std::optional<QString> projetoDaColuna();
    // The creation line has the keyboard: Tab indents it.
    bool campoDeCriacaoEmUso() const;

    EstadoDoModalDaTarefa *modalDaTarefa() const;
    std::optional<Tarefa> editandoTarefa() const;
    void setEditandoTarefa(const std::optional<Tarefa> &tarefa);
    void setPedidoNaEscolhaDoModal(int pedido);
    void setPedirFicha(int passo);
    bool escolhaAbertaNoModal() const;
    void setEscolhaAbertaNoModal(bool aberta);
    void setPedirGuardarTarefa(bool pedir);

    void entrarNasTarefas();
    void abrirCriacaoDeTarefa(bool cabecalho);
    void criarTarefaNoFim();
    std::optional<int> tetoDoRecuo(const QString &id);
    void salvarTarefa();
    void tirarAnexoDaCriacao(const QUrl &url);
    void atualizarSugestoes();
    void aplicarSugestao();
    void recuarCriacao(int passo);
    void fecharCriacaoDeTarefa();
    void voltarParaTarefas();

    void abrirFiltroDeTarefas();
    void sairDoFiltroDeTarefas();
    void limparFiltroDeTarefas();
    void sairDoFiltroParaLista();

    void abrirAdiamento();
    void confirmarAdiamento();
    void fecharAdiamento();
    void adiarPeloMenu(const QString &id, const QString &texto);

    void identarTarefa(int passo);
    void moverTarefaNaOrdem(int passo);
    void abrirEdicaoDaTarefa();
    void guardarTarefaEditada(const Tarefa &tarefa);

    void alternarConclusaoDaTarefa(const std::optional<QString> &id = std::nullopt);
    void apagarTarefa();
    void moverTarefa(int passo);
    void desmarcarConcluidas(const QString &origem);
    void irParaOProjetoDaTarefa();
    void abrirLinkDaTarefa();
    void abrirEtiquetasDaTarefa();
    void salvarVersaoDoChecklist();
    void restaurarVersaoDoChecklist(const QString &nome);
    void abrirKanban();

    void soltarTarefa(const QString &id, const QString &alvo);
    void soltarNoFim(const QString &id);
    bool soltarTarefaFora(const QString &id, bool naThreadAberta);
    void pedirMigracao();
    void migrarParaThreadAberta();
    void migrarParaThreadNova();
    void escolherProjetoDaMigracao();
    void migrarParaOutroProjeto(const QString &id, const QString &projeto);

    // Sending a task to the orchestrator.

    // Focuses the task and opens its sheet; an unknown id or a header row only beeps.
    void pedirEnvioAoOrquestrador(const QString &id);
    // Closes the sheet first, then hands the task's whole text to `aoEnviarAoOrquestrador`.
    void enviarAoOrquestrador(const QString &id, const QString &informacoes);
    // The request: what the user added (or a default line), every field of the task and its
    // attachments block.
    static QString pedidoAoOrquestrador(const Tarefa &tarefa,
                                        const QString &projeto,
                                        const std::optional<QString> &secao,
                                        const QString &informacoes);

    // A typed character while the tasks column has the keyboard; true when it was used.
    bool teclaNasTarefas(const QString &tecla);

signals:
    void mudou(ModeloDasTarefasDaJanela::Campo campo);
    // The window's notice that something computed from the fields changed (the hour of a task
    // came): views read the computed lists again.
    void anunciou();

private:
    struct Estado
    {
        QV_TAREFAS_PUBLICADOS(QV_CAMPO_MEMBRO)
        QV_TAREFAS_COM_GANCHO(QV_CAMPO_MEMBRO_DE_GANCHO)
        QV_TAREFAS_SIMPLES(QV_CAMPO_MEMBRO)
    };

    QV_TROCA_DO_CAMPO

    // The title of the header row above the task in its project's list.
    std::optional<QString> secaoDe(const QString &id);
    std::optional<Tarefa> tarefaDeCimaNaCriacao() const;
    void fecharLinhaDoAdiamento();
    void enviarTarefaNaThread(const Tarefa &tarefa,
                              const QString &lista,
                              const ThreadDeDemandas &thread);
    bool soltarDeOutraJanela(const QString &id, const QString &alvo);
    bool soltarDeOutraJanelaFora(const QString &id, bool naThreadAberta);
    mutable EstadoDoModalDaTarefa *m_modalDaTarefa = nullptr;
    std::shared_ptr<TeclasDasTarefas> m_teclasDasTarefas;
    DemandsModel &m_janela;
    Estado m_e;
};
