#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QPointer>
#include <QWidget>

#include "base/mainwindow/ArrasteDeRegistro.h"
#include "base/mainwindow/VistaDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/mainwindow/thread/PecasDaThread.h"
#include "gui/mainwindow/thread/timeline/BlocoDaConversa.h"

class AcoesDaJanela;
class BarraDeBuscaNosNos;
class CabecalhoDaThread;
class DiaVazio;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The thread column: the selected thread's header, the search bar while a search in its
// records is open, the timeline of its conversations and the composer under it; the empty
// Diary day while one is pending; else a placeholder. It keeps nothing of its own.
//
// The timeline keeps one block per conversation drawn and rebuilds a block only when what it
// shows changed (see `RetratoDoBloco`), so a long thread is not built again at each change.
// On screen it builds at once only the blocks that fill its view from the end shown, and
// those a scroll or a question aims at; the others follow in later turns of a few ms.
// It scrolls by itself as the model's fields change (to the end on a new record, report or
// acknowledgement, on a new selection, when the panel completes, when the composer is asked
// for; to the editor under a record; to the focused record; to a question opened under a
// record).
class ColunaDaThread final : public QWidget
{
    Q_OBJECT

public:
    ColunaDaThread(ModeloDaThread &modelo,
                   AcoesDaJanela &acoes,
                   double escala,
                   QWidget *parent = nullptr);
    ~ColunaDaThread() override;

    // The bars, editors, composer and neighbouring views placed in the column's slots;
    // setting them builds the column again.
    void setPecas(std::shared_ptr<const PecasDaThread> pecas);
    const PecasDaThread &pecas() const { return *m_pecas; }
    // Runs work later on the main thread; tests hold it to fire it themselves.
    void setAgendar(std::function<void(int ms, std::function<void()>)> agendar);

    // Draws the model as it is now (otherwise changes are drawn on the next turn of the loop).
    void atualizar();

    // --- what is shown (for tests and the window)

    QWidget *vazio() const { return m_vazio; }
    DiaVazio *dia() const { return m_dia; }
    QWidget *conteudo() const { return m_conteudo; }
    CabecalhoDaThread *cabecalho() const { return m_cabecalho; }
    BarraDeBuscaNosNos *barraDeBusca() const { return m_barraDeBusca; }
    QScrollArea *timeline() const { return m_timeline; }
    QLabel *ocultasAcima() const { return m_acima; }
    QLabel *ocultasAbaixo() const { return m_abaixo; }
    QPushButton *arquivados() const { return m_arquivados; }
    // The slot of the composer's content.
    QWidget *compositor() const { return m_compositor; }
    // The keys of the conversations drawn, in order.
    QStringList conversasDesenhadas() const;
    BlocoDaConversa *bloco(const QString &chave) const;
    // A piece of the timeline by its identity ("conversa-", "pedido-", "relato-" + key).
    QWidget *peca(const QString &identidade) const;
    // Tells a screen reader the record now in focus.
    void anunciarORegistro(const QString &chave);
    // How many conversation blocks were built since the column was made.
    int blocosMontados() const { return m_blocosMontados; }
    // The scrolls asked for, oldest first.
    const QList<VistaDaThread::Rolagem> &rolagens() const { return m_rolagens; }
    bool compositorFocado() const { return m_compositorFocado; }
    // The drag of a manual thread's root records.
    EstadoDoArraste &arraste() { return m_arraste; }

    // The thread's link and action items, for menus of the header and the timeline.
    void itensDaThread(QMenu *menu, const ThreadDeDemandas &thread);
    // The create action of a suggested-project card: an error text, or nothing on success.
    std::optional<QString> criarProjetoSugerido(const Demanda &portador,
                                                const ProjetoSugerido &sugestao,
                                                const QString &nome,
                                                const QString &objetivo,
                                                const QString &descricao);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // `soThreads`: asked by a change of the threads alone.
    void pedirAtualizacao(bool soThreads = false);
    // The thread open now is the one last drawn, on the same day, with nothing of it left to
    // build or waiting for the column to show.
    bool comoDesenhada();
    void aoMudar(ModeloDaThread::Campo campo);
    void montarConteudo();
    void atualizarTimeline(const ThreadDeDemandas &thread);
    // What follows the blocks: the drag order, the archived count and the research cards.
    void acabarTimeline(const ThreadDeDemandas &thread, const QDateTime &agora, bool mostrar);
    BlocoDaConversa *montarBloco(const ThreadDeDemandas &thread, RetratoDoBloco retrato);
    int larguraDosBlocos() const;
    // Lays a new block out at the timeline's width, each of its texts measured there once.
    void assentarNaLargura(BlocoDaConversa *bloco) const;
    int alturaDe(BlocoDaConversa *bloco) const;
    // With `depoisDoQuadro`, the turn comes as soon as the view has painted, `ms` at the latest.
    void agendarPendentes(int ms = 0, bool depoisDoQuadro = false);
    void chamarPendentes(int ms);
    void montarPendentes();
    void assentarLayout();
    void descartar(BlocoDaConversa *bloco);
    void descartarAlguns();
    // The next turn takes a few of the blocks put aside down.
    void agendarDescarte();
    void atualizarCompositor(const ThreadDeDemandas &thread);
    void aplicarRegrasDeRolagem(const std::optional<ThreadDeDemandas> &thread);
    void rolar(const VistaDaThread::Rolagem &rolagem);
    void rolarParaOFim(const ThreadDeDemandas &thread);
    void rolarParaORegistro(const QString &chave);
    void focarCompositor();

    ModeloDaThread &m_modelo;
    AcoesDaJanela &m_acoes;
    double m_escala;
    std::shared_ptr<const PecasDaThread> m_pecas;
    // Injected so tests run the timers themselves; one call, no bundle to type.
    std::function<void(int, std::function<void()>)> m_agendar;
    bool m_atualizacaoPedida = false;
    // Every field behind the redraw asked for was the threads.
    bool m_soThreads = false;
    // The timeline waits for the column to show: it changed, or was left half built, off screen.
    bool m_timelineAdiada = false;
    // Whether the column was ever shown, and whether a flag changed while it was off screen since.
    bool m_jaNaTela = false;
    bool m_flagsAtrasadas = false;

    QVBoxLayout *m_raiz = nullptr;
    QWidget *m_vazio = nullptr;
    DiaVazio *m_dia = nullptr;
    QWidget *m_conteudo = nullptr;
    CabecalhoDaThread *m_cabecalho = nullptr;
    BarraDeBuscaNosNos *m_barraDeBusca = nullptr;
    QScrollArea *m_timeline = nullptr;
    QWidget *m_dentro = nullptr;
    QVBoxLayout *m_blocos = nullptr;
    QWidget *m_eventos = nullptr;
    QWidget *m_cartoes = nullptr;
    QLabel *m_acima = nullptr;
    QLabel *m_abaixo = nullptr;
    QPushButton *m_arquivados = nullptr;
    QWidget *m_compositor = nullptr;
    QWidget *m_conteudoDoCompositor = nullptr;
    EstadoDoArraste m_arraste;
    // The blocks built, in the timeline's order; the conversations of the timeline not built
    // yet wait in `m_pendentes`, in the same order, and are built a few at a time in later
    // turns, nearest to the end shown first.
    QList<BlocoDaConversa *> m_listaDeBlocos;
    QStringList m_ordem;
    QList<RetratoDoBloco> m_pendentes;
    ThreadDeDemandas m_threadDosPendentes;
    bool m_pendentesAgendados = false;
    bool m_pendentesAposAPintura = false;
    int m_vezDosPendentes = 0;
    // The blocks taken off the timeline, out of its view, that wait to be hidden and deleted a
    // few at a time.
    QList<QPointer<BlocoDaConversa>> m_descartados;
    bool m_descarteAgendado = false;
    BlocoDaConversa::Contexto m_contexto;
    int m_blocosMontados = 0;
    QList<VistaDaThread::Rolagem> m_rolagens;
    bool m_compositorFocado = false;

    // What the timeline showed last, for the scroll rules and to keep what did not change.
    std::optional<QString> m_threadMostrada;
    // The open thread the column last drew and the day its timeline was drawn on.
    std::optional<ThreadDeDemandas> m_desenhada;
    QDate m_diaDoDesenho;
    std::optional<QString> m_eventosDe;
    QString m_compositorDe;
    std::optional<Agenda> m_diaMostrado;
    struct Anterior
    {
        std::optional<QString> thread;
        QString assinatura;
        std::optional<QString> escrevendoEm;
        std::optional<QString> selecionada;
        bool painelCompleto = true;
        bool pedirFocoNoCompositor = false;
        std::optional<QString> demandaEmFoco;
        TiposDaJanela::Foco foco = TiposDaJanela::Foco::lista;
        // The records whose approve, archive and delete questions are open.
        QStringList perguntas;
    };
    Anterior m_anterior;
};
