#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include "base/config/ArquivoIlegivel.h"
#include "base/tasks/Tarefa.h"

class QObject;

// The stored keys of the journal's list and of the list of tasks without a project.
namespace ListasDeTarefas {
inline const QString kDiario = QStringLiteral("Diário");
inline const QString kSemProjeto = QStringLiteral("Sem projeto");
} // namespace ListasDeTarefas

// The task store over tarefas.json in the data folder: lists keyed by project name,
// "Sem projeto" for tasks without a project. The file is the truth: every operation reads it
// (through a cache keyed by the file's signature) and every change is written before it is
// answered. The file has one owner for every thread: changes wait in one line and each runs
// over the map the ones before it left, so two writes never lose each other.
class CaixaDeTarefas final
{
public:
    using Mapa = QMap<QString, QList<Tarefa>>;

    // What became of a change handed to the file's owner.
    enum class Desfecho {
        gravada,    // it is in the file
        semMudanca, // it changed nothing, and nothing was written for it
        naoGravada, // the file could not be written
        ilegivel,   // the file is there and does not read: it was left alone
    };
    // A change over the whole map, answering whether it changed anything. It runs on the
    // thread that writes the changes waiting with it, never calls the store, and leaves the
    // map as it was when it refuses.
    using Mudanca = std::function<bool(Mapa &)>;
    // A change's place in the line.
    struct Vez;
    // Takes a place in the line at once, so changes handed in one after another are applied
    // in that order; `aguardar` waits for it.
    static std::shared_ptr<Vez> entrar(Mudanca mudanca);
    // Waits until the change is in the file (or known not to be). The first waiter while no
    // write runs applies every change then in line, in order, and writes them with one
    // replace of the file. Any thread; never inside a change.
    static Desfecho aguardar(const std::shared_ptr<Vez> &vez);
    static Desfecho mudar(Mudanca mudanca) { return aguardar(entrar(std::move(mudanca))); }
    // Runs `funcao` as the file's owner: nothing else writes the file meanwhile, and the
    // store's calls inside it write at once. For a read, change and write of the file that
    // spans several calls or goes around the map (the sync's merge).
    static void comoDono(const std::function<void()> &funcao);

    // The key under which the task lists keep a project: the interface's name for
    // "no project" maps back to "Sem projeto"; any other name is its own key.
    static QString nomeGuardado(const QString &projeto);
    // The name shown for a list key: "Sem projeto" and the journal's "Diário" in the
    // interface's language.
    static QString nomeNaTela(const QString &chave);

    // The file's location, resolved on first use.
    static QString url();
    // Moves every later read and write to another file (the agent self-check's scratch one).
    static void definirUrl(const QString &arquivo);
    // "size-mtime-inode" (mtime in seconds since 2001-01-01 UTC), or nothing for a missing file.
    static std::optional<QString> assinatura();
    // The whole file; nothing when it exists but cannot be read or decoded.
    static std::optional<Mapa> lido();
    // Whether `lido` answers without reading the file: it is missing, or the map kept is the
    // one of the file as it is now.
    static bool emMemoria();
    // One read of the file, as `lido` makes it, in two steps: the read (any thread, leaving
    // what the store keeps alone) and its keeping. What is kept is the map of the file read, under
    // that file's signature, so a read overtaken by a write never stands for the new file.
    struct LeituraDoArquivo
    {
        // The file's signature, when it was the same before and after the read; nothing for
        // a missing file or one that changed meanwhile (then the read is not kept).
        std::optional<QString> assinatura;
        // Nothing when the file exists but cannot be read or decoded.
        std::optional<Mapa> mapa;
    };
    static LeituraDoArquivo lerDoArquivo();
    // Keeps the read as the store's map while the file is still the one read; answers
    // whether it did.
    static bool guardarLida(const LeituraDoArquivo &leitura);
    // Reads the file into memory as `lido` does, and works out each row's text for the next
    // write, which then copies the rows it does not change instead of encoding every one (on a
    // store of thousands of tasks the first write after a start took a tenth of a second).
    // Encodes the whole map: off the main thread.
    static void prepararEscritas();
    // Replaces the file with the map, unless the current file cannot be read: that one is
    // never overwritten. Failures are silent apart from that refusal's log line; the answer
    // says whether the file was written.
    static bool gravar(const Mapa &mapa);
    // The notice for a write that did not happen: the file could not be written, or it cannot
    // be read and was left alone (then naming the file and why).
    static QString avisoDeFalha();
    // "‹file›: ‹why›" of the last write that failed (a full disk, a folder that refuses it),
    // while none has succeeded since: what an answer that did not write names.
    static std::optional<QString> falhaRecente();
    // Why the file, which is there, does not read; nothing when it is missing, empty or reads.
    static std::optional<ArquivoIlegivel::Falha> falhaDoArquivo();
    // The application's reading of a file's bytes: an object of lists of rows, every row
    // decoded strictly; nothing when any of it does not read.
    static std::optional<Mapa> decodificar(const QByteArray &bytes);
    // The file's bytes for a map: pretty-printed, sorted keys, "/" escaped.
    static QByteArray codificado(const Mapa &mapa);
    // Any JSON value in the same text form.
    static QByteArray codificado(const QJsonValue &valor);

    // Called after every successful write (the sync engine schedules a round), on the thread
    // that wrote, while the file's owner is still busy: it must not call the store.
    static inline std::function<void()> aoGravar;

    // Posts CaixaDeTarefas.mudaramDeFora (TaskStoreSignals) after a change made outside the
    // window that shows the lists. The store's own operations never post it.
    static void avisarMudaramDeFora(const QObject *remetente = nullptr);

    // An id no row of the map has yet ("tar-" and `digitos` hexadecimal digits).
    static QString idUnico(const Mapa &mapa, int digitos = 4);
    static QString idUnico(const QSet<QString> &usados, int digitos = 4);

    // The open rows of a list (not migrated), by ordem and then criadaEm. Asked again of the
    // same list data (a list no write touched since), the answer is the same list data.
    static QList<Tarefa> abertas(const QString &chave);
    static QList<Tarefa> abertas(const Mapa &mapa, const QString &chave);
    // The new row, or nothing when it could not be written (an unreadable file is never
    // written over). `moldar` changes the new row before its one write.
    static std::optional<Tarefa> acrescentar(const QString &titulo,
                                             const QString &em,
                                             Tarefa::Tipo tipo,
                                             const std::optional<QString> &depoisDe = std::nullopt,
                                             const std::function<void(Tarefa &)> &moldar = {});
    struct Alternancia
    {
        // The row's new state is in the file.
        bool gravada = false;
        // Completing a recurring task: its next occurrence, once written.
        std::optional<Tarefa> proxima;
    };
    // Completes or reopens. A completion the file did not take adds no next occurrence.
    static Alternancia alternarConclusao(const QString &id, const QString &de);
    // These two, and moving to another project, answer whether the file was written.
    static bool guardar(const Tarefa &tarefa, const QString &em);
    static bool apagar(const QString &id, const QString &de);
    static void renumerar(const QList<Tarefa> &sequencia, const QString &em);
    static void mover(const QString &id, const QString &antesDe, const QString &de);
    static void mover(const QString &id, const QString &de, qint64 passo);
    static void ordenar(const QStringList &ids, const QString &em);
    static bool moverParaProjeto(const QString &id, const QString &de, const QString &para);
    static void
    ligarAThread(const QString &id, const QString &de, const std::optional<QString> &thread);
    static int renomearChave(const QString &de, const QString &para);
    // Moves task lists still filed under a project's former name to its current name;
    // answers the number of rows moved.
    static int juntarChavesOrfas();
    static std::optional<QString> dono(const QString &id);
    static int apagar(const QSet<QString> &projetos);

    // The same operations over a map, for a change: each answers as above whether it
    // changed the map, and leaves it alone when it does not.
    static std::optional<Tarefa> acrescentar(Mapa &mapa,
                                             const QString &titulo,
                                             const QString &em,
                                             Tarefa::Tipo tipo,
                                             const std::optional<QString> &depoisDe,
                                             const std::function<void(Tarefa &)> &moldar);
    static Alternancia alternarConclusao(Mapa &mapa, const QString &id, const QString &de);
    static bool guardar(Mapa &mapa, const Tarefa &tarefa, const QString &em);
    static bool apagar(Mapa &mapa, const QString &id, const QString &de);
    static bool renumerar(Mapa &mapa, const QList<Tarefa> &sequencia, const QString &em);
    static bool
    moverParaProjeto(Mapa &mapa, const QString &id, const QString &de, const QString &para);

    // Forgets the file location, the cache and the write hook (each test has its own home).
    static void redefinirParaTeste();
};
