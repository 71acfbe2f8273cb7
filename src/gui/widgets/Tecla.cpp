#include "gui/widgets/Tecla.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

// Claims every shortcut override it sees, so that no shortcut of the active window takes it.
class BarraDeAtalhosAlheios final : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::ShortcutOverride)
            return false;
        evento->accept();
        return true;
    }
};

} // namespace

namespace Teclas {

void postar(QWidget *origem,
            int qtKey,
            Qt::KeyboardModifiers mods,
            const QString &texto,
            std::function<void(bool)> entregando)
{
    if (!origem || !origem->window()->windowHandle())
        return;
    QTimer::singleShot(0, origem, [origem, qtKey, mods, texto, entregando] {
        QWidget *janela = origem->window();
        QWidget *alvo = janela->focusWidget() ? janela->focusWidget() : origem;
        QPointer<QWidget> vivo(alvo);
        if (entregando)
            entregando(true);
        // A key press sent in code is offered to the shortcuts on its way, once; shortcuts
        // answer for the active window only, so in another window's stead the target claims
        // the override and the key stays here.
        BarraDeAtalhosAlheios barra;
        const bool ativa = QApplication::activeWindow() == janela;
        if (!ativa)
            alvo->installEventFilter(&barra);
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, texto);
        QApplication::sendEvent(alvo, &press);
        if (vivo && !ativa)
            alvo->removeEventFilter(&barra);
        if (vivo) {
            QKeyEvent release(QEvent::KeyRelease, qtKey, mods, texto);
            QApplication::sendEvent(alvo, &release);
        }
        if (entregando)
            entregando(false);
    });
}

} // namespace Teclas

namespace Teclas {

std::optional<Tecla> daJanela(QObject *alvo, QEvent *evento, const QWidget *janela)
{
    if (evento->type() != QEvent::KeyPress || !janela || !janela->isVisible())
        return std::nullopt;
    const auto *widget = qobject_cast<QWidget *>(alvo);
    if (!widget || widget->window() != janela)
        return std::nullopt;
    return Tecla::doEvento(*static_cast<QKeyEvent *>(evento));
}

bool primeiroAlvo(const QObject *alvo, const QWidget *janela)
{
    const QWidget *foco = janela->focusWidget();
    return alvo == static_cast<const QObject *>(foco ? foco : janela);
}

bool campoDeTextoComFoco()
{
    return campoDeTexto(QApplication::focusWidget());
}

bool campoDeTexto(const QWidget *foco)
{
    if (auto *campo = qobject_cast<const QLineEdit *>(foco))
        return !campo->isReadOnly();
    if (auto *texto = qobject_cast<const QPlainTextEdit *>(foco))
        return !texto->isReadOnly();
    if (auto *texto = qobject_cast<const QTextEdit *>(foco))
        return !texto->isReadOnly();
    return false;
}

} // namespace Teclas
