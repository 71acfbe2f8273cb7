#include "gui/widgets/PapelAcessivel.h"

#include <utility>

#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char *kPapel = "_quenvar_papelAcessivel";
constexpr const char *kMarcado = "_quenvar_marcadoAcessivel";
constexpr const char *kSelecionado = "_quenvar_selecionadoAcessivel";
constexpr const char *kAtual = "_quenvar_atualAcessivel";
// On the list (the widget's parent): the row that is current in it.
constexpr const char *kAtualDaLista = "_quenvar_atualDaLista";

bool eDeSelecao(QAccessible::Role papel)
{
    switch (papel) {
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::Cell:
    case QAccessible::PageTab:
    case QAccessible::RadioButton:
        return true;
    default:
        return false;
    }
}

bool ePressionavel(QAccessible::Role papel)
{
    switch (papel) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::Cell:
        return true;
    default:
        return false;
    }
}

class InterfaceDoPapel final : public QAccessibleWidget
{
public:
    InterfaceDoPapel(QWidget *widget, QAccessible::Role papel)
        : QAccessibleWidget(widget, papel)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        const QWidget *w = widget();
        const QAccessible::Role papel = role();
        const QVariant marcado = w->property(kMarcado);
        if (marcado.isValid()) {
            estado.checkable = true;
            estado.checked = marcado.toBool();
        }
        if (eDeSelecao(papel)) {
            estado.selectable = true;
            estado.selected = w->property(kSelecionado).toBool() || PapelAcessivel::atual(w);
        }
        if (PapelAcessivel::atual(w)) {
            estado.focusable = true;
            estado.focused = w->isActiveWindow();
        }
        return estado;
    }

    QStringList actionNames() const override
    {
        QStringList nomes = QAccessibleWidget::actionNames();
        if (ePressionavel(role()) && !nomes.contains(pressAction()))
            nomes.prepend(pressAction());
        if (widget()->property(kMarcado).isValid() && !nomes.contains(toggleAction()))
            nomes.append(toggleAction());
        return nomes;
    }

    void doAction(const QString &acao) override
    {
        if (acao != pressAction() && acao != toggleAction()) {
            QAccessibleWidget::doAction(acao);
            return;
        }
        // These widgets act on a click; a screen reader's press is one at their centre.
        QWidget *w = widget();
        const QPointF centro = QRectF(w->rect()).center();
        const QPointF global = w->mapToGlobal(centro);
        QMouseEvent pressao(QEvent::MouseButtonPress,
                            centro,
                            global,
                            Qt::LeftButton,
                            Qt::LeftButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(w, &pressao);
        if (!w)
            return;
        QMouseEvent soltura(QEvent::MouseButtonRelease,
                            centro,
                            global,
                            Qt::LeftButton,
                            Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(w, &soltura);
    }
};

QAccessibleInterface *fabrica(const QString &, QObject *objeto)
{
    auto *widget = qobject_cast<QWidget *>(objeto);
    if (!widget)
        return nullptr;
    const QVariant papel = widget->property(kPapel);
    if (!papel.isValid())
        return nullptr;
    return new InterfaceDoPapel(widget, static_cast<QAccessible::Role>(papel.toInt()));
}

PapelAcessivel::Ouvinte &ouvinte()
{
    static PapelAcessivel::Ouvinte o;
    return o;
}

void contar(QAccessibleEvent &evento)
{
    if (ouvinte())
        ouvinte()(evento);
    QAccessible::updateAccessibility(&evento);
}

void contarMudanca(QWidget *widget, void (*preencher)(QAccessible::State &))
{
    QAccessible::State mudou;
    preencher(mudou);
    QAccessibleStateChangeEvent evento(widget, mudou);
    contar(evento);
}

} // namespace

namespace PapelAcessivel {

void instalar()
{
    static bool instalada = false;
    if (instalada)
        return;
    instalada = true;
    QAccessible::installFactory(fabrica);
}

void definir(QWidget *widget, QAccessible::Role papel, const QString &nome)
{
    instalar();
    const bool mudou = widget->property(kPapel) != QVariant(static_cast<int>(papel));
    widget->setProperty(kPapel, static_cast<int>(papel));
    if (!nome.isEmpty())
        widget->setAccessibleName(nome);
    if (mudou) {
        // An interface already made for the widget keeps its old role: drop it, so the next
        // query makes ours.
        if (QAccessibleInterface *feita = QAccessible::queryAccessibleInterface(widget);
            feita && !dynamic_cast<InterfaceDoPapel *>(feita))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(feita));
    }
}

void marcar(QWidget *widget, bool marcado)
{
    const QVariant antes = widget->property(kMarcado);
    widget->setProperty(kMarcado, marcado);
    if (antes.isValid() && antes.toBool() == marcado)
        return;
    contarMudanca(widget, [](QAccessible::State &s) { s.checked = true; });
}

void selecionar(QWidget *widget, bool selecionado)
{
    if (widget->property(kSelecionado).toBool() == selecionado)
        return;
    widget->setProperty(kSelecionado, selecionado);
    contarMudanca(widget, [](QAccessible::State &s) { s.selected = true; });
}

bool atual(const QWidget *widget)
{
    return widget && widget->property(kAtual).toBool();
}

void anunciarAtual(QWidget *widget)
{
    if (!widget)
        return;
    QObject *lista = widget->parent();
    if (lista) {
        auto anterior = lista->property(kAtualDaLista).value<QPointer<QWidget>>();
        if (anterior && anterior != widget) {
            anterior->setProperty(kAtual, false);
            contarMudanca(anterior, [](QAccessible::State &s) {
                s.selected = true;
                s.focused = true;
            });
        }
        lista->setProperty(kAtualDaLista, QVariant::fromValue(QPointer<QWidget>(widget)));
    }
    widget->setProperty(kAtual, true);
    QAccessibleEvent foco(widget, QAccessible::Focus);
    contar(foco);
    QAccessible::State mudou;
    mudou.selected = true;
    QAccessibleStateChangeEvent selecao(widget, mudou);
    contar(selecao);
    QAccessibleEvent aSelecao(widget, QAccessible::Selection);
    contar(aSelecao);
}

Ouvinte definirOuvinte(Ouvinte novo)
{
    return std::exchange(ouvinte(), std::move(novo));
}

} // namespace PapelAcessivel
