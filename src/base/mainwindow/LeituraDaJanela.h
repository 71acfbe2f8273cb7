#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/history/ThreadDeDemandas.h"
#include "base/mainwindow/TiposDaJanela.h"

class DemandsModel;

// The window's reading of the history: the reads on the main thread and in the background
// with their generations, applying each read to the coordinator's threads, the count of
// requests in progress, the provisional records put back into what was read, and the reading
// of the task lists and contacts beside the first background read.
class LeituraDaJanela final : public TiposDaJanela
{
    Q_DISABLE_COPY_MOVE(LeituraDaJanela)

public:
    explicit LeituraDaJanela(DemandsModel &coordenador);

    void recarregar();
    // The read a window of one thread opens with: what it shows, leaving the count of
    // requests in progress to the background read its showing starts.
    void lerParaAbrir();
    void recarregarAoFundo();
    // The same, for a line an agent or a record appended to the history: the read applies
    // the threads and leaves the tasks column and the projects alone unless the thread in
    // view moved to another project or day.
    void recarregarHistoricoAoFundo();

    int geracaoDaLeitura() const { return m_geracao; }
    bool leituraAoFundoEmCurso() const { return m_aoFundoEmCurso; }
    bool outraLeituraPedida() const { return m_outraPedida; }
    // The task lists and contacts are being read off the main thread, as the first background
    // read of the history starts them; meanwhile the tasks column waits for them.
    bool listasAoFundoEmCurso() const { return m_listasAoFundo; }
    // Whether the tasks column must wait for the lists still being read off the main thread;
    // when it must, it is loaded once they are in.
    bool tarefasEsperamAsListas();

    // Runs once, when the first read is applied (the panel completes after it); unset: nothing.
    std::function<void()> aoPrimeiraLeitura;

    // The threads of the history with the registry's names for their projects; any thread.
    static QList<ThreadDeDemandas> lerThreads();
    // How many real records of the thread contain the text.
    static int ocorrencias(const QString &texto, const ThreadDeDemandas &thread);
    // The moment a thread sorts by: a past Diary day no earlier than its own start.
    static QDateTime momento(const ThreadDeDemandas &thread, const QDateTime &agora);
    // Hangs the record under the one keyed `sob`, at any depth; false when none has that key.
    static bool pendurar(const Demanda &demanda, QList<Demanda> &em, const QString &sob);
    // The distinct projects of the threads, in order.
    static QStringList projetosDe(const QList<ThreadDeDemandas> &threads);

private:
    // What the tasks column is read for: the window's project or label, and the Diary day.
    struct AssuntoDasTarefas
    {
        std::optional<QString> chave;
        std::optional<QDate> dia;

        bool operator==(const AssuntoDasTarefas &) const = default;
    };

    void ler(bool comEmCurso);
    void lerAoFundo();
    void voltouDoFundo(int geracao, bool soDoHistorico, Leitura leitura);
    void aplicar(Leitura leitura);
    // Tells the agents' side how many requests are in progress and where.
    void contarEmCurso(const QList<EmCurso> &emCurso, bool semProvisorios);
    // After a read: the selection goes back to the last use's at the first read, or to a
    // neighbour of `posicao` when it left the list.
    void corrigirSelecaoLida(const std::optional<QString> &anterior, std::optional<int> posicao);
    AssuntoDasTarefas assuntoDasTarefas();
    // Starts the read of the task lists and contacts beside the first read of the history:
    // decoding them on the main thread would stall the turn that applies it.
    void lerListasAoFundo();
    void listasVoltaramDoFundo();
    void agendarDiasDasTarefasMarcadas();
    void reinjetarProvisorios(QList<ThreadDeDemandas> &threads, QList<EmCurso> &emCurso);

    DemandsModel &m_m;
    int m_geracao = 0;
    bool m_aoFundoEmCurso = false;
    bool m_outraPedida = false;
    // A request for more than the history's lines is folded into the next background read.
    bool m_completaPedida = false;
    bool m_listasLidasAoFundo = false;
    bool m_listasAoFundo = false;
    // What waits for the lists read off the main thread.
    bool m_tarefasEsperamAsListas = false;
    bool m_diasEsperamAsListas = false;
};
