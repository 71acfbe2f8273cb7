#include "gui/widgets/PapelAcessivel.h"

#include <utility>

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char *kPapel = "_quenvar_papelAcessivel";
constexpr const char *kMarcado = "_quenvar_marcadoAcessivel";
constexpr const char *kSelecionado = "_quenvar_selecionadoAcessivel";
constexpr const char *kAtual = "_quenvar_atualAcessivel";
// On the list (the widget's parent): the row that is current in it.
constexpr const char *kAtualDaLista = "_quenvar_atualDaLista";
// On an icon button: its name follows its tool tip.
constexpr const char *kNomeDaDica = "_quenvar_nomeDaDica";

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
    case QAccessible::ButtonMenu:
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

    // The role given last, also to an interface made before it (a window's).
    QAccessible::Role role() const override
    {
        const QVariant papel = widget()->property(kPapel);
        return papel.isValid() ? static_cast<QAccessible::Role>(papel.toInt())
                               : QAccessibleWidget::role();
    }

    // Unnamed, the widget is named by the words it shows: its labels, in the order they sit.
    QString text(QAccessible::Text t) const override
    {
        QString texto = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !texto.isEmpty() || widget()->isWindow())
            return texto;
        QStringList partes;
        for (const QLabel *l : widget()->findChildren<QLabel *>()) {
            if (!l->isVisibleTo(widget()))
                continue;
            QString parte = l->text();
            if (Qt::mightBeRichText(parte)) {
                QTextDocument doc;
                doc.setHtml(parte);
                parte = doc.toPlainText();
            }
            parte = parte.simplified();
            if (!parte.isEmpty())
                partes << parte;
        }
        return partes.join(QStringLiteral(", "));
    }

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

// A window made of a plain widget (ours are) is a frame named by its title to a screen
// reader; Qt gives it a filler's role. Windows of Qt's own classes keep theirs.
bool janelaSimples(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    const QMetaObject *mo = widget->metaObject();
    while (mo && mo->className()[0] != 'Q')
        mo = mo->superClass();
    return mo == &QWidget::staticMetaObject || mo == &QFrame::staticMetaObject;
}

QAccessibleInterface *fabrica(const QString &, QObject *objeto)
{
    auto *widget = qobject_cast<QWidget *>(objeto);
    if (!widget)
        return nullptr;
    const QVariant papel = widget->property(kPapel);
    if (!papel.isValid())
        return janelaSimples(widget) ? new InterfaceDoPapel(widget, QAccessible::Window) : nullptr;
    return new InterfaceDoPapel(widget, static_cast<QAccessible::Role>(papel.toInt()));
}

// Keeps a widget's name and description to the words and the key of its tool tip.
class NomeDaDica final : public QObject
{
public:
    using QObject::QObject;

    static void aplicar(QWidget *w)
    {
        // The key goes in parentheses: at the end, "Refresh (r)", "Remove the project (⌫ with
        // the field empty)"; or, a key alone, before a comment, "Dictate (v) — goes to an agent".
        static const QRegularExpression noFim(QStringLiteral("\\s*\\(([^()]{1,40})\\)$"));
        static const QRegularExpression noMeio(QStringLiteral("\\s*\\(([^()\\s]{1,24})\\)"));
        QString palavras = w->toolTip().simplified();
        QRegularExpressionMatch achado = noFim.match(palavras);
        if (!achado.hasMatch())
            for (QRegularExpressionMatchIterator it = noMeio.globalMatch(palavras); it.hasNext();)
                achado = it.next();
        QString chave;
        if (achado.hasMatch()) {
            chave = achado.captured(1).trimmed();
            palavras.remove(achado.capturedStart(), achado.capturedLength());
            palavras = palavras.simplified();
        }
        w->setAccessibleName(palavras);
        w->setAccessibleDescription(chave);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::ToolTipChange)
            aplicar(static_cast<QWidget *>(objeto));
        return false;
    }
};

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

// `Alvo`: a widget, or the interface of a part of one (a view's cell).
template <typename Alvo>
void contarMudanca(Alvo *alvo, void (*preencher)(QAccessible::State &))
{
    QAccessible::State mudou;
    preencher(mudou);
    QAccessibleStateChangeEvent evento(alvo, mudou);
    contar(evento);
}

// Where the keys arrived: its focus, its selected state, then the selection.
template <typename Alvo>
void contarChegada(Alvo *alvo)
{
    QAccessibleEvent foco(alvo, QAccessible::Focus);
    contar(foco);
    contarMudanca(alvo, [](QAccessible::State &s) { s.selected = true; });
    QAccessibleEvent aSelecao(alvo, QAccessible::Selection);
    contar(aSelecao);
}

} // namespace

namespace PapelAcessivel {

void nomearPelaDica(QWidget *widget, const QString &dica)
{
    widget->setToolTip(dica);
    // A key is one word in parentheses: "(v)", "(Ctrl+K)"; "(p switches)" is words.
    static const QRegularExpression tecla(QStringLiteral("\\s*\\(([^()\\s]{1,16})\\)"));
    const QRegularExpressionMatch achada = tecla.match(dica);
    QString nome = dica;
    QString chave;
    if (achada.hasMatch()) {
        chave = achada.captured(1);
        nome.remove(achada.capturedStart(), achada.capturedLength());
    }
    widget->setAccessibleName(nome.simplified());
    widget->setAccessibleDescription(chave);
}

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
        // An interface already made for the widget keeps its old role (Qt's own, or ours with
        // the role given before): drop it, so the next query makes one with this role.
        if (QAccessibleInterface *feita = QAccessible::queryAccessibleInterface(widget))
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
            contarMudanca(anterior.data(), [](QAccessible::State &s) {
                s.selected = true;
                s.focused = true;
            });
        }
        lista->setProperty(kAtualDaLista, QVariant::fromValue(QPointer<QWidget>(widget)));
    }
    widget->setProperty(kAtual, true);
    contarChegada(widget);
}

void anunciarItem(QAbstractItemView *vista, const QModelIndex &indice, bool dizer)
{
    QItemSelectionModel *selecao = vista ? vista->selectionModel() : nullptr;
    if (!selecao)
        return;
    const QModelIndex antes = selecao->currentIndex();
    // The view would scroll to a new current row and repaint it: where the list stands and
    // how a row looks are the application's own. It stays deaf to the selection for good:
    // when the application lays rows out again, Qt moves the current row itself off a row
    // that goes, and a list view would tell a screen reader a focus on the row it reached,
    // or on the list, while the person's keys are in another column.
    selecao->blockSignals(true);
    if (indice.isValid())
        selecao->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
    else
        selecao->clear();
    if (!dizer || !indice.isValid())
        return;
    QAccessibleInterface *daVista = QAccessible::queryAccessibleInterface(vista);
    QAccessibleTableInterface *tabela = daVista ? daVista->tableInterface() : nullptr;
    if (!tabela)
        return;
    if (antes.isValid() && antes != indice) {
        if (QAccessibleInterface *celula = tabela->cellAt(antes.row(), antes.column())) {
            contarMudanca(celula, [](QAccessible::State &s) {
                s.selected = true;
                s.focused = true;
            });
        }
    }
    if (QAccessibleInterface *celula = tabela->cellAt(indice.row(), indice.column()))
        contarChegada(celula);
}

void largar(QWidget *widget)
{
    if (!atual(widget))
        return;
    widget->setProperty(kAtual, false);
    if (QObject *lista = widget->parent();
        lista && lista->property(kAtualDaLista).value<QPointer<QWidget>>() == widget)
        lista->setProperty(kAtualDaLista, QVariant());
    contarMudanca(widget, [](QAccessible::State &s) {
        s.selected = true;
        s.focused = true;
    });
}

void nomearPelaDica(QWidget *widget)
{
    NomeDaDica::aplicar(widget);
    if (widget->property(kNomeDaDica).toBool())
        return;
    widget->setProperty(kNomeDaDica, true);
    // One listener for every button, a child of none: code that looks among a widget's
    // children for a class of its own would find this one too.
    static NomeDaDica *const ouvinteDasDicas = new NomeDaDica;
    widget->installEventFilter(ouvinteDasDicas);
}

Ouvinte definirOuvinte(Ouvinte novo)
{
    return std::exchange(ouvinte(), std::move(novo));
}

} // namespace PapelAcessivel
