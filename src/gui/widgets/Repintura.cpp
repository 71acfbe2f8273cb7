#include "gui/widgets/Repintura.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Hears the change once per switch (Qt sends it to every widget) and mends in the turn after
// it, once every widget has its new palette.
class Vigia final : public QObject
{
public:
    using QObject::QObject;

    struct Pintura
    {
        QPointer<QWidget> widget;
        std::function<void()> pintar;
    };
    QList<Pintura> pinturas;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::ApplicationPaletteChange && !m_agendado
            && alvo->isWidgetType()) {
            m_agendado = true;
            QMetaObject::invokeMethod(this, [this] { repintar(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void repintar()
    {
        m_agendado = false;
        // The same style sheet set again polishes the widget and those under it anew.
        for (QWidget *w : QApplication::allWidgets()) {
            if (!w->styleSheet().isEmpty())
                w->setStyleSheet(w->styleSheet());
        }
        pinturas.removeIf([](const Pintura &p) { return p.widget.isNull(); });
        // A painting may add another (a widget built anew): only those there now run.
        const QList<Pintura> agora = pinturas;
        for (const Pintura &p : agora) {
            if (p.widget)
                p.pintar();
        }
    }

    bool m_agendado = false;
};

Vigia *vigia()
{
    static QPointer<Vigia> v;
    if (!v) {
        v = new Vigia(qApp);
        qApp->installEventFilter(v);
    }
    return v;
}

} // namespace

namespace Repintura {

void instalar()
{
    vigia();
}

void aoMudarAPaleta(QWidget *widget, std::function<void()> pintar)
{
    pintar();
    vigia()->pinturas.append({widget, std::move(pintar)});
}

} // namespace Repintura
