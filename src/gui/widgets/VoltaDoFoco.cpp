#include "gui/widgets/VoltaDoFoco.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Rides on the window as a child: it goes with it.
class VoltaDaJanela final : public QObject
{
public:
    explicit VoltaDaJanela(QWidget *janela)
        : QObject(janela)
        , m_janela(janela)
    {
        janela->installEventFilter(this);
        lembrar();
        m_tinhaOTeclado = janela->isActiveWindow();
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto != m_janela)
            return false;
        switch (evento->type()) {
        case QEvent::Show:
            lembrar();
            break;
        case QEvent::WindowActivate:
            m_tinhaOTeclado = true;
            break;
        case QEvent::WindowDeactivate:
            // A window on its way out loses the keyboard before it hears of its hiding.
            if (!m_janela->testAttribute(Qt::WA_WState_Hidden))
                m_tinhaOTeclado = false;
            break;
        case QEvent::Hide:
            if (!evento->spontaneous())
                devolver();
            m_tinhaOTeclado = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void lembrar()
    {
        QWidget *foco = QApplication::focusWidget();
        if (foco && foco->window() != m_janela)
            m_origem = foco;
    }

    void devolver()
    {
        const bool tinhaOTeclado = m_tinhaOTeclado || QApplication::activeWindow() == m_janela;
        if (!tinhaOTeclado || !m_origem)
            return;
        // On the next turn: a window that changes its flags hides and shows again at once,
        // and that is no closing. One that deleted itself on closing did close.
        QTimer::singleShot(0, qApp, [janela = m_janela, origem = m_origem] {
            if ((janela && janela->isVisible()) || !origem)
                return;
            QWidget *destino = origem->window();
            if (!destino->isVisible() || destino->isMinimized())
                return;
            if (origem->isVisible() && origem->isEnabled())
                origem->setFocus(Qt::ActiveWindowFocusReason);
            destino->activateWindow();
        });
    }

    QPointer<QWidget> m_janela;
    QPointer<QWidget> m_origem;
    bool m_tinhaOTeclado = false;
};

} // namespace

namespace VoltaDoFoco {

void acompanhar(QWidget *janela)
{
    new VoltaDaJanela(janela);
}

} // namespace VoltaDoFoco
