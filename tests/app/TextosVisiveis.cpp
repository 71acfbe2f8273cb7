#include "TextosVisiveis.h"

#include <functional>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace {

// A paint engine that draws nothing and keeps each run of text it is asked to draw; runs that
// continue one another on one baseline (a fallback font splits a text) are joined again.
class MotorQueAnota final : public QPaintEngine
{
public:
    MotorQueAnota()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QPointF onde = state ? state->transform().map(p) : p;
        const QPointF fim = state ? state->transform().map(p + QPointF(item.width(), 0))
                                  : p + QPointF(item.width(), 0);
        if (!textos.isEmpty() && qAbs(onde.y() - ultimoFim.y()) < 0.5
            && qAbs(onde.x() - ultimoFim.x()) < 1.5)
            textos.last() += item.text();
        else
            textos.append(item.text());
        ultimoFim = fim;
    }

    QStringList textos;
    QPointF ultimoFim;
};

class FolhaQueAnota final : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_motor; }
    MotorQueAnota &motor() const { return m_motor; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000;
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    mutable MotorQueAnota m_motor;
};

QString nome(const QObject *o)
{
    const QString classe = QString::fromLatin1(o->metaObject()->className());
    return o->objectName().isEmpty() ? classe : classe + u'#' + o->objectName();
}

// Rich text as the person reads it.
QString legivel(const QString &texto)
{
    if (!Qt::mightBeRichText(texto))
        return texto;
    QTextDocument doc;
    doc.setHtml(texto);
    return doc.toPlainText();
}

// A text painted in pieces (wrapped lines, runs of another font) keeps its marks: a piece that
// begins inside a mark opened by an earlier one gets the opening mark in front. A piece cut
// short ("…") closes what it opened.
QStringList continuados(const QStringList &pedacos)
{
    QStringList out;
    int marcas = 0;
    bool doUsuario = false;
    for (const QString &p : pedacos) {
        QString prefixo = QString(marcas, TextosVisiveis::kAbre);
        if (doUsuario)
            prefixo += TextosVisiveis::kUsuario;
        out << prefixo + p;
        for (const QChar c : p) {
            if (c == TextosVisiveis::kAbre)
                ++marcas;
            else if (c == TextosVisiveis::kFecha)
                marcas = qMax(0, marcas - 1);
            else if (c == TextosVisiveis::kUsuario)
                doUsuario = !doUsuario;
        }
        if (p.endsWith(u'…')) {
            marcas = 0;
            doUsuario = false;
        }
    }
    return out;
}

} // namespace

namespace TextosVisiveis {

QString caminho(const QWidget *w)
{
    QStringList partes;
    for (const QWidget *p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
        partes << nome(p);
    return partes.join(QStringLiteral(" < "));
}

QList<Texto> daJanela(QWidget *janela)
{
    QList<Texto> out;
    QSet<const QMenu *> menusVistos;
    const auto por = [&](const QWidget *w, const QString &origem, const QString &texto) {
        const QString t = legivel(texto).trimmed();
        if (!t.isEmpty())
            out.append({t, caminho(w), origem});
    };
    std::function<void(const QWidget *, const QList<QAction *> &)> acoes;
    acoes = [&](const QWidget *w, const QList<QAction *> &lista) {
        for (const QAction *a : lista) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            // The mnemonic's ampersand is no part of what is read.
            por(w, QStringLiteral("action"), QString(a->text()).remove(u'&'));
            if (a->toolTip() != a->text() && a->toolTip() != QString(a->text()).remove(u'&'))
                por(w, QStringLiteral("action toolTip"), a->toolTip());
            por(w, QStringLiteral("action statusTip"), a->statusTip());
            if (QMenu *m = a->menu(); m && !menusVistos.contains(m)) {
                menusVistos.insert(m);
                por(m, QStringLiteral("menu title"), QString(m->title()).remove(u'&'));
                acoes(m, m->actions());
            }
        }
    };

    QList<QWidget *> widgets{janela};
    widgets += janela->findChildren<QWidget *>();
    FolhaQueAnota folha;
    for (QWidget *w : std::as_const(widgets)) {
        if (!w->isVisible() && w != janela)
            continue;
        if (w == janela || w->isWindow())
            por(w, QStringLiteral("windowTitle"), w->windowTitle());
        por(w, QStringLiteral("toolTip"), w->toolTip());
        por(w, QStringLiteral("accessibleName"), w->accessibleName());
        por(w, QStringLiteral("accessibleDescription"), w->accessibleDescription());
        por(w, QStringLiteral("whatsThis"), w->whatsThis());
        if (const auto *l = qobject_cast<const QLabel *>(w))
            por(w, QStringLiteral("text"), l->text());
        if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            por(w, QStringLiteral("text"), QString(b->text()).remove(u'&'));
        if (const auto *g = qobject_cast<const QGroupBox *>(w))
            por(w, QStringLiteral("title"), g->title());
        if (const auto *e = qobject_cast<const QLineEdit *>(w))
            por(w, QStringLiteral("placeholderText"), e->placeholderText());
        if (const auto *e = qobject_cast<const QPlainTextEdit *>(w))
            por(w, QStringLiteral("placeholderText"), e->placeholderText());
        if (const auto *e = qobject_cast<const QTextEdit *>(w))
            por(w, QStringLiteral("placeholderText"), e->placeholderText());
        if (const auto *c = qobject_cast<const QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                por(w, QStringLiteral("combo item"), c->itemText(i));
            if (c->lineEdit())
                por(w, QStringLiteral("placeholderText"), c->lineEdit()->placeholderText());
        }
        if (const auto *t = qobject_cast<const QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                por(w, QStringLiteral("tab"), t->tabText(i));
                por(w, QStringLiteral("tab toolTip"), t->tabToolTip(i));
            }
        }
        if (const auto *v = qobject_cast<const QAbstractItemView *>(w); v && v->model()) {
            // The rows the application makes, a bounded number of them, and their headers.
            const QAbstractItemModel *m = v->model();
            std::function<void(const QModelIndex &, int)> linhas
                = [&](const QModelIndex &pai, int fundo) {
                      const int n = qMin(m->rowCount(pai), 200);
                      for (int r = 0; r < n; ++r) {
                          for (int c = 0; c < qMin(m->columnCount(pai), 12); ++c) {
                              const QModelIndex i = m->index(r, c, pai);
                              por(w, QStringLiteral("row"), i.data(Qt::DisplayRole).toString());
                              por(w,
                                  QStringLiteral("row toolTip"),
                                  i.data(Qt::ToolTipRole).toString());
                              if (c == 0 && fundo < 4 && m->hasChildren(i))
                                  linhas(i, fundo + 1);
                          }
                      }
                  };
            linhas(v->rootIndex(), 0);
            for (int c = 0; c < qMin(m->columnCount(), 12); ++c)
                por(w,
                    QStringLiteral("header"),
                    m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        }
        if (const auto *b = qobject_cast<const QToolButton *>(w); b && b->menu())
            acoes(w, b->menu()->actions());
        if (const auto *b = qobject_cast<const QPushButton *>(w); b && b->menu())
            acoes(w, b->menu()->actions());
        if (auto *m = qobject_cast<QMenu *>(w); m && !menusVistos.contains(m)) {
            menusVistos.insert(m);
            por(w, QStringLiteral("menu title"), QString(m->title()).remove(u'&'));
        }
        // A widget's own actions are read in its menus, or in its context menu when it
        // offers them there; elsewhere they are keys without a text on screen.
        if (qobject_cast<const QMenu *>(w) || qobject_cast<const QMenuBar *>(w)
            || w->contextMenuPolicy() == Qt::ActionsContextMenu)
            acoes(w, w->actions());

        // What the widget paints itself, its children left out (each is painted in turn).
        // Qt's own text widgets paint what their properties above hold.
        static const QSet<QByteArray> deTexto{"QLabel", "QPushButton", "QToolButton", "QCheckBox",
                                              "QRadioButton", "QLineEdit", "QGroupBox"};
        // What a text field's page paints is the document being edited: the user's, or a
        // prompt meant for an agent.
        const QWidget *pai = w->parentWidget();
        const bool pagina = pai && (qobject_cast<const QPlainTextEdit *>(pai)
                                    || qobject_cast<const QTextEdit *>(pai));
        if (w->width() > 0 && w->height() > 0 && !pagina
            && !deTexto.contains(w->metaObject()->className())) {
            folha.motor().textos.clear();
            folha.motor().ultimoFim = QPointF(-1e9, -1e9);
            w->render(&folha, QPoint(), QRegion(), QWidget::RenderFlags());
            for (const QString &t : continuados(folha.motor().textos))
                por(w, QStringLiteral("painted"), t);
        }
    }
    return out;
}

} // namespace TextosVisiveis
