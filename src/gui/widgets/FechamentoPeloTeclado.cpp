#include "gui/widgets/FechamentoPeloTeclado.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

bool janelaDoTeclado(const QWidget *w)
{
    const Qt::WindowType tipo = w->windowType();
    return w->isWindow() && tipo != Qt::Popup && tipo != Qt::ToolTip && tipo != Qt::SplashScreen
           && !w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

} // namespace

FechamentoPeloTeclado::FechamentoPeloTeclado()
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState e) {
        // Another program took the keyboard: a window opened now comes from outside.
        if (e != Qt::ApplicationActive)
            m_historico.clear();
    });
}

FechamentoPeloTeclado::~FechamentoPeloTeclado()
{
    qApp->removeEventFilter(this);
}

void FechamentoPeloTeclado::instalar()
{
    static FechamentoPeloTeclado *unico = nullptr;
    if (!unico)
        unico = new FechamentoPeloTeclado;
}

bool FechamentoPeloTeclado::eventFilter(QObject *alvo, QEvent *evento)
{
    // Every event of the application passes here: only these few are looked at.
    switch (evento->type()) {
    case QEvent::KeyPress:
        return fechar(alvo, evento);
    case QEvent::WindowActivate:
    case QEvent::Show:
    case QEvent::Hide:
        break;
    default:
        return false;
    }
    auto *janela = qobject_cast<QWidget *>(alvo);
    if (!janela || !janela->isWindow())
        return false;
    // Each window shown or given the keyboard: a closing's hand-back waits for none of them.
    if ((evento->type() == QEvent::WindowActivate || evento->type() == QEvent::Show)
        && janelaDoTeclado(janela))
        ++m_geracao;
    if (evento->type() == QEvent::WindowActivate && janelaDoTeclado(janela)) {
        // Opened over the last window of ours still open that had the keyboard; one that
        // closed gave it back, and is not where this one came from.
        m_historico.removeAll(nullptr);
        m_historico.removeAll(janela);
        for (const QPointer<QWidget> &w : std::as_const(m_historico)) {
            if (w->isVisible()) {
                m_anterior.insert(janela, w);
                break;
            }
        }
        m_historico.prepend(janela);
        while (m_historico.size() > 16)
            m_historico.removeLast();
    } else if (evento->type() == QEvent::Hide && m_anterior.contains(janela)) {
        devolver(janela, m_anterior.take(janela));
    }
    return false;
}

// The window that had the keyboard before the one that closed gets it back, once the window
// system had its turn and gave it to nothing of ours.
void FechamentoPeloTeclado::devolver(QWidget *fechada, QPointer<QWidget> anterior)
{
    const QPointer<QWidget> quem(fechada);
    const quint64 geracao = m_geracao;
    QTimer::singleShot(0, this, [this, quem, anterior, geracao] {
        QWidget *ativa = QApplication::activeWindow();
        if (!anterior || !anterior->isVisible() || (quem && quem->isVisible())
            || geracao != m_geracao)
            return;
        if (ativa && ativa != quem && ativa->isVisible())
            return;
        anterior->raise();
        anterior->activateWindow();
    });
}

bool FechamentoPeloTeclado::fechar(QObject *alvo, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(alvo);
    if (!widget || !static_cast<QKeyEvent *>(evento)->matches(QKeySequence::Close))
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    QWidget *janela = widget->window();
    // A dialog's own widgets (a file list, a message's buttons) have no use for the key: it
    // closes the dialog where it lands.
    const bool dialogo = qobject_cast<QDialog *>(janela) && janela->focusWidget() == widget;
    // Elsewhere a key climbs from the focused widget through its parents while they ignore it;
    // at the window itself, nothing in it took the key.
    if (!dialogo && widget != janela)
        return false;
    if (!janela->isVisible() || qobject_cast<QMenu *>(janela))
        return false;
    tecla->accept();
    janela->close();
    return true;
}
