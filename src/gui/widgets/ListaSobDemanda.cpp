#include "gui/widgets/ListaSobDemanda.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLayoutItem>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// The time one turn of the event loop gives to measuring rows, for all the lists together: a
// board's seven columns measure side by side, the planner's two lists too, and a turn must
// still leave room for a frame.
constexpr qint64 kMedicaoPorVoltaNs = 2'000'000;

// A row's widget placed in its slot as a box layout's item places it. A widget free to grow both
// ways and with no greatest size has no bound the item would read off its size hint, and its
// hint (its height at the width it would take alone, often laid out for nothing else) is not
// asked.
class ItemDaListaSobDemanda final : public QWidgetItem
{
public:
    using QWidgetItem::QWidgetItem;

    QSize maximumSize() const override
    {
        const QWidget *w = widget();
        const QSizePolicy politica = w->sizePolicy();
        if (!isEmpty() && politica.horizontalPolicy() & QSizePolicy::GrowFlag
            && politica.verticalPolicy() & QSizePolicy::GrowFlag
            && w->maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
            return w->maximumSize();
        return QWidgetItem::maximumSize();
    }
};

} // namespace

// The lists still measuring, in a line: at each turn they measure in its order until the slice
// is spent, and the first goes to the end, so each list has the head of the slice in its turn.
class ListaSobDemanda::Volta
{
public:
    static Volta &doProcesso()
    {
        static Volta volta;
        return volta;
    }

    void pedir(ListaSobDemanda *lista)
    {
        if (std::find(m_fila.begin(), m_fila.end(), lista) == m_fila.end())
            m_fila.emplace_back(lista);
        if (!m_timer) {
            m_timer = new QTimer(QCoreApplication::instance());
            m_timer->setInterval(0);
            QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { medir(); });
        }
        m_timer->start();
    }

private:
    void medir()
    {
        QElapsedTimer relogio;
        relogio.start();
        // A list's measuring may reach its owner; the line is read from a copy. A list whose
        // window holds its drawing back for a frame to come waits for that frame: its slice
        // would only make the frame later.
        const std::vector<QPointer<ListaSobDemanda>> vez = m_fila;
        for (const QPointer<ListaSobDemanda> &l : vez)
            if (l && l->updatesEnabled() && relogio.nsecsElapsed() < kMedicaoPorVoltaNs)
                l->medirUmPouco(relogio);
        if (!m_fila.empty())
            std::rotate(m_fila.begin(), m_fila.begin() + 1, m_fila.end());
        std::erase_if(m_fila,
                      [](const QPointer<ListaSobDemanda> &l) { return !l || !l->medindo(); });
        if (m_fila.empty())
            m_timer->stop();
    }

    std::vector<QPointer<ListaSobDemanda>> m_fila;
    QPointer<QTimer> m_timer;
};

ListaSobDemanda::ListaSobDemanda(QScrollArea *area, int espacamento, QWidget *parent)
    : QWidget(parent)
    , m_area(area)
    , m_espacamento(espacamento)
{
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Fixed);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    for (QScrollBar *barra : {area->verticalScrollBar(), area->horizontalScrollBar()})
        connect(barra, &QScrollBar::valueChanged, this, &ListaSobDemanda::acompanhar);
}

int ListaSobDemanda::alturaNoLayout(const QWidget *w, int largura)
{
    const int altura = w->hasHeightForWidth() ? w->heightForWidth(largura) : w->sizeHint().height();
    return std::clamp(altura, w->minimumHeight(), w->maximumHeight());
}

int ListaSobDemanda::larguraMinimaNoLayout(const QWidget *w)
{
    const QSizePolicy politica = w->sizePolicy();
    int largura = 0;
    if (politica.horizontalPolicy() != QSizePolicy::Ignored)
        largura = politica.horizontalPolicy() & QSizePolicy::ShrinkFlag
                      ? w->minimumSizeHint().width()
                      : std::max(w->sizeHint().width(), w->minimumSizeHint().width());
    if (w->minimumWidth() > 0)
        largura = w->minimumWidth();
    return std::min(largura, w->maximumWidth());
}

void ListaSobDemanda::definir(Linhas linhas)
{
    std::vector<QPointer<QWidget>> antes;
    for (const size_t i : m_construidas)
        antes.push_back(m_l[i].widget);
    m_construidas.clear();
    m_linhas = std::move(linhas);
    ++m_definicoes;
    m_maisLinhas = std::max(m_maisLinhas, m_linhas.quantas);
    m_l.assign(size_t(std::max(0, m_linhas.quantas)), Linha{});
    m_porMedir = 0;
    m_outrasLarguras.clear();
    const bool fixa = m_linhas.alturaFixa > 0;
    // The rows are measured at the list's width from now; the heights kept are read at it.
    m_larguraMedida = width();
    long long soma = 0;
    int quantas = 0;
    // The keys find the measures of before; with none, a row takes its key once it is measured
    // or built, so the rows out of view cost nothing here.
    if (m_linhas.chave && !m_memoria.isEmpty()) {
        // Detached once for all the rows, not checked again at each of thousands of finds.
        m_memoria.detach();
        const auto fim = m_memoria.constEnd();
        for (size_t i = 0; i < m_l.size(); ++i) {
            Linha &l = m_l[i];
            l.chave = m_linhas.chave(int(i));
            const auto achada = std::as_const(m_memoria).constFind(l.chave);
            if (achada == fim)
                continue;
            // The table is this list's own, detached above.
            Medida *it = const_cast<Medida *>(&achada.value());
            it->definicao = m_definicoes;
            if (it->larguraMinima >= 0) {
                l.larguraMinima = it->larguraMinima;
                l.largura = true;
            }
            if (fixa)
                continue;
            for (const auto &[largura, altura] : it->alturas) {
                if (largura == m_larguraMedida) {
                    l.altura = altura;
                    l.medida = true;
                    soma += altura;
                    ++quantas;
                    break;
                }
            }
        }
        esquecerAsAntigas();
    }
    if (fixa) {
        for (Linha &l : m_l) {
            l.altura = m_linhas.alturaFixa;
            l.medida = true;
        }
    } else if (quantas == 0) {
        // Nothing kept to go by: the first row is measured now and the others take its height.
        m_larguraMedida = -1;
    } else {
        for (Linha &l : m_l)
            if (!l.medida)
                l.altura = int(soma / quantas);
    }
    somar();
    larguraMinimaDasLinhas();
    medir(width());
    acompanhar();
    // Rows of before that are not in view now wait hidden for their owner to ask again.
    for (const QPointer<QWidget> &w : antes) {
        const bool deNovo = std::any_of(m_construidas.begin(), m_construidas.end(), [&](size_t i) {
            return m_l[i].widget == w;
        });
        if (w && !deNovo)
            w->hide();
    }
    updateGeometry();
    if (isVisible() && medindo())
        pedirMedicao();
}

void ListaSobDemanda::esquecerAsAntigas()
{
    const qsizetype limite = 2 * qsizetype(m_maisLinhas) + 1024;
    if (m_memoria.size() <= limite)
        return;
    // The keys the rows defined last had stay; of the others, the oldest go first.
    std::vector<quint64> definicoes;
    definicoes.reserve(size_t(m_memoria.size()));
    for (const Medida &m : std::as_const(m_memoria))
        definicoes.push_back(m.definicao);
    const auto corte = definicoes.begin() + (m_memoria.size() - limite / 2);
    std::nth_element(definicoes.begin(), corte, definicoes.end());
    const quint64 maisAntiga = std::min(*corte, m_definicoes);
    m_memoria.removeIf(
        [&](const QHash<QString, Medida>::iterator &it) { return it->definicao < maisAntiga; });
}

void ListaSobDemanda::guardar(size_t indice) const
{
    const Linha &l = m_l[indice];
    if (l.chave.isEmpty())
        return;
    Medida &m = m_memoria[l.chave];
    m.definicao = m_definicoes;
    if (l.largura)
        m.larguraMinima = l.larguraMinima;
    if (!l.medida || m_linhas.alturaFixa > 0 || m_larguraMedida < 0)
        return;
    // The latest first: the one at this width, or else the oldest, makes way.
    auto &alturas = m.alturas;
    const auto aqui = std::find_if(alturas.begin(), alturas.end() - 1, [&](const auto &a) {
        return a.first == m_larguraMedida;
    });
    std::rotate(alturas.begin(), aqui, aqui + 1);
    alturas.front() = {m_larguraMedida, l.altura};
}

void ListaSobDemanda::pedirMedicao()
{
    Volta::doProcesso().pedir(this);
}

bool ListaSobDemanda::medindo() const
{
    medir(width());
    while (m_porMedir < m_l.size() && m_l[m_porMedir].medida && m_l[m_porMedir].largura)
        chavear(m_porMedir++);
    return m_porMedir < m_l.size();
}

void ListaSobDemanda::medir(int largura) const
{
    if (largura == m_larguraMedida)
        return;
    if (m_linhas.alturaFixa > 0) {
        // As tall at any width: the heights set with the rows hold.
        m_larguraMedida = largura;
        return;
    }
    // What was measured at each width is kept: a layout asks about more than one.
    if (m_larguraMedida >= 0) {
        std::vector<int> &guardadas = m_outrasLarguras[m_larguraMedida];
        guardadas.assign(m_l.size(), 0);
        for (size_t i = 0; i < m_l.size(); ++i)
            if (m_l[i].medida && !m_l[i].widget)
                guardadas[i] = m_l[i].altura;
        if (m_outrasLarguras.size() > 4)
            m_outrasLarguras.erase(m_outrasLarguras.begin());
    }
    m_larguraMedida = largura;
    m_porMedir = 0;
    const auto guardadas = m_outrasLarguras.find(largura);
    long long soma = 0;
    int medidas = 0;
    for (size_t i = 0; i < m_l.size(); ++i) {
        Linha &l = m_l[i];
        l.medida = false;
        if (guardadas != m_outrasLarguras.end() && i < guardadas->second.size()
            && guardadas->second[i] > 0) {
            l.altura = guardadas->second[i];
            l.medida = true;
            soma += l.altura;
            ++medidas;
        }
        if (l.widget) {
            if (l.medida)
                soma -= l.altura, --medidas;
            l.altura = alturaNoLayout(l.widget, largura);
            l.medida = true;
            soma += l.altura;
            ++medidas;
        }
    }
    if (medidas == 0 && !m_l.empty()) {
        m_l.front().altura = m_linhas.altura(0, largura);
        m_l.front().medida = true;
        chavear(0);
        soma = m_l.front().altura;
        medidas = 1;
    }
    const int media = medidas ? int(soma / medidas) : 0;
    for (Linha &l : m_l)
        if (!l.medida)
            l.altura = media;
    somar();
}

void ListaSobDemanda::chavear(size_t indice) const
{
    Linha &l = m_l[indice];
    if (l.chave.isEmpty() && m_linhas.chave)
        l.chave = m_linhas.chave(int(indice));
}

void ListaSobDemanda::somar() const
{
    int y = 0;
    for (Linha &l : m_l) {
        l.topo = y;
        y += l.altura + m_espacamento;
    }
    m_total = m_l.empty() ? 0 : y - m_espacamento;
}

int ListaSobDemanda::larguraMinimaDasLinhas() const
{
    int largura = 0;
    for (const Linha &l : m_l)
        largura = std::max(largura, l.widget ? larguraMinimaNoLayout(l.widget) : l.larguraMinima);
    m_larguraMinima = largura;
    return largura;
}

int ListaSobDemanda::heightForWidth(int largura) const
{
    medir(largura);
    return m_total;
}

QSize ListaSobDemanda::sizeHint() const
{
    return QSize(larguraMinimaDasLinhas(), heightForWidth(width()));
}

QSize ListaSobDemanda::minimumSizeHint() const
{
    return QSize(larguraMinimaDasLinhas(), heightForWidth(width()));
}

QRect ListaSobDemanda::lugar(int indice)
{
    medir(width());
    if (indice < 0 || size_t(indice) >= m_l.size())
        return {};
    const Linha &l = m_l[size_t(indice)];
    return QRect(0, l.topo, width(), l.altura);
}

void ListaSobDemanda::recolocar()
{
    for (const size_t i : m_construidas)
        if (m_l[i].widget)
            // As a box layout places a widget in its slot: no taller than the widget would be.
            ItemDaListaSobDemanda(m_l[i].widget).setGeometry(lugar(int(i)));
}

QWidget *ListaSobDemanda::construir(int indice)
{
    if (indice < 0 || indice >= m_linhas.quantas)
        return nullptr;
    medir(width());
    Linha &l = m_l[size_t(indice)];
    if (!l.widget) {
        l.widget = m_linhas.widget(indice);
        m_construidas.push_back(size_t(indice));
        chavear(size_t(indice));
        // Placed before it is shown, at the list's width: a widget shown at the size it was
        // built with lays itself out there, and at the size it would take alone, first.
        if (!l.widget->isVisible())
            l.widget->setGeometry(lugar(indice));
        l.widget->show();
        const int altura = alturaNoLayout(l.widget, width());
        const int larguraMinima = larguraMinimaNoLayout(l.widget);
        l.medida = l.largura = true;
        l.larguraMinima = larguraMinima;
        if (larguraMinima > m_larguraMinima)
            updateGeometry();
        const bool mudou = altura != l.altura;
        l.altura = altura;
        guardar(size_t(indice));
        if (mudou) {
            somar();
            recolocar();
            updateGeometry();
        }
    }
    l.widget->show();
    ItemDaListaSobDemanda(l.widget).setGeometry(lugar(indice));
    return l.widget;
}

void ListaSobDemanda::rolarAte(int indice)
{
    QWidget *w = construir(indice);
    if (!w || !m_area)
        return;
    // The rows built on the way changed the list's height; the area's range must follow first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    m_area->ensureWidgetVisible(w, 0, 0);
}

void ListaSobDemanda::medirTudo()
{
    while (medindo()) {
        QElapsedTimer relogio;
        relogio.start();
        medirUmPouco(relogio);
    }
}

void ListaSobDemanda::medirUmPouco(const QElapsedTimer &relogio)
{
    medir(width());
    // The first row in view keeps its place on the screen while the rows above it settle.
    const QRect v = vista();
    int ancora = -1;
    for (size_t i = 0; i < m_l.size() && ancora < 0; ++i)
        if (m_l[i].topo + m_l[i].altura > v.top())
            ancora = int(i);
    const int topoAntes = ancora >= 0 ? m_l[size_t(ancora)].topo : 0;
    bool mudou = false;
    const int larguraAntes = m_larguraMinima;
    // The rows before the first one left to measure are all measured.
    for (size_t i = m_porMedir; i < m_l.size() && relogio.nsecsElapsed() < kMedicaoPorVoltaNs;
         ++i) {
        Linha &l = m_l[i];
        const bool nova = !l.medida || !l.largura;
        if (!l.medida) {
            const int altura = m_linhas.altura(int(i), width());
            l.medida = true;
            mudou = mudou || altura != l.altura;
            l.altura = altura;
        }
        if (!l.largura) {
            l.larguraMinima = m_linhas.larguraMinima(int(i));
            l.largura = true;
        }
        chavear(i);
        if (nova)
            guardar(i);
        m_porMedir = i + 1;
    }
    if (mudou) {
        somar();
        recolocar();
    }
    if (mudou || larguraMinimaDasLinhas() != larguraAntes)
        updateGeometry();
    if (mudou && ancora >= 0 && m_area) {
        const int desvio = m_l[size_t(ancora)].topo - topoAntes;
        QScrollBar *barra = m_area->verticalScrollBar();
        if (desvio != 0 && barra->value() > 0) {
            // The scroll area takes the new height first, so the bar can reach the new place.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            barra->setValue(barra->value() + desvio);
        }
    }
}

QRect ListaSobDemanda::vista() const
{
    if (!m_area)
        return rect();
    QWidget *janela = m_area->viewport();
    return janela->isAncestorOf(this)
               ? QRect(mapFrom(janela, QPoint(0, 0)), janela->size()) & rect()
               : rect();
}

void ListaSobDemanda::acompanhar()
{
    if (m_acompanhando || !m_linhas.widget)
        return;
    m_acompanhando = true;
    medir(width());
    const QRect v = vista();
    if (!v.isEmpty())
        for (int i = 0; i < m_linhas.quantas; ++i) {
            const Linha &l = m_l[size_t(i)];
            if (l.topo > v.bottom())
                break;
            if (l.topo + l.altura >= v.top())
                construir(i);
        }
    m_acompanhando = false;
}

void ListaSobDemanda::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int antes = m_total;
    medir(width());
    // The heights kept are those at the widths the list takes, not at every one a layout asks
    // about on the way.
    for (const size_t i : m_construidas)
        if (m_l[i].widget)
            guardar(i);
    recolocar();
    // Wrapped rows change height with the width: the scroll area sizes its content again.
    if (m_total != antes || event->size().width() != event->oldSize().width())
        updateGeometry();
    acompanhar();
    if (medindo())
        pedirMedicao();
}

void ListaSobDemanda::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    acompanhar();
}

void ListaSobDemanda::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    acompanhar();
    if (medindo())
        pedirMedicao();
}
