#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "base/tasks/Tarefa.h"

// The operations and transient fields of the main window model that the tasks column's
// single keys reach. The model implements it; the key handler owns no state of its own
// except the pending single g.
class AlvoDasTeclasDasTarefas
{
public:
    virtual ~AlvoDasTeclasDasTarefas() = default;

    virtual std::optional<QString> migrandoTarefa() const = 0;
    virtual void setMigrandoTarefa(const std::optional<QString> &id) = 0;
    virtual std::optional<QString> confirmandoExclusaoDeTarefa() const = 0;
    virtual void setConfirmandoExclusaoDeTarefa(const std::optional<QString> &id) = 0;
    virtual bool recomecando() const = 0;
    virtual void setRecomecando(bool armado) = 0;
    virtual void setAviso(const QString &aviso) = 0;

    // The highlighted row, if any.
    virtual std::optional<Tarefa> tarefaAtual() const = 0;
    virtual QList<Tarefa> tarefas() const = 0;
    virtual void setTarefaEmFoco(const QString &id) = 0;
    // The first row that is not a section.
    virtual std::optional<QString> primeiroItem() const = 0;
    // A window of one checklist.
    virtual bool somenteTarefas() const = 0;
    // "#tag" in a tag window, else the project in focus.
    virtual std::optional<QString> projetoDaColuna() const = 0;

    virtual void migrarParaThreadAberta() = 0;
    virtual void migrarParaThreadNova() = 0;
    virtual void escolherProjetoDaMigracao() = 0;
    virtual void desfazerNoPainel() = 0;
    virtual void refazerNoPainel() = 0;
    virtual void moverTarefa(int passo) = 0;
    virtual void moverTarefaNaOrdem(int passo) = 0;
    virtual void pedirMigracao() = 0;
    virtual void abrirEdicaoDaTarefa() = 0;
    virtual void abrirKanban() = 0;
    virtual void abrirEtiquetasDaTarefa() = 0;
    virtual void alternarConclusaoDaTarefa() = 0;
    virtual void abrirCriacaoDeTarefa(bool cabecalho) = 0;
    virtual void apagarTarefa(const QString &id) = 0;
    virtual void abrirAdiamento() = 0;
    virtual void desmarcarConcluidas(const QString &origem) = 0;
    virtual void irParaOProjetoDaTarefa() = 0;
    virtual void abrirLinkDaTarefa() = 0;
    virtual void abrirFiltroDeTarefas() = 0;
    virtual void abrirComandos() = 0;
    virtual void identarTarefa(int passo) = 0;
    virtual void voltarParaLista() = 0;
};

// The single-key commands of the tasks column, with the double presses (d d, the checklist
// restart) and the single g that waits 0.45 s for a second one.
class TeclasDasTarefas final
{
public:
    static constexpr int esperaDoG = 450; // milliseconds

    // Runs the action after the delay; the returned function cancels it.
    using Agendar = std::function<std::function<void()>(int ms, std::function<void()> acao)>;

    explicit TeclasDasTarefas(AlvoDasTeclasDasTarefas &alvo, Agendar agendar = {});
    ~TeclasDasTarefas();
    TeclasDasTarefas(const TeclasDasTarefas &) = delete;
    TeclasDasTarefas &operator=(const TeclasDasTarefas &) = delete;

    // The typed character with its case (" " for space, "\t" for tab); true when used.
    bool teclaNasTarefas(const QString &tecla, bool vimMode);

    bool gPendente() const { return static_cast<bool>(m_cancelarG); }

    // A checklist column: the no-project list or a registered project of that kind.
    static bool ehChecklist(const std::optional<QString> &projeto);

private:
    void cancelarG();
    void apagarComConfirmacao();
    void primeiraOuProjeto();
    void recomecar(bool vimMode);

    AlvoDasTeclasDasTarefas &m_alvo;
    Agendar m_agendar;
    // The pending g's timer, as the scheduler hands back its cancel; unset, no g waits.
    std::function<void()> m_cancelarG;
};
