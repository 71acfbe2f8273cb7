#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "base/calendar/AgendaDoGoogle.h"
#include "base/planner/PlanoDoDia.h"
#include "base/tasks/Tarefa.h"

class QTimer;
class TarefasDoPlano;

// The model of one day's planner: the day's tasks, plan-only items and calendar events on a
// half-hour grid, with the selection and modes of the planner's views. It owns the day's plan
// file while it exists: read once at creation, written whole after every change.
// Main thread only. Operations that cannot apply to the item beep and change nothing.
class PlanejamentoModelo final : public QObject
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

        bool operator==(const Estado &) const = default;
    };

    // What the model reaches outside itself; unset members are the process's own.
    struct Pecas
    {
        AgendaDoGoogle *agenda = nullptr;        // the shared client
        std::shared_ptr<TarefasDoPlano> tarefas; // the task store
        std::function<QDateTime()> relogio;      // the system clock
        std::function<void()> bipe;              // the system beep
    };

    static constexpr int kPasso = 30;
    static constexpr int kDuracaoNova = 30;
    static constexpr int kUltimoInicio = 1410;
    static constexpr int kFimDoDia = 1440;
    static constexpr int kMenorDuracao = 15;
    static constexpr int kCursorEmOutroDia = 480;
    static constexpr int kMilissegundosDoRelogio = 1500;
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
    const std::optional<QString> &adiando() const { return m_s.adiando; }
    const std::optional<QString> &migrando() const { return m_s.migrando; }
    const std::optional<QString> &apagando() const { return m_s.apagando; }
    const std::optional<QString> &menuDaGrade() const { return m_s.menuDaGrade; }
    int menuEmFoco() const { return m_s.menuEmFoco; }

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
    void setAdiando(const std::optional<QString> &id) { mudar(&Estado::adiando, id); }
    void setMigrando(const std::optional<QString> &id) { mudar(&Estado::migrando, id); }
    void setApagando(const std::optional<QString> &id) { mudar(&Estado::apagando, id); }
    void setMenuDaGrade(const std::optional<QString> &id) { mudar(&Estado::menuDaGrade, id); }
    void setMenuEmFoco(int linha) { mudar(&Estado::menuEmFoco, linha); }

    // The local midnight that starts the plan's day.
    const QDateTime &dia() const { return m_dia; }
    // The task store's signature at the last reload.
    const std::optional<QString> &assinatura() const { return m_assinatura; }
    // The running 1.5 s task-store check, or nothing.
    QTimer *relogio() const { return m_relogio; }

    // --- loading ---
    // Reloads the day's tasks; a selected row that is gone moves to the first row of today.
    void recarregar();
    // (Re)starts the 1.5 s check of the task store's signature; a change reloads.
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
    std::optional<QString> titulo(const QString &id) const;
    std::optional<Tarefa> tarefa(const QString &id) const;
    std::optional<BlocoPlanejado> bloco(const QString &id) const;
    QString tituloDoEvento(const Evento &evento) const;
    bool ehLivre(const QString &id) const;
    bool foiRearranjado(const QString &id) const;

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
    // Applies a change to the plan, publishes it and writes the file.
    void mudarPlano(const std::function<void(PlanoDoDia &)> &mudanca);
    void gravar();
    static BlocoPlanejado *primeiroBloco(PlanoDoDia &plano, const QString &id);

    void acompanharAgenda();
    void esquecerAjustesJaNaAgenda();
    void ajustar(const QString &id, const std::function<void(AjusteDeEvento &)> &mudanca);

    QList<Entrada> todas() const;
    // The rows of the list as shown: today's, then the not-today list when it is shown.
    QStringList idsDaListaMostrada() const;
    bool ehHoje() const;
    QDateTime agora() const;
    void bipar() const;

    QDateTime m_dia;
    Pecas m_pecas;
    Estado m_s;
    std::optional<QString> m_assinatura;
    QTimer *m_relogio = nullptr;
    QStringList m_ordemAntesDeSair;
    // The file held no plan when it was read: it is moved aside before the first write.
    bool m_arquivoIlegivel = false;
    bool m_falhaDeGravacaoAvisada = false;
};
