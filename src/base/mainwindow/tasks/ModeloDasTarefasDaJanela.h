#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QUrl>

#include "base/history/ThreadDeDemandas.h"
#include "base/tasks/Tarefa.h"

class DemandsModel;
class EstadoDoModalDaTarefa;
class TeclasDasTarefas;

// The tasks column's actions in one main window: the creation line, the column's filter,
// postponing, indenting and ordering, the edit modal, row actions, drops, migration into a
// thread or another project, the column's single keys and the hand-off to the orchestrator.
// The tasks it shows and its published state are the window's fields, so the views that watch
// them stay as they are; it reaches the window through its public fields and setters and the
// few private steps it is a friend for.
class ModeloDasTarefasDaJanela final
{
public:
    explicit ModeloDasTarefasDaJanela(DemandsModel &janela);
    ~ModeloDasTarefasDaJanela();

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

private:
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
};
