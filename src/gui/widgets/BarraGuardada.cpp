#include "gui/widgets/BarraGuardada.h"

#include <utility>

#include <QAbstractItemView>
#include <QApplication>
#include <QMetaMethod>
#include <QPaintEvent>
#include <QStyleOptionSlider>

namespace {

// The style's groove lines and slider frame reach a pixel or two past the parts' rectangles.
constexpr int kFolgaDasPartes = 3;

enum Parte {
    sulco,
    deslizador,
    paginaDepois,
    paginaAntes,
    linhaDepois,
    linhaAntes,
    primeira,
    ultima
};

// Whether the bar is drawn by the plain style, whose rows between the bar's ends look alike at
// any length. A style sheet on the list (its background) hands a bar no rule of it names to
// the application's style.
bool estiloSimples(const QScrollBar &barra)
{
    const auto eh = [](const QStyle *estilo, const char *nome) {
        return estilo && qstrcmp(estilo->metaObject()->className(), nome) == 0;
    };
    if (eh(barra.style(), "QFusionStyle"))
        return true;
    if (!eh(barra.style(), "QStyleSheetStyle") || !qApp->styleSheet().isEmpty()
        || !eh(QApplication::style(), "QFusionStyle"))
        return false;
    for (const QWidget *w = &barra; w; w = w->parentWidget()) {
        if (w->styleSheet().contains(QLatin1String("QScrollBar"))
            || w->styleSheet().contains(QLatin1String("QAbstractSlider")))
            return false;
    }
    return true;
}

} // namespace

BarraGuardada::BarraGuardada(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    // A bar made shorter keeps its pixels; what then looks otherwise is asked for here.
    setAttribute(Qt::WA_StaticContents);
}

BarraGuardada *BarraGuardada::naLista(QAbstractItemView *lista)
{
    auto *barra = new BarraGuardada(lista);
    lista->setVerticalScrollBar(barra);
    // The view ties its own bar to its slots when it is made, and not a bar put in its place.
    const QMetaObject *meta = lista->metaObject();
    for (const auto &[sinal, slot] :
         {std::pair{"actionTriggered(int)", "verticalScrollbarAction(int)"},
          std::pair{"valueChanged(int)", "verticalScrollbarValueChanged(int)"}})
        QObject::connect(barra,
                         barra->metaObject()->method(barra->metaObject()->indexOfSignal(sinal)),
                         lista,
                         meta->method(meta->indexOfSlot(slot)));
    // The box the area holds its bar in is resized with the list and draws nothing of its own.
    if (QWidget *caixa = barra->parentWidget(); caixa && caixa != lista)
        caixa->setAttribute(Qt::WA_StaticContents);
    return barra;
}

BarraGuardada::Aparencia BarraGuardada::aparencia() const
{
    QStyleOptionSlider opcao;
    initStyleOption(&opcao);
    opcao.subControls = QStyle::SC_All;
    Aparencia a;
    // Asked at each change of the range, the steps, the value and the size: one allocation.
    a.partes.reserve(8);
    for (const QStyle::SubControl parte : {QStyle::SC_ScrollBarGroove,
                                           QStyle::SC_ScrollBarSlider,
                                           QStyle::SC_ScrollBarAddPage,
                                           QStyle::SC_ScrollBarSubPage,
                                           QStyle::SC_ScrollBarAddLine,
                                           QStyle::SC_ScrollBarSubLine,
                                           QStyle::SC_ScrollBarFirst,
                                           QStyle::SC_ScrollBarLast})
        a.partes.append(style()->subControlRect(QStyle::CC_ScrollBar, &opcao, parte, this));
    a.estado = opcao.state;
    // The window's activation reaches the pixels only through the palette's groups; with
    // both alike Qt draws nothing when it changes, and neither does this bar.
    if (opcao.palette.isEqual(QPalette::Active, QPalette::Inactive))
        a.estado &= ~QStyle::State_Active;
    a.ativas = opcao.activeSubControls;
    a.retangulo = opcao.rect;
    a.direcao = opcao.direction;
    a.paleta = opcao.palette.cacheKey();
    a.estilo = style();
    a.noInicio = opcao.sliderValue == opcao.minimum;
    a.noFim = opcao.sliderValue == opcao.maximum;
    a.invertida = opcao.upsideDown;
    return a;
}

std::optional<QRegion> BarraGuardada::diferenca(const Aparencia &nova) const
{
    if (!m_desenhada)
        return std::nullopt;
    const Aparencia &velha = *m_desenhada;
    if (velha == nova)
        return QRegion();
    if (orientation() != Qt::Vertical || velha.estado != nova.estado || velha.ativas != nova.ativas
        || velha.direcao != nova.direcao || velha.paleta != nova.paleta
        || velha.estilo != nova.estilo || velha.noInicio != nova.noInicio
        || velha.noFim != nova.noFim || velha.invertida != nova.invertida
        || velha.partes.size() != nova.partes.size() || !estiloSimples(*this))
        return std::nullopt;
    const QRect &r = velha.retangulo;
    const QRect &n = nova.retangulo;
    // Only the lower end may move; the top, the width and the upper arrow stay.
    if (r.topLeft() != n.topLeft() || r.width() != n.width()
        || velha.partes.at(linhaAntes) != nova.partes.at(linhaAntes)
        || velha.partes.at(sulco).top() != nova.partes.at(sulco).top()
        || velha.partes.at(primeira) != nova.partes.at(primeira))
        return std::nullopt;
    QRegion regiao;
    const auto pelaLargura
        = [&](int de, int ate) { return QRect(n.left(), de, n.width(), ate - de + 1); };
    // The lower end: the arrow and the groove's last rows, where they were and where they are.
    const QRect &sulcoVelho = velha.partes.at(sulco);
    const QRect &sulcoNovo = nova.partes.at(sulco);
    const QRect &setaVelha = velha.partes.at(linhaDepois);
    const QRect &setaNova = nova.partes.at(linhaDepois);
    if (sulcoVelho != sulcoNovo || setaVelha != setaNova || r.height() != n.height()
        || velha.partes.at(ultima) != nova.partes.at(ultima)) {
        int de = std::min({sulcoVelho.bottom(), sulcoNovo.bottom(), r.bottom(), n.bottom()});
        if (!setaVelha.isEmpty())
            de = std::min(de, setaVelha.top());
        if (!setaNova.isEmpty())
            de = std::min(de, setaNova.top());
        regiao += pelaLargura(de - kFolgaDasPartes, std::max(r.bottom(), n.bottom()));
    }
    // The slider's rows between its ends look alike too: an end that moved, where it was and
    // where it is, and the rows the slider left or took.
    const QRect &cursorVelho = velha.partes.at(deslizador);
    const QRect &cursorNovo = nova.partes.at(deslizador);
    if (cursorVelho.isEmpty() != cursorNovo.isEmpty()) {
        for (const QRect &c : {cursorVelho, cursorNovo})
            if (!c.isEmpty())
                regiao += pelaLargura(c.top() - kFolgaDasPartes, c.bottom() + kFolgaDasPartes);
    } else if (cursorVelho != cursorNovo) {
        for (const auto &[antes, depois] : {std::pair{cursorVelho.top(), cursorNovo.top()},
                                            std::pair{cursorVelho.bottom(), cursorNovo.bottom()}})
            if (antes != depois)
                for (const int y : {antes, depois})
                    regiao += pelaLargura(y - kFolgaDasPartes, y + kFolgaDasPartes);
        regiao += QRegion(pelaLargura(cursorVelho.top(), cursorVelho.bottom()))
                  ^ QRegion(pelaLargura(cursorNovo.top(), cursorNovo.bottom()));
    }
    // The pages are the groove on either side of the slider, drawn as the groove.
    return regiao & n;
}

void BarraGuardada::pedirDesenho()
{
    const Aparencia nova = aparencia();
    const std::optional<QRegion> regiao = diferenca(nova);
    if (!regiao) {
        m_pedida.reset();
        update();
        return;
    }
    if (regiao->isEmpty() && !m_pedida)
        return;
    // A paint still to come for an earlier change covers what it was asked for, and this too.
    m_regiaoPedida = m_pedida ? m_regiaoPedida + *regiao : *regiao;
    m_pedida = nova;
    update(*regiao);
}

void BarraGuardada::sliderChange(SliderChange change)
{
    if (!m_desenhada) {
        QScrollBar::sliderChange(change);
        return;
    }
    pedirDesenho();
}

void BarraGuardada::resizeEvent(QResizeEvent *event)
{
    QScrollBar::resizeEvent(event);
    pedirDesenho();
}

void BarraGuardada::paintEvent(QPaintEvent *event)
{
    const Aparencia agora = aparencia();
    // A paint of the whole bar shows one look all over; so does one over what a change asked
    // for, when nothing else changed since.
    if ((QRegion(rect()) - event->region()).isEmpty())
        m_desenhada = agora;
    else if (m_pedida && *m_pedida == agora && (m_regiaoPedida - event->region()).isEmpty())
        m_desenhada = agora;
    else if (!(m_desenhada && *m_desenhada == agora))
        m_desenhada.reset();
    m_pedida.reset();
    m_regiaoPedida = QRegion();
    QScrollBar::paintEvent(event);
}
