#include "gui/mindmap/MapaDeTarefasView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include "base/config/Traducao.h"
#include "gui/mindmap/BarraDeBusca.h"
#include "gui/mindmap/MonitorDeTeclas.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "mindmap/bridge/ControleDoMapaDeTarefas.h"

namespace {

// The one-line notice in its capsule. It takes no clicks: they reach the node below.
class CapsulaDoAvisoDoMapa final : public QLabel
{
public:
    explicit CapsulaDoAvisoDoMapa(QWidget *parent)
        : QLabel(parent)
    {
        setObjectName(QStringLiteral("avisoDoMapa"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setTextFormat(Qt::PlainText);
        setFont(CardParts::fonte(parent, 12, QFont::Medium));
        setContentsMargins(14, 7, 14, 7);
        CardParts::pintar(this, CardParts::tom(parent, CardParts::Tom::primario));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter p(this);
            CapsulaDoMapa::pintar(p, QRectF(rect()), this, false);
        }
        QLabel::paintEvent(event);
    }
};

} // namespace

MapaDeTarefasView::MapaDeTarefasView(ControleDoMapaDeTarefas &controle, QWidget *parent)
    : QWidget(parent)
    , m_controle(controle)
{
    setObjectName(QStringLiteral("mapaDeTarefas"));
    m_barra = new BarraDeBusca(controle, this);
    m_barra->hide();
    m_aviso = new CapsulaDoAvisoDoMapa(this);
    m_aviso->hide();
    m_monitor = new MonitorDeTeclas(controle, this);

    connect(&controle, &ControleDoMapaDeTarefas::versaoChanged, this, [this] {
        refazerCanvas();
        atualizarBusca();
    });
    connect(
        &controle, &ControleDoMapaDeTarefas::buscandoChanged, this, [this] { atualizarBusca(); });
    connect(&controle, &ControleDoMapaDeTarefas::textoDaBuscaChanged, this, [this] {
        atualizarBusca();
    });
    connect(&controle, &ControleDoMapaDeTarefas::avisoChanged, this, [this] { atualizarAviso(); });
    refazerCanvas();
    atualizarBusca();
    atualizarAviso();
}

MapaDeTarefasView::~MapaDeTarefasView()
{
    QObject::disconnect(m_daStore);
}

VuvudiriziCanvasView *MapaDeTarefasView::canvas() const
{
    return m_canvas ? m_vista : nullptr;
}

void MapaDeTarefasView::refazerCanvas()
{
    if (m_canvas && m_versaoDoCanvas == m_controle.versao())
        return;
    const bool tinhaFoco = m_canvas && m_canvas->hasFocus();
    // At once, while the store it draws is still there (the controller lets the old store
    // go later). No rebuild comes from inside the canvas's own handlers.
    delete m_canvas.data();
    const CanvasDoMapa novo = m_controle.novoCanvas(this);
    QWidget *canvas = novo.widget;
    canvas->setObjectName(QStringLiteral("canvasDoMapa"));
    canvas->setFocusPolicy(Qt::StrongFocus);
    canvas->setAccessibleName(traduzido(QStringLiteral("Mapa mental das tarefas")));
    canvas->setAttribute(Qt::WA_MacShowFocusRect, false);
    canvas->setGeometry(rect());
    canvas->lower();
    canvas->show();
    m_canvas = canvas;
    m_vista = novo.vista;
    setFocusProxy(canvas);
    m_versaoDoCanvas = m_controle.versao();
    if (tinhaFoco || (isVisible() && !focusWidget()))
        m_canvas->setFocus(Qt::OtherFocusReason);
    ligarStore();
}

void MapaDeTarefasView::ligarStore()
{
    QObject::disconnect(m_daStore);
    m_editando = m_controle.editando();
    m_daStore = m_controle.observarStore(this, [this](MudancaNoMapa mudanca) {
        switch (mudanca) {
        case MudancaNoMapa::edicao:
            editandoMudou();
            break;
        case MudancaNoMapa::conteudo:
            m_controle.conferirMudanca();
            break;
        case MudancaNoMapa::busca:
            atualizarBusca();
            break;
        }
    });
}

void MapaDeTarefasView::editandoMudou()
{
    const std::optional<QUuid> editando = m_controle.editando();
    if (editando == m_editando)
        return;
    m_editando = editando;
    // The canvas hands the keyboard to a title field that opens; one that closes gives it
    // back to the canvas here.
    if (!editando) {
        // After the current update: the title field is going away.
        const QPointer<QWidget> canvas = m_canvas;
        QTimer::singleShot(0, this, [canvas] {
            if (canvas)
                canvas->setFocus(Qt::OtherFocusReason);
        });
        m_controle.conferirMudanca();
    }
}

void MapaDeTarefasView::atualizarBusca()
{
    const bool mostrar = m_controle.buscando() || !m_controle.buscaAplicada().isEmpty();
    if (mostrar) {
        m_barra->show();
        m_barra->raise();
    } else {
        m_barra->hide();
    }
    const bool campoComFoco = m_barra->campo()->hasFocus();
    m_barra->atualizar();
    // A search that closes gives the keyboard back to the canvas.
    if (campoComFoco && !m_controle.buscando() && m_canvas)
        m_canvas->setFocus(Qt::OtherFocusReason);
    posicionar();
}

void MapaDeTarefasView::atualizarAviso()
{
    const std::optional<QString> &aviso = m_controle.aviso();
    m_aviso->setText(NomesDasTeclas::naTela(aviso.value_or(QString())));
    m_aviso->setVisible(aviso.has_value());
    if (aviso)
        m_aviso->raise();
    posicionar();
}

void MapaDeTarefasView::posicionar()
{
    if (m_canvas)
        m_canvas->setGeometry(rect());
    if (m_barra->isVisibleTo(this)) {
        const QSize tamanho = m_barra->sizeHint();
        m_barra->setGeometry((width() - tamanho.width()) / 2,
                             14 - CapsulaDoMapa::margemDaSombra.top(),
                             tamanho.width(),
                             tamanho.height());
    }
    if (m_aviso->isVisibleTo(this)) {
        const QSize tamanho = m_aviso->sizeHint();
        m_aviso->setGeometry((width() - tamanho.width()) / 2,
                             height() - 18 - tamanho.height(),
                             tamanho.width(),
                             tamanho.height());
    }
}

void MapaDeTarefasView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    posicionar();
}

void MapaDeTarefasView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_canvas && !m_controle.buscando())
        m_canvas->setFocus(Qt::OtherFocusReason);
}
