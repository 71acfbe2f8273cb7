#include "gui/mainwindow/tasks/ColunaDasTarefas.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "base/calendar/AgendaDoGoogle.h"
#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/projects/EventosDosProjetos.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/mainwindow/common/MenuDoProjeto.h"
#include "gui/mainwindow/list/ColunaDaLista.h"
#include "gui/mainwindow/tasks/LinhaDeAdiamento.h"
#include "gui/mainwindow/tasks/LinhaDeCriacao.h"
#include "gui/mainwindow/tasks/ModeloDasTarefas.h"
#include "gui/mainwindow/tasks/PerguntaDaTarefa.h"
#include "gui/projects/AgendaDoProjeto.h"
#include "gui/projects/EventosDoDia.h"
#include "gui/widgets/BarraGuardada.h"
#include "gui/widgets/EscalaDasTarefas.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "platform/DesktopOpener.h"
#include "platform/UserDefaults.h"

namespace {

using TipoDoBotao = VistaDasTarefas::BotaoDoCabecalho::Tipo;

// While it lives, the widget takes no updates. An item view asks for the whole viewport after
// every layout of its rows; the list asks only for the rows in view that moved or changed.
// The attribute is set alone: updates turned back on the usual way would ask for all again.
class SemAtualizar
{
public:
    SemAtualizar(QWidget *widget, bool ligado)
        : m_widget(ligado && !widget->testAttribute(Qt::WA_UpdatesDisabled) ? widget : nullptr)
    {
        if (m_widget)
            m_widget->setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    ~SemAtualizar()
    {
        if (m_widget)
            m_widget->setAttribute(Qt::WA_UpdatesDisabled, false);
    }
    SemAtualizar(const SemAtualizar &) = delete;
    SemAtualizar &operator=(const SemAtualizar &) = delete;

private:
    QWidget *m_widget;
};

// Every layout of the rows, asked for by the column or by the view itself (shown, resized,
// its model changed), is one pass of the delegate. A layout measures only the task rows in
// view; the others take the mean height and are measured a few at each turn of the event
// loop, the rows in view keeping their place on the screen while those above them settle.
// After a layout only the rows in view that moved or show something else are drawn again.
class ListaDasTarefas final : public QListView
{
    // The most rows come in at once that are measured as they come.
    static constexpr int kMedidasNaEntrada = 4;
    // Past the minute's turn, so that the clock read then is in the new minute.
    static constexpr int kFolgaDoRelogioMs = 20;

public:
    ListaDasTarefas(DelegadoDasTarefas *delegado, QWidget *parent)
        : QListView(parent)
        , m_delegado(delegado)
    {
        m_delegado->setEstimar(true);
        BarraGuardada::naLista(this);
        m_medicao.setInterval(0);
        connect(&m_medicao, &QTimer::timeout, this, [this] { medirUmPouco(); });
        m_relogio = new QTimer(this);
        m_relogio->setObjectName(QStringLiteral("relogioDasTarefas"));
        m_relogio->setSingleShot(true);
        m_relogio->setTimerType(Qt::PreciseTimer);
        connect(m_relogio, &QTimer::timeout, this, [this] { seguirORelogio(); });
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (m_dispondo || !m_delegado)
                return;
            const DelegadoDasTarefas::Passo passo(*m_delegado);
            if (medirAsVisiveis())
                disporComAncora();
        });
    }

    // Runs after a layout the view made of its own, to place what lies over the rows.
    std::function<void()> depoisDeDispor;

    void setModel(QAbstractItemModel *modelo) override
    {
        QListView::setModel(modelo);
        for (const auto sinal :
             {&QAbstractItemModel::modelAboutToBeReset, &QAbstractItemModel::modelReset})
            connect(modelo, sinal, this, [this] {
                if (m_delegado)
                    m_delegado->linhasNovas();
                m_proxima = 0;
            });
        connect(static_cast<ModeloDasTarefas *>(modelo), &ModeloDasTarefas::vaiMudar, this, [this] {
            tirarRetrato();
        });
        for (const auto sinal :
             {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
            const bool entram = sinal == &QAbstractItemModel::rowsInserted;
            connect(modelo, sinal, this, [this, entram](const QModelIndex &, int de, int ate) {
                if (m_delegado && entram)
                    m_delegado->linhasInseridas(de, ate - de + 1);
                else if (m_delegado)
                    m_delegado->linhasRemovidas(de, ate - de + 1);
                m_proxima = 0;
                // A task or two added (an agent's, a person's) are measured now: left to the
                // slices, each would lay the whole list out again on a later turn.
                if (m_delegado && entram && ate - de < kMedidasNaEntrada) {
                    // Not through the view's rectangles: they would lay the rows out now.
                    const auto *m = static_cast<const ModeloDasTarefas *>(model());
                    const int largura = viewport()->width();
                    const DelegadoDasTarefas::Passo passo(*m_delegado);
                    for (int row = de; row <= ate; ++row) {
                        if (!m_delegado->medida(row, m->linha(row), largura))
                            m_delegado->medir(row, m->linha(row), largura);
                    }
                }
            });
        }
        connect(modelo,
                &QAbstractItemModel::rowsMoved,
                this,
                [this](const QModelIndex &, int de, int, const QModelIndex &, int antesDe) {
                    if (m_delegado)
                        m_delegado->linhaMovida(de, antesDe > de ? antesDe - 1 : antesDe);
                    m_proxima = 0;
                });
        connect(modelo,
                &QAbstractItemModel::dataChanged,
                this,
                [this](const QModelIndex &de, const QModelIndex &ate) {
                    if (m_delegado)
                        m_delegado->linhasMudadas(de.row(), ate.row());
                    if (m_retrato) {
                        for (int row = de.row(); row <= ate.row(); ++row)
                            m_retrato->mudadas.append(row);
                    }
                });
    }

    void doItemsLayout() override
    {
        // The delegate, a sibling made before, goes first when the column is taken down.
        if (!m_delegado) {
            m_topos.clear();
            QAbstractItemView::doItemsLayout();
            return;
        }
        const DelegadoDasTarefas::Passo passo(*m_delegado);
        redesenhandoSoODiferente([this] {
            disporAsLinhas();
            // Rows measured move those under them into view; a few rounds settle it.
            for (int i = 0; i < 4 && medirAsVisiveis(); ++i)
                disporAsLinhas();
        });
        if (faltaMedir())
            m_medicao.start();
    }

    // The rows lie as the view's own list mode lays them, top to bottom in one column without
    // spacing, as wide as the viewport. Their tops are kept here: the view's layout asked the
    // model and its hidden rows for every row through persistent indexes on each change.
    QRect visualRect(const QModelIndex &index) const override
    {
        if (!index.isValid() || index.model() != model() || index.parent() != rootIndex()
            || index.column() != modelColumn())
            return {};
        const_cast<ListaDasTarefas *>(this)->executeDelayedItemsLayout();
        const int row = index.row();
        if (row >= int(m_topos.size()) - 1)
            return {};
        QStyleOptionViewItem opcao;
        initViewItemOption(&opcao);
        opcao.rect.setSize(contentsSize());
        const QSize tamanho = itemDelegateForIndex(index)->sizeHint(opcao, index);
        const int largura = viewport()->width();
        QRect r(0, m_topos[size_t(row)], std::max(tamanho.width(), largura), tamanho.height());
        // An empty rectangle is handed over as it is, not moved by the scroll.
        if (!r.isValid())
            return r;
        r.setWidth(std::max(r.width(), std::max(contentsSize().width(), largura)));
        return r.translated(-horizontalOffset(), -verticalOffset());
    }

    QModelIndex indexAt(const QPoint &p) const override
    {
        const_cast<ListaDasTarefas *>(this)->executeDelayedItemsLayout();
        const QPoint noConteudo = p + QPoint(horizontalOffset(), verticalOffset());
        const auto linhas = linhasEntre(noConteudo.x(), noConteudo.y(), noConteudo.y());
        if (linhas.first > linhas.second)
            return {};
        const QModelIndex index = model()->index(linhas.second, modelColumn(), rootIndex());
        if (index.isValid() && visualRect(index).contains(p))
            return index;
        return {};
    }

    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags) override
    {
        if (!selectionModel())
            return;
        const QRect r = rect.normalized().translated(horizontalOffset(), verticalOffset());
        const auto linhas = linhasEntre(r.right(), r.top(), r.bottom());
        QItemSelection selecao;
        for (int row = linhas.first; row <= linhas.second; ++row) {
            const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
            if (index.isValid() && (model()->flags(index) & Qt::ItemIsSelectable))
                selecao.select(index, index);
        }
        selectionModel()->select(selecao, flags);
    }

    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers) override
    {
        const int n = model() ? model()->rowCount(rootIndex()) : 0;
        const auto indice
            = [this](int row) { return model()->index(row, modelColumn(), rootIndex()); };
        const auto disponivel = [&](int row) {
            return (model()->flags(indice(row)) & Qt::ItemIsEnabled) && !isRowHidden(row);
        };
        const auto adiante = [&](int row) {
            while (row < n && !disponivel(row))
                ++row;
            return row < n ? row : -1;
        };
        const auto atras = [&](int row) {
            while (row >= 0 && !disponivel(row))
                --row;
            return row;
        };
        const QModelIndex atual = currentIndex();
        if (!atual.isValid()) {
            const int row = n > 0 ? adiante(0) : -1;
            return row < 0 ? QModelIndex() : indice(row);
        }
        switch (acao) {
        case MoveUp:
        case MovePrevious: {
            const int row = atras(atual.row() - 1);
            return row < 0 ? atual : indice(row);
        }
        case MoveDown:
        case MoveNext: {
            const int row = adiante(atual.row() + 1);
            return row < 0 ? atual : indice(row);
        }
        case MoveHome:
            return indice(0);
        case MoveEnd:
            return indice(int(m_topos.size()) - 2);
        case MovePageUp:
        case MovePageDown: {
            // A page from the current row, to the row found there that is not the current one.
            const QRect r = visualRect(atual);
            if (r.isEmpty())
                return indice(0);
            const int passo = viewport()->height() - 1;
            const int y = acao == MovePageUp ? r.top() - passo : r.bottom() + passo;
            const int dentro
                = std::clamp(y + verticalOffset(), 0, std::max(contentsSize().height() - 1, 0));
            const auto linhas = linhasEntre(0, dentro, dentro);
            if (linhas.first > linhas.second)
                return atual;
            const int row = acao == MovePageUp ? atras(linhas.second) : adiante(linhas.second);
            return row < 0 ? atual : indice(row);
        }
        default:
            return atual;
        }
    }

    // Measures the task rows from `de` to `ate` (clamped); true when a height changed.
    bool medirLinhas(int de, int ate)
    {
        const auto *m = static_cast<const ModeloDasTarefas *>(model());
        de = std::max(de, 0);
        ate = std::min(ate, m->rowCount() - 1);
        const int largura = viewport()->width();
        bool mudou = false;
        for (int row = de; row <= ate; ++row) {
            const VistaDasTarefas::Linha &l = m->linha(row);
            if (m_delegado->medida(row, l, largura))
                continue;
            const int antes = visualRect(m->index(row)).height();
            mudou = m_delegado->medir(row, l, largura) != antes || mudou;
        }
        return mudou;
    }

    // Measures every row now.
    void medirTudo()
    {
        if (!m_delegado)
            return;
        const DelegadoDasTarefas::Passo passo(*m_delegado);
        if (medirLinhas(0, model()->rowCount() - 1))
            disporComAncora();
        m_medicao.stop();
    }

    // The local day has turned since the rows were last drawn: their due words read the day.
    bool diaNovo() const { return !m_delegado || m_diaPintado != m_delegado->dia(); }

    bool faltaMedir() const
    {
        if (!m_delegado)
            return false;
        const auto *m = static_cast<const ModeloDasTarefas *>(model());
        const DelegadoDasTarefas::Passo passo(*m_delegado);
        // From the next row to measure to the end, then the rows before it: each row once.
        const int row = m_delegado->primeiraPorMedir(*m, m_proxima, viewport()->width());
        m_proxima = std::max(row, 0);
        return row >= 0;
    }

    // Lays out again keeping the first row in view where it is on the screen.
    void disporComAncora()
    {
        QScrollBar *barra = verticalScrollBar();
        const int antes = barra->value();
        redesenhandoSoODiferente([this, barra] {
            const QModelIndex ancora = indexAt(QPoint(1, 0));
            const int topoAntes = ancora.isValid() ? visualRect(ancora).top() : 0;
            doItemsLayout();
            if (ancora.isValid() && barra->value() > 0) {
                const int desvio = visualRect(ancora).top() - topoAntes;
                if (desvio != 0)
                    barra->setValue(barra->value() + desvio);
            }
        });
        if (depoisDeDispor)
            depoisDeDispor();
        // The scroll made above did not measure what it brought into view.
        if (barra->value() != antes && !m_dispondo && m_delegado) {
            const DelegadoDasTarefas::Passo passo(*m_delegado);
            if (medirAsVisiveis())
                disporComAncora();
        }
    }

    // The due words follow the clock and were put in anew only when something else laid the
    // rows out: a list left alone kept yesterday's words, and the first write after a minute
    // turned paid for checking every row. The list wakes at each minute it was drawn in, local
    // midnight being one, and lays out and draws again only on a new day.
    void armarORelogio(int minimoMs = 0)
    {
        if (m_relogio->isActive() || !m_delegado || !m_delegado->vista().agora)
            return;
        const qint64 ms = m_delegado->vista().agora().toMSecsSinceEpoch();
        const qint64 falta = 60000 - ((ms % 60000) + 60000) % 60000;
        m_relogio->start(std::max(int(falta) + kFolgaDoRelogioMs, minimoMs));
    }

    void seguirORelogio()
    {
        if (!m_delegado || !isVisible())
            return;
        // Woken early, by a clock that stands still, or at a minute of the same day: the words
        // drawn are still the clock's.
        if (!diaNovo()) {
            armarORelogio(1000);
            return;
        }
        disporComAncora();
    }

protected:
    void initViewItemOption(QStyleOptionViewItem *opcao) const override
    {
        if (m_opcaoDaVolta) {
            *opcao = *m_opcaoDaVolta;
            return;
        }
        QListView::initViewItemOption(opcao);
    }

    void paintEvent(QPaintEvent *event) override
    {
        if (!m_delegado || !itemDelegate())
            return;
        // The rows of one frame read one instant.
        const DelegadoDasTarefas::Passo passo(*m_delegado);
        m_diaPintado = m_delegado->dia();
        armarORelogio();
        // Each row gets the option the view's own paint gives it, from the rows kept here. Each
        // row's rectangle asks for that option again: it is made once for the frame.
        const UmaOpcao umaOpcao(*this);
        QStyleOptionViewItem opcao;
        initViewItemOption(&opcao);
        QPainter painter(viewport());
        const QRect area = event->rect().translated(horizontalOffset(), verticalOffset());
        const auto linhas = linhasEntre(area.right(), area.top(), area.bottom());
        const QModelIndex atual = currentIndex();
        const bool foco = (hasFocus() || viewport()->hasFocus()) && atual.isValid();
        const QStyle::State estado = opcao.state;
        const bool ativa = estado & QStyle::State_Enabled;
        const int maximo = std::max(viewport()->width(), contentsSize().width());
        const QItemSelectionModel *selecao = selectionModel();
        bool alternada = false;
        int anterior = -2;
        for (int row = linhas.first; row <= linhas.second; ++row) {
            const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
            if (!index.isValid())
                continue;
            opcao.rect = visualRect(index);
            opcao.rect.setWidth(std::min(maximo, opcao.rect.width()));
            opcao.state = estado;
            if (selecao && selecao->isSelected(index))
                opcao.state |= QStyle::State_Selected;
            if (ativa) {
                const bool habilitada = model()->flags(index) & Qt::ItemIsEnabled;
                opcao.state.setFlag(QStyle::State_Enabled, habilitada);
                opcao.palette.setCurrentColorGroup(habilitada ? QPalette::Normal
                                                              : QPalette::Disabled);
            }
            if (foco && atual == index) {
                opcao.state |= QStyle::State_HasFocus;
                if (state() == EditingState)
                    opcao.state |= QStyle::State_Editing;
            }
            opcao.state.setFlag(QStyle::State_MouseOver, index == m_sob);
            if (alternatingRowColors()) {
                if (row != anterior + 1)
                    alternada = (row & 1) != 0;
                opcao.features.setFlag(QStyleOptionViewItem::Alternate, alternada);
                alternada = !alternada;
                anterior = row;
            }
            itemDelegateForIndex(index)->paint(&painter, opcao, index);
        }
    }

    bool viewportEvent(QEvent *event) override
    {
        // The row under the pointer, followed as the view follows it for its own paint.
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            m_sob = indexAt(static_cast<QHoverEvent *>(event)->position().toPoint());
            break;
        case QEvent::HoverLeave:
        case QEvent::Leave:
            m_sob = QPersistentModelIndex();
            break;
        default:
            break;
        }
        return QListView::viewportEvent(event);
    }

    void updateGeometries() override
    {
        // The bars follow the contents' size, which only the rows kept here know.
        if (!m_topos.empty())
            resizeContents(m_larguraDoConteudo, m_topos.back());
        // The view sets the bars from the contents' size, the viewport's and the first row's
        // height, then places the bars and the viewport: with none of that changed, nor the
        // bars since, it would set and place all as they are.
        const std::optional<Geometrias> agora = geometrias();
        if (agora && agora == m_geometrias)
            return;
        if (agora && soAltura(*agora)) {
            // Only the rows' height changed, the list longer than the viewport before and after:
            // the view would set the bar's range alone, with no bar to show or hide.
            verticalScrollBar()->setRange(0, contentsSize().height() - viewport()->height());
            m_geometrias = geometrias();
            return;
        }
        QListView::updateGeometries();
        // The view's list mode ends it by placing the bars and the viewport for the new range.
        m_encaixe = encaixe();
        m_geometrias = geometrias();
    }

    // A change of rows leaves them unplaced until the next layout, as the view's own did.
    void rowsInserted(const QModelIndex &parent, int de, int ate) override
    {
        m_topos.clear();
        QListView::rowsInserted(parent, de, ate);
    }

    void rowsAboutToBeRemoved(const QModelIndex &parent, int de, int ate) override
    {
        m_topos.clear();
        QListView::rowsAboutToBeRemoved(parent, de, ate);
    }

public:
    void reset() override
    {
        m_topos.clear();
        QListView::reset();
    }

private:
    // The rows met by an area of the contents from `y0` to `y1` whose right edge is `direita`
    // (first > second: none), as the view's list mode finds them: from the last row whose top
    // is at or above y0 to the last row whose top is at or above y1. An area left of the rows
    // meets none.
    std::pair<int, int> linhasEntre(int direita, int y0, int y1) const
    {
        const int n = int(m_topos.size()) - 1;
        if (n <= 0 || direita < 0 || m_topos.back() < y0)
            return {0, -1};
        const auto inicio = m_topos.begin();
        const auto fim = m_topos.begin() + n;
        int primeira = int(std::upper_bound(inicio, fim, y0) - inicio) - 1;
        primeira = std::max(primeira, 0);
        const int ultima = int(std::upper_bound(inicio, fim, y1) - inicio) - 1;
        return {primeira, ultima};
    }

    // One pass of the delegate over the rows, keeping each one's top, then the view's own
    // closing of a layout (its bars, a paint asked for).
    void disporAsLinhas()
    {
        const QAbstractItemView::State antes = state();
        // Bars shown or hidden by the layout resize the viewport: that is not a new layout.
        setState(ExpandingState);
        // The viewport gets its size before the rows are measured against its width, as the
        // view's own layout places the bars and the viewport first. The view's closing of the
        // last layout placed them too: unless what that follows changed since, or they were
        // moved since, it would place them again where they are.
        if (encaixe() != m_encaixe)
            setViewportMargins(viewportMargins());
        m_topos.clear();
        m_larguraDoConteudo = 0;
        const QAbstractItemModel *m = model();
        const int n = m && m->columnCount(rootIndex()) > 0 ? m->rowCount(rootIndex()) : 0;
        if (n > 0) {
            QStyleOptionViewItem opcao;
            initViewItemOption(&opcao);
            // The delegate measures against its view's viewport, not this rectangle.
            opcao.rect = viewport()->rect();
            m_topos.reserve(size_t(n) + 1);
            const QModelIndex raiz = rootIndex();
            const int coluna = modelColumn();
            // The column gives no row its own delegate and hides none: asking for each row
            // would cost lookups a row.
            const QAbstractItemDelegate *delegado = itemDelegate();
            // A task row's height kept by number is what the delegate would answer, as wide as
            // the viewport: read here without an index and an option a row, most of a long list
            // is laid out from them. The rest, and what the delegate keeps no height of, ask it.
            const auto *tarefas = qobject_cast<const ModeloDasTarefas *>(m);
            const bool guardadas
                = tarefas && delegado == m_delegado.data() && raiz == QModelIndex() && coluna == 0;
            const int largura = viewport()->width();
            if (guardadas)
                m_delegado->validarMedidas(largura);
            int y = 0;
            for (int row = 0; row < n; ++row) {
                m_topos.push_back(y);
                if (guardadas && tarefas->linha(row).tipo == VistaDasTarefas::Linha::Tipo::tarefa) {
                    if (const int h = m_delegado->alturaPorNumero(row)) {
                        y += h;
                        m_larguraDoConteudo = std::max(m_larguraDoConteudo, largura);
                        continue;
                    }
                }
                const QSize tamanho = delegado->sizeHint(opcao, m->index(row, coluna, raiz));
                y += tamanho.height();
                m_larguraDoConteudo = std::max(m_larguraDoConteudo, tamanho.width());
            }
            m_topos.push_back(y);
        }
        QAbstractItemView::doItemsLayout();
        setState(antes);
    }

    bool medirAsVisiveis()
    {
        const int n = model() ? model()->rowCount() : 0;
        if (n == 0)
            return false;
        const QRect v = viewport()->rect();
        const QModelIndex primeiro = indexAt(QPoint(1, v.top()));
        const QModelIndex ultimo = indexAt(QPoint(1, v.bottom()));
        return medirLinhas(primeiro.isValid() ? primeiro.row() : 0,
                           ultimo.isValid() ? ultimo.row() : n - 1);
    }

    void medirUmPouco()
    {
        if (!m_delegado)
            return;
        const DelegadoDasTarefas::Passo passoDaVolta(*m_delegado);
        if (!faltaMedir()) {
            m_medicao.stop();
            return;
        }
        // A slice of the turn, so a frame and a key still fit in it.
        constexpr qint64 kFatiaNs = 3'000'000;
        QElapsedTimer relogio;
        relogio.start();
        const DelegadoDasTarefas::Passo passo(*m_delegado);
        const auto *m = static_cast<const ModeloDasTarefas *>(model());
        bool mudou = false;
        int row = m_proxima;
        for (; row < m->rowCount() && relogio.nsecsElapsed() < kFatiaNs; ++row)
            mudou = medirLinhas(row, row) || mudou;
        m_proxima = row;
        if (mudou)
            disporComAncora();
        if (!faltaMedir())
            m_medicao.stop();
    }

    // The rows in view as they are on the screen, kept before the rows change or are laid out
    // again: afterwards only what differs from them is drawn again.
    struct Retrato
    {
        struct Vista
        {
            // The place first: told apart by it, two rows need not compare their tasks.
            QRect retangulo;
            bool sobOPonteiro = false;
            VistaDasTarefas::Linha linha;
            bool operator==(const Vista &) const = default;
        };
        QList<Vista> vistas;
        QSize tamanho;
        // The rows told as changed since, by their numbers after the change.
        QList<int> mudadas;
    };

    // While it lives, the view's option for its rows is made once: each row's rectangle asks
    // for it, and the style sheet made it dear. Only for a look over the rows that changes
    // nothing the option is made from.
    class UmaOpcao
    {
    public:
        explicit UmaOpcao(const ListaDasTarefas &lista)
            : m_lista(lista.m_opcaoDaVolta ? nullptr : &lista)
        {
            if (!m_lista)
                return;
            QStyleOptionViewItem opcao;
            lista.QListView::initViewItemOption(&opcao);
            lista.m_opcaoDaVolta = std::move(opcao);
        }
        ~UmaOpcao()
        {
            if (m_lista)
                m_lista->m_opcaoDaVolta.reset();
        }
        UmaOpcao(const UmaOpcao &) = delete;
        UmaOpcao &operator=(const UmaOpcao &) = delete;

    private:
        const ListaDasTarefas *m_lista;
    };

    QList<Retrato::Vista> vistas() const
    {
        const auto *m = static_cast<const ModeloDasTarefas *>(model());
        const int n = m ? m->rowCount() : 0;
        QList<Retrato::Vista> out;
        if (n == 0)
            return out;
        const UmaOpcao umaOpcao(*this);
        const QRect v = viewport()->rect();
        const QModelIndex primeiro = indexAt(QPoint(1, v.top()));
        for (int row = primeiro.isValid() ? primeiro.row() : 0; row < n; ++row) {
            const QRect r = visualRect(m->index(row));
            if (r.top() > v.bottom())
                break;
            if (r.intersects(v))
                out.append({r, m_delegado->vista().sobOPonteiro == row, m->linha(row)});
        }
        return out;
    }

    void tirarRetrato()
    {
        if (m_retrato || !m_delegado || !isVisible())
            return;
        // A layout still owed goes first: the picture is of the rows as laid out.
        executeDelayedItemsLayout();
        m_retrato = Retrato{vistas(), viewport()->size(), {}};
    }

    // Runs `dispor` (layouts, a scroll that keeps the rows in place) with the viewport taking no
    // updates, then asks for the rows in view whose place or looks differ from before.
    template <typename F>
    void redesenhandoSoODiferente(F &&dispor)
    {
        if (m_dispondo) {
            dispor();
            return;
        }
        const QScopedValueRollback guarda(m_dispondo, true);
        tirarRetrato();
        const std::optional<Retrato> antes = std::exchange(m_retrato, std::nullopt);
        {
            const SemAtualizar semAtualizar(viewport(), antes.has_value());
            dispor();
        }
        if (antes)
            redesenharDiferencas(*antes);
    }

    void redesenharDiferencas(const Retrato &antes)
    {
        // The due words follow the local day: a new day shows on every row.
        if (antes.tamanho != viewport()->size() || diaNovo()) {
            viewport()->update();
            return;
        }
        const UmaOpcao umaOpcao(*this);
        const QList<Retrato::Vista> agora = vistas();
        QRegion sujo;
        for (const Retrato::Vista &v : agora) {
            // The hint's button follows the model's own state.
            if (!antes.vistas.contains(v)
                || v.linha.tipo == VistaDasTarefas::Linha::Tipo::dicaDaHora)
                sujo += v.retangulo;
        }
        for (const Retrato::Vista &v : antes.vistas) {
            if (!agora.contains(v))
                sujo += v.retangulo;
        }
        const QRect v = viewport()->rect();
        for (const int row : antes.mudadas) {
            const QRect r = visualRect(model()->index(row, 0));
            if (r.intersects(v))
                sujo += r;
        }
        if (!sujo.isEmpty())
            viewport()->update(sujo);
    }

    // What the scroll area's placing of its bars and viewport reads (but the bars' own sizes,
    // which change with a style, and a style change places them again), and where they were.
    struct Encaixe
    {
        QRect retangulo;
        QRect conteudo;
        QMargins margens;
        Qt::LayoutDirection direcao = Qt::LeftToRight;
        Qt::ScrollBarPolicy politicaH = Qt::ScrollBarAsNeeded;
        Qt::ScrollBarPolicy politicaV = Qt::ScrollBarAsNeeded;
        // The bars' ranges matter only as empty or not.
        bool rolaH = false;
        bool rolaV = false;
        const QStyle *estilo = nullptr;
        QRect porta;
        bool barraH = false;
        bool barraV = false;
        bool operator==(const Encaixe &) const = default;
    };
    Encaixe encaixe() const
    {
        const QScrollBar *h = horizontalScrollBar();
        const QScrollBar *v = verticalScrollBar();
        return {rect(),
                contentsRect(),
                viewportMargins(),
                layoutDirection(),
                horizontalScrollBarPolicy(),
                verticalScrollBarPolicy(),
                h->minimum() < h->maximum(),
                v->minimum() < v->maximum(),
                style(),
                viewport()->geometry(),
                h->isVisibleTo(this),
                v->isVisibleTo(this)};
    }

    // What the view's setting of its bars reads and what it set them to, with the bars placed.
    struct Geometrias
    {
        Encaixe encaixe;
        QSize conteudo;
        QSize primeira;
        struct Barra
        {
            int minimo = 0;
            int maximo = 0;
            int pagina = 0;
            int passo = 0;
            bool operator==(const Barra &) const = default;
        };
        Barra h;
        Barra v;
        bool operator==(const Geometrias &) const = default;
    };
    // None when the view's own reading cannot be told without it (another delegate, no rows,
    // an editor open).
    std::optional<Geometrias> geometrias() const
    {
        const QAbstractItemModel *m = model();
        if (!m || !m_delegado || itemDelegate() != m_delegado.data() || m->rowCount() <= 0
            || m->columnCount() <= 0 || geometry().isEmpty() || state() == EditingState)
            return std::nullopt;
        // The delegate's height for a row follows the viewport alone, not the option's style.
        QStyleOptionViewItem opcao;
        opcao.widget = this;
        const QSize primeira = m_delegado->sizeHint(opcao, m->index(0, modelColumn(), rootIndex()));
        const auto barra = [](const QScrollBar *b) {
            return Geometrias::Barra{b->minimum(), b->maximum(), b->pageStep(), b->singleStep()};
        };
        return Geometrias{encaixe(),
                          contentsSize(),
                          primeira,
                          barra(horizontalScrollBar()),
                          barra(verticalScrollBar())};
    }

    // The setting `agora` differs from the last one in the contents' height alone, and the view
    // would show the vertical bar for either height whatever its own bar sizes: its range
    // follows from the height as the view's list mode sets it in its single column.
    bool soAltura(const Geometrias &agora) const
    {
        if (!m_geometrias || verticalScrollMode() != ScrollPerPixel || isWrapping()
            || flow() != TopToBottom || movement() != Static || spacing() != 0
            || verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            return false;
        Geometrias antes = *m_geometrias;
        if (antes.v.minimo != 0 || antes.v.maximo <= 0 || !antes.encaixe.barraV)
            return false;
        antes.conteudo.setHeight(agora.conteudo.height());
        antes.v.maximo = agora.v.maximo;
        // The view's largest viewport is no taller than the frame's inside less the margins.
        const QMargins margens = viewportMargins();
        const int maisAlta = contentsRect().height() - margens.top() - margens.bottom();
        return antes == agora && agora.conteudo.height() > maisAlta
               && m_geometrias->conteudo.height() > maisAlta;
    }

    QPointer<DelegadoDasTarefas> m_delegado;
    // Where the bars and the viewport were placed at the end of the last layout; none yet.
    std::optional<Encaixe> m_encaixe;
    // What the view's last setting of its bars read and left.
    std::optional<Geometrias> m_geometrias;
    // Each row's top in the contents as last laid out, and the contents' foot after them; empty
    // while the rows are not laid out.
    std::vector<int> m_topos;
    int m_larguraDoConteudo = 0;
    QPersistentModelIndex m_sob;
    QTimer m_medicao;
    // Wakes the list at the turn of the clock's minute.
    QTimer *m_relogio = nullptr;
    mutable int m_proxima = 0;
    bool m_dispondo = false;
    std::optional<Retrato> m_retrato;
    qint64 m_diaPintado = -1;
    mutable std::optional<QStyleOptionViewItem> m_opcaoDaVolta;
};

using EscalaDasTarefas::px;

// The rows a piece is laid over.
constexpr VistaDasTarefas::Linha::Tipo kTiposDasPecas[]
    = {VistaDasTarefas::Linha::Tipo::eventosDoDia,
       VistaDasTarefas::Linha::Tipo::agenda,
       VistaDasTarefas::Linha::Tipo::criacao,
       VistaDasTarefas::Linha::Tipo::adiamento,
       VistaDasTarefas::Linha::Tipo::confirmacao,
       VistaDasTarefas::Linha::Tipo::migracao};

const QString kAgendaNasTarefas = QStringLiteral("agendaNasTarefas");

QIcon simboloDaColuna(const QString &nome, const QColor &cor, int lado)
{
    return QIcon(SimbolosDaJanela::figura(nome, cor, lado, 2.0));
}

} // namespace

ColunaDasTarefas::ColunaDasTarefas(ModeloDasTarefasDaJanela &modelo,
                                   double escala,
                                   bool somenteTarefas,
                                   QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_escala(escala)
    , m_somenteTarefas(somenteTarefas)
{
    setObjectName(QStringLiteral("colunaDasTarefas"));
    m_agendar
        = [this](int ms, std::function<void()> f) { QTimer::singleShot(ms, this, std::move(f)); };
    m_vista.escala = escala;
    m_vista.margem = somenteTarefas ? 50 : 0;
    m_vista.alturaDaPeca = [this](Tipo tipo, int largura) { return alturaDaPeca(tipo, largura); };
    m_vista.agora = [this] { return m_modelo.agora(); };

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    montarCabecalho();
    montarBusca();

    m_modeloDasTarefas = new ModeloDasTarefas(this);
    m_delegado = new DelegadoDasTarefas(m_modelo, m_vista, this);
    m_lista = new ListaDasTarefas(m_delegado, this);
    static_cast<ListaDasTarefas *>(m_lista)->depoisDeDispor = [this] { posicionarPecas(); };
    m_lista->setObjectName(QStringLiteral("listaDeTarefas"));
    m_lista->setAccessibleName(::traduzido(QStringLiteral("Tarefas")));
    m_modeloDasTarefas->setRelogio([this] { return m_modelo.agora(); });
    m_lista->setModel(m_modeloDasTarefas);
    m_lista->setItemDelegate(m_delegado);
    m_lista->setSelectionMode(QAbstractItemView::NoSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setFrameShape(QFrame::NoFrame);
    m_lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lista->setResizeMode(QListView::Adjust);
    m_lista->setFocusPolicy(Qt::NoFocus);
    m_lista->setContextMenuPolicy(Qt::CustomContextMenu);
    m_lista->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_lista->viewport()->setAutoFillBackground(false);
    m_lista->viewport()->setMouseTracking(true);
    m_lista->viewport()->setAcceptDrops(true);
    m_lista->viewport()->installEventFilter(this);
    coluna->addWidget(m_lista, 1);
    connect(m_lista, &QListView::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = m_lista->indexAt(pos);
        if (!index.isValid())
            return;
        const Linha &l = m_modeloDasTarefas->linha(index.row());
        if (l.tipo != Tipo::tarefa)
            return;
        QMenu *menu = menuDaTarefa(l.tarefa, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_lista->viewport()->mapToGlobal(pos));
    });

    QWidget *porta = m_lista->viewport();
    m_criacao = new LinhaDeCriacao(m_modelo, m_modelo.daThread(), escala, porta);
    m_criacao->hide();
    connect(m_criacao, &LinhaDeCriacao::alturaMudou, this, [this](int altura) {
        if (altura <= 0)
            return;
        m_alturaDaCriacao = altura;
        const int row = m_modeloDasTarefas->linhaDoTipo(Tipo::criacao);
        if (row >= 0 && retanguloDaLinha(row).height() != altura) {
            emit m_delegado->sizeHintChanged(m_modeloDasTarefas->index(row));
            m_lista->doItemsLayout();
            posicionarPecas();
        } else {
            posicionarSugestoes();
        }
    });
    m_adiamento = new LinhaDeAdiamento(m_modelo, escala, porta);
    m_adiamento->hide();
    m_confirmacao = new PerguntaDaTarefa(m_modelo, PerguntaDaTarefa::Tipo::exclusao, escala, porta);
    m_confirmacao->hide();
    m_migracao = new PerguntaDaTarefa(m_modelo, PerguntaDaTarefa::Tipo::migracao, escala, porta);
    m_migracao->hide();
    m_sugestoes = new EscolhaDeSugestoes(m_modelo, escala, this);
    m_agenda = new AgendaDoProjeto(
        AgendaDoGoogle::shared(),
        EventosDosProjetos::shared(),
        escala,
        [this] { return m_modelo.agora(); },
        porta);
    m_agenda->setContentsMargins(10, 6, 10, 4);
    m_agenda->hide();
    m_eventosDoDia = new EventosDoDia(
        AgendaDoGoogle::shared(),
        EventosDosProjetos::shared(),
        QDate(),
        escala,
        [this] { return m_modelo.agora(); },
        porta);
    m_eventosDoDia->setContentsMargins(10, 6, 10, 4);
    m_eventosDoDia->hide();
    // A card takes a row only while it has something to show.
    const auto seguirAltura = [this](Tipo tipo, bool temConteudo) {
        if (m_reconstruindo)
            return;
        const int row = m_modeloDasTarefas->linhaDoTipo(tipo);
        if ((row >= 0) == temConteudo) {
            if (row < 0)
                return;
            emit m_delegado->sizeHintChanged(m_modeloDasTarefas->index(row));
            m_lista->doItemsLayout();
            posicionarPecas();
            return;
        }
        reconstruir();
    };
    connect(m_agenda, &AgendaDoProjeto::alturaMudou, this, [this, seguirAltura] {
        seguirAltura(Tipo::agenda, !m_agenda->eventos().isEmpty());
    });
    connect(m_eventosDoDia, &EventosDoDia::alturaMudou, this, [this, seguirAltura] {
        seguirAltura(Tipo::eventosDoDia, m_eventosDoDia->conteudo().visivel);
    });
    connect(&m_modelo, &ModeloDasTarefasDaJanela::mudou, this, &ColunaDasTarefas::aoMudar);
    connect(&m_modelo, &ModeloDasTarefasDaJanela::anunciou, this, &ColunaDasTarefas::reconstruir);
    reconstruir();
    atualizarBusca();
}

// ---------------------------------------------------------------- header and search

void ColunaDasTarefas::montarCabecalho()
{
    auto *coluna = static_cast<QVBoxLayout *>(layout());
    m_linhaDoTitulo = new QHBoxLayout;
    m_linhaDoTitulo->setContentsMargins(0, 0, 0, 0);
    coluna->addLayout(m_linhaDoTitulo);
    auto *linha = new QHBoxLayout;
    m_linhaDosBotoes = linha;
    linha->setContentsMargins(12, 12, 12, 8);
    linha->setSpacing(6);
    // A narrow column cuts the heading with "…" before the buttons beside it, whole in its
    // tool-tip.
    auto *titulo = new RotuloCortado(traduzido(QStringLiteral("TAREFAS")), this);
    titulo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    titulo->setToolTip(titulo->text());
    m_titulo = titulo;
    m_titulo->setObjectName(QStringLiteral("tituloDasTarefas"));
    QFont f = EscalaDasTarefas::fonte(10, m_escala, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6 * m_escala);
    m_titulo->setFont(f);
    Composicao::pintarTexto(m_titulo, Composicao::terciaria(palette()));
    linha->addWidget(m_titulo);
    linha->addStretch(1);
    for (const TipoDoBotao tipo : {TipoDoBotao::busca,
                                   TipoDoBotao::agenda,
                                   TipoDoBotao::secao,
                                   TipoDoBotao::tarefa,
                                   TipoDoBotao::recolher}) {
        if (tipo == TipoDoBotao::recolher && m_somenteTarefas)
            continue;
        auto *b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        if (tipo == TipoDoBotao::tarefa) {
            b->setObjectName(QStringLiteral("botaoTarefaNova"));
            b->setText(traduzido(QStringLiteral("Tarefa")));
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setFont(EscalaDasTarefas::fonte(11, m_escala, QFont::DemiBold));
            b->setFixedHeight(24);
            const QColor destaque = palette().color(QPalette::Highlight);
            b->setStyleSheet(
                QStringLiteral("QToolButton { background: rgba(%1,%2,%3,0.16); "
                               "color: %4; border: none; border-radius: 12px; "
                               "padding: 0 9px; }")
                    .arg(QString::number(destaque.red()),
                         QString::number(destaque.green()),
                         QString::number(destaque.blue()),
                         Contraste::legivelSobreTinta(destaque, 0.16, palette()).name()));
        } else {
            b->setFixedSize(28, 28);
        }
        connect(b, &QToolButton::clicked, this, [this, tipo] {
            switch (tipo) {
            case TipoDoBotao::busca:
                m_modelo.abrirFiltroDeTarefas();
                break;
            case TipoDoBotao::agenda:
                setAgendaNasTarefas(!agendaNasTarefas());
                break;
            case TipoDoBotao::secao:
                m_modelo.abrirCriacaoDeTarefa(true);
                break;
            case TipoDoBotao::tarefa:
                m_modelo.abrirCriacaoDeTarefa(false);
                break;
            case TipoDoBotao::recolher:
                m_modelo.alternarColunaDeTarefas();
                break;
            }
        });
        linha->addWidget(b);
        m_botoes.insert(int(tipo), b);
    }
    m_menuDoProjeto
        = MenuDoProjeto::botao(QStringLiteral("menuDoProjetoNasTarefas"), m_modelo.daLista(), this);
    linha->addWidget(m_menuDoProjeto);
    coluna->addLayout(linha);

    auto *regua = new QFrame(this);
    regua->setObjectName(QStringLiteral("reguaDasTarefas"));
    regua->setFixedHeight(1);
    regua->setAutoFillBackground(true);
    QPalette pal = regua->palette();
    pal.setColor(QPalette::Window, Composicao::comOpacidade(palette().color(QPalette::Text), 0.1));
    regua->setPalette(pal);
    auto *comRegua = new QHBoxLayout;
    comRegua->setContentsMargins(12, 0, 12, 2);
    comRegua->addWidget(regua);
    coluna->addLayout(comRegua);
}

void ColunaDasTarefas::montarBusca()
{
    auto *coluna = static_cast<QVBoxLayout *>(layout());
    m_linhaDeBusca = new QWidget(this);
    m_linhaDeBusca->setObjectName(QStringLiteral("linhaDeBuscaDasTarefas"));
    auto *fora = new QHBoxLayout(m_linhaDeBusca);
    fora->setContentsMargins(12, 0, 12, 6);
    auto *caixa = new QFrame(m_linhaDeBusca);
    caixa->setObjectName(QStringLiteral("caixaDaBuscaDasTarefas"));
    const QColor quaternaria = Composicao::quaternaria(palette());
    caixa->setStyleSheet(
        QStringLiteral("#caixaDaBuscaDasTarefas { background: rgba(%1,%2,%3,%4); "
                       "border-radius: 7px; }")
            .arg(QString::number(quaternaria.red()),
                 QString::number(quaternaria.green()),
                 QString::number(quaternaria.blue()),
                 QString::number(quaternaria.alphaF() * 0.7, 'g', QLocale::FloatingPointShortest)));
    auto *dentro = new QHBoxLayout(caixa);
    dentro->setContentsMargins(9, 5, 9, 5);
    dentro->setSpacing(6);
    const int lado = px(10 * m_escala);
    auto *lupa = new QLabel(caixa);
    lupa->setPixmap(SimbolosDaJanela::figura(QStringLiteral("magnifyingglass"),
                                             Composicao::terciaria(palette()),
                                             lado,
                                             devicePixelRatioF()));
    dentro->addWidget(lupa);
    m_busca = new QLineEdit(caixa);
    m_busca->setObjectName(QStringLiteral("buscaDasTarefas"));
    m_busca->setAccessibleName(::traduzido(QStringLiteral("Buscar")));
    m_busca->setFrame(false);
    m_busca->setFont(EscalaDasTarefas::fonte(12, m_escala));
    m_busca->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    m_busca->setPlaceholderText(traduzido(QStringLiteral("buscar tarefa…")));
    dentro->addWidget(m_busca, 1);
    m_limparBusca = new QToolButton(caixa);
    m_limparBusca->setObjectName(QStringLiteral("limparBuscaDasTarefas"));
    m_limparBusca->setAutoRaise(true);
    m_limparBusca->setFocusPolicy(Qt::NoFocus);
    m_limparBusca->setIcon(simboloDaColuna(
        QStringLiteral("xmark.circle.fill"), Composicao::terciaria(palette()), lado));
    dentro->addWidget(m_limparBusca);
    fora->addWidget(caixa);
    coluna->addWidget(m_linhaDeBusca);
    connect(m_busca, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_modelo.setFiltroDeTarefas(texto);
    });
    connect(m_busca, &QLineEdit::returnPressed, this, [this] { m_modelo.sairDoFiltroDeTarefas(); });
    connect(
        m_limparBusca, &QToolButton::clicked, this, [this] { m_modelo.limparFiltroDeTarefas(); });
}

QToolButton *ColunaDasTarefas::botao(BotaoDoCabecalho::Tipo tipo) const
{
    QToolButton *b = m_botoes.value(int(tipo));
    return b && !b->isHidden() ? b : nullptr;
}

bool ColunaDasTarefas::agendaNasTarefas() const
{
    const QVariant v = UserDefaults::value(kAgendaNasTarefas);
    return v.isValid() ? v.toBool() : true;
}

void ColunaDasTarefas::setAgendaNasTarefas(bool ligada)
{
    UserDefaults::setValueSemEsperar(kAgendaNasTarefas, ligada);
    reconstruir();
}

void ColunaDasTarefas::atualizarCabecalho(const VistaDasTarefas::Entrada &e)
{
    const bool deEtiqueta = m_modelo.etiquetaDaJanela().has_value();
    const QList<BotaoDoCabecalho> botoes = VistaDasTarefas::botoesDoCabecalho(
        e.assunto, deEtiqueta, m_somenteTarefas, e.filtro, agendaNasTarefas());
    // The icons are drawn anew for every button set; most rebuilds keep the same buttons.
    const Cabecalho cabecalho{botoes, deEtiqueta, palette().cacheKey()};
    if (m_cabecalho == cabecalho)
        return;
    m_cabecalho = cabecalho;
    for (auto it = m_botoes.cbegin(); it != m_botoes.cend(); ++it)
        it.value()->hide();
    const int lado = px(10 * m_escala);
    for (const BotaoDoCabecalho &b : botoes) {
        QToolButton *botao = m_botoes.value(int(b.tipo));
        if (!botao)
            continue;
        botao->setToolTip(NomesDasTeclas::naTela(b.ajuda));
        botao->setAccessibleName(b.acessivel);
        const QColor cor = SimbolosDaJanela::cor(b.cor, palette());
        if (b.tipo == TipoDoBotao::tarefa)
            botao->setIcon(simboloDaColuna(b.simbolo, cor, px(9.5 * m_escala)));
        else
            botao->setIcon(simboloDaColuna(b.simbolo, cor, lado));
        botao->setIconSize(QSize(lado, lado));
        botao->show();
    }
    m_menuDoProjeto->setVisible(!deEtiqueta);
    m_tarefaComTexto = 0;
    arranjarCabecalho();
}

void ColunaDasTarefas::atualizarBusca()
{
    const QString &filtro = m_modelo.filtroDeTarefas();
    if (m_busca->text() != filtro)
        m_busca->setText(filtro);
    m_linhaDeBusca->setVisible(m_modelo.filtrandoTarefas() || !filtro.isEmpty());
    m_limparBusca->setVisible(!filtro.isEmpty());
}

// ---------------------------------------------------------------- rows

void ColunaDasTarefas::reconstruir()
{
    VistaDasTarefas::Entrada e = VistaDasTarefas::entrada(m_modelo);
    const std::optional<QString> agenda = VistaDasTarefas::agendaDoProjeto(
        e.assunto, m_modelo.etiquetaDaJanela().has_value(), m_somenteTarefas, e.filtro);
    {
        const QScopedValueRollback guarda(m_reconstruindo, true);
        m_agenda->setProjeto(agenda.value_or(QString()));
        m_agenda->atualizar();
    }
    if (agenda && !m_agenda->eventos().isEmpty())
        e.agendaDoProjeto = agenda;
    const std::optional<QDate> dia
        = VistaDasTarefas::diaDaAgenda(e.assunto, agendaNasTarefas(), m_modelo.diaDaThread());
    {
        const QScopedValueRollback guarda(m_reconstruindo, true);
        m_eventosDoDia->setDia(dia.value_or(QDate()));
    }
    if (dia && m_eventosDoDia->conteudo().visivel)
        e.eventosDoDia = dia;
    // The list's answers to the model's signals ask the delegate of each row: one instant for
    // them all, as for a layout.
    const bool mudou = [&] {
        const DelegadoDasTarefas::Passo passo(*m_delegado);
        return m_modeloDasTarefas->definir(e);
    }();
    for (PerguntaDaTarefa *pergunta : {m_confirmacao, m_migracao}) {
        const Tipo tipo = pergunta == m_confirmacao ? Tipo::confirmacao : Tipo::migracao;
        const int row = m_modeloDasTarefas->linhaDoTipo(tipo);
        if (row >= 0) {
            const Tarefa &t = m_modeloDasTarefas->linha(row).tarefa;
            pergunta->setTarefa(t.id, VistaDasTarefas::recuo(t));
        }
    }
    m_criacao->atualizar();
    // The same rows keep their heights, but for a piece laid over one, and the due words of a
    // new day (looked at once the day drawn is not the clock's).
    auto *lista = static_cast<ListaDasTarefas *>(m_lista);
    if (mudou || lista->diaNovo() || pecaMudouDeAltura())
        m_lista->doItemsLayout();
    posicionarPecas();
    atualizarCabecalho(e);

    const std::optional<QString> &adiando = m_modelo.adiandoTarefa();
    const bool mostrado = m_modeloDasTarefas->linhaDoTipo(Tipo::adiamento) >= 0;
    if (adiando && mostrado && m_adiamentoMostrado != adiando) {
        m_adiamentoMostrado = adiando;
        m_adiamento->mostrar();
    } else if (!adiando || !mostrado) {
        m_adiamentoMostrado.reset();
    }
    marcarOFoco(false);
}

void ColunaDasTarefas::marcarOFoco(bool dizer)
{
    const std::optional<QString> &id = m_modelo.tarefaEmFoco();
    const int row = id ? m_modeloDasTarefas->linhaDaTarefa(*id) : -1;
    PapelAcessivel::anunciarItem(m_lista,
                                 row >= 0 ? m_modeloDasTarefas->index(row) : QModelIndex(),
                                 dizer && m_modelo.foco() == Foco::tarefas);
}

void ColunaDasTarefas::medirTodasAsLinhas()
{
    static_cast<ListaDasTarefas *>(m_lista)->medirTudo();
}

bool ColunaDasTarefas::medindoLinhas() const
{
    return static_cast<const ListaDasTarefas *>(m_lista)->faltaMedir();
}

QRect ColunaDasTarefas::retanguloDaLinha(int row) const
{
    if (row < 0 || row >= m_modeloDasTarefas->rowCount())
        return {};
    return m_lista->visualRect(m_modeloDasTarefas->index(row));
}

QWidget *ColunaDasTarefas::peca(Tipo tipo) const
{
    switch (tipo) {
    case Tipo::eventosDoDia:
        return m_eventosDoDia;
    case Tipo::agenda:
        return m_agenda;
    case Tipo::criacao:
        return m_criacao;
    case Tipo::adiamento:
        return m_adiamento;
    case Tipo::confirmacao:
        return m_confirmacao;
    case Tipo::migracao:
        return m_migracao;
    default:
        return nullptr;
    }
}

int ColunaDasTarefas::alturaDaPeca(Tipo tipo, int largura) const
{
    QWidget *w = peca(tipo);
    if (!w)
        return 0;
    if (w == m_criacao)
        return m_criacao->height() > 0 ? m_criacao->height() : m_alturaDaCriacao;
    const int pecaLargura = std::max(largura - 2 * m_vista.margem, 40);
    return w->hasHeightForWidth() ? w->heightForWidth(pecaLargura) : w->sizeHint().height();
}

bool ColunaDasTarefas::pecaMudouDeAltura() const
{
    const int largura = m_lista->viewport()->width();
    for (const Tipo tipo : kTiposDasPecas) {
        const int row = m_modeloDasTarefas->linhaDoTipo(tipo);
        if (row >= 0 && retanguloDaLinha(row).height() != alturaDaPeca(tipo, largura))
            return true;
    }
    return false;
}

void ColunaDasTarefas::posicionarPecas()
{
    for (const Tipo tipo : kTiposDasPecas) {
        QWidget *w = peca(tipo);
        const int row = m_modeloDasTarefas->linhaDoTipo(tipo);
        if (row < 0) {
            w->hide();
            continue;
        }
        const QRect r = retanguloDaLinha(row);
        w->setGeometry(QRect(m_vista.margem,
                             r.top(),
                             m_lista->viewport()->width() - 2 * m_vista.margem,
                             r.height()));
        w->show();
        w->raise();
    }
    posicionarSugestoes();
}

void ColunaDasTarefas::posicionarSugestoes()
{
    if (!m_criacao->isVisible() || m_modelo.sugestoes().isEmpty()) {
        m_sugestoes->hide();
        return;
    }
    m_sugestoes->atualizar();
    m_sugestoes->move(m_criacao->mapTo(this, QPoint(30, m_alturaDaCriacao + 2)));
    m_sugestoes->raise();
}

void ColunaDasTarefas::rolarParaOFoco()
{
    const std::optional<QString> &id = m_modelo.tarefaEmFoco();
    if (!id)
        return;
    const int row = m_modeloDasTarefas->linhaDaTarefa(*id);
    if (row < 0)
        return;
    // Just far enough to show the row, eased out.
    // The rows about the focused one are measured first, so the view comes to rest where
    // they lie; about a screen of them on each side.
    auto *lista = static_cast<ListaDasTarefas *>(m_lista);
    {
        const DelegadoDasTarefas::Passo passo(*m_delegado);
        const int roda = m_lista->viewport()->height() / std::max(px(20 * m_escala), 1) + 1;
        if (lista->medirLinhas(row - roda, row + roda))
            lista->disporComAncora();
    }
    QScrollBar *barra = m_lista->verticalScrollBar();
    const int antes = barra->value();
    m_lista->scrollTo(m_modeloDasTarefas->index(row), QAbstractItemView::EnsureVisible);
    const int depois = barra->value();
    if (antes == depois || !isVisible())
        return;
    barra->setValue(antes);
    if (!m_rolagem) {
        m_rolagem = new QVariantAnimation(this);
        m_rolagem->setDuration(120);
        m_rolagem->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_rolagem, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_lista->verticalScrollBar()->setValue(v.toInt());
        });
        // Rows measured on the way may have moved the focused one: it ends in view all the same.
        connect(m_rolagem, &QVariantAnimation::finished, this, [this] {
            const std::optional<QString> &foco = m_modelo.tarefaEmFoco();
            const int linha = foco ? m_modeloDasTarefas->linhaDaTarefa(*foco) : -1;
            if (linha >= 0)
                m_lista->scrollTo(m_modeloDasTarefas->index(linha),
                                  QAbstractItemView::EnsureVisible);
        });
    }
    m_rolagem->stop();
    m_rolagem->setStartValue(antes);
    m_rolagem->setEndValue(depois);
    m_rolagem->start();
}

void ColunaDasTarefas::focarCriacao(bool agora)
{
    QPointer<ColunaDasTarefas> eu(this);
    const auto focar = [eu] {
        if (eu && eu->m_criacao->isVisible())
            eu->m_criacao->campo()->setFocus(Qt::OtherFocusReason);
    };
    if (agora)
        focar();
    m_agendar(0, focar);
}

void ColunaDasTarefas::setAgendar(std::function<void(int, std::function<void()>)> agendar)
{
    m_agendar = agendar;
    m_adiamento->setAgendar(std::move(agendar));
}

void ColunaDasTarefas::aoMudar(ModeloDasTarefasDaJanela::Campo campo)
{
    switch (campo) {
    case Campo::tarefasCarregadas:
    case Campo::avisoDasTarefas:
    case Campo::criandoTarefa:
    case Campo::adiandoTarefa:
    case Campo::confirmandoExclusaoDeTarefa:
    case Campo::migrandoTarefa:
    case Campo::mostrarAntesDaHora:
    case Campo::mostrarConcluidasNasTarefas:
    case Campo::concluidaAgora:
    case Campo::projetoDaTarefa:
    case Campo::filtroProjeto:
    case Campo::selecionada:
        reconstruir();
        break;
    case Campo::filtroDeTarefas:
    case Campo::filtrandoTarefas:
        reconstruir();
        atualizarBusca();
        break;
    case Campo::tarefaEmFoco:
        reconstruir();
        m_lista->viewport()->update();
        rolarParaOFoco();
        marcarOFoco(true);
        break;
    case Campo::foco:
        if (m_modelo.foco() == Foco::tarefas) {
            // The keys came to the tasks: their focused row is said again.
            marcarOFoco(true);
        }
        m_lista->viewport()->update();
        m_confirmacao->update();
        m_migracao->update();
        break;
    case Campo::tituloDaTarefa:
    case Campo::criandoCabecalho:
    case Campo::recuoDaCriacao:
    case Campo::anexosDaCriacao:
        m_criacao->atualizar();
        break;
    case Campo::sugestoes:
    case Campo::sugestaoDestacada:
        posicionarSugestoes();
        break;
    case Campo::pedirFocoNoFiltroDeTarefas:
        if (m_modelo.pedirFocoNoFiltroDeTarefas()) {
            atualizarBusca();
            m_busca->setFocus(Qt::OtherFocusReason);
            m_modelo.setPedirFocoNoFiltroDeTarefas(false);
        }
        break;
    case Campo::pedirFocoNaTarefa:
        if (m_modelo.pedirFocoNaTarefa()) {
            m_modelo.setPedirFocoNaTarefa(false);
            focarCriacao(true);
        }
        break;
    default:
        break;
    }
    if (campo == Campo::criandoTarefa && m_modelo.criandoTarefa())
        focarCriacao(false);
}

void ColunaDasTarefas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arranjarCabecalho();
    posicionarSugestoes();
}

void ColunaDasTarefas::arranjarCabecalho()
{
    if (!m_titulo || !m_linhaDosBotoes)
        return;
    QToolButton *tarefa = m_botoes.value(int(TipoDoBotao::tarefa));
    // The new task's button with its word, measured once for its icon and font.
    if (tarefa && m_tarefaComTexto == 0) {
        const Qt::ToolButtonStyle estilo = tarefa->toolButtonStyle();
        tarefa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_tarefaComTexto = tarefa->sizeHint().width();
        tarefa->setToolButtonStyle(estilo);
    }
    const int espaco = m_linhaDosBotoes->spacing();
    const QMargins margens = m_linhaDosBotoes->contentsMargins();
    int botoes = margens.left() + margens.right();
    QList<QToolButton *> todos = m_botoes.values();
    todos << m_menuDoProjeto;
    for (QToolButton *b : std::as_const(todos)) {
        if (!b || b->isHidden() || b == tarefa)
            continue;
        // A button of a fixed size takes that size whatever its style would ask.
        botoes += std::clamp(b->sizeHint().width(), b->minimumWidth(), b->maximumWidth()) + espaco;
    }
    const bool comTarefa = tarefa && !tarefa->isHidden();
    const int comTexto = botoes + (comTarefa ? m_tarefaComTexto + espaco : 0);
    const bool umaLinha = width() >= comTexto + m_titulo->sizeHint().width() + espaco;
    const bool texto = umaLinha || width() >= comTexto;
    if (comTarefa && texto != (tarefa->toolButtonStyle() != Qt::ToolButtonIconOnly))
        tarefa->setToolButtonStyle(texto ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    const bool tituloEmCima = m_linhaDoTitulo->indexOf(m_titulo) >= 0;
    if (umaLinha == !tituloEmCima)
        return;
    if (umaLinha) {
        m_linhaDoTitulo->removeWidget(m_titulo);
        m_linhaDoTitulo->setContentsMargins(0, 0, 0, 0);
        m_linhaDosBotoes->insertWidget(0, m_titulo);
        m_linhaDosBotoes->setContentsMargins(margens.left(), 12, margens.right(), margens.bottom());
    } else {
        m_linhaDosBotoes->removeWidget(m_titulo);
        m_linhaDoTitulo->addWidget(m_titulo);
        m_linhaDoTitulo->setContentsMargins(margens.left(), 12, margens.right(), 0);
        m_linhaDosBotoes->setContentsMargins(margens.left(), 4, margens.right(), margens.bottom());
    }
}

// ---------------------------------------------------------------- pointer, menu and drops

void ColunaDasTarefas::clicar(int row, const QPoint &noViewport)
{
    if (row < 0 || row >= m_modeloDasTarefas->rowCount())
        return;
    const Linha l = m_modeloDasTarefas->linha(row);
    const DelegadoDasTarefas::Areas a
        = m_delegado->areas(retanguloDaLinha(row), l, m_vista.sobOPonteiro == row);
    switch (l.tipo) {
    case Tipo::tarefa: {
        const Tarefa &t = l.tarefa;
        if (a.marcar.contains(noViewport)) {
            m_modelo.alternarConclusaoDaTarefa(t.id);
            return;
        }
        if (a.anexos.contains(noViewport)) {
            for (const QUrl &url : t.urlsDosAnexos())
                DesktopOpener::open(url);
            return;
        }
        if (a.link.contains(noViewport)) {
            if (const auto url = VistaDasTarefas::enderecoDoLink(t))
                DesktopOpener::open(*url);
            return;
        }
        if (a.recuar.contains(noViewport) || a.desfazer.contains(noViewport)) {
            m_modelo.setFoco(Foco::tarefas);
            m_modelo.setTarefaEmFoco(t.id);
            m_modelo.identarTarefa(a.recuar.contains(noViewport) ? 1 : -1);
            return;
        }
        const bool jaEmFoco = m_delegado->emFoco(t);
        if (m_modelo.foco() != Foco::tarefas)
            m_modelo.setFoco(Foco::tarefas);
        m_modelo.setTarefaEmFoco(t.id);
        m_modelo.setPedirTecladoNaJanela(true);
        if (jaEmFoco)
            m_modelo.abrirEdicaoDaTarefa();
        return;
    }
    case Tipo::fim:
        if (a.botao.contains(noViewport))
            m_modelo.criarTarefaNoFim();
        return;
    case Tipo::dicaDaHora:
        if (a.botao.contains(noViewport))
            m_modelo.setMostrarAntesDaHora(!m_modelo.mostrarAntesDaHora());
        return;
    default:
        return;
    }
}

QMenu *ColunaDasTarefas::menuDaTarefa(const Tarefa &tarefa, QWidget *pai)
{
    using A = VistaDasTarefas::ItemDoMenu::Acao;
    auto *menu = new QMenu(pai);
    menu->setObjectName(QStringLiteral("menuDaTarefa"));
    QMenu *adiar = nullptr;
    for (const VistaDasTarefas::ItemDoMenu &item : VistaDasTarefas::itensDoMenu(tarefa)) {
        QMenu *alvo = menu;
        if (item.noAdiar) {
            if (!adiar) {
                adiar = menu->addMenu(traduzido(QStringLiteral("Adiar")));
                adiar->setObjectName(QStringLiteral("menuAdiar"));
            }
            alvo = adiar;
        }
        if (item.acao == A::divisor) {
            alvo->addSeparator();
            continue;
        }
        QAction *acao = alvo->addAction(NomesDasTeclas::naTela(item.titulo));
        acao->setData(int(item.acao));
        connect(
            acao, &QAction::triggered, this, [this, tarefa, a = item.acao] { agir(tarefa, a); });
    }
    return menu;
}

void ColunaDasTarefas::agir(const Tarefa &tarefa, VistaDasTarefas::ItemDoMenu::Acao acao)
{
    using A = VistaDasTarefas::ItemDoMenu::Acao;
    const QString id = tarefa.id;
    const auto focar = [this, &id] { m_modelo.setTarefaEmFoco(id); };
    switch (acao) {
    case A::editar:
        focar();
        m_modelo.abrirEdicaoDaTarefa();
        break;
    case A::alternarConclusao:
        m_modelo.alternarConclusaoDaTarefa(id);
        break;
    case A::adiarHoje:
        m_modelo.adiarPeloMenu(id, QStringLiteral("hoje"));
        break;
    case A::adiarAmanha:
        m_modelo.adiarPeloMenu(id, QStringLiteral("amanhã"));
        break;
    case A::adiarSemana:
        m_modelo.adiarPeloMenu(id, QStringLiteral("7d"));
        break;
    case A::tirarData:
        m_modelo.adiarPeloMenu(id, QString());
        break;
    case A::escolherData:
        focar();
        m_modelo.abrirAdiamento();
        break;
    case A::etiquetas:
        focar();
        m_modelo.abrirEtiquetasDaTarefa();
        break;
    case A::abrirLink:
        focar();
        m_modelo.abrirLinkDaTarefa();
        break;
    case A::migrarAberta:
        focar();
        m_modelo.migrarParaThreadAberta();
        break;
    case A::migrarNova:
        focar();
        m_modelo.migrarParaThreadNova();
        break;
    case A::subir:
    case A::descer:
        focar();
        m_modelo.moverTarefaNaOrdem(acao == A::subir ? -1 : 1);
        break;
    case A::apagar:
        focar();
        m_modelo.apagarTarefa();
        break;
    case A::orquestrador:
        m_modelo.pedirEnvioAoOrquestrador(id);
        break;
    case A::divisor:
        break;
    }
}

void ColunaDasTarefas::arrastarSobre(int row)
{
    std::optional<QString> alvo;
    if (row >= 0 && row < m_modeloDasTarefas->rowCount()
        && m_modeloDasTarefas->linha(row).tipo == Tipo::tarefa)
        alvo = m_modeloDasTarefas->linha(row).tarefa.id;
    if (alvo == m_vista.alvoDoArraste)
        return;
    m_vista.alvoDoArraste = alvo;
    m_lista->viewport()->update();
}

void ColunaDasTarefas::soltarTexto(int row, const QString &texto)
{
    if (row < 0 || row >= m_modeloDasTarefas->rowCount())
        return;
    const Linha l = m_modeloDasTarefas->linha(row);
    m_vista.alvoDoArraste.reset();
    m_lista->viewport()->update();
    if (l.tipo == Tipo::tarefa)
        m_modelo.soltarTarefa(texto, l.tarefa.id);
    else if (l.tipo == Tipo::fim)
        m_modelo.soltarNoFim(texto);
}

void ColunaDasTarefas::comecarArraste(int row)
{
    const Tarefa t = m_modeloDasTarefas->linha(row).tarefa;
    if (m_modelo.foco() != Foco::tarefas)
        m_modelo.setFoco(Foco::tarefas);
    m_modelo.setTarefaEmFoco(t.id);
    auto *dados = new QMimeData;
    dados->setText(t.id);
    auto *arraste = new QDrag(m_lista->viewport());
    arraste->setMimeData(dados);
    arraste->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    m_vista.alvoDoArraste.reset();
    m_lista->viewport()->update();
}

bool ColunaDasTarefas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != m_lista->viewport())
        return QWidget::eventFilter(objeto, evento);
    const auto linhaEm = [this](const QPoint &p) {
        const QModelIndex index = m_lista->indexAt(p);
        return index.isValid() ? index.row() : -1;
    };
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(evento);
        if (e->button() != Qt::LeftButton)
            return false;
        m_inicioDoArraste = e->position().toPoint();
        m_linhaDoArraste = linhaEm(*m_inicioDoArraste);
        return true;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(evento);
        const int row = linhaEm(e->position().toPoint());
        if (row != m_vista.sobOPonteiro) {
            m_vista.sobOPonteiro = row;
            m_lista->viewport()->update();
        }
        if (m_inicioDoArraste && (e->buttons() & Qt::LeftButton) && m_linhaDoArraste >= 0
            && m_modeloDasTarefas->linha(m_linhaDoArraste).tipo == Tipo::tarefa
            && (e->position().toPoint() - *m_inicioDoArraste).manhattanLength()
                   >= QApplication::startDragDistance()) {
            m_inicioDoArraste.reset();
            comecarArraste(m_linhaDoArraste);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(evento);
        if (e->button() != Qt::LeftButton || !m_inicioDoArraste)
            return false;
        m_inicioDoArraste.reset();
        const QPoint p = e->position().toPoint();
        const int row = linhaEm(p);
        if (row >= 0 && row == m_linhaDoArraste)
            clicar(row, p);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::Leave:
        if (m_vista.sobOPonteiro != -1) {
            m_vista.sobOPonteiro = -1;
            m_lista->viewport()->update();
        }
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(evento);
        const int row = linhaEm(e->position().toPoint());
        const Tipo tipo = row >= 0 ? m_modeloDasTarefas->linha(row).tipo : Tipo::vazio;
        if (!e->mimeData()->hasText() || (tipo != Tipo::tarefa && tipo != Tipo::fim)) {
            arrastarSobre(-1);
            // A drag entering must be taken to be followed to the rows that accept it.
            if (evento->type() == QEvent::DragEnter && e->mimeData()->hasText())
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        arrastarSobre(tipo == Tipo::tarefa ? row : -1);
        e->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        arrastarSobre(-1);
        return true;
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(evento);
        const int row = linhaEm(e->position().toPoint());
        const QString texto = e->mimeData()->text();
        if (row < 0 || texto.isEmpty()) {
            arrastarSobre(-1);
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        soltarTexto(row, texto);
        return true;
    }
    case QEvent::Resize:
        QTimer::singleShot(0, this, [this] {
            m_lista->doItemsLayout();
            posicionarPecas();
        });
        return false;
    default:
        return false;
    }
}
