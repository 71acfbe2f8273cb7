#include "gui/mainwindow/DemandsView.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/screens/ModeloDosContatos.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/navigation/ModeloDaBuscaGeral.h"
#include "base/navigation/VisaoDosProjetos.h"
#include "base/references/AnexosDaThread.h"
#include "base/report/MedidaDaEdicao.h"
#include "base/settings/PreferenciasDaMoldura.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "base/tasks/Flags.h"
#include "base/tasks/TagsDaTarefa.h"
#include "gui/agents/AgentesWindowController.h"
#include "gui/contacts/TelaDeContatos.h"
#include "gui/mainwindow/DestinoDeTarefa.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/mainwindow/list/ColunaDaLista.h"
#include "gui/mainwindow/overlays/ConfirmacaoDeExclusao.h"
#include "gui/mainwindow/overlays/EnviarTarefaAoOrquestrador.h"
#include "gui/mainwindow/screens/SeletorDeProjeto.h"
#include "gui/mainwindow/screens/TelaDeAtalhos.h"
#include "gui/mainwindow/screens/TelaDeEtiquetas.h"
#include "gui/mainwindow/strips/FaixaDasTarefas.h"
#include "gui/mainwindow/strips/FaixaDeRevisao.h"
#include "gui/mainwindow/tasks/ColunaDasTarefas.h"
#include "gui/mainwindow/thread/ColunaDaThread.h"
#include "gui/navigation/PaletaDeComandos.h"
#include "gui/navigation/PaletaDeThreads.h"
#include "gui/navigation/TelaDeBusca.h"
#include "gui/navigation/TelaDeProjetos.h"
#include "gui/projects/ModalDoProjeto.h"
#include "gui/references/TelaDeAnexos.h"
#include "gui/tasks/ModalDaTarefa.h"
#include "gui/tasks/TelaDeFlags.h"
#include "gui/tasks/TelaDeTagsDaTarefa.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PainelModal.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Repintura.h"
#include "gui/widgets/RotuloCortado.h"
#include "platform/UserDefaults.h"

namespace {

using Campo = DemandsModel::Campo;
using Foco = TiposDaJanela::Foco;

double preferencia(const QString &chave, double padrao)
{
    bool ok = false;
    const double v = UserDefaults::value(chave).toDouble(&ok);
    return ok ? v : padrao;
}

// The rounded frame around the focused column; it takes no clicks.
class MolduraDeFoco final : public QWidget
{
public:
    explicit MolduraDeFoco(QWidget *pai)
        : QWidget(pai)
    {
        setObjectName(QStringLiteral("molduraDeFoco"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    qreal opacidade = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (opacidade <= 0)
            return;
        const double espessura = preferencia(QStringLiteral("moldura.espessura"), 1.0);
        const double alfa = preferencia(QStringLiteral("moldura.opacidade"), 1.0);
        const double raio = preferencia(QStringLiteral("moldura.raio"), 9.0);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor cor = palette().color(QPalette::Highlight);
        cor.setAlphaF(std::clamp(alfa, 0.0, 1.0) * opacidade);
        p.setPen(QPen(cor, espessura));
        p.setBrush(Qt::NoBrush);
        const qreal meio = espessura / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(meio, meio, -meio, -meio), raio, raio);
    }
};

// The strip between the list and the thread that resizes the list.
class AlcaDaLista final : public QWidget
{
public:
    explicit AlcaDaLista(DemandsView *vista)
        : QWidget(vista)
        , m_vista(vista)
    {
        setObjectName(QStringLiteral("alcaDaLista"));
        setFixedWidth(6);
        setCursor(Qt::SizeHorCursor);
        PapelAcessivel::definir(this, QAccessible::Separator);
        PapelAcessivel::nomearPelaDica(
            this, traduzido(QStringLiteral("Arraste para mudar a largura da lista")));
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        m_inicio = e->globalPosition().x();
        m_arrastando = false;
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (!m_inicio)
            return;
        const double dx = e->globalPosition().x() - *m_inicio;
        if (!m_arrastando && std::abs(dx) < 1)
            return;
        m_arrastando = true;
        m_vista->arrastarAlca(dx);
    }
    void mouseReleaseEvent(QMouseEvent *) override
    {
        m_inicio.reset();
        if (m_arrastando)
            m_vista->soltarAlca();
        m_arrastando = false;
    }

private:
    DemandsView *m_vista;
    std::optional<double> m_inicio;
    bool m_arrastando = false;
};

const char *const kCamadas[] = {
    "HospedeDoModalDaTarefa",
    "ModalDoProjeto",
    "ConfirmacaoDaExclusaoDoProjeto",
    "FaixaDeRevisao",
    "SeletorDeProjeto",
    "PaletaDeThreads",
    "HospedeDosComandos",
    "TelaDeBusca",
    "TelaDeContatos",
    "TelaDeFlags",
    "TelaDeAnexos",
    "TelaDeProjetos",
    "CamadaDeTagsDaTarefa",
    "TelaDeAtalhos",
    "TelaDeEtiquetas",
};

} // namespace

DemandsView::DemandsView(DemandsModel &modelo,
                         AcoesDaJanela &acoes,
                         bool somenteTarefas,
                         bool somenteThread,
                         double escala,
                         QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_acoes(acoes)
    , m_somenteTarefas(somenteTarefas)
    , m_somenteThread(somenteThread)
    , m_escala(escala)
{
    setObjectName(QStringLiteral("demandsView"));
    m_agendar
        = [this](int ms, std::function<void()> f) { QTimer::singleShot(ms, this, std::move(f)); };
    m_larguraDaLista = preferencia(QStringLiteral("larguraDaColuna1"), 330);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    if (m_somenteTarefas) {
        m_tarefas = coluna(QStringLiteral("tarefas"), Tom::pagina, this);
        m_tarefas->setMinimumSize(420, 180);
        preencherTarefas();
        raiz->addWidget(m_tarefas);
    } else if (m_somenteThread) {
        m_thread = coluna(QStringLiteral("demandas"), Tom::pagina, this);
        m_thread->setMinimumSize(420, 300);
        m_thread->installEventFilter(this);
        preencherThread();
        raiz->addWidget(m_thread);
    } else {
        montarJanelaInteira();
    }

    for (const char *nome : kCamadas) {
        auto *camada = new QWidget(this);
        camada->setObjectName(QLatin1String(nome));
        auto *centro = new QVBoxLayout(camada);
        centro->setContentsMargins(0, 0, 0, 0);
        camada->hide();
        m_camadas.append(camada);
    }

    m_painelDoOrquestrador = new PainelModal(this);
    connect(&m_modelo, &DemandsModel::mudou, this, &DemandsView::aoMudar);
    connect(
        &m_modelo.revisao(), &ModeloDaRevisao::mudou, this, [this](ModeloDaRevisao::Campo campo) {
            if (campo == ModeloDaRevisao::Campo::posicaoNaRevisao)
                atualizarSobreposicoes();
        });
    connect(&m_modelo.dasEtiquetas(),
            &ModeloDasEtiquetas::mudou,
            this,
            [this](ModeloDasEtiquetas::Campo campo) {
                // Every change notice is one re-evaluation of the window for the editing probe.
                MedidaDaEdicao::contarDesenho();
                if (campo == ModeloDasEtiquetas::Campo::pedirFocoNaEtiqueta)
                    focarEtiqueta();
                else if (campo == ModeloDasEtiquetas::Campo::etiquetasAbertas)
                    atualizarSobreposicoes();
            });
    connect(&m_modelo.dosContatos(),
            &ModeloDosContatos::mudou,
            this,
            [this](ModeloDosContatos::Campo campo) {
                MedidaDaEdicao::contarDesenho();
                if (campo == ModeloDosContatos::Campo::contatosAbertos)
                    atualizarSobreposicoes();
            });
    connect(&m_modelo.doProjeto(), &ModeloDoProjeto::mudou, this, [this] {
        MedidaDaEdicao::contarDesenho();
        atualizarSobreposicoes();
    });
    connect(&m_modelo.daLista(), &ModeloDaColunaDaLista::mudou, this, &DemandsView::aoMudarNaLista);
    connect(&Flags::shared(), &Flags::mudou, this, &DemandsView::atualizarSobreposicoes);
    // The task's tag picker is opened from the model but lives in its own shared state.
    connect(
        &TagsDaTarefa::shared(), &TagsDaTarefa::mudou, this, &DemandsView::atualizarSobreposicoes);
    connect(m_modelo.estadoDosComandos(),
            &EstadoDosComandos::mudou,
            this,
            &DemandsView::atualizarSobreposicoes);
    connect(&VisaoDosProjetos::shared(),
            &VisaoDosProjetos::mudou,
            this,
            &DemandsView::atualizarSobreposicoes);
    connect(&AnexosDaThread::shared(),
            &AnexosDaThread::mudou,
            this,
            &DemandsView::atualizarSobreposicoes);
    connect(m_modelo.colunaDeTarefas().modalDaTarefa(),
            &EstadoDoModalDaTarefa::mudou,
            this,
            &DemandsView::atualizarSobreposicoes);
    atualizarTons();
    atualizarTarefas();
    atualizarSobreposicoes();
}

DemandsView::~DemandsView() = default;

QColor DemandsView::tom(Tom tom, bool escuro)
{
    switch (tom) {
    case Tom::pagina:
        return escuro ? QColor::fromRgbF(0.122f, 0.129f, 0.141f) : QColor(Qt::white);
    case Tom::lista:
        return escuro ? QColor::fromRgbF(0.086f, 0.09f, 0.102f)
                      : QColor::fromRgbF(0.941f, 0.941f, 0.949f);
    case Tom::tarefas:
        return escuro ? QColor::fromRgbF(0.102f, 0.11f, 0.122f)
                      : QColor::fromRgbF(0.961f, 0.961f, 0.969f);
    case Tom::rodape:
        return escuro ? QColor::fromRgbF(0.075f, 0.078f, 0.09f)
                      : QColor::fromRgbF(0.918f, 0.918f, 0.925f);
    }
    return Qt::white;
}

bool DemandsView::escuro() const
{
    return palette().color(QPalette::Window).lightness() < 128;
}

QWidget *DemandsView::coluna(const QString &nome, Tom t, QWidget *pai)
{
    auto *w = new QWidget(pai);
    w->setObjectName(nome);
    w->setAutoFillBackground(true);
    w->setProperty("tom", int(t));
    m_tonalizadas.append(w);
    return w;
}

void DemandsView::atualizarTons()
{
    const bool e = escuro();
    for (QWidget *w : std::as_const(m_tonalizadas)) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, tom(Tom(w->property("tom").toInt()), e));
        w->setPalette(pal);
    }
}

void DemandsView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        atualizarTons();
    QWidget::changeEvent(event);
}

void DemandsView::montarJanelaInteira()
{
    setMinimumSize(960, 560);
    auto *raiz = static_cast<QVBoxLayout *>(layout());
    auto *colunas = new QHBoxLayout;
    colunas->setSpacing(0);

    QWidget *lista = coluna(QStringLiteral("lista"), Tom::lista, this);
    lista->setFixedWidth(int(m_larguraDaLista));
    // The list column fills its strip without a layout. A layout hands every change of the
    // column's size hints on to the window's, which then lays every column out again (the
    // thread's composer measures its text for it): a journal record's badge in the calendar
    // did so. The strip's width is fixed and its height is the window's, so the hints had no
    // say in where anything goes.
    m_colunaDaLista = new ColunaDaLista(m_modelo.daLista(), m_acoes, lista);
    lista->installEventFilter(this);
    colunas->addWidget(lista);
    new DestinoDeTarefa(DestinoDeTarefa::Alvo::threadNova, m_modelo.colunaDeTarefas(), lista);

    m_alca = new AlcaDaLista(this);
    colunas->addWidget(m_alca);

    m_thread = coluna(QStringLiteral("demandas"), Tom::pagina, this);
    m_thread->setMinimumWidth(380);
    m_thread->installEventFilter(this);
    preencherThread();
    new DestinoDeTarefa(DestinoDeTarefa::Alvo::threadAberta, m_modelo.colunaDeTarefas(), m_thread);
    colunas->addWidget(m_thread, 1);

    m_regua = new QWidget(this);
    m_regua->setObjectName(QStringLiteral("regua"));
    m_regua->setFixedWidth(1);
    colunas->addWidget(m_regua);
    m_recolhidas = coluna(QStringLiteral("tarefasRecolhidas"), Tom::tarefas, this);
    m_recolhidas->setFixedWidth(36);
    auto *dentroDaFaixa = new QVBoxLayout(m_recolhidas);
    dentroDaFaixa->setContentsMargins(0, 0, 0, 0);
    dentroDaFaixa->addWidget(new FaixaDasTarefas(m_modelo.colunaDeTarefas(), m_recolhidas));
    colunas->addWidget(m_recolhidas);
    m_tarefas = coluna(QStringLiteral("tarefas"), Tom::tarefas, this);
    m_tarefas->setMinimumWidth(240);
    m_tarefas->setMaximumWidth(320);
    preencherTarefas();
    colunas->addWidget(m_tarefas);
    raiz->addLayout(colunas, 1);

    raiz->addWidget(CardParts::divisorDaJanela(this));

    m_rodape = coluna(QStringLiteral("rodape"), Tom::rodape, this);
    auto *rodape = new QHBoxLayout(m_rodape);
    rodape->setContentsMargins(12, 8, 12, 8);
    rodape->setSpacing(12);
    // One line: a notice longer than the window is cut with "…", whole in its tool tip.
    m_aviso = new RotuloCortado(QString(), m_rodape);
    m_aviso->setObjectName(QStringLiteral("aviso"));
    m_aviso->setFont(EstiloDaThread::fonte(11 * m_escala));
    EstiloDaThread::pintar(m_aviso, VistaDaLista::Cor::secundaria, this);
    m_aviso->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_aviso->setMinimumWidth(1);
    rodape->addWidget(m_aviso);
    auto *divisorDoAviso = new QFrame(m_rodape);
    divisorDoAviso->setObjectName(QStringLiteral("divisorDoAviso"));
    divisorDoAviso->setFrameShape(QFrame::VLine);
    divisorDoAviso->setFrameShadow(QFrame::Plain);
    divisorDoAviso->setFixedSize(1, 12);
    m_divisorDoAviso = divisorDoAviso;
    rodape->addWidget(m_divisorDoAviso);
    auto *atalhos = new QToolButton(m_rodape);
    atalhos->setObjectName(QStringLiteral("botaoDeAtalhos"));
    atalhos->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    EstiloDaThread::darIcone(atalhos,
                             QStringLiteral("keyboard"),
                             VistaDaLista::Cor::terciaria,
                             this,
                             int(std::lround(10.5 * m_escala)));
    atalhos->setText(traduzido(QStringLiteral("Atalhos do teclado")));
    atalhos->setFont(EstiloDaThread::fonte(11 * m_escala));
    EstiloDaThread::pintar(atalhos, VistaDaLista::Cor::terciaria, this);
    atalhos->setAutoRaise(true);
    atalhos->setFocusPolicy(Qt::NoFocus);
    atalhos->setToolTip(traduzido(QStringLiteral("Todos os atalhos do teclado (?)")));
    connect(atalhos, &QToolButton::clicked, this, [this] { m_modelo.setAtalhosAbertos(true); });
    rodape->addWidget(atalhos);
    rodape->addStretch(1);
    raiz->addWidget(m_rodape);

    auto *moldura = new MolduraDeFoco(this);
    moldura->hide();
    m_moldura = moldura;
    m_esmaecimento = new QVariantAnimation(this);
    m_esmaecimento->setDuration(1200);
    m_esmaecimento->setEasingCurve(QEasingCurve::InOutQuad);
    m_esmaecimento->setStartValue(1.0);
    m_esmaecimento->setEndValue(0.0);
    connect(m_esmaecimento, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacidadeDaMoldura = v.toReal();
        static_cast<MolduraDeFoco *>(m_moldura)->opacidade = m_opacidadeDaMoldura;
        m_moldura->update();
    });
    connect(m_esmaecimento, &QVariantAnimation::finished, this, [this] { m_moldura->hide(); });
    // The settings window's sliders: the frame follows during the drag.
    connect(&PreferenciasDaMoldura::shared(), &PreferenciasDaMoldura::mudou, this, [this] {
        posicionarMoldura();
        m_moldura->update();
    });
    mostrarAviso();
}

void DemandsView::mostrarAviso()
{
    if (!m_aviso)
        return;
    const bool com = m_modelo.aviso().has_value();
    m_aviso->setText(com ? NomesDasTeclas::naTela(traduzido(*m_modelo.aviso())) : QString());
    m_aviso->setToolTip(m_aviso->text());
    m_aviso->setVisible(com);
    m_divisorDoAviso->setVisible(com);
}

void DemandsView::preencherThread()
{
    auto *dentro = new QVBoxLayout(m_thread);
    dentro->setContentsMargins(0, 0, 0, 0);
    m_colunaDaThread = new ColunaDaThread(m_modelo.daThread(), m_acoes, m_escala, m_thread);
    dentro->addWidget(m_colunaDaThread);
}

void DemandsView::preencherTarefas()
{
    auto *dentro = new QVBoxLayout(m_tarefas);
    dentro->setContentsMargins(0, 0, 0, 0);
    m_colunaDasTarefas
        = new ColunaDasTarefas(m_modelo.colunaDeTarefas(), m_escala, m_somenteTarefas, m_tarefas);
    dentro->addWidget(m_colunaDasTarefas);
}

void DemandsView::setAgendar(std::function<void(int, std::function<void()>)> agendar)
{
    m_agendar = std::move(agendar);
}

void DemandsView::arrastarAlca(double dx)
{
    const double inicio = m_larguraNoInicioDoArraste.value_or(m_larguraDaLista);
    m_larguraNoInicioDoArraste = inicio;
    m_larguraDaLista = std::clamp(inicio + dx, 260.0, 520.0);
    UserDefaults::setValueSemEsperar(QStringLiteral("larguraDaColuna1"), m_larguraDaLista);
    if (m_colunaDaLista)
        m_colunaDaLista->parentWidget()->setFixedWidth(int(m_larguraDaLista));
    posicionarMoldura();
}

void DemandsView::soltarAlca()
{
    m_larguraNoInicioDoArraste.reset();
}

void DemandsView::piscarMoldura()
{
    if (!m_moldura)
        return;
    const int geracao = ++m_geracaoDaMoldura;
    m_esmaecimento->stop();
    m_molduraVisivel = true;
    m_opacidadeDaMoldura = 1;
    static_cast<MolduraDeFoco *>(m_moldura)->opacidade = 1;
    posicionarMoldura();
    m_moldura->show();
    m_moldura->raise();
    for (QWidget *c : std::as_const(m_camadas))
        c->raise();
    m_moldura->update();
    QPointer<DemandsView> eu(this);
    m_agendar(1000, [eu, geracao] {
        if (!eu || eu->m_geracaoDaMoldura != geracao)
            return;
        eu->m_molduraVisivel = false;
        eu->m_esmaecimento->start();
    });
}

void DemandsView::posicionarMoldura()
{
    if (!m_moldura)
        return;
    QWidget *alvo = nullptr;
    switch (m_modelo.foco()) {
    case Foco::lista:
        alvo = m_colunaDaLista ? m_colunaDaLista->parentWidget() : nullptr;
        break;
    case Foco::demandas:
        alvo = m_thread;
        break;
    case Foco::tarefas:
        // The collapsed strip carries no frame.
        alvo = m_tarefas && m_tarefas->isVisibleTo(this) ? m_tarefas : nullptr;
        break;
    }
    if (!alvo) {
        m_moldura->hide();
        return;
    }
    const int recuo = PreferenciasDaMoldura::recuoEmPixels(
        PreferenciasDaMoldura::valor(PreferenciasDaMoldura::Medida::recuo));
    m_moldura->setGeometry(alvo->geometry().adjusted(recuo, recuo, -recuo, -recuo));
}

void DemandsView::atualizarTarefas()
{
    if (m_somenteTarefas || m_somenteThread || !m_regua)
        return;
    const bool mostrar = m_modelo.mostrarTarefas();
    const bool recolhidas = m_modelo.tarefasRecolhidas();
    m_regua->setVisible(mostrar);
    m_recolhidas->setVisible(mostrar && recolhidas);
    m_tarefas->setVisible(mostrar && !recolhidas);
    posicionarMoldura();
}

QStringList DemandsView::camadasAbertas() const
{
    QStringList nomes;
    for (QWidget *c : m_camadas) {
        if (c->property("aberta").toBool())
            nomes.append(c->objectName());
    }
    return nomes;
}

std::function<QWidget *(QWidget *)> DemandsView::telaInteira(const QString &camada)
{
    DemandsModel *m = &m_modelo;
    if (camada == QLatin1String("TelaDeAtalhos")) {
        // The map as the vim setting is now: a change shows at the next opening.
        AcoesDaJanela *acoes = &m_acoes;
        const double escala = m_escala;
        return [m, acoes, escala](QWidget *pai) -> QWidget * {
            return new TelaDeAtalhos([m] { m->setAtalhosAbertos(false); },
                                     VistaDaLista::mapaVisivel(acoes->vimLigado()),
                                     escala,
                                     pai);
        };
    }
    if (camada == QLatin1String("PaletaDeThreads"))
        return [m](QWidget *pai) -> QWidget * { return new PaletaDeThreads(m->daLista(), pai); };
    if (camada == QLatin1String("TelaDeBusca"))
        return [m](QWidget *pai) -> QWidget * { return new TelaDeBusca(m->daBusca(), pai); };
    if (camada == QLatin1String("TelaDeEtiquetas")) {
        const double escala = m_escala;
        return [m, escala](QWidget *pai) -> QWidget * {
            return new TelaDeEtiquetas(m->dasEtiquetas(), escala, pai);
        };
    }
    if (camada == QLatin1String("SeletorDeProjeto"))
        return [m](QWidget *pai) -> QWidget * { return new SeletorDeProjeto(m->daLista(), pai); };
    if (camada == QLatin1String("ConfirmacaoDaExclusaoDoProjeto")) {
        const double escala = m_escala;
        return [m, escala](QWidget *pai) -> QWidget * {
            return new ConfirmacaoDeExclusao(
                m->doProjeto(), *m->doProjeto().confirmandoExclusaoDoProjeto(), escala, pai);
        };
    }
    if (camada == QLatin1String("ModalDoProjeto")) {
        return [m](QWidget *pai) -> QWidget * {
            const EdicaoDeProjeto::Dados dados = *m->editandoProjeto();
            const QString nomeOriginal = dados.nome;
            return new ModalDoProjeto(
                dados,
                nomeOriginal,
                [m, nomeOriginal](const EdicaoDeProjeto::Dados &d) {
                    m->doProjeto().guardarProjetoEditado(d, nomeOriginal);
                },
                [m] { m->setEditandoProjeto(std::nullopt); },
                [](const LugarDoAgente &lugar) {
                    AgentesWindowController::compartilhado().show(lugar);
                },
                pai);
        };
    }
    return {};
}

bool DemandsView::fechadaAposMostrar() const
{
    // A secondary window closed stays with its model for when it is asked for again; the full
    // window keeps its screens as they are, for the local API's keys and pictures.
    return (m_somenteTarefas || m_somenteThread) && m_jaMostrada && !isVisible();
}

void DemandsView::atualizarSobreposicoes()
{
    // Every shared screen's change reaches every window: a closed one only notes that its
    // layers are out of date, and lays them out again as it shows.
    if (fechadaAposMostrar()) {
        m_sobreposicoesAtrasadas = true;
        return;
    }
    refazerSobreposicoes();
}

void DemandsView::showEvent(QShowEvent *event)
{
    m_jaMostrada = true;
    if (m_sobreposicoesAtrasadas)
        refazerSobreposicoes();
    QWidget::showEvent(event);
}

void DemandsView::refazerSobreposicoes()
{
    m_sobreposicoesAtrasadas = false;
    TagsDaTarefa &tags = TagsDaTarefa::shared();
    const bool abertas[] = {
        true,
        m_modelo.editandoProjeto().has_value(),
        m_modelo.doProjeto().confirmandoExclusaoDoProjeto().has_value(),
        m_modelo.revisando() && m_modelo.revisao().projetoEmRevisao().has_value(),
        m_modelo.daLista().seletorProjetoAberto(),
        m_modelo.daLista().paletaAberta(),
        m_modelo.estadoDosComandos()->aberta(),
        m_modelo.buscaGeralAberta(),
        m_modelo.dosContatos().contatosAbertos(),
        Flags::shared().aberta(),
        AnexosDaThread::shared().aberta(),
        VisaoDosProjetos::shared().aberta(),
        true,
        m_modelo.atalhosAbertos(),
        m_modelo.dasEtiquetas().etiquetasAbertas(),
    };
    // Open, a layer covers the whole window; closed, it keeps where it was.
    const auto cobrirSeAberta = [this](QWidget *camada, bool aberta) {
        camada->setVisible(aberta);
        if (aberta) {
            camada->setGeometry(rect());
            camada->raise();
        }
    };
    // Room over the whole window only while its screen draws; at no size it takes no clicks
    // or drops.
    const auto darEspaco = [this](QWidget *camada, bool desenha) {
        camada->setGeometry(desenha ? rect() : QRect());
        if (desenha)
            camada->raise();
    };
    // A screen kept for the window's life that says when it starts or stops drawing.
    const auto manter = [this, &darEspaco](QWidget *camada, auto criar) {
        using Tela = std::remove_pointer_t<decltype(criar())>;
        auto *tela = camada->findChild<Tela *>(QString(), Qt::FindDirectChildrenOnly);
        if (!tela) {
            tela = criar();
            connect(tela, &Tela::desenhoMudou, this, &DemandsView::atualizarSobreposicoes);
            camada->layout()->addWidget(tela);
        }
        camada->setVisible(true);
        darEspaco(camada, tela->desenhando());
    };
    // Built anew at each opening, so its search field takes the keyboard every time; a closed
    // one may still be on its way out, under another name.
    const auto renovar = [](QWidget *camada, bool aberta, const QString &nome, auto criar) {
        using Tela = std::remove_pointer_t<decltype(criar())>;
        auto *tela = camada->findChild<Tela *>(nome, Qt::FindDirectChildrenOnly);
        if (aberta && !tela) {
            tela = criar();
            camada->layout()->addWidget(tela);
        } else if (!aberta && tela) {
            tela->setObjectName(nome + QStringLiteral("Retirada"));
            tela->hide();
            tela->deleteLater();
            tela = nullptr;
        }
        return tela;
    };
    // Out of the layer at once, so a reopening right after builds a new one.
    const auto tirar = [](QWidget *&conteudo) {
        conteudo->hide();
        conteudo->setParent(nullptr);
        conteudo->deleteLater();
        conteudo = nullptr;
    };
    for (qsizetype i = 0; i < m_camadas.size(); ++i) {
        QWidget *camada = m_camadas.at(i);
        camada->setProperty("aberta", abertas[i]);
        QWidget *conteudo = camada->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        if (camada->objectName() == QLatin1String("HospedeDoModalDaTarefa")) {
            // The task modal covers the whole window; its host builds the form on opening.
            if (!conteudo) {
                conteudo = new HospedeDoModalDaTarefa(*m_modelo.colunaDeTarefas().modalDaTarefa(),
                                                      m_modelo.colunaDeTarefas(),
                                                      camada);
                camada->layout()->addWidget(conteudo);
            }
            cobrirSeAberta(camada,
                           m_modelo.colunaDeTarefas().modalDaTarefa()->tarefa().has_value());
            continue;
        }
        if (const auto criar = telaInteira(camada->objectName())) {
            // Built anew at each opening and laid over the whole window; a closed one may
            // still be on its way out.
            QWidget *tela = nullptr;
            for (QWidget *w :
                 camada->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (w->property("telaInteira").toBool())
                    tela = w;
            }
            if (abertas[i] && !tela) {
                tela = criar(camada);
                tela->setProperty("telaInteira", true);
                camada->layout()->addWidget(tela);
            } else if (!abertas[i] && tela) {
                tela->setProperty("telaInteira", false);
                tela->hide();
                tela->deleteLater();
            }
            cobrirSeAberta(camada, abertas[i]);
            continue;
        }
        if (camada->objectName() == QLatin1String("TelaDeAnexos")) {
            // Built anew at each opening in every main window; only the window that opened
            // it gives it room.
            auto *tela = renovar(camada, abertas[i], QStringLiteral("telaDeAnexos"), [&] {
                auto *nova = new TelaDeAnexos(AnexosDaThread::shared(), camada);
                connect(
                    nova, &TelaDeAnexos::desenhoMudou, this, &DemandsView::atualizarSobreposicoes);
                return nova;
            });
            camada->setVisible(abertas[i]);
            if (tela)
                darEspaco(camada, tela->desenhando());
            continue;
        }
        if (camada->objectName() == QLatin1String("HospedeDosComandos")) {
            // The palette's host stays for the window's life and shows a fresh palette while
            // it is open; closed, it keeps no room and takes no clicks.
            manter(camada, [&] {
                return new HospedeDosComandos(*m_modelo.estadoDosComandos(), m_modelo, camada);
            });
            continue;
        }
        if (camada->objectName() == QLatin1String("TelaDeProjetos")) {
            // Every main window keeps the overview's gate; only the window that opened the
            // overview gives it room, the others keep it at no size.
            manter(camada, [&] { return new TelaDeProjetos(VisaoDosProjetos::shared(), camada); });
            continue;
        }
        if (camada->objectName() == QLatin1String("TelaDeContatos")) {
            renovar(camada, abertas[i], QStringLiteral("telaDeContatos"), [&] {
                return new TelaDeContatos(m_modelo.dosContatos(), camada);
            });
            cobrirSeAberta(camada, abertas[i]);
            continue;
        }
        if (camada->objectName() == QLatin1String("FaixaDeRevisao")) {
            // At the foot of the window, centred, over the columns but not over their clicks.
            if (abertas[i] && !conteudo) {
                conteudo = new FaixaDeRevisao(m_modelo.revisao(), camada);
                camada->layout()->addWidget(conteudo);
            } else if (!abertas[i] && conteudo) {
                tirar(conteudo);
            }
            camada->setVisible(abertas[i]);
            if (abertas[i]) {
                const int largura = std::min(width(), conteudo->sizeHint().width());
                const int altura = conteudo->heightForWidth(largura) > 0
                                       ? conteudo->heightForWidth(largura)
                                       : conteudo->sizeHint().height();
                camada->setGeometry(QRect((width() - largura) / 2,
                                          std::max(0, height() - (115 - 24) - altura),
                                          largura,
                                          altura));
                camada->raise();
            }
            continue;
        }
        // The flag manager and the task's tag picker are here already; the other layers
        // draw nothing until their screens exist.
        bool comConteudo = false;
        if (camada->objectName() == QLatin1String("TelaDeFlags"))
            comConteudo = abertas[i];
        else if (camada->objectName() == QLatin1String("CamadaDeTagsDaTarefa"))
            comConteudo = tags.aberta() && !tags.noPainel();
        const bool ehTags = camada->objectName() == QLatin1String("CamadaDeTagsDaTarefa");
        if (comConteudo && !conteudo) {
            if (!ehTags)
                conteudo = new TelaDeFlags(Flags::shared(), camada);
            else
                conteudo = new TelaDeTagsDaTarefa(tags, false, camada);
            camada->layout()->addWidget(conteudo);
        } else if (!comConteudo && conteudo) {
            tirar(conteudo);
        }
        // Both dim the whole window and place their card on it; the flag manager has no
        // size of its own to ask for, it covers what it is given.
        cobrirSeAberta(camada, comConteudo);
    }
}

void DemandsView::atualizarOrquestrador()
{
    const std::optional<QString> id = m_modelo.enviandoAoOrquestrador();
    if (!id) {
        m_painelDoOrquestrador->fechar();
        return;
    }
    // A new sheet for each task; one already shown for it stays as it is.
    auto *aberta = m_painelDoOrquestrador->painel()
                       ? m_painelDoOrquestrador->painel()->findChild<EnviarTarefaAoOrquestrador *>()
                       : nullptr;
    if (aberta && aberta->property("tarefa").toString() == *id)
        return;
    auto *folha = new EnviarTarefaAoOrquestrador(m_modelo.colunaDeTarefas(), *id);
    folha->setProperty("tarefa", *id);
    m_painelDoOrquestrador->mostrar(folha, this);
}

void DemandsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    posicionarMoldura();
    atualizarSobreposicoes();
}

bool DemandsView::eventFilter(QObject *objeto, QEvent *evento)
{
    if (m_colunaDaLista && objeto == m_colunaDaLista->parentWidget()
        && evento->type() == QEvent::Resize)
        m_colunaDaLista->setGeometry(m_colunaDaLista->parentWidget()->rect());
    if (objeto == m_thread
        && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show)) {
        m_modelo.daThread().setLarguraDaThread(m_thread->width());
        // The thread column widens when the tasks column collapses: the frame follows it.
        posicionarMoldura();
    }
    return QWidget::eventFilter(objeto, evento);
}

void DemandsView::focarTitulo(int tentativa)
{
    QPointer<DemandsView> eu(this);
    const auto textoNoFoco = [] {
        QWidget *w = QApplication::focusWidget();
        return qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w)
               || qobject_cast<QPlainTextEdit *>(w);
    };
    const auto selecionarTudo = [] {
        QWidget *w = QApplication::focusWidget();
        if (auto *linha = qobject_cast<QLineEdit *>(w))
            linha->selectAll();
        else if (auto *texto = qobject_cast<QTextEdit *>(w))
            texto->selectAll();
        else if (auto *plano = qobject_cast<QPlainTextEdit *>(w))
            plano->selectAll();
    };
    const auto darFoco = [eu] {
        if (QLineEdit *campo = eu->m_colunaDaLista ? eu->m_colunaDaLista->campoDoTitulo() : nullptr)
            campo->setFocus(Qt::OtherFocusReason);
    };
    m_agendar(0, [eu, tentativa, textoNoFoco, selecionarTudo, darFoco] {
        if (!eu)
            return;
        darFoco();
        eu->m_agendar(0, [eu, tentativa, textoNoFoco, selecionarTudo, darFoco] {
            if (!eu)
                return;
            if (textoNoFoco()) {
                selecionarTudo();
                return;
            }
            darFoco();
            eu->m_agendar(0, [eu, textoNoFoco, selecionarTudo] {
                if (!eu)
                    return;
                const bool pegou = textoNoFoco();
                if (pegou)
                    selecionarTudo();
                Log::write(QStringLiteral("renome: foco no título ")
                           + (pegou ? QStringLiteral("pegou na segunda")
                                    : QStringLiteral("NÃO pegou nem na segunda")));
            });
        });
    });
    Q_UNUSED(tentativa);
}

void DemandsView::focarEtiqueta()
{
    const bool inteira = !m_somenteTarefas && !m_somenteThread;
    ModeloDasEtiquetas &etiquetas = m_modelo.dasEtiquetas();
    if (!inteira || !etiquetas.pedirFocoNaEtiqueta())
        return;
    etiquetas.setPedirFocoNaEtiqueta(false);
    QPointer<DemandsView> eu(this);
    m_agendar(0, [eu] {
        if (!eu)
            return;
        eu->m_etiquetaFocada = true;
        if (auto *tela = eu->findChild<TelaDeEtiquetas *>())
            tela->focarCampo();
    });
}

void DemandsView::aoMudarNaLista(ModeloDaColunaDaLista::Campo campo)
{
    // A change of the window's fields the list passes on was counted with the window's notice.
    if (!ModeloDaColunaDaLista::daJanela(campo))
        MedidaDaEdicao::contarDesenho();
    if (campo == ModeloDaColunaDaLista::Campo::seletorProjetoAberto
        || campo == ModeloDaColunaDaLista::Campo::paletaAberta)
        atualizarSobreposicoes();
}

void DemandsView::aoMudar(DemandsModel::Campo campo)
{
    // Every change notice is one re-evaluation of the window for the editing probe.
    MedidaDaEdicao::contarDesenho();
    const bool inteira = !m_somenteTarefas && !m_somenteThread;
    switch (campo) {
    case Campo::foco:
        if (inteira)
            piscarMoldura();
        break;
    case Campo::mostrarTarefas:
    case Campo::tarefasRecolhidas:
        atualizarTarefas();
        break;
    case Campo::aviso:
        mostrarAviso();
        break;
    case Campo::pedirFocoNoTitulo:
        if (inteira && m_modelo.pedirFocoNoTitulo()) {
            m_modelo.setPedirFocoNoTitulo(false);
            focarTitulo(1);
        }
        break;
    case Campo::enviandoAoOrquestrador:
        atualizarOrquestrador();
        break;
    default:
        break;
    }
    switch (campo) {
    case Campo::editandoProjeto:
    case Campo::revisando:
    case Campo::filaDeRevisao:
    case Campo::buscaGeralAberta:
    case Campo::atalhosAbertos:
        atualizarSobreposicoes();
        break;
    default:
        break;
    }
}
