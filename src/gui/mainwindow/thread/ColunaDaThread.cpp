#include "gui/mainwindow/thread/ColunaDaThread.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/links/Links.h"
#include "base/mainwindow/PortaDoPipeline.h"
#include "base/mainwindow/VistaDaLista.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/projects/ProjetoNovo.h"
#include "base/tasks/Flags.h"
#include "gui/links/CopiaDoLink.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/mainwindow/thread/BarraDeBuscaNosNos.h"
#include "gui/mainwindow/thread/CabecalhoDaThread.h"
#include "gui/mainwindow/thread/DiaVazio.h"
#include "gui/mainwindow/thread/timeline/BlocoDaConversa.h"
#include "gui/report/TextoDoRelato.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/PapelAcessivel.h"

namespace {

using namespace EstiloDaThread;
using CampoDaThread = ModeloDaThread::Campo;
using Foco = TiposDaJanela::Foco;
using VistaDaLista::Cor;
using VistaDaThread::Rolagem;

// The work of one later turn building the timeline's waiting blocks: under a frame.
constexpr qint64 kMsPorVolta = 4;
// The first of those turns after a redraw comes after the frame that shows it: a turn that
// came at once went before the frame the redraw asked for, and the frame waited for its
// blocks. It waits for the view's paint, or a frame at 60 Hz when no paint comes (a window
// covered or not exposed).
constexpr int kMsAntesDosPendentes = 16;
// The blocks no longer shown that one later turn deletes: about what a turn builds.
constexpr int kDescartadosPorVolta = 4;

// The records whose approve, archive and delete questions are open, in that order.
QStringList perguntasAbertas(const ModeloDaThread &m)
{
    QStringList out;
    for (const std::optional<QString> &chave :
         {m.confirmandoAprovacao(), m.confirmandoArquivamento(), m.confirmandoExclusaoDoNo()})
        out.append(chave.value_or(QString()));
    return out;
}

QLabel *rotuloTerciario(const QString &nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setFont(fonte(11));
    pintar(l, cor(Cor::terciaria, pai));
    l->hide();
    return l;
}

// A block a scroll or an open question aims at: it is drawn at once wherever it lies.
bool visado(const RetratoDoBloco &r)
{
    return r.focado || r.editandoNo || r.escrevendoEm || r.mudandoDataDoNo
           || r.confirmandoArquivamento || r.confirmandoExclusaoDoNo || r.confirmandoAprovacao
           || r.confirmandoParada || !r.parando.isEmpty();
}

} // namespace

ColunaDaThread::ColunaDaThread(ModeloDaThread &modelo,
                               AcoesDaJanela &acoes,
                               double escala,
                               QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_acoes(acoes)
    , m_escala(escala)
    , m_pecas(PecasDaThread::padrao())
{
    setObjectName(QStringLiteral("colunaDaThread"));
    m_agendar
        = [this](int ms, std::function<void()> f) { QTimer::singleShot(ms, this, std::move(f)); };
    m_contexto.modelo = &m_modelo;
    m_contexto.acoes = &m_acoes;
    m_contexto.pecas = m_pecas.get();
    m_contexto.arraste = &m_arraste;
    m_contexto.itensDaThread
        = [this](QMenu *menu, const ThreadDeDemandas &t) { itensDaThread(menu, t); };
    m_contexto.criarProjeto = [this](const Demanda &portador,
                                     const ProjetoSugerido &sugestao,
                                     const QString &nome,
                                     const QString &objetivo,
                                     const QString &descricao) {
        return criarProjetoSugerido(portador, sugestao, nome, objetivo, descricao);
    };
    m_raiz = new QVBoxLayout(this);
    m_raiz->setContentsMargins(0, 0, 0, 0);
    m_raiz->setSpacing(0);

    m_vazio = new QWidget(this);
    m_vazio->setObjectName(QStringLiteral("semThread"));
    auto *vazio = new QVBoxLayout(m_vazio);
    vazio->setSpacing(10);
    vazio->addStretch(1);
    const QColor terciaria = cor(Cor::terciaria, this);
    vazio->addWidget(
        simbolo(QStringLiteral("tray.full"), terciaria, 26, m_vazio), 0, Qt::AlignHCenter);
    auto *escolha
        = new QLabel(traduzido(QStringLiteral("Escolha uma thread à esquerda.")), m_vazio);
    escolha->setFont(fonte(13));
    pintar(escolha, terciaria);
    vazio->addWidget(escolha, 0, Qt::AlignHCenter);
    vazio->addStretch(1);
    m_raiz->addWidget(m_vazio);

    montarConteudo();

    const auto anterior = [this] {
        Anterior a;
        const auto thread = m_modelo.atual();
        if (thread) {
            a.thread = thread->chave;
            a.assinatura = VistaDaThread::assinaturaDaThread(*thread);
        }
        a.escrevendoEm = m_modelo.escrevendoEm();
        a.selecionada = m_modelo.selecionada();
        a.painelCompleto = m_modelo.painelCompleto();
        a.pedirFocoNoCompositor = false;
        a.demandaEmFoco = m_modelo.demandaEmFoco();
        a.foco = m_modelo.foco();
        a.perguntas = perguntasAbertas(m_modelo);
        return a;
    };
    m_anterior = anterior();
    // A thread shown for the first time is shown from its end.
    m_anterior.thread.reset();

    connect(&m_modelo, &ModeloDaThread::mudou, this, &ColunaDaThread::aoMudar);
    // Every window's column hears every flag; a closed window's draws it as it shows again.
    connect(&Flags::shared(), &Flags::mudou, this, [this] {
        if (m_jaNaTela && !isVisible()) {
            m_flagsAtrasadas = true;
            return;
        }
        pedirAtualizacao();
    });
    atualizar();
}

ColunaDaThread::~ColunaDaThread() = default;

void ColunaDaThread::showEvent(QShowEvent *event)
{
    // Its children are shown and sized by now, and nothing of the window is painted yet.
    m_jaNaTela = true;
    if (m_timelineAdiada || m_flagsAtrasadas)
        atualizar();
    QWidget::showEvent(event);
}

void ColunaDaThread::montarConteudo()
{
    delete m_dia;
    delete m_conteudo;
    m_listaDeBlocos.clear();
    m_pendentes.clear();
    m_threadDosPendentes = ThreadDeDemandas();
    m_threadMostrada.reset();
    m_eventosDe.reset();
    m_compositorDe.clear();
    m_diaMostrado.reset();
    m_eventos = nullptr;
    m_cartoes = nullptr;
    m_conteudoDoCompositor = nullptr;

    m_dia = new DiaVazio(m_modelo, *m_pecas, m_escala, this);
    m_dia->hide();
    m_raiz->addWidget(m_dia);

    m_conteudo = new QWidget(this);
    m_conteudo->setObjectName(QStringLiteral("threadAberta"));
    auto *coluna = new QVBoxLayout(m_conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    m_cabecalho = new CabecalhoDaThread(
        m_modelo,
        [this](QMenu *menu, const ThreadDeDemandas &thread) { itensDaThread(menu, thread); },
        m_conteudo);
    coluna->addWidget(m_cabecalho);
    coluna->addWidget(linha(0.12, m_conteudo));
    m_barraDeBusca = new BarraDeBuscaNosNos(m_modelo, m_conteudo);
    m_barraDeBusca->hide();
    coluna->addWidget(m_barraDeBusca);

    m_timeline = new QScrollArea(m_conteudo);
    m_timeline->setObjectName(QStringLiteral("timeline"));
    m_timeline->setWidgetResizable(true);
    m_timeline->setFrameShape(QFrame::NoFrame);
    m_timeline->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_timeline->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_timeline->setFocusPolicy(Qt::NoFocus);
    m_timeline->viewport()->setAutoFillBackground(false);
    m_dentro = new QWidget(m_timeline);
    m_dentro->setObjectName(QStringLiteral("conteudoDaTimeline"));
    m_dentro->setAutoFillBackground(false);
    // Its paint is the timeline's frame (the area fills it, so its viewport paints nothing).
    m_dentro->installEventFilter(this);
    auto *dentro = new QVBoxLayout(m_dentro);
    dentro->setContentsMargins(18, 18, 18, 18);
    dentro->setSpacing(6);
    m_acima = rotuloTerciario(QStringLiteral("conversasAcima"), m_dentro);
    dentro->addWidget(m_acima);
    auto *blocos = new QWidget(m_dentro);
    blocos->setObjectName(QStringLiteral("conversas"));
    m_blocos = new QVBoxLayout(blocos);
    m_blocos->setContentsMargins(0, 0, 0, 0);
    m_blocos->setSpacing(6);
    dentro->addWidget(blocos);
    m_abaixo = rotuloTerciario(QStringLiteral("conversasAbaixo"), m_dentro);
    dentro->addWidget(m_abaixo);
    m_arquivados = new QPushButton(m_dentro);
    m_arquivados->setObjectName(QStringLiteral("contagemDeArquivados"));
    m_arquivados->setFlat(true);
    m_arquivados->setFocusPolicy(Qt::NoFocus);
    m_arquivados->setFont(fonte(11));
    m_arquivados->setIcon(icone(QStringLiteral("archivebox"), cor(Cor::terciaria, this), 11));
    pintar(m_arquivados, cor(Cor::terciaria, this));
    m_arquivados->hide();
    connect(
        m_arquivados, &QPushButton::clicked, this, [this] { m_modelo.setMostrarArquivadas(true); });
    dentro->addWidget(m_arquivados, 0, Qt::AlignLeft);
    dentro->addStretch(1);
    m_timeline->setWidget(m_dentro);
    coluna->addWidget(m_timeline, 1);

    QFrame *divisor = new QFrame(m_conteudo);
    divisor->setFrameShape(QFrame::HLine);
    divisor->setFrameShadow(QFrame::Sunken);
    coluna->addWidget(divisor);

    m_compositor = new QWidget(m_conteudo);
    m_compositor->setObjectName(QStringLiteral("compositor"));
    auto *compositor = new QVBoxLayout(m_compositor);
    compositor->setContentsMargins(18, 12, 18, 12);
    compositor->setSpacing(8);
    coluna->addWidget(m_compositor);
    m_conteudo->hide();
    m_raiz->addWidget(m_conteudo, 1);
}

void ColunaDaThread::setPecas(std::shared_ptr<const PecasDaThread> pecas)
{
    // The pieces built from the old ones go with the content, before the old ones do.
    const std::shared_ptr<const PecasDaThread> antigas = std::exchange(m_pecas, std::move(pecas));
    m_contexto.pecas = m_pecas.get();
    montarConteudo();
    atualizar();
}

void ColunaDaThread::setAgendar(std::function<void(int, std::function<void()>)> agendar)
{
    m_agendar = std::move(agendar);
}

void ColunaDaThread::aoMudar(ModeloDaThread::Campo campo)
{
    switch (campo) {
    // The composer draws its own text.
    case CampoDaThread::novaNaThread:
        return;
    case CampoDaThread::rascunhoDoDia:
        if (m_dia && m_dia->isVisibleTo(this))
            m_dia->atualizarTexto();
        return;
    default:
        pedirAtualizacao(campo == CampoDaThread::threads);
    }
}

void ColunaDaThread::pedirAtualizacao(bool soThreads)
{
    if (m_atualizacaoPedida) {
        m_soThreads = m_soThreads && soThreads;
        return;
    }
    m_atualizacaoPedida = true;
    m_soThreads = soThreads;
    // Many fields change in one action: they are drawn together.
    QTimer::singleShot(0, this, [this] {
        if (!m_atualizacaoPedida)
            return;
        // Most new lines of the history are of other threads than the one open (a journal
        // record, another agent's): drawing it again compared each of its blocks to find
        // nothing changed.
        if (m_soThreads && comoDesenhada()) {
            m_atualizacaoPedida = false;
            return;
        }
        atualizar();
    });
}

bool ColunaDaThread::comoDesenhada()
{
    // A search's bar counts over more than the open thread.
    if (!m_desenhada || m_timelineAdiada || m_flagsAtrasadas || !m_pendentes.isEmpty()
        || m_modelo.buscaNosNos() || m_modelo.ultimaBuscaNosNos())
        return false;
    const std::optional<ThreadDeDemandas> thread = m_modelo.atual();
    return thread && VistaDaThread::mesmaThread(*thread, *m_desenhada)
           && m_modelo.ambiente().agora().date() == m_diaDoDesenho;
}

void ColunaDaThread::atualizar()
{
    m_atualizacaoPedida = false;
    m_flagsAtrasadas = false;
    const std::optional<ThreadDeDemandas> thread = m_modelo.atual();
    m_desenhada = thread;
    if (!thread) {
        m_conteudo->hide();
        m_threadMostrada.reset();
        for (BlocoDaConversa *b : std::as_const(m_listaDeBlocos))
            descartar(b);
        m_listaDeBlocos.clear();
        m_pendentes.clear();
        m_threadDosPendentes = ThreadDeDemandas();
        if (const auto dia = m_modelo.diaPendente()) {
            m_vazio->hide();
            m_dia->show();
            if (m_diaMostrado != dia) {
                m_diaMostrado = dia;
                m_dia->mostrar(*dia);
                m_dia->focar(m_agendar);
            }
            m_dia->atualizarTexto();
            m_dia->atenderPedidoDeFoco();
        } else {
            m_dia->hide();
            m_diaMostrado.reset();
            m_vazio->show();
        }
        aplicarRegrasDeRolagem(thread);
        return;
    }
    m_vazio->hide();
    m_dia->hide();
    m_diaMostrado.reset();
    m_conteudo->show();

    m_cabecalho->mostrar(*thread);
    const bool buscando = m_modelo.buscaNosNos() || m_modelo.ultimaBuscaNosNos();
    m_barraDeBusca->setVisible(buscando);
    if (buscando)
        m_barraDeBusca->atualizar();
    // A column off screen has no view to fill: its timeline is built as it shows, at its real
    // width and only as far as the view goes, the first time and after its window was closed.
    // Built whole while closed, a long thread's texts were all laid out in the turn that showed
    // it again. Its scroll rules wait with it, against what the timeline last showed.
    m_timelineAdiada = !isVisible() && parentWidget();
    if (!m_timelineAdiada)
        atualizarTimeline(*thread);
    atualizarCompositor(*thread);
    if (m_modelo.pedirFocoNoCompositor())
        focarCompositor();
    if (!m_timelineAdiada)
        aplicarRegrasDeRolagem(thread);
}

void ColunaDaThread::atualizarTimeline(const ThreadDeDemandas &thread)
{
    auto *dentro = static_cast<QVBoxLayout *>(m_dentro->layout());
    const QDateTime agora = m_modelo.ambiente().agora();
    m_diaDoDesenho = agora.date();

    // The Diary day's events at the top.
    const bool eventosMudaram = m_eventosDe != thread.chave;
    if (eventosMudaram) {
        m_eventosDe = thread.chave;
        delete m_eventos;
        m_eventos = nullptr;
        const auto dia = VistaDaThread::diaDoDiario(thread.chave);
        if (dia) {
            if (QWidget *eventos = m_pecas->eventosDoDia(*dia, m_escala, m_dentro)) {
                m_eventos = new QWidget(m_dentro);
                m_eventos->setObjectName(QStringLiteral("eventosDoDia"));
                auto *v = new QVBoxLayout(m_eventos);
                v->setContentsMargins(0, 0, 0, 4);
                // A new parent hides a widget; shown before the layout first measures it.
                eventos->setParent(m_eventos);
                eventos->show();
                v->addWidget(eventos);
                dentro->insertWidget(0, m_eventos);
            }
        }
        delete m_cartoes;
        m_cartoes = nullptr;
    }

    const bool mostrar = m_modelo.mostrarArquivadas();
    const VistaDaThread::Pagina pagina
        = VistaDaThread::pagina(thread, mostrar, m_modelo.painelCompleto());
    const QString acima = VistaDaThread::textoDasOcultas(pagina.acima, true);
    const QString abaixo = VistaDaThread::textoDasOcultas(pagina.abaixo, false);
    const bool mesmoEmVolta
        = !eventosMudaram && m_acima->text() == acima && m_abaixo->text() == abaixo;
    m_acima->setText(acima);
    m_acima->setVisible(!acima.isEmpty());
    m_abaixo->setText(abaixo);
    m_abaixo->setVisible(!abaixo.isEmpty());

    // Keep every block of the same thread whose picture did not change; build the others.
    // A block of another thread is never kept: it goes with the rest of what is not reused.
    QHash<QString, BlocoDaConversa *> antigos;
    QList<BlocoDaConversa *> descartados;
    for (BlocoDaConversa *b : std::as_const(m_listaDeBlocos)) {
        if (m_threadMostrada == thread.chave && !antigos.contains(b->chave()))
            antigos.insert(b->chave(), b);
        else
            descartados.append(b);
    }
    const qsizetype n = pagina.desenhadas.size();
    QList<RetratoDoBloco> retratos;
    retratos.reserve(n);
    QList<BlocoDaConversa *> lugar(n, nullptr);
    QList<bool> mudou(n, false);
    m_ordem.clear();
    for (qsizetype i = 0; i < n; ++i) {
        const Demanda &conversa = pagina.desenhadas.at(i);
        m_ordem.append(conversa.chave);
        retratos.append(RetratoDoBloco::de(m_modelo, thread, conversa, agora.date()));
        BlocoDaConversa *bloco = antigos.take(conversa.chave);
        if (bloco && !(bloco->retrato() == retratos.at(i))) {
            descartados.append(bloco);
            bloco = nullptr;
            mudou[i] = true;
        }
        lugar[i] = bloco;
    }
    descartados.append(antigos.values());
    // The same blocks, all built, in the same order: the timeline's layout holds them as they
    // are, and taking them out and back in laid out every one of them again and the scroll area
    // with them (a write elsewhere, or to what this thread does not draw).
    if (mesmoEmVolta && descartados.isEmpty() && m_threadMostrada == thread.chave
        && lugar == m_listaDeBlocos) {
        m_pendentes.clear();
        m_threadDosPendentes = ThreadDeDemandas();
        acabarTimeline(thread, agora, mostrar);
        return;
    }
    // In the thread shown the layout holds exactly its blocks: those kept keep their places and
    // the heights they measured, and only those that go leave it. Put back in, every block was
    // asked its height again at each layout up to the scroll area.
    const bool noLugar = m_threadMostrada == thread.chave;
    if (noLugar) {
        for (BlocoDaConversa *velho : std::as_const(descartados))
            m_blocos->removeWidget(velho);
    } else {
        for (BlocoDaConversa *b : std::as_const(m_listaDeBlocos))
            m_blocos->removeWidget(b);
    }
    for (BlocoDaConversa *velho : std::as_const(descartados))
        descartar(velho);

    // Text layout is most of a block's cost: only the blocks that fill the view from the end
    // shown are built now, besides those changed in place and those a scroll or a question
    // aims at; the others follow in later turns. A timeline not on screen is built whole.
    // On screen each is measured as it is built, from the end shown: a guess of the heights
    // ahead fell short of the bubbles' room, and built for the first frame blocks the view had
    // no room for. Built whole, they go in the timeline's order, which the focus follows.
    const bool fimEmBaixo = !thread.ordemDecrescente;
    // The view's size as the header and composer of this thread leave it.
    m_raiz->activate();
    const int altura = m_timeline->viewport()->height();
    const bool medir = m_timeline->isVisible() && altura > 0;
    int cheio = 0;
    QList<qsizetype> pendentes;
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = medir && fimEmBaixo ? n - 1 - k : k;
        if (!lugar.at(i) && (!medir || mudou.at(i) || visado(retratos.at(i)) || cheio < altura))
            lugar[i] = montarBloco(thread, retratos.at(i));
        if (!lugar.at(i))
            pendentes.append(i);
        else if (medir && cheio < altura)
            cheio += alturaDe(lugar.at(i));
    }
    m_pendentes.clear();
    std::sort(pendentes.begin(), pendentes.end());
    for (const qsizetype i : std::as_const(pendentes))
        m_pendentes.append(retratos.at(i));
    m_threadDosPendentes = m_pendentes.isEmpty() ? ThreadDeDemandas() : thread;

    QList<BlocoDaConversa *> novos;
    for (BlocoDaConversa *b : std::as_const(lugar)) {
        if (!b)
            continue;
        const int j = int(novos.size());
        novos.append(b);
        if (noLugar) {
            const QLayoutItem *item = m_blocos->itemAt(j);
            if (item && item->widget() == b)
                continue;
            if (const int onde = m_blocos->indexOf(b); onde >= 0)
                delete m_blocos->takeAt(onde);
        }
        m_blocos->insertWidget(j, b);
        b->show();
    }
    m_listaDeBlocos = novos;
    m_threadMostrada = thread.chave;
    // Placed now, the new blocks are drawn by the frame of this turn: left to the layout's own
    // request, that frame drew the timeline as it was and the next one the new thread.
    if (medir)
        assentarLayout();
    if (!m_pendentes.isEmpty())
        agendarPendentes(medir ? kMsAntesDosPendentes : 0, medir);
    acabarTimeline(thread, agora, mostrar);
}

void ColunaDaThread::acabarTimeline(const ThreadDeDemandas &thread,
                                    const QDateTime &agora,
                                    bool mostrar)
{
    auto *dentro = static_cast<QVBoxLayout *>(m_dentro->layout());
    m_arraste.setOrdem(thread.manual() ? conversasDesenhadas() : QStringList());

    const auto arquivados = VistaDaThread::contagemDeArquivados(thread, mostrar);
    m_arquivados->setText(arquivados.value_or(QString()));
    m_arquivados->setVisible(arquivados.has_value());

    // The research agent's cards at the end of today's Diary day.
    const bool hoje = VistaDaThread::hojeNoDiario(thread.chave, agora);
    if (!hoje && m_cartoes) {
        delete m_cartoes;
        m_cartoes = nullptr;
    } else if (hoje && !m_cartoes) {
        if (QWidget *cartoes = m_pecas->cartoesDoAgenteDePesquisa(m_dentro)) {
            m_cartoes = cartoes;
            m_cartoes->setObjectName(QStringLiteral("cartoesDePesquisa"));
            dentro->insertWidget(dentro->count() - 1, m_cartoes);
        }
    }
}

BlocoDaConversa *ColunaDaThread::montarBloco(const ThreadDeDemandas &thread, RetratoDoBloco retrato)
{
    ++m_blocosMontados;
    auto *bloco
        = new BlocoDaConversa(m_contexto, thread, std::move(retrato), m_blocos->parentWidget());
    assentarNaLargura(bloco);
    return bloco;
}

namespace {

// Lays out every layout under `w`, outermost first, each at the rectangle its own layout gave
// it, though nothing of it shows yet.
void assentarPorDentro(QWidget *w)
{
    if (QLayout *l = w->layout())
        l->activate();
    for (QObject *o : w->children()) {
        auto *filho = qobject_cast<QWidget *>(o);
        if (filho && !filho->isWindow() && !filho->isHidden())
            assentarPorDentro(filho);
    }
}

} // namespace

void ColunaDaThread::assentarNaLargura(BlocoDaConversa *bloco) const
{
    // Each layout around a text asks its height at the width its own hint adds up to, a width
    // of no text: laid out there, each request was laid out three times more than the once it
    // is drawn. So the block first places its texts at their widths while they answer a line,
    // then measures them there, each once.
    const int largura = larguraDosBlocos();
    if (!m_timeline->isVisible() || largura <= 0)
        return;
    const QList<TextoDoRelato *> textos = bloco->findChildren<TextoDoRelato *>();
    for (TextoDoRelato *t : textos)
        t->setSoUmaLinhaAteColocado(true);
    bloco->resize(largura, bloco->height());
    assentarPorDentro(bloco);
    // What the layouts kept of those lines goes: only the texts answered a line, so only they
    // and the widgets around them are asked again; the labels and buttons beside them keep
    // the hints they already gave.
    QSet<QWidget *> emVolta;
    for (TextoDoRelato *t : textos) {
        t->setSoUmaLinhaAteColocado(false);
        for (QWidget *w = t; w && w != bloco && !emVolta.contains(w); w = w->parentWidget()) {
            emVolta.insert(w);
            w->updateGeometry();
        }
    }
    bloco->updateGeometry();
    assentarPorDentro(bloco);
    bloco->resize(largura, bloco->heightForWidth(largura));
}

int ColunaDaThread::larguraDosBlocos() const
{
    const QMargins margens = m_dentro->layout()->contentsMargins();
    return m_timeline->viewport()->width() - margens.left() - margens.right();
}

int ColunaDaThread::alturaDe(BlocoDaConversa *bloco) const
{
    const int largura = larguraDosBlocos();
    return (bloco->hasHeightForWidth() ? bloco->heightForWidth(largura)
                                       : bloco->sizeHint().height())
           + m_blocos->spacing();
}

void ColunaDaThread::agendarPendentes(int ms, bool depoisDoQuadro)
{
    if (m_pendentesAgendados)
        return;
    m_pendentesAgendados = true;
    m_pendentesAposAPintura = depoisDoQuadro;
    chamarPendentes(ms);
}

void ColunaDaThread::chamarPendentes(int ms)
{
    // Only the latest call builds: the wait for a frame that a paint cut short does nothing.
    const int vez = ++m_vezDosPendentes;
    QPointer<ColunaDaThread> eu(this);
    m_agendar(ms, [eu, vez] {
        if (eu && eu->m_vezDosPendentes == vez)
            eu->montarPendentes();
    });
}

bool ColunaDaThread::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Paint && m_pendentesAposAPintura && objeto == m_dentro) {
        // The frame that shows the redraw is being painted: the waiting blocks come in the
        // turn after it.
        m_pendentesAposAPintura = false;
        chamarPendentes(0);
    }
    return QWidget::eventFilter(objeto, evento);
}

void ColunaDaThread::montarPendentes()
{
    m_pendentesAgendados = false;
    m_pendentesAposAPintura = false;
    // A redraw on its way builds what waits from the model as it is then.
    if (m_pendentes.isEmpty() || m_atualizacaoPedida)
        return;
    // Closed before they were all built, the rest wait for the window to show again.
    if (!isVisible() && parentWidget()) {
        m_timelineAdiada = true;
        return;
    }
    // The model's steady clock: a test's clock makes each turn's share exact.
    const std::function<qint64()> &relogio = m_modelo.ambiente().milissegundos;
    const qint64 inicio = relogio();
    // What is in view stays where it is while blocks arrive above it.
    assentarLayout();
    QScrollBar *barra = m_timeline->verticalScrollBar();
    QPointer<BlocoDaConversa> ancora;
    int deslocamento = 0;
    for (BlocoDaConversa *b : std::as_const(m_listaDeBlocos)) {
        const int y = b->mapTo(m_dentro, QPoint(0, 0)).y();
        if (y + b->height() > barra->value()) {
            ancora = b;
            deslocamento = y - barra->value();
            break;
        }
    }
    const bool fimEmBaixo = !m_threadDosPendentes.ordemDecrescente;
    do {
        RetratoDoBloco retrato = fimEmBaixo ? m_pendentes.takeLast() : m_pendentes.takeFirst();
        const qsizetype indice = m_ordem.indexOf(retrato.conversa.chave);
        qsizetype posicao = 0;
        while (posicao < m_listaDeBlocos.size()
               && m_ordem.indexOf(m_listaDeBlocos.at(posicao)->chave()) < indice)
            ++posicao;
        // Built at the timeline's width and measured there, so the turn's budget counts its
        // text layout.
        BlocoDaConversa *bloco = montarBloco(m_threadDosPendentes, std::move(retrato));
        m_blocos->insertWidget(int(posicao), bloco);
        bloco->show();
        m_listaDeBlocos.insert(posicao, bloco);
    } while (!m_pendentes.isEmpty() && relogio() - inicio < kMsPorVolta);
    assentarLayout();
    if (ancora)
        barra->setValue(ancora->mapTo(m_dentro, QPoint(0, 0)).y() - deslocamento);
    m_arraste.setOrdem(m_threadDosPendentes.manual() ? conversasDesenhadas() : QStringList());
    if (m_pendentes.isEmpty())
        m_threadDosPendentes = ThreadDeDemandas();
    else
        agendarPendentes();
}

void ColunaDaThread::descartar(BlocoDaConversa *bloco)
{
    // Hiding a block sends each of its widgets an event of its own, a good part of the frame
    // that shows the next thread: it leaves the view now, above the timeline's content, and is
    // hidden in the next turn. One that holds the focus is hidden now, so the focus moves on as
    // it always did.
    const QWidget *foco = QApplication::focusWidget();
    if (foco && bloco->isAncestorOf(foco))
        bloco->hide();
    else if (bloco->isVisible())
        bloco->move(bloco->x(), -bloco->height() - 1);
    m_descartados.append(bloco);
    if (!m_descarteAgendado)
        agendarDescarte();
}

void ColunaDaThread::agendarDescarte()
{
    m_descarteAgendado = true;
    QPointer<ColunaDaThread> eu(this);
    m_agendar(0, [eu] {
        if (eu)
            eu->descartarAlguns();
    });
}

void ColunaDaThread::descartarAlguns()
{
    m_descarteAgendado = false;
    // Out of the view they go hidden at once, after the frame that showed the next thread.
    for (const QPointer<BlocoDaConversa> &b : std::as_const(m_descartados)) {
        if (b)
            b->hide();
    }
    // Taking a long thread's blocks down at once would hold up the frame that shows the next
    // one: a few go each turn. Deleted later still, as a block may be in a drag's own loop.
    for (int i = 0; i < kDescartadosPorVolta && !m_descartados.isEmpty(); ++i) {
        if (BlocoDaConversa *b = m_descartados.takeFirst())
            b->deleteLater();
    }
    if (!m_descartados.isEmpty())
        agendarDescarte();
}

void ColunaDaThread::assentarLayout()
{
    m_blocos->activate();
    m_dentro->layout()->activate();
    // The scroll area sizes its content and its bar on this request.
    QEvent pedido(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_timeline, &pedido);
}

void ColunaDaThread::atualizarCompositor(const ThreadDeDemandas &thread)
{
    if (m_compositorDe == thread.chave && m_conteudoDoCompositor)
        return;
    // Building the composer is a good part of a selection's frame: an untouched one serves.
    if (m_conteudoDoCompositor
        && m_pecas->compositorParaOutraThread(m_conteudoDoCompositor, thread)) {
        m_compositorDe = thread.chave;
        return;
    }
    m_compositorDe = thread.chave;
    delete m_conteudoDoCompositor;
    m_conteudoDoCompositor = m_pecas->compositor(m_modelo, thread, m_compositor);
    if (m_conteudoDoCompositor)
        m_compositor->layout()->addWidget(m_conteudoDoCompositor);
}

void ColunaDaThread::focarCompositor()
{
    m_modelo.setPedirFocoNoCompositor(false);
    m_compositorFocado = true;
    if (m_conteudoDoCompositor)
        m_conteudoDoCompositor->setFocus(Qt::OtherFocusReason);
}

void ColunaDaThread::aplicarRegrasDeRolagem(const std::optional<ThreadDeDemandas> &thread)
{
    Anterior agora;
    if (thread) {
        agora.thread = thread->chave;
        agora.assinatura = VistaDaThread::assinaturaDaThread(*thread);
    }
    agora.escrevendoEm = m_modelo.escrevendoEm();
    agora.selecionada = m_modelo.selecionada();
    agora.painelCompleto = m_modelo.painelCompleto();
    agora.pedirFocoNoCompositor = m_modelo.pedirFocoNoCompositor() || m_compositorFocado;
    agora.demandaEmFoco = m_modelo.demandaEmFoco();
    agora.foco = m_modelo.foco();
    agora.perguntas = perguntasAbertas(m_modelo);
    const Anterior antes = m_anterior;
    m_anterior = agora;
    // A one-shot request is reset as soon as it is answered: its rise is what counts.
    m_anterior.pedirFocoNoCompositor = false;
    m_compositorFocado = false;
    if (!thread)
        return;

    const bool aoFim = agora.thread != antes.thread || agora.assinatura != antes.assinatura
                       || agora.selecionada != antes.selecionada
                       || (agora.painelCompleto && !antes.painelCompleto)
                       || agora.pedirFocoNoCompositor;
    if (aoFim)
        rolarParaOFim(*thread);
    if (agora.escrevendoEm && agora.escrevendoEm != antes.escrevendoEm)
        rolar({QStringLiteral("relato-") + *agora.escrevendoEm, Rolagem::Ancora::fundo});
    if (agora.foco == Foco::demandas && agora.demandaEmFoco
        && (agora.demandaEmFoco != antes.demandaEmFoco || agora.foco != antes.foco)) {
        rolarParaORegistro(*agora.demandaEmFoco);
        anunciarORegistro(*agora.demandaEmFoco);
    }
    // A question opens under its record, often below the end in view: it is brought in.
    for (qsizetype i = 0; i < agora.perguntas.size(); ++i) {
        const QString &chave = agora.perguntas.at(i);
        if (!chave.isEmpty() && chave != antes.perguntas.value(i))
            rolar({QStringLiteral("confirmacoes-") + chave, Rolagem::Ancora::nenhuma});
    }
}

void ColunaDaThread::rolarParaOFim(const ThreadDeDemandas &thread)
{
    if (const auto r = VistaDaThread::paraOFim(thread, m_modelo.mostrarArquivadas()))
        rolar(*r);
}

void ColunaDaThread::rolarParaORegistro(const QString &chave)
{
    rolar({QStringLiteral("pedido-") + chave, Rolagem::Ancora::nenhuma});
    rolar({QStringLiteral("relato-") + chave, Rolagem::Ancora::nenhuma});
}

void ColunaDaThread::anunciarORegistro(const QString &chave)
{
    // Once the blocks drawn with the new focus are laid out.
    QPointer<ColunaDaThread> eu(this);
    m_agendar(0, [eu, chave] {
        if (!eu || eu->m_modelo.foco() != Foco::demandas || eu->m_modelo.demandaEmFoco() != chave)
            return;
        for (const QString &peca : {QStringLiteral("pedido-"), QStringLiteral("relato-")}) {
            QWidget *alvo = eu->peca(peca + chave);
            QWidget *bolha
                = alvo ? alvo->findChild<QWidget *>(QStringLiteral("falaDoPedido")) : nullptr;
            if (alvo && !bolha)
                bolha = alvo->findChild<QWidget *>(QStringLiteral("falaDoAgente"));
            // A record of a manual thread is its own item.
            if (alvo && !bolha && peca == QStringLiteral("pedido-"))
                bolha = alvo;
            if (bolha && bolha->isVisibleTo(eu)) {
                PapelAcessivel::anunciarAtual(bolha);
                return;
            }
        }
    });
}

void ColunaDaThread::rolar(const VistaDaThread::Rolagem &rolagem)
{
    m_rolagens.append(rolagem);
    // Once the new blocks are laid out.
    QPointer<ColunaDaThread> eu(this);
    m_agendar(0, [eu, rolagem] {
        if (!eu)
            return;
        QWidget *alvo = eu->peca(rolagem.id);
        if (!alvo || !alvo->isVisibleTo(eu->m_dentro))
            return;
        eu->m_dentro->layout()->activate();
        QScrollBar *barra = eu->m_timeline->verticalScrollBar();
        const int y = alvo->mapTo(eu->m_dentro, QPoint(0, 0)).y();
        switch (rolagem.ancora) {
        case Rolagem::Ancora::topo:
            barra->setValue(y);
            break;
        case Rolagem::Ancora::fundo:
            barra->setValue(y + alvo->height() - eu->m_timeline->viewport()->height());
            break;
        case Rolagem::Ancora::nenhuma:
            eu->m_timeline->ensureWidgetVisible(alvo, 0, 0);
            break;
        }
    });
}

QStringList ColunaDaThread::conversasDesenhadas() const
{
    QStringList out;
    for (const BlocoDaConversa *b : m_listaDeBlocos)
        out.append(b->chave());
    return out;
}

BlocoDaConversa *ColunaDaThread::bloco(const QString &chave) const
{
    for (BlocoDaConversa *b : m_listaDeBlocos) {
        if (b->chave() == chave)
            return b;
    }
    return nullptr;
}

QWidget *ColunaDaThread::peca(const QString &identidade) const
{
    for (BlocoDaConversa *b : m_listaDeBlocos) {
        if (b->objectName() == identidade)
            return b;
        if (QWidget *w = b->findChild<QWidget *>(identidade))
            return w;
    }
    return nullptr;
}

void ColunaDaThread::itensDaThread(QMenu *menu, const ThreadDeDemandas &thread)
{
    using A = VistaDaLista::ItemDoMenu::Acao;
    for (const VistaDaLista::ItemDoMenu &item :
         VistaDaLista::itensDeLink(thread, m_modelo.arquivadaNaVista(thread))) {
        if (item.acao == A::divisor) {
            menu->addSeparator();
            continue;
        }
        QAction *acao = menu->addAction(item.titulo);
        acao->setData(int(item.acao));
        const QString chave = thread.chave;
        const A qual = item.acao;
        QPointer<ModeloDaThread> modelo(&m_modelo);
        AcoesDaJanela *acoes = &m_acoes;
        connect(acao, &QAction::triggered, menu, [modelo, acoes, chave, qual] {
            if (!modelo)
                return;
            const auto selecionar
                = [&] { modelo->selecionar(chave, QStringLiteral("menu da thread")); };
            switch (qual) {
            case A::renomear:
                selecionar();
                modelo->iniciarRenome(chave);
                break;
            case A::desarquivar:
                modelo->decisoes().alternarEncerramento(chave);
                break;
            case A::arquivar:
                selecionar();
                modelo->setConfirmandoEncerramento(chave);
                break;
            case A::apagar:
                selecionar();
                modelo->setConfirmandoExclusao(chave);
                break;
            case A::converterParaIA:
                modelo->decisoes().converterParaIA(chave);
                break;
            case A::flags:
                acoes->abrirFlags(AlvoDaFlag::thread(chave));
                break;
            case A::copiarLink:
                modelo->setAviso(Links::copiar(Links::daThread(chave)));
                break;
            case A::divisor:
                break;
            }
        });
    }
}

std::optional<QString> ColunaDaThread::criarProjetoSugerido(const Demanda &portador,
                                                            const ProjetoSugerido &sugestao,
                                                            const QString &nome,
                                                            const QString &objetivo,
                                                            const QString &descricao)
{
    ProjetoNovo novo;
    novo.titulo = nome;
    novo.objetivo = objetivo;
    novo.descricao = descricao;
    if (const auto erro = m_modelo.portas().pipeline.aoCriarProjetoSugerido(sugestao, novo))
        return erro;
    ProjetoSugerido criado = sugestao;
    criado.criadoComo = nome.trimmed();
    m_modelo.gravarTextoDoNo(portador.chave, SugestaoNoRegistro::texto(criado));
    return std::nullopt;
}
