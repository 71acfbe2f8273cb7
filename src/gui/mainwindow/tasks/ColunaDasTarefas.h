#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QPoint>
#include <QWidget>

#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "gui/mainwindow/tasks/DelegadoDasTarefas.h"

class AgendaDoProjeto;
class EventosDoDia;
class EscolhaDeSugestoes;
class LinhaDeAdiamento;
class LinhaDeCriacao;
class ModeloDasTarefas;
class PerguntaDaTarefa;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QToolButton;
class QVariantAnimation;

// The tasks column: the header with its buttons, the search row and the list of the focused
// project's or the window tag's tasks, drawn by one view and one delegate. The creation line,
// the postpone band and the row questions are laid over the rows that make room for them. It
// keeps only view state (the drag target, the row under the pointer); every action is the
// model's.
class ColunaDasTarefas final : public QWidget
{
    Q_OBJECT

public:
    using Linha = VistaDasTarefas::Linha;
    using Tipo = VistaDasTarefas::Linha::Tipo;
    using BotaoDoCabecalho = VistaDasTarefas::BotaoDoCabecalho;

    ColunaDasTarefas(ModeloDasTarefasDaJanela &modelo,
                     double escala,
                     bool somenteTarefas,
                     QWidget *parent = nullptr);

    QLabel *titulo() const { return m_titulo; }
    // A header button; null when the window has none of that kind.
    QToolButton *botao(BotaoDoCabecalho::Tipo tipo) const;
    QToolButton *menuDoProjeto() const { return m_menuDoProjeto; }
    QWidget *linhaDeBusca() const { return m_linhaDeBusca; }
    QLineEdit *busca() const { return m_busca; }
    QToolButton *limparBusca() const { return m_limparBusca; }
    QListView *lista() const { return m_lista; }
    ModeloDasTarefas *modeloDasTarefas() const { return m_modeloDasTarefas; }
    DelegadoDasTarefas *delegado() const { return m_delegado; }
    LinhaDeCriacao *linhaDeCriacao() const { return m_criacao; }
    EscolhaDeSugestoes *sugestoes() const { return m_sugestoes; }
    LinhaDeAdiamento *linhaDeAdiamento() const { return m_adiamento; }
    PerguntaDaTarefa *confirmacao() const { return m_confirmacao; }
    PerguntaDaTarefa *migracao() const { return m_migracao; }
    AgendaDoProjeto *agenda() const { return m_agenda; }
    // The journal day's calendar events at the head of the list.
    EventosDoDia *eventosDoDia() const { return m_eventosDoDia; }
    const DelegadoDasTarefas::Vista &vista() const { return m_vista; }

    // Whether the journal's day shows its calendar ("agendaNasTarefas", default on).
    bool agendaNasTarefas() const;
    void setAgendaNasTarefas(bool ligada);

    // The task rows out of view are measured over later turns of the event loop; until then
    // they take the mean height. These measure them all now, and tell whether any is left.
    void medirTodasAsLinhas();
    bool medindoLinhas() const;

    // Where a row lies in the viewport (empty when it is not laid out).
    QRect retanguloDaLinha(int row) const;

    // The pointer actions on a row, as the viewport's mouse reaches them.
    void clicar(int row, const QPoint &noViewport);
    // The context menu of a task row (the caller owns it).
    QMenu *menuDaTarefa(const Tarefa &tarefa, QWidget *pai);
    // A text dropped on a row (a task's id) or on the end row.
    void soltarTexto(int row, const QString &texto);
    // A drag hovers a row (-1: it left the rows).
    void arrastarSobre(int row);

    // Runs work later on the main thread; tests hold it to run it themselves.
    void setAgendar(std::function<void(int ms, std::function<void()>)> agendar);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    using Campo = ModeloDasTarefasDaJanela::Campo;
    using Foco = ModeloDasTarefasDaJanela::Foco;

    void montarCabecalho();
    void montarBusca();
    void aoMudar(Campo campo);
    void reconstruir();
    // From the rebuild's reading of the model (its subject and search).
    void atualizarCabecalho(const VistaDasTarefas::Entrada &e);
    void atualizarBusca();
    // The heading beside the buttons where the column is wide enough for both, on a line of
    // its own above them where it is not; the new task's button drops its word where even
    // the buttons alone do not fit.
    void arranjarCabecalho();
    void posicionarPecas();
    // A row's piece asks for another height than its row has.
    bool pecaMudouDeAltura() const;
    void posicionarSugestoes();
    void rolarParaOFoco();
    // The focused task's row is the list's current one to a screen reader; `dizer` tells it
    // so while the keys are in this column.
    void marcarOFoco(bool dizer);
    void focarCriacao(bool agora);
    int alturaDaPeca(Tipo tipo, int largura) const;
    QWidget *peca(Tipo tipo) const;
    void agir(const Tarefa &tarefa, VistaDasTarefas::ItemDoMenu::Acao acao);
    void comecarArraste(int row);

    ModeloDasTarefasDaJanela &m_modelo;
    double m_escala;
    bool m_somenteTarefas;
    // Injected so tests run the timers themselves; one call, no bundle to type.
    std::function<void(int, std::function<void()>)> m_agendar;
    DelegadoDasTarefas::Vista m_vista;

    QLabel *m_titulo = nullptr;
    QHBoxLayout *m_linhaDoTitulo = nullptr;
    QHBoxLayout *m_linhaDosBotoes = nullptr;
    int m_tarefaComTexto = 0;
    QHash<int, QToolButton *> m_botoes;
    QToolButton *m_menuDoProjeto = nullptr;
    QWidget *m_linhaDeBusca = nullptr;
    QLineEdit *m_busca = nullptr;
    QToolButton *m_limparBusca = nullptr;
    QListView *m_lista = nullptr;
    ModeloDasTarefas *m_modeloDasTarefas = nullptr;
    DelegadoDasTarefas *m_delegado = nullptr;
    LinhaDeCriacao *m_criacao = nullptr;
    EscolhaDeSugestoes *m_sugestoes = nullptr;
    LinhaDeAdiamento *m_adiamento = nullptr;
    PerguntaDaTarefa *m_confirmacao = nullptr;
    PerguntaDaTarefa *m_migracao = nullptr;
    AgendaDoProjeto *m_agenda = nullptr;
    EventosDoDia *m_eventosDoDia = nullptr;

    // What the header's buttons were last set from.
    struct Cabecalho
    {
        QList<BotaoDoCabecalho> botoes;
        bool deEtiqueta = false;
        qint64 paleta = 0;
        bool operator==(const Cabecalho &) const = default;
    };
    std::optional<Cabecalho> m_cabecalho;
    std::optional<QString> m_adiamentoMostrado;
    std::optional<QPoint> m_inicioDoArraste;
    int m_linhaDoArraste = -1;
    int m_alturaDaCriacao = 34;
    bool m_reconstruindo = false;
    QVariantAnimation *m_rolagem = nullptr;
};
