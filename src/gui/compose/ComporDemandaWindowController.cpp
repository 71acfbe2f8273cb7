#include "gui/compose/ComporDemandaWindowController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "base/config/Traducao.h"
#include "gui/compose/ComporDemandaView.h"
#include "gui/widgets/CampoVim.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/PoliticaDeAtivacao.h"

namespace {

// The band along the window's edges that resizes it, and the border drawn inside it.
constexpr int kBordaQueRedimensiona = 5;

// The window itself, with no title bar of the window manager's: the view's own header takes
// its place. Its background moves it and its edges resize it, through the window manager, so
// X11 and Wayland alike place it; a line of its own outlines it where no shadow is drawn.
// Closing it (Ctrl+W) only reports it closed; it is kept for reuse.
class JanelaDeComposicao final : public QWidget
{
public:
    std::function<void()> aoFechar;

    JanelaDeComposicao()
    {
        setWindowFlag(Qt::FramelessWindowHint);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
        setMouseTracking(true);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        QWidget::closeEvent(event);
        if (aoFechar)
            aoFechar();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter pintor(this);
        pintor.setPen(palette().color(QPalette::Mid));
        pintor.drawRect(rect().adjusted(0, 0, -1, -1));
    }

    // The presses no control took, on the window's background or its view's, arrive here.
    void mousePressEvent(QMouseEvent *event) override
    {
        QWindow *janela = windowHandle();
        if (event->button() != Qt::LeftButton || !janela)
            return QWidget::mousePressEvent(event);
        const Qt::Edges bordas = bordasEm(event->position().toPoint());
        if (bordas ? janela->startSystemResize(bordas) : janela->startSystemMove())
            event->accept();
        else
            QWidget::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const Qt::Edges bordas = bordasEm(event->position().toPoint());
        if ((bordas & Qt::LeftEdge && bordas & Qt::TopEdge)
            || (bordas & Qt::RightEdge && bordas & Qt::BottomEdge))
            setCursor(Qt::SizeFDiagCursor);
        else if ((bordas & Qt::RightEdge && bordas & Qt::TopEdge)
                 || (bordas & Qt::LeftEdge && bordas & Qt::BottomEdge))
            setCursor(Qt::SizeBDiagCursor);
        else if (bordas & (Qt::LeftEdge | Qt::RightEdge))
            setCursor(Qt::SizeHorCursor);
        else if (bordas & (Qt::TopEdge | Qt::BottomEdge))
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        QWidget::mouseMoveEvent(event);
    }

private:
    Qt::Edges bordasEm(const QPoint &ponto) const
    {
        Qt::Edges bordas;
        if (ponto.x() < kBordaQueRedimensiona)
            bordas |= Qt::LeftEdge;
        if (ponto.x() >= width() - kBordaQueRedimensiona)
            bordas |= Qt::RightEdge;
        if (ponto.y() < kBordaQueRedimensiona)
            bordas |= Qt::TopEdge;
        if (ponto.y() >= height() - kBordaQueRedimensiona)
            bordas |= Qt::BottomEdge;
        return bordas;
    }
};

bool ehFechar(const QKeyEvent *e)
{
    return e->key() == Qt::Key_W && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool ehEnvio(const QKeyEvent *e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
           && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

ComporDemandaWindowController::ComporDemandaWindowController(QObject *parent)
    : QObject(parent)
{}

ComporDemandaWindowController::~ComporDemandaWindowController()
{
    if (qApp)
        qApp->removeEventFilter(this);
    if (m_window)
        PoliticaDeAtivacao::fechou(m_window);
    delete m_window;
}

void ComporDemandaWindowController::construir()
{
    auto *janela = new JanelaDeComposicao;
    janela->setWindowTitle(::tr(QStringLiteral("Nova demanda")));
    PapelAcessivel::definir(janela, QAccessible::Window);
    janela->setMinimumSize(560, 460);
    janela->resize(660, 560);
    auto *layout = new QVBoxLayout(janela);
    layout->setContentsMargins(kBordaQueRedimensiona,
                               kBordaQueRedimensiona,
                               kBordaQueRedimensiona,
                               kBordaQueRedimensiona);
    m_view = new ComporDemandaView(m_modelo, janela);
    layout->addWidget(m_view);
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        QRect caixa(QPoint(), janela->size());
        caixa.moveCenter(tela->availableGeometry().center());
        janela->move(caixa.topLeft());
    }
    QPointer<QWidget> vigiada = janela;
    janela->aoFechar = [vigiada] {
        if (vigiada)
            PoliticaDeAtivacao::fechou(vigiada);
    };
    m_window = janela;
    // Esc, Ctrl+Return and Ctrl+W are seen before any field takes them.
    qApp->installEventFilter(this);

    QPointer<ComporDemandaWindowController> eu = this;
    connect(&m_modelo, &ComporDemandaModel::cancelamentoPedido, this, [this] {
        m_modelo.limpar();
        esconder();
    });
    m_modelo.aoEnviar = [eu](const QString &titulo,
                             const QString &texto,
                             const std::optional<Pick> &destino,
                             const QList<QUrl> &anexos) {
        if (!eu)
            return;
        if (eu->ganchos.aoEnviar)
            eu->ganchos.aoEnviar(titulo, texto, destino, anexos);
        if (!eu)
            return;
        eu->m_modelo.limpar();
        eu->esconder();
    };
    m_modelo.aoEscolherArquivos = [eu](std::function<void(const QList<QUrl> &)> escolhidos) {
        if (!eu)
            return;
        QWidget *dono = QApplication::activeWindow() ? QApplication::activeWindow() : eu->m_window;
        auto *dialogo = new QFileDialog(dono);
        dialogo->setAttribute(Qt::WA_DeleteOnClose);
        dialogo->setFileMode(QFileDialog::ExistingFiles);
        dialogo->setLabelText(QFileDialog::Accept, ::tr(QStringLiteral("Anexar")));
        dialogo->setWindowModality(dono ? Qt::WindowModal : Qt::ApplicationModal);
        QObject::connect(dialogo,
                         &QFileDialog::urlsSelected,
                         dialogo,
                         [escolhidos](const QList<QUrl> &urls) { escolhidos(urls); });
        dialogo->open();
    };
}

void ComporDemandaWindowController::esconder()
{
    if (!m_window)
        return;
    m_window->hide();
    PoliticaDeAtivacao::fechou(m_window);
}

void ComporDemandaWindowController::abrir(const QString &texto,
                                          const std::optional<Pick> &destino,
                                          const std::optional<QString> &projetoSugerido)
{
    if (!m_window)
        construir();
    if (!m_window)
        return;
    m_modelo.preparar(texto, destino, projetoSugerido);
    m_window->show();
    PoliticaDeAtivacao::abriu(m_window);
    QPointer<ComporDemandaWindowController> eu = this;
    QTimer::singleShot(0, this, [eu] {
        if (eu)
            eu->m_modelo.pedirFocoAoAbrir();
    });
}

bool ComporDemandaWindowController::tratarEsc()
{
    // In vim mode the first Esc leaves insert or visual mode; a further one cancels.
    if (auto *vim = qobject_cast<CampoVim *>(QApplication::focusWidget());
        vim && vim->window() == m_window && vim->vimLigado() && vim->sairComEsc())
        return true;
    m_modelo.cancelar();
    return true;
}

bool ComporDemandaWindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_window || !m_window->isVisible())
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *alvo = qobject_cast<QWidget *>(watched);
    if (!alvo || alvo->window() != m_window)
        return false;
    auto *e = static_cast<QKeyEvent *>(event);
    const bool esc
        = e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!esc && !ehEnvio(e) && !ehFechar(e))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Ours: no shortcut of another widget takes these keys.
        e->accept();
        return true;
    }
    if (esc)
        return tratarEsc();
    if (ehFechar(e)) {
        // What the window manager's close button did: the draft stays for the next opening.
        m_window->close();
        return true;
    }
    if (m_modelo.podeEnviar())
        m_modelo.enviar();
    return true;
}
