#include "gui/widgets/AnelDoFoco.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#include "gui/widgets/CampoDeTexto.h"

namespace {

constexpr char kArea[] = "quenvarAnelDoFoco";
constexpr char kCaixa[] = "quenvarCaixaDoAnel";
constexpr int kFolgaDoAnel = 3;

// The control as the person sees it: a text view inside a field box is the box, the line of a
// spin box or an editable combo box is the box.
QWidget *controleVisivel(QWidget *foco)
{
    if (auto *caixa = qobject_cast<QWidget *>(foco->property(kCaixa).value<QObject *>()))
        return caixa;
    QWidget *pai = foco->parentWidget();
    for (QWidget *w = pai; w; w = w->parentWidget()) {
        if (qobject_cast<CampoDeTexto *>(w))
            return w;
        if (w->isWindow())
            break;
    }
    if (qobject_cast<QAbstractSpinBox *>(pai) || qobject_cast<QComboBox *>(pai))
        return pai;
    // A scroll area's viewport takes no focus; its owner does.
    return foco;
}

bool aceitaTexto(const QWidget *w)
{
    if (!w->isEnabled())
        return false;
    if (auto *l = qobject_cast<const QLineEdit *>(w))
        return !l->isReadOnly();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const CampoDeTexto *>(w);
}

bool naArea(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (w->property(kArea).toBool())
            return true;
        if (w->isWindow())
            return false;
    }
    return false;
}

class Anel final : public QWidget
{
public:
    Anel(QWidget *controle)
        : QWidget(controle->parentWidget())
        , m_controle(controle)
    {
        setObjectName(QStringLiteral("anelDoFoco"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        controle->installEventFilter(this);
        seguir();
        show();
    }

    const QWidget *controle() const { return m_controle; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == m_controle) {
            switch (evento->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ZOrderChange:
                seguir();
                break;
            default:
                break;
            }
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2.5));
        p.setBrush(Qt::NoBrush);
        QPainterPath caminho;
        caminho.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 7, 7);
        p.drawPath(caminho);
    }

private:
    void seguir()
    {
        if (!m_controle)
            return;
        const int f = kFolgaDoAnel;
        setGeometry(m_controle->geometry().adjusted(-f, -f, f, f));
        setVisible(m_controle->isVisible());
        raise();
    }

    QPointer<QWidget> m_controle;
};

class Guarda final : public QObject
{
public:
    static Guarda &instancia()
    {
        static auto *const g = new Guarda(qApp);
        return *g;
    }

    void seguirOFoco(QWidget *agora)
    {
        delete m_anel.data();
        if (!agora || !naArea(agora))
            return;
        QWidget *controle = controleVisivel(agora);
        if (controle->property(AnelDoFoco::kDesenhaOProprio).toBool() || !controle->parentWidget())
            return;
        // A click puts the keyboard on a button without the need to show where it went.
        if (!aceitaTexto(agora) && !aceitaTexto(controle)
            && QApplication::mouseButtons() != Qt::NoButton)
            return;
        m_anel = new Anel(controle);
    }

    QWidget *anel() const { return m_anel; }

private:
    explicit Guarda(QObject *pai)
        : QObject(pai)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
            seguirOFoco(agora);
        });
    }

    QPointer<Anel> m_anel;
};

} // namespace

namespace AnelDoFoco {

void mostrarEm(QWidget *area)
{
    area->setProperty(kArea, true);
    Guarda &guarda = Guarda::instancia();
    if (QWidget *foco = QApplication::focusWidget(); foco && area->isAncestorOf(foco))
        guarda.seguirOFoco(foco);
}

void emVoltaDaCaixa(QWidget *campo, QWidget *caixa)
{
    campo->setProperty(kCaixa, QVariant::fromValue<QObject *>(caixa));
}

QWidget *emVoltaDe(const QWidget *controle)
{
    auto *anel = static_cast<Anel *>(Guarda::instancia().anel());
    return anel && anel->controle() == controle ? anel : nullptr;
}

} // namespace AnelDoFoco
