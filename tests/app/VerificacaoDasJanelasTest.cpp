#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QWidgetAction>

#include "CatalogoDeVistas.h"
#include "TextosVisiveis.h"
#include "base/config/Idioma.h"
#include "base/core/Simbolos.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/screens/ModeloDosContatos.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/navigation/VisaoDosProjetos.h"
#include "base/references/AnexosDaThread.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "base/tasks/Flags.h"
#include "base/tasks/TagsDaTarefa.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/widgets/EspacoDosAcentos.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/RotuloMedido.h"
#include "inbox/window/InboxModel.h"
#include "support/AssentarJanelas.h"
#include "support/TestHome.h"

// Every view of the catalogue works as it looks: the keyboard never lands where the person
// cannot see, every symbol asked for draws, no text is cut without its whole text at hand,
// no enabled control is dead, an overlay the model has open is on screen, and a screen
// reader finds every control the keyboard or the mouse reaches with the role it plays and a
// name in words.
//
// CI runs the catalogue's walk a second time with every text 1.5× larger in windows of the
// same size (tests/app/CMakeLists.txt): QT_FONT_DPI=144 with QT_ENABLE_HIGHDPI_SCALING=0 gives
// the offscreen screen 144 dpi at a device pixel ratio of 1, so every font given in points (the
// desktop's font and the texts sized from it) and the style's measures that follow the
// resolution grow by half, while every pixel size stays; texts the interface sizes in pixels
// keep their size, as they do under a larger desktop font. By
// hand: QT_FONT_DPI=144 QT_ENABLE_HIGHDPI_SCALING=0 quenvar_app_tests
// --gtest_filter='Catalogo/VerificacaoDasVistasTest.*'. (QT_SCALE_FACTOR would scale the
// windows too, and nothing would be cut that is not cut at 1×.)

// Named, not anonymous: the unity build puts this file beside the language check.
namespace VerificacaoDasJanelas {

enum class Falha { foco, simbolo, texto, semEfeito, sobreposicao, semNome, glifo, papel, tecla };

QString nomeDaFalha(Falha f)
{
    switch (f) {
    case Falha::foco:
        return QStringLiteral("focus");
    case Falha::simbolo:
        return QStringLiteral("symbol");
    case Falha::texto:
        return QStringLiteral("text");
    case Falha::semEfeito:
        return QStringLiteral("dead");
    case Falha::sobreposicao:
        return QStringLiteral("overlay");
    case Falha::semNome:
        return QStringLiteral("name");
    case Falha::glifo:
        return QStringLiteral("glyph");
    case Falha::papel:
        return QStringLiteral("role");
    case Falha::tecla:
        return QStringLiteral("key");
    }
    return {};
}

struct Achado
{
    Falha falha;
    QString widget; // class#objectName < parent...
    QString texto;  // the widget's text, when it has one
    QString porque;
};

// isSignalConnected and receivers are protected; named through a class of our own they may
// be taken.
struct Espiao : QObject
{
    static bool ligado(const QObject *o, const QMetaMethod &sinal)
    {
        return (o->*(&Espiao::isSignalConnected))(sinal);
    }
    static int ouvintes(const QObject *o, const char *sinal)
    {
        return (o->*(&Espiao::receivers))(sinal);
    }
};

template <typename Sinal>
bool ligado(const QObject *o, Sinal sinal)
{
    return Espiao::ligado(o, QMetaMethod::fromSignal(sinal));
}

QString textoDe(const QWidget *w)
{
    QString t;
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        t = b->text();
    else if (const auto *l = qobject_cast<const QLabel *>(w))
        t = l->text();
    else if (const auto *e = qobject_cast<const QLineEdit *>(w))
        t = e->placeholderText();
    if (Qt::mightBeRichText(t)) {
        QTextDocument doc;
        doc.setHtml(t);
        t = doc.toPlainText();
    }
    t = t.simplified();
    return t.size() > 60 ? t.left(59) + QStringLiteral("…") : t;
}

// The part of the widget the person sees, in its own coordinates: its rectangle cut by every
// parent up to the window. A scroll area's content is brought into view when it takes the
// focus, so below a viewport only the viewport's own rectangle counts.
QRect parteVisivel(const QWidget *w, const QWidget *janela)
{
    QRect r = w->rect();
    QPoint desvio;
    const QWidget *p = w;
    while (p != janela && p->parentWidget()) {
        const QWidget *pai = p->parentWidget();
        r.translate(p->pos());
        desvio += p->pos();
        const auto *area = qobject_cast<const QAbstractScrollArea *>(pai->parentWidget());
        if (area && area->viewport() == pai && !r.isEmpty())
            r = pai->rect();
        else
            r = r.intersected(pai->rect());
        p = pai;
    }
    return r.translated(-desvio);
}

// What Tab may land on: the test Qt's own focus chain applies.
bool tomaTab(const QWidget *w, const QWidget *janela)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled()
           && w->isVisibleTo(janela) && !w->focusProxy() && !w->isWindow();
}

QString medida(const QSize &s)
{
    return QStringLiteral("%1×%2").arg(s.width()).arg(s.height());
}

// An action does something when a receiver hears it, its group or a menu that shows it. Every
// menu that shows an action listens to it for itself: those are no receivers.
bool acaoLigada(const QAction *a)
{
    int menus = 0;
    for (const QObject *o : a->associatedObjects())
        menus += qobject_cast<const QMenu *>(o) ? 1 : 0;
    if (Espiao::ouvintes(a, SIGNAL(triggered(bool))) > menus || ligado(a, &QAction::toggled))
        return true;
    if (a->actionGroup()
        && (ligado(a->actionGroup(), &QActionGroup::triggered)
            || ligado(a->actionGroup(), &QActionGroup::hovered)))
        return true;
    for (const QObject *o : a->associatedObjects())
        for (auto *m = qobject_cast<const QMenu *>(o); m;
             m = m->menuAction() && !m->menuAction()->associatedObjects().isEmpty()
                     ? qobject_cast<const QMenu *>(m->menuAction()->associatedObjects().first())
                     : nullptr)
            if (ligado(m, &QMenu::triggered))
                return true;
    return false;
}

bool botaoLigado(const QAbstractButton *b)
{
    if (ligado(b, &QAbstractButton::clicked) || ligado(b, &QAbstractButton::pressed)
        || ligado(b, &QAbstractButton::released) || ligado(b, &QAbstractButton::toggled))
        return true;
    if (const auto *p = qobject_cast<const QPushButton *>(b); p && p->menu())
        return true;
    if (const auto *t = qobject_cast<const QToolButton *>(b)) {
        if (t->menu() || (t->defaultAction() && acaoLigada(t->defaultAction())))
            return true;
    }
    if (const QButtonGroup *g = b->group())
        if (ligado(g, &QButtonGroup::buttonClicked) || ligado(g, &QButtonGroup::idClicked)
            || ligado(g, &QButtonGroup::buttonToggled) || ligado(g, &QButtonGroup::idToggled))
            return true;
    for (const QWidget *p = b->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        if (const auto *caixa = qobject_cast<const QDialogButtonBox *>(p))
            return ligado(caixa, &QDialogButtonBox::clicked)
                   || ligado(caixa, &QDialogButtonBox::accepted)
                   || ligado(caixa, &QDialogButtonBox::rejected);
    return false;
}

// What of a widget its parents let it draw, in its own coordinates: its rectangle cut by each
// parent up to the window. What lies in a scroll area is shown by scrolling, so the cut stops at
// a viewport.
QRect recorte(const QWidget *w, const QWidget *janela)
{
    QRect r = w->rect();
    QPoint desvio;
    for (const QWidget *p = w; p != janela && p->parentWidget(); p = p->parentWidget()) {
        const QWidget *pai = p->parentWidget();
        const auto *area = qobject_cast<const QAbstractScrollArea *>(pai->parentWidget());
        if (area && area->viewport() == pai)
            break;
        r.translate(p->pos());
        desvio += p->pos();
        r = r.intersected(pai->rect());
    }
    return r.translated(-desvio);
}

// The ink of a one-line text drawn in `caixa` as a label or a button draws it, against what
// the widget may draw: an accent above a capital reaches higher than the font's ascent.
std::optional<QString> tintaCortada(const QWidget *w,
                                    const QFont &fonte,
                                    const QString &texto,
                                    const QRect &caixa,
                                    int alinhamento,
                                    const QRect &permitido)
{
    if (texto.trimmed().isEmpty() || texto.contains(u'\n'))
        return std::nullopt;
    const QFontMetrics medida(fonte);
    const QRect onde = w->style()->itemTextRect(medida, caixa, alinhamento, true, texto);
    const QRect tinta = medida.tightBoundingRect(texto).translated(onde.left(),
                                                                     onde.top() + medida.ascent());
    if (tinta.top() < permitido.top())
        return QStringLiteral("the text's ink reaches %1 px above what it may draw")
            .arg(permitido.top() - tinta.top());
    if (tinta.bottom() > permitido.bottom() + 1)
        return QStringLiteral("the text's ink reaches %1 px below what it may draw")
            .arg(tinta.bottom() - permitido.bottom());
    return std::nullopt;
}

// A cut text is whole for the person when its tool-tip and its accessible name both hold it.
bool inteiroAMao(const QWidget *w, const QString &texto)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(w));
    const QString nome = i ? i->text(QAccessible::Name) : w->accessibleName();
    const QString limpo = texto.simplified();
    return w->toolTip().simplified().contains(limpo) && nome.simplified().contains(limpo);
}

QString semAtalho(QString texto)
{
    // "&&" draws one "&"; a lone "&" marks the mnemonic and draws nothing.
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(u'&');
    texto.replace(u'\x01', u'&');
    return texto;
}

// A button's text: the width its style asks for it against the width it has, and its ink
// against what its parents let it draw.
std::optional<QString> botaoCortado(const QAbstractButton *b, const QWidget *janela)
{
    const QString texto = semAtalho(b->text());
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const auto *ferramenta = qobject_cast<const QToolButton *>(b);
    if (ferramenta && ferramenta->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return std::nullopt;
    if (!ferramenta && !qobject_cast<const QPushButton *>(b))
        return std::nullopt;
    const QSize precisa = b->sizeHint();
    if (precisa.width() > b->width() + 1 && !inteiroAMao(b, texto))
        return QStringLiteral("text needs %1 px wide, has %2").arg(precisa.width()).arg(b->width());
    const QRect permitido = recorte(b, janela);
    if (permitido.width() + 1 < std::min(b->width(), precisa.width()) && !inteiroAMao(b, texto))
        return QStringLiteral("shown at %1 px of the %2 its text needs")
            .arg(permitido.width())
            .arg(precisa.width());
    return std::nullopt;
}

// A field's placeholder cut by the field is whole in its tool-tip and in its accessible name or
// description (a field's name says what it holds; its description may carry the example).
bool marcadorAMao(const QWidget *w, const QString &texto)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(w));
    const QString limpo = texto.simplified();
    return w->toolTip().simplified().contains(limpo) && i
           && (i->text(QAccessible::Name).simplified().contains(limpo)
               || i->text(QAccessible::Description).simplified().contains(limpo));
}

// A field's placeholder drawn whole, or its whole text at hand.
std::optional<QString> marcadorCortado(const QLineEdit *e)
{
    const QString texto = e->placeholderText();
    if (texto.trimmed().isEmpty() || !e->text().isEmpty())
        return std::nullopt;
    QStyleOptionFrame opcao;
    opcao.initFrom(e);
    opcao.rect = e->rect();
    opcao.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, e) : 0;
    QRect caixa = e->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, e);
    caixa = caixa.marginsRemoved(e->textMargins());
    // The field keeps two pixels at each side of its text, and room for its actions' icons.
    int acoes = 0;
    for (const QAction *a : e->actions())
        if (a->isVisible() && !a->icon().isNull())
            acoes += e->height() - 2;
    const int largura = caixa.width() - 4 - acoes;
    const int precisa = e->fontMetrics().horizontalAdvance(texto);
    if (precisa > largura + 1 && !marcadorAMao(e, texto))
        return QStringLiteral("placeholder needs %1 px, the field shows %2").arg(precisa).arg(largura);
    return std::nullopt;
}

// Whether a label shows its whole text: a label that cuts its own text keeps the whole in its
// tool-tip and accessible name; a wrapped one has the height its text needs at its width; any
// other one its size hint, is let draw that much by its parents, and draws its accents inside.
// A pixel short is rounding, not a cut.
std::optional<QString> textoCortado(const QLabel *l, const QWidget *janela)
{
    if (l->text().trimmed().isEmpty() || !l->pixmap().isNull() || l->movie())
        return std::nullopt;
    const QRect permitido = recorte(l, janela);
    const bool rico = l->textFormat() == Qt::RichText
                      || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    const QRect caixa = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    if (const auto *r = qobject_cast<const RotuloCortado *>(l)) {
        if (r->mostrado() != r->text() && !inteiroAMao(r, r->text()))
            return QStringLiteral("cut to \"%1\", no tool-tip and name with the whole text")
                .arg(r->mostrado());
        return tintaCortada(l, l->font(), r->mostrado(), caixa, l->alignment(), permitido);
    }
    if (const auto *m = qobject_cast<const RotuloMedido *>(l); m && m->cortaNoFim()) {
        if (m->sizeHint().width() > l->width() + 1 && !inteiroAMao(l, l->text()))
            return QStringLiteral("cut to %1 px of the %2 its text needs, no tool-tip and name with "
                                  "the whole text")
                .arg(l->width())
                .arg(m->sizeHint().width());
        return std::nullopt;
    }
    if (l->wordWrap()) {
        const int precisa = l->heightForWidth(l->width());
        if (precisa > l->height() + 1)
            return QStringLiteral("wrapped text needs %1 px of height at %2, has %3")
                .arg(precisa)
                .arg(l->width())
                .arg(l->height());
        if (precisa > permitido.height() + 1 && !inteiroAMao(l, l->text()))
            return QStringLiteral("wrapped text needs %1 px of height, shown at %2")
                .arg(precisa)
                .arg(permitido.height());
        return std::nullopt;
    }
    const QSize precisa = l->sizeHint();
    if (precisa.width() > l->width() + 1 || precisa.height() > l->height() + 1)
        return QStringLiteral("text needs %1, has %2").arg(medida(precisa), medida(l->size()));
    if ((precisa.width() > permitido.width() + 1 || precisa.height() > permitido.height() + 1)
        && !inteiroAMao(l, l->text()))
        return QStringLiteral("text needs %1, shown at %2").arg(medida(precisa), medida(permitido.size()));
    if (rico)
        return std::nullopt;
    return tintaCortada(l, l->font(), l->text(), caixa, l->alignment(), permitido);
}

// A text area's placeholder draws in its viewport wrapped at its width: the lines it needs
// there, or its whole text at hand.
std::optional<QString> marcadorDaAreaCortado(const QAbstractScrollArea *area,
                                             const QString &texto,
                                             bool vazio,
                                             qreal margem)
{
    if (texto.trimmed().isEmpty() || !vazio)
        return std::nullopt;
    const QWidget *v = area->viewport();
    const int largura = v->width() - int(2 * margem);
    const int precisa = v->fontMetrics()
                            .boundingRect(QRect(0, 0, std::max(1, largura), 1 << 20),
                                          Qt::AlignTop | Qt::TextWordWrap,
                                          texto)
                            .height()
                        + int(margem);
    if (precisa > v->height() + 1 && !marcadorAMao(area, texto))
        return QStringLiteral("placeholder needs %1 px of height at %2, the field shows %3")
            .arg(precisa)
            .arg(largura)
            .arg(v->height());
    return std::nullopt;
}

// A widget of ours that answers the mouse itself: its class, not one of Qt's, has its own
// handler of a press, a release or a double click. Told from the handler the object's table
// of virtual functions holds against a plain widget's, and from where that handler's code
// lives: a handler in Qt's own libraries belongs to a Qt control, whose role and name Qt
// gives.
struct EspiaoDoMouse : QWidget
{
    using Manipulador = void (QWidget::*)(QMouseEvent *);
    static QList<Manipulador> manipuladores()
    {
        return {&EspiaoDoMouse::mousePressEvent,
                &EspiaoDoMouse::mouseReleaseEvent,
                &EspiaoDoMouse::mouseDoubleClickEvent};
    }
};

// The slot of a virtual member in the table of virtual functions (the Itanium ABI's pointer
// to a virtual member holds one more than the slot's offset in bytes).
std::optional<size_t> posicaoNaTabela(EspiaoDoMouse::Manipulador m)
{
    static_assert(sizeof(m) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t partes[2];
    std::memcpy(partes, &m, sizeof(m));
#if defined(__arm__) || defined(__aarch64__)
    if (!(partes[1] & 1))
        return std::nullopt;
    return size_t(partes[0]) / sizeof(void *);
#else
    if (!(partes[0] & 1))
        return std::nullopt;
    return size_t(partes[0] - 1) / sizeof(void *);
#endif
}

void *naTabela(const QWidget *w, size_t posicao)
{
    void *const *tabela = *reinterpret_cast<void *const *const *>(w);
    return tabela[posicao];
}

bool doQt(void *funcao)
{
    Dl_info info{};
    return dladdr(funcao, &info) && info.dli_fname
           && std::strstr(info.dli_fname, "libQt6") != nullptr;
}

bool tomaOMouse(const QWidget *w)
{
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    // A hand over it says it can be clicked, whoever hears the click; a button is clicked
    // whether or not the keyboard reaches it.
    if ((w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor)
        || qobject_cast<const QAbstractButton *>(w))
        return true;
    static const QWidget simples;
    for (const EspiaoDoMouse::Manipulador m : EspiaoDoMouse::manipuladores()) {
        const std::optional<size_t> posicao = posicaoNaTabela(m);
        if (!posicao)
            continue;
        void *seu = naTabela(w, *posicao);
        if (seu != naTabela(&simples, *posicao) && !doQt(seu))
            return true;
    }
    return false;
}

// Roles that say nothing of what the object does: a screen reader reads them as a blank.
bool papelVazio(QAccessible::Role papel)
{
    switch (papel) {
    case QAccessible::NoRole:
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Border:
    case QAccessible::Whitespace:
        return true;
    default:
        return false;
    }
}

// A name a screen reader cannot say: one of the icon font's pictures (the private use
// area), or no letter nor digit at all (a lone "…", "×" or "+").
bool eGlifo(const QString &nome)
{
    bool palavra = false;
    for (const char32_t c : nome.toUcs4()) {
        if ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000)
            return true;
        palavra = palavra || QChar::isLetterOrNumber(c);
    }
    return !palavra;
}

// What holds a column wider than its view: the innermost parts that reach past the view's
// right edge at no more than the least width they take.
QString quemAlarga(const QScrollArea *area)
{
    const QWidget *conteudo = area->widget();
    if (!conteudo)
        return {};
    const int largura = area->viewport()->width();
    QStringList quem;
    const QList<QWidget *> partes = conteudo->findChildren<QWidget *>();
    for (const QWidget *w : partes) {
        if (!w->isVisibleTo(conteudo))
            continue;
        const int menor = std::max(w->minimumWidth(), w->minimumSizeHint().width());
        const int direita = w->mapTo(conteudo, QPoint(w->width(), 0)).x();
        if (direita <= largura || w->width() > menor + 1)
            continue;
        const bool temFilhoAssim = std::any_of(partes.cbegin(), partes.cend(), [&](const QWidget *f) {
            return f != w && w->isAncestorOf(f) && f->isVisibleTo(conteudo)
                   && f->mapTo(conteudo, QPoint(f->width(), 0)).x() > largura
                   && f->width() <= std::max(f->minimumWidth(), f->minimumSizeHint().width()) + 1;
        });
        if (!temFilhoAssim)
            quem << QStringLiteral("%1 at %2").arg(TextosVisiveis::caminho(w).section(u' ', 0, 0),
                                                   QString::number(w->width()));
    }
    if (quem.isEmpty())
        return {};
    quem.removeDuplicates();
    return QStringLiteral(", held wide by ") + quem.mid(0, 3).join(QStringLiteral(", "));
}

struct Verificacao
{
    QList<Achado> achados;

    void achar(Falha f, const QWidget *w, const QString &porque)
    {
        achados.append({f, TextosVisiveis::caminho(w), textoDe(w), porque});
    }

    void foco(QWidget *janela)
    {
        // Where the keyboard is now.
        QWidget *comFoco = QApplication::focusWidget();
        if (comFoco && comFoco != janela && janela->isAncestorOf(comFoco)) {
            if (!comFoco->isVisible())
                achar(Falha::foco, comFoco, QStringLiteral("has the keyboard while hidden"));
            else if (parteVisivel(comFoco, janela).isEmpty())
                achar(Falha::foco,
                      comFoco,
                      QStringLiteral("has the keyboard, seen at nothing of its %1")
                          .arg(medida(comFoco->size())));
        }
        // Everywhere Tab goes.
        QSet<QWidget *> vistos;
        for (QWidget *w = janela->nextInFocusChain(); w && w != janela && !vistos.contains(w);
             w = w->nextInFocusChain()) {
            vistos.insert(w);
            if (!janela->isAncestorOf(w) || !tomaTab(w, janela) || w == comFoco)
                continue;
            if (w->width() <= 0 || w->height() <= 0)
                achar(Falha::foco, w, QStringLiteral("takes Tab at %1").arg(medida(w->size())));
            else if (parteVisivel(w, janela).isEmpty())
                achar(Falha::foco,
                      w,
                      QStringLiteral("takes Tab outside what its window shows (%1)")
                          .arg(medida(w->size())));
        }
    }

    void widgets(QWidget *janela)
    {
        for (QWidget *w : janela->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(janela) || w->window() != janela)
                continue;
            const bool aVista = !parteVisivel(w, janela).isEmpty();
            if (auto *l = qobject_cast<QLabel *>(w); l && aVista) {
                if (const auto porque = textoCortado(l, janela))
                    achar(Falha::texto, w, *porque);
            }
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && aVista) {
                if (const auto porque = botaoCortado(b, janela))
                    achar(Falha::texto, w, *porque);
            }
            if (auto *e = qobject_cast<QLineEdit *>(w); e && aVista) {
                if (const auto porque = marcadorCortado(e))
                    achar(Falha::texto, w, *porque);
            }
            if (auto *t = qobject_cast<QPlainTextEdit *>(w); t && aVista) {
                if (const auto porque = marcadorDaAreaCortado(
                        t, t->placeholderText(), t->document()->isEmpty(), t->document()->documentMargin()))
                    achar(Falha::texto, w, *porque);
            } else if (auto *t = qobject_cast<QTextEdit *>(w); t && aVista) {
                if (const auto porque = marcadorDaAreaCortado(
                        t, t->placeholderText(), t->document()->isEmpty(), t->document()->documentMargin()))
                    achar(Falha::texto, w, *porque);
            }
            // A column read down (a timeline, a form) that is wider than it shows is cut at its
            // sides; a strip or a board that scrolls sideways only is made to.
            if (auto *area = qobject_cast<QScrollArea *>(w); area && aVista
                && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
                && area->horizontalScrollBar()->maximum() > 0)
                achar(Falha::texto,
                      w,
                      QStringLiteral("scrolls %1 px sideways%2")
                          .arg(area->horizontalScrollBar()->maximum())
                          .arg(quemAlarga(area)));
            // A text field no higher than a line that shows a scroll bar hides part of its
            // one line behind it, and the bar's arrows are all a person sees of it.
            if (auto *t = qobject_cast<QAbstractScrollArea *>(w);
                t && aVista && (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
                && t->verticalScrollBar()->isVisible()
                && t->viewport()->height() < 2 * t->fontMetrics().lineSpacing())
                achar(Falha::texto,
                      w,
                      QStringLiteral("a field %1 px high shows a scroll bar")
                          .arg(t->viewport()->height()));
            // A button that lets every click through is drawn as one, and no control.
            if (auto *b = qobject_cast<QAbstractButton *>(w);
                b && aVista && b->isEnabled()
                && !b->testAttribute(Qt::WA_TransparentForMouseEvents)) {
                // A check box or a choice keeps a state the form reads when it is kept.
                const bool estado = qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b);
                if (!estado && !botaoLigado(b))
                    achar(Falha::semEfeito, w, QStringLiteral("enabled, nothing hears its click"));
            }
            if (!w->isEnabled() || !aVista || w->focusProxy())
                continue;
            const bool focavel = w->focusPolicy() != Qt::NoFocus;
            if (focavel || tomaOMouse(w))
                acessivel(w, focavel ? QStringLiteral("focusable") : QStringLiteral("clickable"));
            if (auto *vista = qobject_cast<QAbstractItemView *>(w))
                itens(vista);
        }
    }

    // What a screen reader is given for something a person can act on: the role it plays
    // and a name in words.
    // A dialog of Qt's own (files, printing) is read as Qt made it.
    static bool deQt(const QWidget *janela)
    {
        const char *classe = janela->metaObject()->className();
        return classe[0] == 'Q' && qstrcmp(classe, "QWidget") != 0
               && qstrcmp(classe, "QFrame") != 0;
    }
    bool m_deQt = false;

    void acessivel(QWidget *w, const QString &como)
    {
        if (m_deQt)
            return;
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        const QString nome = i ? i->text(QAccessible::Name).trimmed() : QString();
        if (nome.isEmpty())
            achar(Falha::semNome, w, como + QStringLiteral(", no accessible name"));
        else if (eGlifo(nome))
            achar(Falha::glifo, w, como + QStringLiteral(", named \"%1\"").arg(nome));
        // A scroll area of Qt's that takes the keyboard for its scrolling plays Qt's role;
        // its content is what is read.
        const bool soRolagem
            = como == QStringLiteral("focusable") && qobject_cast<QAbstractScrollArea *>(w);
        if (!soRolagem && (!i || papelVazio(i->role())))
            achar(Falha::papel, w, como + QStringLiteral(", role %1").arg(i ? int(i->role()) : -1));
    }

    // The rows of an item view the person sees, each named in words.
    void itens(QAbstractItemView *vista)
    {
        if (m_deQt)
            return;
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(vista);
        if (!i)
            return;
        for (int c = 0; c < i->childCount(); ++c) {
            QAccessibleInterface *item = i->child(c);
            if (!item || item->state().invisible || item->rect().isEmpty())
                continue;
            // A row is read from its first cell; the others say more of it.
            if (QAccessibleTableCellInterface *celula = item->tableCellInterface();
                celula && celula->columnIndex() > 0)
                continue;
            const QAccessible::Role papel = item->role();
            if (papel != QAccessible::ListItem && papel != QAccessible::TreeItem
                && papel != QAccessible::Cell)
                continue;
            const QString nome = item->text(QAccessible::Name).trimmed();
            if (nome.isEmpty() || eGlifo(nome))
                achados.append({nome.isEmpty() ? Falha::semNome : Falha::glifo,
                                TextosVisiveis::caminho(vista),
                                nome,
                                QStringLiteral("row %1 of the view, no name in words").arg(c)});
        }
    }

    // An overlay layer: open in its model, it is on screen with something drawn in it; closed
    // there, it neither says it is open nor keeps a place in the window.
    void sobreposicao(QWidget *camada, QWidget *janela, bool abertaNoModelo)
    {
        const bool visivel = camada->isVisibleTo(janela);
        const bool diz = camada->property("aberta").toBool();
        if (!abertaNoModelo) {
            if (diz && visivel)
                achar(Falha::sobreposicao,
                      camada,
                      QStringLiteral("closed in its model, says it is open at %1")
                          .arg(medida(camada->size())));
            return;
        }
        if (!visivel) {
            achar(Falha::sobreposicao, camada, QStringLiteral("open in its model, hidden"));
            return;
        }
        if (parteVisivel(camada, janela).isEmpty()) {
            achar(Falha::sobreposicao,
                  camada,
                  QStringLiteral("open in its model, seen at nothing of its %1")
                      .arg(medida(camada->size())));
            return;
        }
        const auto filhos = camada->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        if (std::none_of(filhos.cbegin(), filhos.cend(), [&](const QWidget *w) {
                return w->isVisibleTo(janela) && !parteVisivel(w, janela).isEmpty();
            }))
            achar(Falha::sobreposicao, camada, QStringLiteral("open in its model, draws nothing"));
    }

    // The main window's layers, each against what its model says.
    void sobreposicoes(QWidget *janela, const DemandsModel &m)
    {
        const TagsDaTarefa &tags = TagsDaTarefa::shared();
        const std::map<QString, bool> abertas{
            {QStringLiteral("HospedeDoModalDaTarefa"),
             m.colunaDeTarefas().modalDaTarefa()->tarefa().has_value()},
            {QStringLiteral("ModalDoProjeto"), m.editandoProjeto().has_value()},
            {QStringLiteral("ConfirmacaoDaExclusaoDoProjeto"),
             m.doProjeto().confirmandoExclusaoDoProjeto().has_value()},
            {QStringLiteral("FaixaDeRevisao"),
             m.revisando() && m.revisao().projetoEmRevisao().has_value()},
            {QStringLiteral("SeletorDeProjeto"), m.daLista().seletorProjetoAberto()},
            {QStringLiteral("PaletaDeThreads"), m.daLista().paletaAberta()},
            {QStringLiteral("HospedeDosComandos"), m.estadoDosComandos()->aberta()},
            {QStringLiteral("TelaDeBusca"), m.buscaGeralAberta()},
            {QStringLiteral("TelaDeContatos"), m.dosContatos().contatosAbertos()},
            {QStringLiteral("TelaDeFlags"), Flags::shared().aberta()},
            {QStringLiteral("TelaDeAnexos"), AnexosDaThread::shared().aberta()},
            {QStringLiteral("TelaDeProjetos"), VisaoDosProjetos::shared().aberta()},
            {QStringLiteral("CamadaDeTagsDaTarefa"), tags.aberta() && !tags.noPainel()},
            {QStringLiteral("TelaDeAtalhos"), m.atalhosAbertos()},
            {QStringLiteral("TelaDeEtiquetas"), m.dasEtiquetas().etiquetasAbertas()},
        };
        for (auto *v : janela->findChildren<DemandsView *>()) {
            if (v->somenteTarefas() || v->somenteThread())
                continue;
            for (const auto &[nome, aberta] : abertas) {
                auto *camada = v->findChild<QWidget *>(nome, Qt::FindDirectChildrenOnly);
                if (!camada)
                    achados.append({Falha::sobreposicao,
                                    TextosVisiveis::caminho(v),
                                    nome,
                                    QStringLiteral("no such layer")});
                else
                    sobreposicao(camada, janela, aberta);
            }
        }
    }

    void menu(QMenu *menu)
    {
        QSet<const QMenu *> vistos;
        std::function<void(QMenu *)> acoes = [&](QMenu *m) {
            if (vistos.contains(m))
                return;
            vistos.insert(m);
            for (QAction *a : m->actions()) {
                if (a->isSeparator() || !a->isVisible() || !a->isEnabled()
                    || qobject_cast<QWidgetAction *>(a))
                    continue;
                if (a->menu()) {
                    acoes(a->menu());
                    continue;
                }
                if (!acaoLigada(a))
                    achados.append({Falha::semEfeito,
                                    TextosVisiveis::caminho(m),
                                    QString(a->text()).remove(u'&'),
                                    QStringLiteral("menu item enabled, nothing hears it")});
            }
            // Qt reads a menu's items to a screen reader by their texts: each says in words
            // what it does.
            // Its children are its actions, in their order.
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(m);
            const QList<QAction *> todas = m->actions();
            for (int c = 0; i && c < i->childCount() && c < todas.size(); ++c) {
                QAccessibleInterface *item = i->child(c);
                if (!item || todas[c]->isSeparator() || !todas[c]->isVisible())
                    continue;
                const QString nome = item->text(QAccessible::Name).trimmed();
                if (nome.isEmpty() || eGlifo(nome))
                    achados.append({nome.isEmpty() ? Falha::semNome : Falha::glifo,
                                    TextosVisiveis::caminho(m),
                                    nome,
                                    QStringLiteral("menu item %1, no name in words").arg(c)});
            }
        };
        acoes(menu);
    }

    // Keys are named as a Linux keyboard prints them, never by the Mac's signs.
    void teclas(QWidget *janela)
    {
        static const QString sinais = QStringLiteral("⌘⌥⌃⇧⏎⇥⌫");
        const QList<TextosVisiveis::Texto> textos = TextosVisiveis::daJanela(janela);
        for (const TextosVisiveis::Texto &t : textos) {
            const auto sinal = std::find_if(t.texto.cbegin(), t.texto.cend(), [](QChar c) {
                return sinais.contains(c);
            });
            if (sinal != t.texto.cend())
                achados.append({Falha::tecla,
                                t.widget,
                                t.texto,
                                QStringLiteral("its %1 shows the sign %2").arg(t.origem, *sinal)});
        }
    }

    void janela(QWidget *janela, const DemandsModel *modelo = nullptr)
    {
        teclas(janela);
        if (auto *m = qobject_cast<QMenu *>(janela)) {
            menu(m);
            return;
        }
        foco(janela);
        m_deQt = deQt(janela);
        widgets(janela);
        // A window is a frame or a dialog named by its title.
        if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(janela)) {
            if (papelVazio(i->role()))
                achar(Falha::papel, janela, QStringLiteral("window, role %1").arg(int(i->role())));
            if (i->text(QAccessible::Name).trimmed().isEmpty())
                achar(Falha::semNome, janela, QStringLiteral("window, no title"));
        }
        if (modelo)
            sobreposicoes(janela, *modelo);
    }
};

QString linha(const Achado &a)
{
    QString s = QStringLiteral("  [%1] %2").arg(nomeDaFalha(a.falha), a.widget);
    if (!a.texto.isEmpty())
        s += QStringLiteral(" \"%1\"").arg(a.texto);
    return s + QStringLiteral(": ") + a.porque;
}

// Listens to every symbol name drawn while it lives.
class OuvidoDosSimbolos
{
public:
    OuvidoDosSimbolos()
    {
        Simbolos::ouvirPedidos([this](const QString &nome, bool desenhou) {
            if (!desenhou)
                m_semDesenho.insert(nome);
        });
    }
    ~OuvidoDosSimbolos() { Simbolos::ouvirPedidos({}); }
    QStringList semDesenho() const
    {
        QStringList l(m_semDesenho.cbegin(), m_semDesenho.cend());
        l.sort();
        return l;
    }

private:
    QSet<QString> m_semDesenho;
};

// Runs `verificar` with the window at the least size it lets a person give it (the main
// window's 960×560), then gives it its size back. A menu, a popup or a window of one size has
// no other size to look at.
void noMenorTamanho(QWidget *janela, const std::function<void()> &verificar)
{
    if (qobject_cast<QMenu *>(janela) || janela->windowType() == Qt::Popup
        || janela->windowType() == Qt::ToolTip)
        return;
    const QSize menor = janela->minimumSize().expandedTo(janela->minimumSizeHint());
    if (menor.isEmpty() || janela->minimumSize() == janela->maximumSize()
        || (menor.width() >= janela->width() && menor.height() >= janela->height()))
        return;
    const QSize antes = janela->size();
    janela->resize(menor.boundedTo(antes));
    assentarJanelas(100);
    verificar();
    janela->resize(antes);
    assentarJanelas(100);
}

enum class Lingua { ingles, portugues };

class VerificacaoDasVistasTest : public ::testing::TestWithParam<std::tuple<Lingua, int>>
{
protected:
    void SetUp() override
    {
        // A run asked for a larger font gets it, or it would pass looking at the usual one.
        if (const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI")) {
            const QScreen *tela = QGuiApplication::primaryScreen();
            ASSERT_EQ(qRound(tela->logicalDotsPerInchY()), dpi);
            ASSERT_EQ(tela->devicePixelRatio(), 1.0) << "the windows would be scaled too";
        }
        Idioma::definirLocalizacoesPreferidas({std::get<0>(GetParam()) == Lingua::ingles
                                                   ? QStringLiteral("en")
                                                   : QStringLiteral("pt-BR")});
        CatalogoDeVistas::fecharOsPaineisDoProcesso();
    }
    void TearDown() override { CatalogoDeVistas::fecharOsPaineisDoProcesso(); }

    TestHome home;
};

std::string nomeDoCaso(const ::testing::TestParamInfo<std::tuple<Lingua, int>> &info)
{
    const auto &[lingua, indice] = info.param;
    return (lingua == Lingua::ingles ? "English_" : "Portuguese_")
           + CatalogoDeVistas::nomeDeTeste(indice);
}

TEST_P(VerificacaoDasVistasTest, EveryViewWorksAsItLooks)
{
    const auto &[lingua, indice] = GetParam();
    const CatalogoDeVistas::Vista &vista = CatalogoDeVistas::vistas().at(indice);
    CatalogoDeVistas catalogo(home);
    Verificacao v;
    QStringList semDesenho;
    bool abriu = false;
    {
        OuvidoDosSimbolos ouvido;
        abriu = catalogo.percorrer(vista, [&](QWidget *janela) {
            // The main window's layers answer to the delegate's model.
            const DemandsModel *modelo = janela->findChild<DemandsView *>() ? &catalogo.modelo()
                                                                             : nullptr;
            v.janela(janela, modelo);
            noMenorTamanho(janela, [&] {
                Verificacao menor;
                menor.janela(janela, modelo);
                const QString onde = QStringLiteral(" (at %1)").arg(medida(janela->size()));
                for (Achado a : std::as_const(menor.achados))
                    if (a.falha == Falha::texto) {
                        a.porque += onde;
                        v.achados.append(a);
                    }
            });
        });
        semDesenho = ouvido.semDesenho();
    }
    ASSERT_TRUE(abriu) << vista.nome.toStdString() << ": opened no window";
    for (const QString &nome : std::as_const(semDesenho))
        v.achados.append(
            {Falha::simbolo, QString(), nome, QStringLiteral("asked for, draws nothing")});
    QStringList falhas;
    for (const Achado &a : std::as_const(v.achados))
        falhas << linha(a);
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << vista.nome.toStdString() << " ("
                                  << (lingua == Lingua::ingles ? "English" : "Portuguese") << "):\n"
                                  << falhas.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Catalogo,
    VerificacaoDasVistasTest,
    ::testing::Combine(::testing::Values(Lingua::ingles, Lingua::portugues),
                       ::testing::Range(0, int(CatalogoDeVistas::vistas().size()))),
    nomeDoCaso);

// A row we paint and click ourselves, which Qt knows only as a widget.
class LinhaPintada final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent *evento) override { evento->accept(); }
};

// One planted fault of each class, each found and named.
TEST(VerificacaoDasJanelasTest, CatchesEachClassOfFaultInASmallWindow)
{
    TestHome home;
    PapelAcessivel::instalar();
    QWidget janela;
    janela.setObjectName(QStringLiteral("plantada"));
    janela.setWindowTitle(QStringLiteral("Planted"));
    auto *coluna = new QVBoxLayout(&janela);
    auto *campoSemAltura = new QLineEdit(&janela);
    campoSemAltura->setObjectName(QStringLiteral("semAltura"));
    campoSemAltura->setAccessibleName(QStringLiteral("Nota"));
    campoSemAltura->setFixedHeight(0);
    coluna->addWidget(campoSemAltura);
    auto *cortado = new QLabel(QStringLiteral("A text far longer than its narrow box"), &janela);
    cortado->setObjectName(QStringLiteral("cortado"));
    cortado->setFixedWidth(40);
    coluna->addWidget(cortado);
    auto *embrulhado = new QLabel(
        QStringLiteral("A wrapped text that needs several lines at this width"), &janela);
    embrulhado->setObjectName(QStringLiteral("embrulhado"));
    embrulhado->setWordWrap(true);
    embrulhado->setFixedSize(60, 12);
    coluna->addWidget(embrulhado);
    auto *elidido
        = new RotuloCortado(QStringLiteral("An elided text whose tool-tip is empty"), &janela);
    elidido->setObjectName(QStringLiteral("elidido"));
    elidido->setFixedWidth(50);
    coluna->addWidget(elidido);
    auto *sinal = new QLabel(QStringLiteral("⏎ opens"), &janela);
    sinal->setObjectName(QStringLiteral("sinal"));
    coluna->addWidget(sinal);
    auto *morto = new QPushButton(QStringLiteral("Do it"), &janela);
    morto->setObjectName(QStringLiteral("morto"));
    coluna->addWidget(morto);
    auto *vivo = new QPushButton(QStringLiteral("Done"), &janela);
    QObject::connect(vivo, &QPushButton::clicked, vivo, [] {});
    coluna->addWidget(vivo);
    auto *semNome = new QToolButton(&janela);
    semNome->setObjectName(QStringLiteral("semNome"));
    QObject::connect(semNome, &QToolButton::clicked, semNome, [] {});
    coluna->addWidget(semNome);
    auto *pintada = new LinhaPintada(&janela);
    pintada->setObjectName(QStringLiteral("pintada"));
    pintada->setMinimumSize(40, 12);
    coluna->addWidget(pintada);
    auto *glifo = new QToolButton(&janela);
    glifo->setObjectName(QStringLiteral("glifo"));
    glifo->setAccessibleName(QString(QChar(0xf07a)));
    QObject::connect(glifo, &QToolButton::clicked, glifo, [] {});
    coluna->addWidget(glifo);
    // Clicked through a filter of its parent: the hand over it tells.
    auto *comMao = new QWidget(&janela);
    comMao->setObjectName(QStringLiteral("comMao"));
    comMao->setAccessibleName(QStringLiteral("Open"));
    comMao->setCursor(Qt::PointingHandCursor);
    comMao->setMinimumSize(40, 12);
    coluna->addWidget(comMao);
    QStringListModel linhasDaLista({QStringLiteral("Backup"), QStringLiteral("\u2026")});
    auto *lista = new QListView(&janela);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setAccessibleName(QStringLiteral("Threads"));
    lista->setModel(&linhasDaLista);
    lista->setFixedHeight(4 * lista->fontMetrics().lineSpacing());
    coluna->addWidget(lista);
    auto *barrado = new QPlainTextEdit(QStringLiteral("One line"), &janela);
    barrado->setObjectName(QStringLiteral("barrado"));
    barrado->setAccessibleName(QStringLiteral("Goal"));
    barrado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    barrado->setFixedHeight(barrado->fontMetrics().lineSpacing() + 4);
    coluna->addWidget(barrado);
    // A button narrower than its words, a field narrower than its example, a heading whose
    // accent its parent cuts, and a column of records wider than it shows.
    auto *apertado = new QPushButton(QStringLiteral("Show archived"), &janela);
    apertado->setObjectName(QStringLiteral("apertado"));
    QObject::connect(apertado, &QPushButton::clicked, apertado, [] {});
    apertado->setFixedWidth(40);
    coluna->addWidget(apertado);
    auto *exemplo = new QLineEdit(&janela);
    exemplo->setObjectName(QStringLiteral("exemplo"));
    exemplo->setAccessibleName(QStringLiteral("Quando"));
    exemplo->setPlaceholderText(QStringLiteral("17 · today at 17 · tomorrow 9am · 3h · fri"));
    exemplo->setFixedWidth(60);
    coluna->addWidget(exemplo);
    // A small bold face draws a capital's accent above its ascent: a label as tall as the font
    // cuts it.
    auto *acento = new QLabel(QStringLiteral("ÁÉ"), &janela);
    acento->setObjectName(QStringLiteral("acento"));
    QFont pequena = acento->font();
    pequena.setWeight(QFont::DemiBold);
    for (int px = 8; px <= 20; ++px) {
        pequena.setPixelSize(px);
        const QFontMetrics m(pequena);
        if (m.tightBoundingRect(QStringLiteral("ÁÉ")).top() < -m.ascent())
            break;
    }
    const QFontMetrics medidaDoAcento(pequena);
    ASSERT_LT(medidaDoAcento.tightBoundingRect(QStringLiteral("ÁÉ")).top(), -medidaDoAcento.ascent())
        << "no size of the face draws its accents above its ascent";
    acento->setFont(pequena);
    acento->setFixedSize(acento->sizeHint());
    coluna->addWidget(acento);
    auto *registros = new QScrollArea(&janela);
    registros->setObjectName(QStringLiteral("registros"));
    registros->setWidgetResizable(true);
    registros->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *largo = new QWidget;
    largo->setMinimumWidth(400);
    registros->setWidget(largo);
    registros->setFixedHeight(40);
    registros->setFocusPolicy(Qt::NoFocus);
    coluna->addWidget(registros);
    auto *camada = new QWidget(&janela);
    camada->setObjectName(QStringLiteral("camadaEscondida"));
    camada->hide();
    // A host kept at no size that says it is open while its model has it closed.
    auto *hospede = new QWidget(&janela);
    hospede->setObjectName(QStringLiteral("hospedeVazio"));
    hospede->setProperty("aberta", true);
    hospede->setGeometry(QRect());
    janela.resize(200, 300);
    janela.show();
    QApplication::processEvents();
    ASSERT_EQ(campoSemAltura->height(), 0);

    QMenu menu;
    menu.setObjectName(QStringLiteral("menuPlantado"));
    menu.addAction(QStringLiteral("Nothing"));
    QObject::connect(
        menu.addAction(QStringLiteral("Something")), &QAction::triggered, &menu, [] {});
    QAction *reticencias = menu.addAction(QStringLiteral("\u2026"));
    QObject::connect(reticencias, &QAction::triggered, &menu, [] {});

    Verificacao v;
    QStringList simbolos;
    {
        OuvidoDosSimbolos ouvido;
        Simbolos::figura(QStringLiteral("xmark"), Qt::black, 16);
        Simbolos::figura(QStringLiteral("no.such.symbol"), Qt::black, 16);
        simbolos = ouvido.semDesenho();
    }
    v.janela(&janela);
    v.sobreposicao(camada, &janela, true);
    v.sobreposicao(hospede, &janela, false);
    v.janela(&menu);

    EXPECT_EQ(simbolos, QStringList{QStringLiteral("no.such.symbol")});
    std::map<QString, std::set<Falha>> porWidget;
    QStringList linhas;
    for (const Achado &a : v.achados) {
        porWidget[a.widget.section(u' ', 0, 0)].insert(a.falha);
        linhas << linha(a);
    }
    const std::map<QString, std::set<Falha>> esperado{
        {QStringLiteral("QLineEdit#semAltura"), {Falha::foco}},
        {QStringLiteral("QLabel#cortado"), {Falha::texto}},
        {QStringLiteral("QLabel#embrulhado"), {Falha::texto}},
        {QStringLiteral("RotuloCortado#elidido"), {Falha::texto}},
        {QStringLiteral("QPlainTextEdit#barrado"), {Falha::texto}},
        {QStringLiteral("QLabel#sinal"), {Falha::tecla}},
        {QStringLiteral("QPushButton#morto"), {Falha::semEfeito}},
        {QStringLiteral("QToolButton#semNome"), {Falha::semNome}},
        {QStringLiteral("QWidget#pintada"), {Falha::semNome, Falha::papel}},
        {QStringLiteral("QToolButton#glifo"), {Falha::glifo}},
        {QStringLiteral("QWidget#comMao"), {Falha::papel}},
        {QStringLiteral("QListView#lista"), {Falha::glifo}},
        {QStringLiteral("QWidget#camadaEscondida"), {Falha::sobreposicao}},
        {QStringLiteral("QWidget#hospedeVazio"), {Falha::sobreposicao}},
        {QStringLiteral("QMenu#menuPlantado"), {Falha::semEfeito, Falha::glifo}},
        {QStringLiteral("QPushButton#apertado"), {Falha::texto}},
        {QStringLiteral("QLineEdit#exemplo"), {Falha::texto}},
        {QStringLiteral("QLabel#acento"), {Falha::texto}},
        {QStringLiteral("QScrollArea#registros"), {Falha::texto}},
    };
    EXPECT_EQ(porWidget, esperado) << linhas.join(u'\n').toStdString();
    // The menu's finding names the item.
    EXPECT_TRUE(linhas.join(u'\n').contains(QStringLiteral("\"Nothing\"")))
        << linhas.join(u'\n').toStdString();

    // Mended, each is quiet.
    campoSemAltura->setFocusPolicy(Qt::NoFocus);
    campoSemAltura->clearFocus();
    cortado->setMinimumWidth(cortado->sizeHint().width());
    cortado->setMaximumWidth(QWIDGETSIZE_MAX);
    embrulhado->setFixedSize(60, embrulhado->heightForWidth(60));
    elidido->setToolTip(elidido->text());
    sinal->setText(QStringLiteral("Enter opens"));
    QObject::connect(morto, &QPushButton::clicked, morto, [] {});
    semNome->setAccessibleName(QStringLiteral("Close"));
    PapelAcessivel::definir(pintada, QAccessible::ListItem, QStringLiteral("Backup"));
    glifo->setAccessibleName(QStringLiteral("Tasks"));
    PapelAcessivel::definir(comMao, QAccessible::Button);
    linhasDaLista.setData(linhasDaLista.index(1), QStringLiteral("Site"));
    barrado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hospede->setProperty("aberta", false);
    apertado->setMinimumWidth(apertado->sizeHint().width());
    apertado->setMaximumWidth(QWIDGETSIZE_MAX);
    exemplo->setToolTip(exemplo->placeholderText());
    exemplo->setAccessibleDescription(exemplo->placeholderText());
    darEspacoAosAcentos(acento);
    acento->setFixedSize(acento->sizeHint());
    largo->setMinimumWidth(0);
    janela.adjustSize();
    QApplication::processEvents();
    Verificacao mendada;
    mendada.janela(&janela);
    QStringList restam;
    for (const Achado &a : mendada.achados)
        restam << linha(a);
    EXPECT_TRUE(restam.isEmpty()) << restam.join(u'\n').toStdString();
}

} // namespace VerificacaoDasJanelas
