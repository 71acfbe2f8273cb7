#include "gui/mindmap/MonitorDeTeclas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "gui/widgets/Tecla.h"
#include "mindmap/bridge/ControleDoMapaDeTarefas.h"

MonitorDeTeclas::MonitorDeTeclas(ControleDoMapaDeTarefas &controle, QWidget *vista)
    : QObject(vista)
    , m_controle(controle)
    , m_vista(vista)
{
    // Application-wide, so the map hears a key before the widget that has the keyboard; the
    // window check below keeps it to the view's own window.
    qApp->installEventFilter(this);
}

MonitorDeTeclas::~MonitorDeTeclas()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool MonitorDeTeclas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress || !m_vista)
        return false;
    QWidget *janela = m_vista->window();
    if (!janela || !janela->isVisible())
        return false;
    const auto *alvo = qobject_cast<QWidget *>(objeto);
    if (!alvo || alvo->window() != janela)
        return false;
    // A key the widget leaves climbs its parents: the map hears it once, where it lands first.
    if (!Teclas::primeiroAlvo(objeto, janela))
        return false;
    return m_controle.tratar(*static_cast<QKeyEvent *>(evento),
                             Teclas::campoDeTexto(janela->focusWidget()));
}
