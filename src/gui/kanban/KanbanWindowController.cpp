#include "gui/kanban/KanbanWindowController.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include "base/config/Traducao.h"
#include "base/kanban/LugaresDoKanban.h"
#include "base/mainwindow/DemandsModel.h"
#include "gui/kanban/TelaDoKanban.h"
#include "gui/widgets/JanelaReusavel.h"
#include "gui/widgets/JanelaSecundaria.h"
#include "gui/widgets/LeituraDasFontes.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "gui/widgets/Tecla.h"
#include "gui/widgets/VoltaDoFoco.h"

KanbanWindowController::KanbanWindowController(const QString &projeto,
                                               std::shared_ptr<LigacoesDoKanban> ligacoes,
                                               Mudancas mudancas,
                                               std::shared_ptr<AmbienteDoKanban> ambiente,
                                               QObject *parent)
    : QObject(parent)
    , m_modelo(projeto, std::move(ligacoes), std::move(ambiente))
    , m_mudancas(std::move(mudancas))
{}

KanbanWindowController::~KanbanWindowController()
{
    if (m_monitor && qApp)
        qApp->removeEventFilter(this);
    m_monitor = false;
    // Whoever drops the controller knows it is gone: no close hook from here.
    disconnect(this, &KanbanWindowController::fechada, nullptr, nullptr);
    JanelaSecundaria::descartar(m_window, [this] { windowWillClose(); });
    m_fontes.waitForFinished();
}

KanbanWindowController::Mudancas KanbanWindowController::threadsDe(DemandsModel &modelo, int ms)
{
    const QPointer<DemandsModel> fonte(&modelo);
    return [fonte, ms](QObject *contexto, std::function<void()> bloco) {
        if (!fonte)
            return QMetaObject::Connection();
        auto *espera = new QTimer(contexto);
        espera->setObjectName(QStringLiteral("esperaDasThreads"));
        espera->setSingleShot(true);
        espera->setInterval(ms);
        QObject::connect(espera, &QTimer::timeout, contexto, std::move(bloco));
        return QObject::connect(fonte, &DemandsModel::mudou, espera, [espera](auto campo) {
            if (campo == DemandsModel::Campo::threads)
                espera->start();
        });
    };
}

QWidget *KanbanWindowController::window() const
{
    return m_window;
}

bool KanbanWindowController::relogioAtivo() const
{
    return m_relogio && m_relogio->isActive();
}

void KanbanWindowController::construir()
{
    m_window = JanelaSecundaria::construir(
        {QStringLiteral("janelaDoKanban"),
         ::tr("%@ · Kanban", m_modelo.projeto()),
         {640, 400},
         {kLargura, kAltura},
         kNomeDaMoldura},
        [this](QWidget *janela) {
            m_tela = new TelaDoKanban(m_modelo, janela);
            // The view takes the keyboard for the whole window; it is read out by its title.
            m_tela->setAccessibleName(janela->windowTitle());
            return m_tela;
        },
        [this] { windowWillClose(); });
    // Escape closes the board on the turn after the key (closing drops this controller), when
    // the application's hand-back of the keyboard has already given up: the board gives it
    // back itself.
    VoltaDoFoco::acompanhar(m_window);

    qApp->installEventFilter(this);
    m_monitor = true;
    const QPointer<KanbanWindowController> self(this);
    if (m_mudancas)
        m_assinatura = m_mudancas(this, [self] {
            // A change still waiting when the window closed reloads nothing.
            if (self && self->m_assinatura)
                self->m_modelo.recarregar();
        });
}

void KanbanWindowController::show()
{
    // A reading still going is kept, so the controller waits for it when it goes.
    if (!m_window && m_fontes.isFinished())
        m_fontes = LeituraDasFontes::comecar();
    // The places file of a long board is decoded beside the model's other reading.
    if (!m_window)
        LugaresDoKanban::lerAoLado();
    m_modelo.recarregar();
    if (!m_window)
        construir();
    // A window that is active already gets no activation to skip.
    m_recarregadoAoMostrar = !m_window->isActiveWindow();
    JanelaSecundaria::trazer(m_window);
    // The keyboard starts on the board, not in a field.
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != m_window)
        m_tela->setFocus(Qt::ActiveWindowFocusReason);

    delete m_relogio;
    m_relogio = new QTimer(this);
    m_relogio->setInterval(kIntervaloDaConferenciaMs);
    connect(m_relogio, &QTimer::timeout, this, [this] { m_modelo.conferir(); });
    m_relogio->start();
}

void KanbanWindowController::windowDidBecomeKey()
{
    m_modelo.recarregar();
}

void KanbanWindowController::windowWillClose()
{
    m_recarregadoAoMostrar = false;
    delete std::exchange(m_relogio, nullptr);
    QObject::disconnect(std::exchange(m_assinatura, {}));
    if (m_monitor) {
        qApp->removeEventFilter(this);
        m_monitor = false;
    }
    if (m_window)
        PoliticaDeAtivacao::fechou(m_window);
    emit fechada();
}

bool KanbanWindowController::tratar(const Tecla &tecla)
{
    class Janela final : public JanelaDoKanban
    {
    public:
        explicit Janela(JanelaReusavel *janela)
            : m_alvo(janela)
        {}
        bool quebrarLinha() const override
        {
            QWidget *foco = QApplication::focusWidget();
            if (auto *texto = qobject_cast<QPlainTextEdit *>(foco)) {
                texto->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            if (auto *texto = qobject_cast<QTextEdit *>(foco)) {
                texto->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            return false;
        }
        void fechar() const override
        {
            // After the key is done: closing drops this controller.
            if (m_alvo)
                QTimer::singleShot(0, m_alvo, [alvo = m_alvo] {
                    if (alvo)
                        alvo->close();
                });
        }

    private:
        QPointer<JanelaReusavel> m_alvo;
    };
    return m_modelo.tratar(tecla, Janela(m_window));
}

bool KanbanWindowController::eventFilter(QObject *objeto, QEvent *evento)
{
    if (!m_monitor)
        return false;
    if (evento->type() == QEvent::WindowActivate && objeto == m_window) {
        if (!std::exchange(m_recarregadoAoMostrar, false))
            windowDidBecomeKey();
        return false;
    }
    if (evento->type() == QEvent::WindowDeactivate && objeto == m_window)
        m_recarregadoAoMostrar = false;
    const std::optional<Tecla> tecla = Teclas::daJanela(objeto, evento, m_window);
    return tecla && tratar(*tecla);
}
