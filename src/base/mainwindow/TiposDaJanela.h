#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "base/agents/AgentesComFuncao.h"
#include "base/core/ProcuraNoTexto.h"
#include "base/history/DemandsStore.h"
#include "base/history/TextoUtf8.h"
#include "base/history/ThreadDeDemandas.h"
#include "base/journal/Agenda.h"
#include "base/mainwindow/AchadoDaBusca.h"

struct MemoriaDaBusca;

// A piece of work the model asked to run later on its own thread; cancelling one that already
// ran does nothing.
class Adiado
{
public:
    explicit Adiado(int ms)
        : m_ms(ms)
    {}
    void cancelar() { m_cancelado = true; }
    bool cancelado() const { return m_cancelado; }
    // The delay it was scheduled with.
    int ms() const { return m_ms; }

private:
    int m_ms;
    bool m_cancelado = false;
};

// The values the main window's model and its column models trade. They stand apart from the
// model so that a column's views can name them without taking in the whole model.
struct TiposDaJanela
{
    // The column that holds the keyboard; also the key of the undo stacks.
    enum class Foco { lista, demandas, tarefas };
    static QString nome(Foco foco);

    enum class TipoDeEscrita { retrabalho, adendo };

    // One dictation the pipeline is still handling, shown at the top of the list.
    struct EmTriagem
    {
        struct Fase
        {
            enum class Tipo { entregando, transcrevendo, roteando };
            Tipo tipo = Tipo::transcrevendo;
            // The destination's name while delivering.
            QString destino;
            bool operator==(const Fase &) const = default;
        };
        QString chave;
        QString texto;
        QString origem;
        Fase fase;
        QDateTime em;

        bool operator==(const EmTriagem &) const = default;
        QString id() const { return QStringLiteral("triagem-") + chave; }
        // The row's main and second lines.
        QString rotulo() const;
        QString detalhe() const;
    };

    // Where a dictation from the window goes.
    struct DestinoDaVoz
    {
        enum class Tipo { thread, escrita, nova };
        Tipo tipo = Tipo::nova;
        // The thread key, or the key of the record whose editor is open.
        QString chave;
        bool operator==(const DestinoDaVoz &) const = default;
    };

    // A command of the window's command palette.
    struct Comando
    {
        QString id;
        QString titulo;
        QString grupo;
        QString simbolo;
        std::optional<QString> atalho;
        // Extra search words separated by spaces, lower case.
        QString apelidos;
        // What the command does, bound by whoever lists it with its own state.
        std::function<void()> acao;
    };
    struct ResultadosGuardados
    {
        QString busca;
        QList<Comando> lista;
    };

    // The global search's last index, with the key it was built for, each hit's date in
    // milliseconds since the epoch, and what the next build can reuse.
    struct IndiceGuardado
    {
        QString chave;
        QList<AchadoDaBusca> indice;
        std::vector<qint64> emMs;
        std::shared_ptr<const MemoriaDaBusca> memoria;
    };

    // One undoable step: a snapshot of stored data that can write itself back.
    struct PassoDeDesfazer
    {
        QString descricao;
        // Closures over the data taken: a snapshot writes itself back and takes the next.
        std::function<void()> voltar;
        std::function<PassoDeDesfazer()> fotografarAgora;
    };
    using PilhasDeDesfazer = std::map<Foco, QList<PassoDeDesfazer>>;

    // One group of the list column: the visible threads of one project.
    struct GrupoDeProjeto
    {
        QString projeto;
        QList<ThreadDeDemandas> threads;
        bool fixado = false;

        const QString &id() const { return projeto; }
        int comVoce() const;
    };
    struct ListaMontada
    {
        QList<GrupoDeProjeto> grupos;
        QList<ThreadDeDemandas> visiveis;
        // Each visible thread's place in `visiveis`, so finding one costs no walk.
        QHash<QString, qsizetype> posicoes;
        // The tabs' counts, taken in the same walk: open and archived threads of the project
        // filtered on (a thread the history repeats counts each time).
        int abertas = 0;
        int arquivadas = 0;
    };

    // A request sent from this window that the history does not show yet.
    struct Provisorio
    {
        QString thread;
        QString texto;
        Demanda demanda;
        QDateTime criadoEm;
        int ocorrenciasAntes = 0;
    };

    struct CacheDoArquivado
    {
        QString projeto;
        bool arquivado = false;
    };

    // One row of the project selector.
    struct OpcaoDaPaleta
    {
        enum class Tipo { agenda, projeto, dia, criar, todos };
        Tipo tipo = Tipo::todos;
        Agenda agenda = Agenda::hoje;
        // The project's name (`projeto`, `criar`).
        QString nome;
        // The day key and title (`dia`).
        QString chave;
        QString titulo;

        static OpcaoDaPaleta deAgenda(Agenda dia) { return {Tipo::agenda, dia, {}, {}, {}}; }
        static OpcaoDaPaleta projeto(const QString &nome)
        {
            return {Tipo::projeto, Agenda::hoje, nome, {}, {}};
        }
        static OpcaoDaPaleta dia(const QString &chave, const QString &titulo)
        {
            return {Tipo::dia, Agenda::hoje, {}, chave, titulo};
        }
        static OpcaoDaPaleta criar(const QString &nome)
        {
            return {Tipo::criar, Agenda::hoje, nome, {}, {}};
        }
        static OpcaoDaPaleta todos() { return {}; }

        QString id() const;
        QString rotulo() const;
        bool operator==(const OpcaoDaPaleta &) const = default;
    };

    // The role agents a thread can mention, kept while a mention is being typed.
    struct AgentesDaThread
    {
        QString chave;
        QList<AgenteComFuncao> lista;
    };

    using DicasDeLink = QHash<QString, int>;
    using ProjetoPorTarefa = QHash<QString, QString>;
    using CursorPorProjeto = QHash<QString, QString>;
    using NomesDoKanban = QHash<QString, QHash<QString, bool>>;

    // What the text filter searches in one thread (title, project, the root records' texts),
    // kept with the texts it came from so a thread whose content changed is folded again. A
    // record's text is searched in its own UTF-8 with ASCII capitals read as small letters;
    // only a text whose lower case differs from that (a capital beyond ASCII, or a text kept as
    // UTF-16) keeps a lower-cased copy: copies of every text took a third of the history's size.
    struct TextosDaBusca
    {
        QString titulo;
        QString projeto;
        QList<TextoUtf8> textos;
        // The title and the project, lower-cased.
        QStringList minusculos;
        // The lower-cased copies, each with its text's place in `textos`, in that order.
        QList<std::pair<qsizetype, QString>> copias;

        bool valePara(const ThreadDeDemandas &thread) const;
        // Whether any of the texts, lower-cased, holds the lower-case needle.
        bool contem(const ProcuraNoTexto &busca) const;
        static TextosDaBusca de(const ThreadDeDemandas &thread);
    };
    using TextosPorThread = QHash<QString, TextosDaBusca>;

    // A request still waiting for its agent (not archived), under its thread's project; its
    // time in milliseconds since the epoch, since comparing local times is slow.
    struct EmCurso
    {
        QString projeto;
        qint64 emMs = 0;
    };
    // Newest first.
    static QList<EmCurso> emCursoDe(const QList<ThreadDeDemandas> &threads);

    // What the visible list depends on besides the threads.
    struct AssinaturaDaLista
    {
        int versao = 0;
        QString filtro;
        std::optional<QString> projeto;
        bool encerradas = false;
        std::optional<QString> diaFixado;
        bool diaSemThread = false;
        bool operator==(const AssinaturaDaLista &) const = default;
    };
    // The visible list made off the main thread for the view state a read started with, and
    // the threads' projects in order; used when that state still holds and nothing was added.
    struct ListaDaLeitura
    {
        AssinaturaDaLista assinatura;
        ListaMontada lista;
        QStringList projetos;
        // Keys met more than once, logged when the list is taken.
        QStringList repetidas;
    };

    // One read of the history, as it comes back from the background.
    struct Leitura
    {
        QList<ThreadDeDemandas> threads;
        QString assinatura;
        int leituraMs = 0;
        // Folded off the main thread, so the first filtering after a read finds them ready.
        TextosPorThread textosDaBusca;
        // Picked off the main thread too: applying a read walks these, not every request.
        QList<EmCurso> emCurso;
        // False when none were picked: the count of requests in progress waits for a read
        // that picks them.
        bool comEmCurso = true;
        std::optional<ListaDaLeitura> lista;
        // The projects a full read lists, made from its threads' projects, and the count of
        // projects made on the main thread when the read started.
        std::optional<QStringList> projetosMontados;
        quint64 projetosMontadosAqui = 0;
        // Asked for only by lines appended to the history (an acknowledgement, a record):
        // what the tasks column and the projects show cannot have changed with it.
        bool soDoHistorico = false;
    };

    // What the model takes from its surroundings; tests replace any part.
    struct Ambiente
    {
        // The current time.
        std::function<QDateTime()> agora;
        // A monotonic clock in milliseconds, for timing reads.
        std::function<qint64()> milissegundos;
        // Runs `acao` on the model's thread after `ms` unless the answer is cancelled first.
        std::function<std::shared_ptr<Adiado>(QObject *dono, int ms, std::function<void()> acao)>
            agendar;
        // Runs `trabalho` off the main thread and hands its result to `volta` on the owner's
        // thread; nothing comes back once the owner is gone.
        std::function<void(
            QObject *dono, std::function<Leitura()> trabalho, std::function<void(Leitura)> volta)>
            aoFundo;
        // Runs `trabalho` off the main thread, then `volta` on the owner's thread; nothing comes
        // back once the owner is gone.
        std::function<void(
            QObject *dono, std::function<void()> trabalho, std::function<void()> volta)>
            emSegundoPlano;
        // The threads of the history with canonical project names (`lerThreads`).
        std::function<QList<ThreadDeDemandas>()> lerThreads;
        // The history store's change signature.
        std::function<QString()> assinatura;
        // How long a hand-off summary's agent run may take before it is stopped.
        int limiteDoResumoMs = 60000;

        static Ambiente padrao();
    };
};
