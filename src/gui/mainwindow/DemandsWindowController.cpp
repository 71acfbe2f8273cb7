#include "gui/mainwindow/DemandsWindowController.h"

#include <cmath>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QTextEdit>
#include <QTimer>
#include <QUuid>
#include <QWidget>
#include <QWindow>

#include "base/config/DateFormatter.h"
#include "base/config/Log.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/Encaixe.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/mainwindow/keys/DespachoDeTeclas.h"
#include "gui/widgets/CaixaNaLinha.h"
#include "gui/widgets/CampoVim.h"
#include "gui/widgets/JanelasPrincipais.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "gui/widgets/Tecla.h"

namespace {

using ListasDeTarefas::kDiario;

QString booleano(bool valor)
{
    return valor ? QStringLiteral("true") : QStringLiteral("false");
}

// The window that takes the keyboard when no field holds it.
class JanelaDasDemandas final : public QWidget
{
public:
    JanelaDasDemandas()
    {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
};

// The model starts from the main window's saved project filter; a view or a tag's window
// shows its own selection across every project, with nothing to go back to.
void semFiltroDaJanelaPrincipal(DemandsModel &m)
{
    m.setFiltroProjeto(std::nullopt);
    m.daLista().setHistoricoVoltar({});
}

} // namespace

// The keyboard of one window, as the key tables ask about it.
class TecladoDaJanela final : public Teclado
{
public:
    QPointer<QWidget> janela;

    QWidget *foco() const
    {
        if (!janela)
            return nullptr;
        QWidget *w = janela->focusWidget();
        return w && w != janela ? w : nullptr;
    }
    bool textoNoTeclado() const override
    {
        QWidget *w = foco();
        return qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
               || qobject_cast<QTextEdit *>(w);
    }
    CampoVim *campoVim() const override { return qobject_cast<CampoVim *>(foco()); }
    void limparTeclado() override
    {
        if (janela)
            janela->setFocus(Qt::OtherFocusReason);
    }
    void inserirQuebraDeLinha() override
    {
        QWidget *w = foco();
        if (auto *plano = qobject_cast<QPlainTextEdit *>(w))
            plano->insertPlainText(QStringLiteral("\n"));
        else if (auto *rico = qobject_cast<QTextEdit *>(w))
            rico->insertPlainText(QStringLiteral("\n"));
        else if (auto *linha = qobject_cast<QLineEdit *>(w))
            linha->insert(QStringLiteral("\n"));
    }
    qint64 numeroDaJanela() const override { return JanelasPrincipais::numero(janela).value_or(0); }
};

DemandsWindowController::DemandsWindowController(const Modo &modo,
                                                 const PortasDoModelo &portas,
                                                 QObject *parent)
    : DemandsWindowController(modo, portas, DemandsModel::Ambiente::padrao(), parent)
{}

DemandsWindowController::DemandsWindowController(const Modo &modo,
                                                 const PortasDoModelo &portas,
                                                 DemandsModel::Ambiente ambiente,
                                                 QObject *parent)
    : QObject(parent)
    , m_modo(modo)
{
    m_modelo = new DemandsModel(false, portas, std::move(ambiente), this);
    iniciar();
}

DemandsWindowController::DemandsWindowController(const Modo &modo,
                                                 DemandsModel &modelo,
                                                 QObject *parent)
    : QObject(parent)
    , m_modo(modo)
    , m_modelo(&modelo)
{
    iniciar();
}

void DemandsWindowController::iniciar()
{
    // The full window never reads the history on the main thread: it shows its loading
    // state, and the heavy part of the panel waits for this first read.
    if (m_modo.caso == Modo::Caso::completa && m_modelo->primeiraCarga()) {
        m_modelo->abrirAosPoucos();
        m_modelo->leitura().recarregarAoFundo();
    }
    m_teclado = std::make_unique<TecladoDaJanela>();
    setAcoes(std::make_unique<AcoesDaJanela>(*m_modelo));
    configurar();
}

DemandsWindowController::~DemandsWindowController()
{
    if (m_monitorInstalado && qApp)
        qApp->removeEventFilter(this);
    m_despacho.reset();
    delete m_window;
}

void DemandsWindowController::setAcoes(std::unique_ptr<AcoesDaJanela> acoes)
{
    Q_ASSERT(!m_view);
    m_despacho.reset();
    m_acoes = std::move(acoes);
    m_despacho = std::make_unique<DespachoDeTeclas>(*m_modelo, *m_acoes, *m_teclado);
}

void DemandsWindowController::configurar()
{
    DemandsModel &m = *m_modelo;
    using Caso = Modo::Caso;
    using Foco = DemandsModel::Foco;
    switch (m_modo.caso) {
    case Caso::thread:
        m.setThreadFixa(m_modo.nome);
        m.selecionar(m_modo.nome, QStringLiteral("janela de foco"));
        m.setFoco(Foco::demandas);
        // The thread is there when the window is built.
        m.leitura().lerParaAbrir();
        break;
    case Caso::visao:
        m.setSomenteTarefas(true);
        semFiltroDaJanelaPrincipal(m);
        m.setEtiquetaDaJanela(m_modo.etiquetas.isEmpty()
                                  ? std::nullopt
                                  : std::optional<QString>(m_modo.etiquetas.first()));
        m.setEtiquetasDaVisao(m_modo.etiquetas);
        m.doProjeto().setProjetoDaVisao(m_modo.nome);
        m.setMostrarTarefas(true);
        m.setFoco(Foco::tarefas);
        break;
    case Caso::etiqueta:
        m.setSomenteTarefas(true);
        semFiltroDaJanelaPrincipal(m);
        m.setEtiquetaDaJanela(m_modo.nome);
        m.setMostrarTarefas(true);
        m.setFoco(Foco::tarefas);
        break;
    case Caso::dia:
        m.setSomenteTarefas(true);
        m.setDiaDaJanela(QDateTime(m_modo.data, QTime(0, 0)));
        m.setFiltroProjeto(kDiario);
        m.setMostrarTarefas(true);
        m.setFoco(Foco::tarefas);
        break;
    case Caso::checklist:
        m.setSomenteTarefas(true);
        m.setFiltroProjeto(m_modo.nome);
        m.setMostrarTarefas(true);
        m.setFoco(Foco::tarefas);
        break;
    case Caso::completa:
        break;
    }
}

std::optional<QString> DemandsWindowController::tituloDaLista() const
{
    switch (m_modo.caso) {
    case Modo::Caso::checklist:
    case Modo::Caso::visao:
        return m_modo.nome;
    case Modo::Caso::etiqueta:
        return QStringLiteral("#") + m_modo.nome;
    case Modo::Caso::dia:
        return Diario::tituloDoDia(m_modo.data);
    case Modo::Caso::thread:
    case Modo::Caso::completa:
        break;
    }
    return std::nullopt;
}

QString DemandsWindowController::modoNoLog() const
{
    switch (m_modo.caso) {
    case Modo::Caso::completa:
        return {};
    case Modo::Caso::thread:
        return QStringLiteral(" thread ") + m_modo.nome;
    case Modo::Caso::etiqueta:
        return QStringLiteral(" #") + m_modo.nome;
    default:
        return QStringLiteral(" ") + tituloDaLista().value_or(QString());
    }
}

void DemandsWindowController::build()
{
    auto *janela = new JanelaDasDemandas;
    janela->resize(1180, 820);
    janela->setWindowTitle(QStringLiteral("Tarvix"));
    janela->setMinimumSize(960, 560);
    if (m_modo.caso == Modo::Caso::thread) {
        const std::optional<ThreadDeDemandas> atual = m_modelo->atual();
        janela->setWindowTitle(atual ? atual->titulo : QStringLiteral("Thread"));
        janela->setMinimumSize(480, 360);
        janela->resize(760, 820);
    } else if (const std::optional<QString> titulo = tituloDaLista()) {
        janela->setWindowTitle(*titulo);
        janela->setMinimumSize(520, 200);
    }

    auto *layout = new QHBoxLayout(janela);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view
        = new DemandsView(*m_modelo, *m_acoes, somenteTarefas(), somenteThread(), escala(), janela);
    layout->addWidget(m_view);

    m_window = janela;
    m_teclado->janela = janela;
    m_acoes->setJanela(janela);
    JanelasPrincipais::registrar(janela);
    janela->installEventFilter(this);

    QPointer<DemandsWindowController> eu(this);
    connect(m_modelo, &DemandsModel::mudou, this, [eu](DemandsModel::Campo campo) {
        if (!eu || campo != DemandsModel::Campo::pedirTecladoNaJanela
            || !eu->m_modelo->pedirTecladoNaJanela())
            return;
        eu->m_teclado->limparTeclado();
        eu->m_modelo->setPedirTecladoNaJanela(false);
    });
}

void DemandsWindowController::atualizarNaTela()
{
    if (!m_window)
        return;
    // A closed secondary window takes no keys: it stops looking at every event of the
    // application until it shows again. Minimised it stays visible and keeps its monitor. The
    // full window keeps both: its model serves the pipeline and the local API while it is
    // hidden, and it may come back by more ways than this controller's show.
    if (!m_window->isVisible() && m_modo.caso != Modo::Caso::completa) {
        retirarMonitor();
        m_modelo->cargaDasTarefas().setTarefasEmEspera(true);
    }
    const bool naTela = m_window->isVisible() && !m_window->isMinimized();
    if (naTela == m_modelo->janelaNaTela())
        return;
    m_modelo->setJanelaNaTela(naTela);
    Log::write(QStringLiteral("janela") + modoNoLog() + QStringLiteral(": ")
               + (naTela ? QStringLiteral("na tela")
                         : QStringLiteral("fora da tela — animações paradas")));
}

void DemandsWindowController::encaixar(QWidget *janela)
{
    DemandsModel &m = *m_modelo;
    switch (m_modo.caso) {
    case Modo::Caso::dia:
        m.cargaDasTarefas().carregarTarefas();
        Encaixe::encaixarChecklist(janela, m.tarefas(), Diario::tituloDoDia(m_modo.data));
        return;
    case Modo::Caso::thread: {
        QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
        if (!tela)
            return;
        const QRect area = tela->availableGeometry();
        const int w = std::min(area.width(), 820);
        const int h = int(std::lround(area.height() * 0.9));
        const int x = area.x() + int(std::lround((area.width() - w) * 0.5));
        const int y = area.y() + int(std::lround((area.height() - h) * 0.5));
        janela->setGeometry(x, y, w, h);
        return;
    }
    case Modo::Caso::checklist:
        Encaixe::encaixarChecklist(janela, CaixaDeTarefas::abertas(m_modo.nome), m_modo.nome);
        return;
    default:
        break;
    }
    if (!m.etiquetaDaJanela()) {
        Encaixe::encaixarNaTela(janela);
        return;
    }
    m.cargaDasTarefas().carregarTarefas();
    QList<Tarefa> itens = m.tarefas();
    // Room for the group headings the tag list shows, one per project.
    QSet<QString> grupos;
    for (const Tarefa &t : std::as_const(itens))
        grupos.insert(m.projetoDe(t.id).value_or(QString()));
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        Tarefa cabecalho;
        cabecalho.id = QStringLiteral("tar-")
                       + QUuid::createUuid().toString(QUuid::WithoutBraces).left(4).toLower();
        cabecalho.tipo = Tarefa::Tipo::cabecalho;
        cabecalho.criadaEm = agora;
        itens.append(cabecalho);
    }
    Encaixe::encaixarChecklist(
        janela,
        itens,
        tituloDaLista().value_or(QStringLiteral("#") + m.etiquetaDaJanela().value_or(QString())));
}

void DemandsWindowController::show()
{
    // Up to date before anything of the window is laid out again.
    m_modelo->cargaDasTarefas().setTarefasEmEspera(false);
    if (!m_window)
        build();
    QWidget *janela = m_window;
    const bool encaixado = !janela->isVisible();
    if (encaixado)
        encaixar(janela);
    janela->show();
    if (encaixado && m_modo.caso == Modo::Caso::completa) {
        // The frame is known only once the window manager took the window: fitted again
        // then, unless the user already moved it or changed its size.
        QPointer<DemandsWindowController> eu(this);
        const QSize pedido = janela->size();
        QTimer::singleShot(300, this, [eu, pedido] {
            QWidget *w = eu ? eu->m_window.data() : nullptr;
            if (w && w->isVisible() && w->size() == pedido && !Encaixe::cabeNaTela(w))
                Encaixe::encaixarNaTela(w);
        });
    }
    PoliticaDeAtivacao::abriu(janela);
    janela->setFocus(Qt::ActiveWindowFocusReason);
    atualizarNaTela();

    m_modelo->leitura().recarregarAoFundo();
    instalarMonitor();

    if (const std::optional<QString> titulo = tituloDaLista()) {
        focarPrimeiroItem();
        QPointer<DemandsWindowController> eu(this);
        const QString t = *titulo;
        QTimer::singleShot(0, this, [eu, t] {
            if (!eu || !eu->m_window || !eu->m_window->isVisible())
                return;
            QWidget *w = eu->m_window;
            const bool jaEra = w->isActiveWindow();
            if (!jaEra) {
                w->raise();
                w->activateWindow();
                w->setFocus(Qt::ActiveWindowFocusReason);
            }
            eu->focarPrimeiroItem();
            Log::write(QStringLiteral("checklist %1: foco → chave=%2 %3 %4")
                           .arg(t,
                                booleano(w->isActiveWindow()),
                                booleano(jaEra),
                                eu->m_modelo->tarefaEmFoco().value_or(QStringLiteral("nenhum"))));
        });
    }

    delete m_relogio;
    m_relogio = new QTimer(this);
    m_relogio->setInterval(5000);
    QPointer<DemandsWindowController> eu(this);
    connect(m_relogio, &QTimer::timeout, this, [eu] {
        if (eu)
            eu->verificarMudancas();
    });
    m_relogio->start();
}

void DemandsWindowController::verificarMudancas()
{
    if (!m_window || !m_window->isVisible() || m_window->isMinimized())
        return;
    DemandsModel &m = *m_modelo;
    if (m.daThread().editando() || m.escrevendoEm())
        return;
    // A read under way (an agent's line being read) takes the files' signature before it
    // reads, so a change it misses still differs at the next tick; comparing now would only
    // find it unfinished and queue a complete read after it.
    if (m.leitura().leituraAoFundoEmCurso())
        return;
    if (m.ambiente().assinatura() != m.assinaturaLida()) {
        m.leitura().recarregarAoFundo();
        return;
    }
    // The threads are as read; the task file, which this application's own writes reload the
    // column for, may have been changed by another program.
    m.cargaDasTarefas().seguirAsTarefasDeFora();
}

void DemandsWindowController::focarPrimeiroItem()
{
    DemandsModel &m = *m_modelo;
    if (const std::optional<QString> foco = m.tarefaEmFoco()) {
        for (const Tarefa &t : m.tarefas()) {
            if (t.id == *foco)
                return;
        }
    }
    m.setTarefaEmFoco(m.primeiroItem());
}

void DemandsWindowController::windowWillClose()
{
    delete m_relogio;
    m_relogio = nullptr;
    PoliticaDeAtivacao::fechou(m_window);
}

void DemandsWindowController::instalarMonitor()
{
    if (m_monitorInstalado)
        return;
    qApp->installEventFilter(this);
    m_monitorInstalado = true;
}

void DemandsWindowController::retirarMonitor()
{
    if (!m_monitorInstalado)
        return;
    qApp->removeEventFilter(this);
    m_monitorInstalado = false;
    m_decisoes.esquecer();
}

void DemandsWindowController::apertarGuardar(QWidget *janela)
{
    Teclas::postar(janela ? janela->window() : nullptr,
                   Qt::Key_Return,
                   Qt::ControlModifier,
                   QStringLiteral("\r"));
}

bool DemandsWindowController::tratar(const Tecla &tecla)
{
    return m_despacho->tratar(tecla);
}

std::optional<bool> DemandsWindowController::monitorar(QObject *alvo, QKeyEvent *evento)
{
    if (!m_window)
        return std::nullopt;
    auto *widget = qobject_cast<QWidget *>(alvo);
    if (!widget || widget->window() != m_window)
        return std::nullopt;
    if (!Teclas::primeiroAlvo(widget, m_window))
        return std::nullopt;
    QWidget *destino = m_window->focusWidget();

    // A modifier pressed alone reaches no command; it would disarm chords and close inputs.
    if (Teclas::soModificador(evento->key()))
        return std::nullopt;
    const Tecla tecla = Tecla::doEvento(*evento);
    if (tecla.eh(Tecla::t) && tecla.mods.option && !tecla.mods.shift && !tecla.mods.command
        && !tecla.mods.control) {
        auto *texto = qobject_cast<QPlainTextEdit *>(destino);
        if (texto && !qobject_cast<CampoVim *>(texto)) {
            alternarCaixaNaLinha(texto);
            return true;
        }
    }
    return tratar(tecla);
}

bool DemandsWindowController::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_window) {
        switch (evento->type()) {
        case QEvent::Close:
            windowWillClose();
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            QTimer::singleShot(0, this, [eu = QPointer<DemandsWindowController>(this)] {
                if (eu)
                    eu->atualizarNaTela();
            });
            break;
        default:
            break;
        }
    }
    if (evento->type() == QEvent::Shortcut) {
        m_decisoes.atalhoTomou();
        return QObject::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::ShortcutOverride && evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);

    auto *tecla = static_cast<QKeyEvent *>(evento);
    const auto pressao = DecisoesDasTeclas::Pressao::de(*tecla);
    if (evento->type() == QEvent::KeyPress && !evento->spontaneous() && m_window
        && objeto == static_cast<QObject *>(m_window->windowHandle())) {
        // A press handed back to the window after it was offered here (the accessibility
        // bridge's): Qt offers it to the shortcuts again on its way to the widget.
        m_decisoes.reentregando(pressao);
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(objeto);
    if (!m_window || !widget || widget->window() != m_window)
        return false;
    if (evento->type() == QEvent::ShortcutOverride) {
        if (const std::optional<bool> dada = m_decisoes.repetida(*tecla)) {
            if (*dada)
                evento->accept();
            return *dada;
        }
    } else if (Teclas::primeiroAlvo(widget, m_window)) {
        if (const std::optional<bool> dada = m_decisoes.chegou(*tecla)) {
            // Decided at its shortcut override: the dispatcher ran once already.
            if (*dada)
                evento->accept();
            return *dada;
        }
    }
    const std::optional<bool> resultado = monitorar(objeto, tecla);
    if (!resultado)
        return false;
    const bool consumida = *resultado;
    if (evento->type() == QEvent::ShortcutOverride)
        m_decisoes.decidiu(pressao, consumida);
    if (consumida) {
        // Claiming the override keeps menu shortcuts from taking a key the window owns; the
        // key press that follows is swallowed above.
        evento->accept();
        return true;
    }
    return false;
}
