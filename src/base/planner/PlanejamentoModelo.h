#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include "base/calendar/AgendaDoGoogle.h"
#include "base/core/Result.h"
#include "base/core/Tecla.h"
#include "base/planner/PlanoDoDia.h"
#include "base/taskcolumn/AcoesDeTarefa.h"
#include "base/tasks/Tarefa.h"

class QTimer;
class TarefasDoPlano;

// The model of one day's planner: the day's tasks, plan-only items and calendar events on a
// half-hour grid, with the selection and modes of the planner's views. It owns the day's plan
// file while it exists: read once at creation, written whole after every change.
// Main thread only. Operations that cannot apply to the item beep and change nothing.
class PlanejamentoModelo final : public QObject, public AcoesDeTarefa
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlanejamentoModelo)

public:
    using Evento = AgendaDoGoogle::Evento;

    enum class Foco { lista, grade };

    // One row of the planner's task list.
    struct Entrada
    {
        QString id;
        QString titulo;
        std::optional<QString> dono;
        std::optional<QString> hora;
        std::optional<QString> repeticao;

        bool operator==(const Entrada &) const = default;
    };

    // One way the plan differs from the calendar, and what a sync does about it.
    struct Pendencia
    {
        enum class Tipo {
            criar,        // a block waiting to be created in the calendar
            mudar,        // a block in the calendar moved, resized, retitled or freed
            trocarAgenda, // a block whose event lives in another calendar than the chosen one
            mudarEvento,  // an event the user organises, changed in the plan
            soNoPlano,    // someone else's invitation, changed in the plan only: never sent
        };

        QString id;
        Tipo tipo = Tipo::criar;
        QString titulo;
        QString descricao;

        bool operator==(const Pendencia &) const = default;
    };

    // What one sync did: the items sent and the items the calendar refused or never got.
    struct Sincronia
    {
        int feitas = 0;
        int falhas = 0;
        // Nothing was sent: the day's file cannot take the record of it (the notice).
        std::optional<QString> recusada = std::nullopt;

        bool operator==(const Sincronia &) const = default;
    };

    // One row of an item's action menu, shared by the grid's keyboard menu and its context
    // menu. Built afresh each time; the action holds the model weakly and does nothing once
    // the model is gone.
    struct AcaoDaGrade
    {
        QString rotulo;
        // The typed text that runs the row while the keyboard menu is open.
        std::optional<QString> tecla;
        // The key as the row shows it (the grid's own key for the same thing).
        std::optional<QString> teclaVisivel;
        bool destrutiva = false;
        // A divider goes above the row.
        bool separada = false;
        // What the row does, bound to its item when the rows are built.
        std::function<void()> fazer;

        const QString &id() const { return rotulo; }
    };

    struct Horario
    {
        int inicio = 0;
        int fim = 0;

        bool operator==(const Horario &) const = default;
    };

    struct Estado
    {
        // The day's tasks without section rows, and the list that holds each.
        QList<Tarefa> tarefas;
        QHash<QString, QString> donos;
        PlanoDoDia plano;
        QList<Evento> eventos;
        Foco foco = Foco::lista;
        std::optional<QString> naLista;
        std::optional<QString> naGrade;
        // The item being placed with the grid cursor, and the cursor's minute.
        std::optional<QString> colocando;
        int cursor = 480;
        bool criandoItem = false;
        bool mostrarForaDeHoje = false;
        std::optional<Evento> ligandoEvento;
        std::optional<RascunhoDeEvento> novoEvento;
        std::optional<QString> editandoDuracao;
        bool sincronizando = false;
        std::optional<QString> adiando;
        std::optional<QString> migrando;
        std::optional<QString> apagando;
        std::optional<QString> menuDaGrade;
        int menuEmFoco = 0;
        // The day's file is there but holds no plan: what it is and why, in the person's
        // words. The plan shown is then empty, and no change is taken until the file reads.
        std::optional<QString> avisoDoArquivo;

        bool operator==(const Estado &) const = default;
    };

    // The clock and the beep; tests fix the one and count the other.
    class Ambiente
    {
    public:
        virtual ~Ambiente() = default;
        virtual QDateTime agora() = 0;
        virtual void bipe() = 0;

        // The system clock and the desktop's beep.
        static std::shared_ptr<Ambiente> doSistema();
    };

    // What the model reaches outside itself; unset members are the process's own.
    struct Pecas
    {
        AgendaDoGoogle *agenda = nullptr;        // the shared client
        std::shared_ptr<TarefasDoPlano> tarefas; // the task store
        std::shared_ptr<Ambiente> ambiente;      // the system's
    };

    static constexpr int kPasso = 30;
    static constexpr int kDuracaoNova = 30;
    static constexpr int kUltimoInicio = 1410;
    static constexpr int kFimDoDia = 1440;
    static constexpr int kMenorDuracao = 15;
    static constexpr int kCursorEmOutroDia = 480;
    static constexpr int kMilissegundosDoRelogio = 1500;
    static constexpr int kInicioEmOutroDia = 540;
    // The longest wait between the two presses of a double "d".
    static constexpr int kEsperaDoSegundoDMs = 600;
    static inline const QString kPrefixoDoEvento = QStringLiteral("evento:");

    // The model of the local day that holds `dia`: reads its plan, its tasks and the
    // client's events, and asks the client for the day.
    PlanejamentoModelo(const QDateTime &dia, Pecas pecas, QObject *parent = nullptr);
    ~PlanejamentoModelo() override;

    // --- state ---
    const Estado &estado() const { return m_s; }
    const QList<Tarefa> &tarefas() const { return m_s.tarefas; }
    const QHash<QString, QString> &donos() const { return m_s.donos; }
    const PlanoDoDia &plano() const { return m_s.plano; }
    const QList<Evento> &eventos() const { return m_s.eventos; }
    Foco foco() const { return m_s.foco; }
    const std::optional<QString> &naLista() const { return m_s.naLista; }
    const std::optional<QString> &naGrade() const { return m_s.naGrade; }
    const std::optional<QString> &colocando() const { return m_s.colocando; }
    int cursor() const { return m_s.cursor; }
    bool criandoItem() const { return m_s.criandoItem; }
    bool mostrarForaDeHoje() const { return m_s.mostrarForaDeHoje; }
    const std::optional<Evento> &ligandoEvento() const { return m_s.ligandoEvento; }
    const std::optional<RascunhoDeEvento> &novoEvento() const { return m_s.novoEvento; }
    const std::optional<QString> &editandoDuracao() const { return m_s.editandoDuracao; }
    bool sincronizando() const { return m_s.sincronizando; }
    std::optional<QString> adiando() const override { return m_s.adiando; }
    std::optional<QString> migrando() const override { return m_s.migrando; }
    const std::optional<QString> &apagando() const { return m_s.apagando; }
    const std::optional<QString> &menuDaGrade() const { return m_s.menuDaGrade; }
    int menuEmFoco() const { return m_s.menuEmFoco; }
    const std::optional<QString> &avisoDoArquivo() const { return m_s.avisoDoArquivo; }

    // What the views and the keyboard set directly.
    void setFoco(Foco foco) { mudar(&Estado::foco, foco); }
    void setNaLista(const std::optional<QString> &id) { mudar(&Estado::naLista, id); }
    void setNaGrade(const std::optional<QString> &id) { mudar(&Estado::naGrade, id); }
    void setColocando(const std::optional<QString> &id) { mudar(&Estado::colocando, id); }
    void setCriandoItem(bool aberto) { mudar(&Estado::criandoItem, aberto); }
    void setMostrarForaDeHoje(bool mostrar) { mudar(&Estado::mostrarForaDeHoje, mostrar); }
    void setLigandoEvento(const std::optional<Evento> &e) { mudar(&Estado::ligandoEvento, e); }
    void setNovoEvento(const std::optional<RascunhoDeEvento> &r) { mudar(&Estado::novoEvento, r); }
    void setEditandoDuracao(const std::optional<QString> &id)
    {
        mudar(&Estado::editandoDuracao, id);
    }
    void setSincronizando(bool aberto) { mudar(&Estado::sincronizando, aberto); }
    void setAdiando(const std::optional<QString> &id) override { mudar(&Estado::adiando, id); }
    void setMigrando(const std::optional<QString> &id) override { mudar(&Estado::migrando, id); }
    void setApagando(const std::optional<QString> &id) { mudar(&Estado::apagando, id); }
    void setMenuDaGrade(const std::optional<QString> &id) { mudar(&Estado::menuDaGrade, id); }
    void setMenuEmFoco(int linha) { mudar(&Estado::menuEmFoco, linha); }

    // The local midnight that starts the plan's day.
    const QDateTime &dia() const { return m_dia; }
    // The task store's signature at the last reload.
    const std::optional<QString> &assinatura() const { return m_assinatura; }
    // The running 1.5 s task-store check, or nothing.
    QTimer *relogio() const { return m_relogio; }
    // The model's clock, and whether the plan's day is today by it.
    QDateTime agora() const;
    bool ehHoje() const;
    // The calendar client the model follows.
    AgendaDoGoogle &agenda() const { return *m_pecas.agenda; }

    // --- loading ---
    // Reloads the day's tasks; a selected row that is gone moves to the first row of today.
    void recarregar();
    // Whether the task store's signature moved since the tasks were last read.
    bool tarefasMudaram() const;
    // While the day's file holds no plan: reads it again, and takes its plan once it does.
    void relerPlanoIlegivel();
    // (Re)starts the 1.5 s check of the task store's signature (a change reloads) and of a
    // day's file that did not read.
    void ligarRelogio();
    void desligarRelogio();

    // --- queries (computed at each call) ---
    QList<Entrada> paraHoje() const;
    QList<Entrada> foraDeHoje() const;
    QList<Evento> eventosComHora() const;
    QList<Evento> eventosDoDiaInteiro() const;
    // Every grid item by start, then id.
    QStringList naOrdemDaGrade() const;
    // Where grid navigation starts: on today the first item not yet begun, else the first.
    std::optional<QString> pontoDePartidaNaGrade() const;
    // The event's minutes in the plan: its adjustment, else its calendar times (at least
    // 15 minutes long); nothing when a time does not read.
    std::optional<Horario> horario(const Evento &evento) const;
    // Minutes of the plan's day, 0 before it and 1440 from the next day on.
    int minutos(const QDateTime &momento) const;
    std::optional<Evento> evento(const QString &id) const;
    std::optional<QString> titulo(const QString &id) const override;
    std::optional<Tarefa> tarefa(const QString &id) const;
    // One of the day's tasks, without a copy; null for anything else. Valid until the next change.
    const Tarefa *tarefaDoDia(const QString &id) const;
    std::optional<BlocoPlanejado> bloco(const QString &id) const;
    // The first list of the whole task store that holds the task.
    std::optional<QString> projetoDaTarefa(const QString &id) const;
    QString tituloDoEvento(const Evento &evento) const;
    bool ehLivre(const QString &id) const;
    bool foiRearranjado(const QString &id) const;

    // --- the keyboard ---
    // Every key press of the planner window; true when the press was used here, false when it
    // goes on to the rest of the window. `textoComFoco`: a writable text field of the window
    // has the keyboard, and every key is left to it.
    bool tecla(const Tecla &tecla, bool textoComFoco = false);
    // The rows of the item's action menu, in display order, as the model stands now.
    QList<AcaoDaGrade> acoesDaGrade(const QString &id);
    // Marks the task done or not done; a recurring task's next occurrence gets its journal day.
    void alternarConclusao(const QString &id);
    // Opens the migrate (postpone) popover on a task; anything else beeps.
    void pedirMigracao(const QString &id);
    void pedirAdiamento(const QString &id);
    // Opens the action menu of the selected grid item, highlighting its first row.
    void abrirMenuDaGrade();

    // --- edits of the plan ---
    void resetar();
    void colocar(const QString &id, int minuto);
    void mover(const QString &id, int passos);
    void redimensionar(const QString &id, int minutos);
    void alternarLivre(const QString &id);
    void abrirEdicao(const QString &id);
    void salvarEdicao(const RascunhoDeEvento &rascunho);
    void voltarAoHorarioDaAgenda(const QString &id);
    void tirarDoHorario(const QString &id);
    void alternarForaDeHoje(const QString &id);
    void criarItem(const QString &texto);
    void apagarItem(const QString &id);
    void comecarAColocar(const QString &id);
    void andarComCursor(int passos);
    void confirmarCursor();

    // --- the block's calendar ---
    // The first writable calendar marked primary.
    std::optional<QString> agendaDeTrabalho() const;
    // The first writable calendar whose folded name holds "pessoal".
    std::optional<AgendaDoGoogle::Calendario> agendaPessoal() const;
    void alternarAgenda(const QString &id);
    void alternarLancamento(const QString &id);
    void cadastrar(const RascunhoDeEvento &rascunho);
    // The name that completes "passar da agenda %@ para a %@".
    QString nomeDaAgenda(const std::optional<QString> &id) const;

    // --- the plan against the calendar ---
    // Every difference, by start (blocks before events at one minute); computed at each call.
    QList<Pendencia> pendencias() const;
    // The ids a sync would send (every difference but someone else's invitation).
    QSet<QString> aSincronizar() const;
    // What went wrong when the item was last sent, if it did.
    std::optional<QString> falha(const QString &id) const;
    // Sends the differences of this moment to the calendar, one call at a time, records what
    // was sent and what failed, then asks for the day again. `pronto` is not called when the
    // model is gone before the end.
    void sincronizar(std::function<void(const Sincronia &)> pronto);

    // --- deleting from the grid ---
    // The confirmation's sentence of what deleting the item does.
    QString descricaoDoApagar(const QString &id) const;
    // Deletes the item's calendar event first (when it has one), then the item from the plan;
    // a refusal changes nothing and is handed to `pronto`, which a closed model never calls.
    void apagarDaGrade(const QString &id, std::function<void(const Result<void> &)> pronto);

    // --- postponing and migrating ---
    std::optional<QString> adiar(const QString &id, const QString &texto) override;
    void migrarParaThreadNova(const QString &id) override;
    void migrarParaProjeto(const QString &id, const QString &destino) override;

    // The application connects these to the main window's model.
    std::function<void(const Tarefa &)> aoGarantirDia;
    std::function<void(const QString &projeto, const QString &titulo, const QString &pedido)>
        aoMigrarParaThread;

    // The grid order captured just before an item last left the grid.
    const QStringList &ordemAntesDeSair() const { return m_ordemAntesDeSair; }

    // "%02d:%02d" of minutes after midnight.
    static QString horaEMinuto(int minutos);

    // Moves the grid selection after `id` left the grid (postponing and deleting use it too).
    void andarNaGradeDepoisDeSair(const QString &id);

signals:
    void mudou();

private:
    template <typename T>
    void mudar(T Estado::*campo, const T &valor)
    {
        Estado novo = m_s;
        novo.*campo = valor;
        definir(std::move(novo));
    }
    void definir(Estado novo);
    // Rebuilds the index of the day's tasks by id after they changed.
    void indexarTarefas();
    // Applies a change to the plan, publishes it and writes the file.
    void mudarPlano(const std::function<void(PlanoDoDia &)> &mudanca);
    // The same, on the first block of the item, when there is one.
    void mudarBloco(const QString &id, const std::function<void(BlocoPlanejado &)> &mudanca);
    void gravar();
    // True, with the notice published and logged, when the day's file may not be written.
    bool planoRecusado();
    // Before a change that starts outside the plan (the calendar, the task store): the
    // notice when the plan could not take its end, with a beep; nothing otherwise.
    std::optional<QString> recusaAntesDeComecar();
    static BlocoPlanejado *primeiroBloco(PlanoDoDia &plano, const QString &id);

    // A plan-side change of one of the day's events, with the event's calendar minutes.
    struct AjusteNaAgenda
    {
        QString id;
        Evento evento;
        AjusteDeEvento ajuste;
        int inicio = 0;
        int duracao = 0;
        bool livre = false;
    };
    // The adjustments whose event is among the day's and has readable times, in map order.
    QList<AjusteNaAgenda> ajustesNaAgenda() const;

    void acompanharAgenda();
    void esquecerAjustesJaNaAgenda();
    void ajustar(const QString &id, const std::function<void(AjusteDeEvento &)> &mudanca);
    // The new start and length, in minutes, of an event or a block from its current ones.
    using MudancaDeHorario = std::function<std::pair<int, int>(int inicio, int duracao)>;
    // Moves or resizes the event `id` (through its adjustment) or the first block of `id`.
    void mudarHorario(const QString &id, const MudancaDeHorario &novo);

    // Wraps a calendar client's answer so it reaches this model later, on its own turn of the
    // event loop, and never a model that is gone.
    template <typename R>
    std::function<void(const R &)> devolvido(std::function<void(const R &)> feito)
    {
        return [vivo = QPointer<PlanejamentoModelo>(this), feito = std::move(feito)](const R &r) {
            if (vivo)
                QMetaObject::invokeMethod(
                    vivo.data(), [feito, r] { feito(r); }, Qt::QueuedConnection);
        };
    }

    struct Rodada;
    void sincronizarItem(const std::shared_ptr<Rodada> &rodada);
    void terminarItem(const std::shared_ptr<Rodada> &rodada,
                      const QString &id,
                      const Result<void> &resultado);
    // The task's list among the day's owners, else in the whole store.
    std::optional<QString> donoDaTarefa(const QString &id) const;
    void tirarDaGrade(const QString &id);
    void terminarApagar(const QString &id, const std::function<void(const Result<void> &)> &pronto);

    bool teclaNoMenu(const Tecla &tecla, const QString &id);
    bool teclaNoCursor(const Tecla &tecla);
    bool teclaComum(const Tecla &tecla);
    bool teclaNaGrade(const Tecla &tecla);
    bool teclaNaDuracao(const Tecla &tecla, const QString &id);
    bool teclaNaLista(const Tecla &tecla);
    // The double "d": true on the second press within the wait, which it consumes.
    bool segundoD();
    void andarNaLista(int passos);
    void andarNaGrade(int passos);
    int inicioDoNovoEvento() const;
    void pedirTarefa(const QString &id, std::optional<QString> Estado::*campo);

    QList<Entrada> todas() const;
    // The rows of the list as shown: today's, then the not-today list when it is shown.
    QStringList idsDaListaMostrada() const;
    void bipar() const;

    QDateTime m_dia;
    Pecas m_pecas;
    Estado m_s;
    std::optional<QString> m_assinatura;
    QTimer *m_relogio = nullptr;
    QStringList m_ordemAntesDeSair;
    // Where each id first is in the day's tasks.
    QHash<QString, qsizetype> m_indiceDasTarefas;
    // The rows of every task and item, asked for by the day's list, the rows for another day and
    // the reload alike: made once per state, dropped at every change of it.
    mutable std::optional<QList<Entrada>> m_todas;
    // When the first "d" of a possible double press came; not published.
    std::optional<QDateTime> m_primeiroD;
    // The plan in memory stands for no reading of the file (it held none): nothing built on
    // it may be written, even once the file reads again.
    bool m_planoSemLeitura = false;
    bool m_falhaDeGravacaoAvisada = false;
};
