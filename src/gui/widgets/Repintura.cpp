#include "gui/widgets/Repintura.h"

#include <algorithm>
#include <utility>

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
        // A painting reads the palette of the widgets above its own, which may have paintings
        // of their own (a column's tone under its labels): those above run first.
        const auto altura = [](const QWidget *w) {
            int n = 0;
            for (; w; w = w->parentWidget())
                ++n;
            return n;
        };
        QList<std::pair<int, Pintura>> emOrdem;
        emOrdem.reserve(pinturas.size());
        for (const Pintura &p : std::as_const(pinturas))
            emOrdem.append({altura(p.widget), p});
        std::stable_sort(emOrdem.begin(), emOrdem.end(), [](const auto &a, const auto &b) {
            return a.first < b.first;
        });
        // A painting may add another (a widget built anew): only those there now run.
        for (const auto &[nivel, p] : std::as_const(emOrdem)) {
            if (p.widget)
                p.pintar();
        }
    }

public:
    // Those of widgets gone are let go now and then, not only at a switch: a window rebuilt
    // often would otherwise hold one for every widget it ever built.
    void guardar(Pintura p)
    {
        if (pinturas.size() >= m_limite) {
            pinturas.removeIf([](const Pintura &q) { return q.widget.isNull(); });
            m_limite = std::max<qsizetype>(kLimiteInicial, 2 * pinturas.size());
        }
        pinturas.append(std::move(p));
    }

private:
    static constexpr qsizetype kLimiteInicial = 256;
    qsizetype m_limite = kLimiteInicial;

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
    vigia()->guardar({widget, std::move(pintar)});
}

} // namespace Repintura
