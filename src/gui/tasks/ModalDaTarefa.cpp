#include "gui/tasks/ModalDaTarefa.h"

#include <algorithm>

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "gui/tasks/EdicaoDeTarefaView.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"

namespace {

constexpr int kMargem = 20;
constexpr qreal kRaioDoModal = 14;

} // namespace

ModalDaTarefa::ModalDaTarefa(const Tarefa &tarefa,
                             EstadoDoModalDaTarefa &estado,
                             QStringList etiquetasConhecidas,
                             std::optional<QString> projetoDaTarefa,
                             std::function<void(const Tarefa &)> aoGuardar,
                             std::function<void()> aoFechar,
                             QWidget *parent)
    : QWidget(parent)
    , m_aoFechar(std::move(aoFechar))
{
    setObjectName(QStringLiteral("modalDaTarefa"));
    // A modal layer: a dialog to a screen reader, with its title.
    PapelAcessivel::definir(this, QAccessible::Dialog, traduzido(QStringLiteral("Tarefa")));
    m_cartao = new CardParts::Cartao(CardParts::Fundo::opaco, this);
    m_cartao->setObjectName(QStringLiteral("cartao"));
    auto *dentro = Disposicao::emColuna(m_cartao, {});
    m_form = new EdicaoDeTarefaView(
        tarefa, estado, std::move(etiquetasConhecidas), std::move(projetoDaTarefa), m_cartao);
    connect(m_form, &EdicaoDeTarefaView::guardada, this, [aoGuardar](const Tarefa &t) {
        if (aoGuardar)
            aoGuardar(t);
    });
    connect(m_form, &EdicaoDeTarefaView::fechamentoPedido, this, [this] {
        if (m_aoFechar)
            m_aoFechar();
    });
    dentro->addWidget(m_form);
    // The card follows the form's height as cards open and close.
    m_form->installEventFilter(this);
    centrar();
}

void ModalDaTarefa::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(0.35 * 255)));
    // The card's shadow: black at 35 %, soft over 30 px, 12 px downwards.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF sombra = QRectF(m_cartao->geometry()).translated(0, 12);
    constexpr int passos = 10;
    for (int i = passos; i > 0; --i) {
        const qreal d = 15.0 * i / passos;
        p.setBrush(QColor(0, 0, 0, int(0.35 * 255 / passos)));
        p.drawRoundedRect(sombra.adjusted(-d, -d, d, d), kRaioDoModal + d, kRaioDoModal + d);
    }
}

void ModalDaTarefa::mousePressEvent(QMouseEvent *evento)
{
    evento->accept();
    if (evento->button() == Qt::LeftButton && m_aoFechar)
        m_aoFechar();
}

void ModalDaTarefa::resizeEvent(QResizeEvent *)
{
    centrar();
}

bool ModalDaTarefa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_form && evento->type() == QEvent::LayoutRequest)
        centrar();
    return QWidget::eventFilter(objeto, evento);
}

void ModalDaTarefa::centrar()
{
    m_cartao->layout()->activate();
    QSize s = m_cartao->sizeHint().expandedTo(m_cartao->minimumSizeHint());
    // Wrapped lines are measured at the form's own width, so no slack lands in its margins.
    if (m_cartao->hasHeightForWidth())
        s.setHeight(m_cartao->heightForWidth(s.width()));
    const int altura = std::min(s.height(), std::max(0, height() - 2 * kMargem));
    m_cartao->resize(s.width(), height() > 0 ? altura : s.height());
    m_cartao->move(std::max(kMargem, (width() - s.width()) / 2),
                   std::max(kMargem, (height() - m_cartao->height()) / 2));
    update();
}

// ---------------------------------------------------------------- host

HospedeDoModalDaTarefa::HospedeDoModalDaTarefa(EstadoDoModalDaTarefa &estado,
                                               ModeloDasTarefasDaJanela &modelo,
                                               QWidget *parent)
    : QWidget(parent)
    , m_estado(estado)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("hospedeDoModalDaTarefa"));
    Disposicao::emColuna(this, {});
    connect(&m_estado, &EstadoDoModalDaTarefa::mudou, this, &HospedeDoModalDaTarefa::atualizar);
    atualizar();
}

void HospedeDoModalDaTarefa::atualizar()
{
    const std::optional<Tarefa> &agora = m_estado.tarefa();
    const std::optional<QString> id = agora ? std::optional<QString>(agora->id) : std::nullopt;
    if (id == m_aberta)
        return;
    m_aberta = id;
    if (m_modal) {
        // Its own button may have closed it: it goes at the next turn, and from now on it
        // leaves the modal's requests to the next form.
        m_modal->formulario()->desligar();
        m_modal->hide();
        m_modal->deleteLater();
        m_modal = nullptr;
    }
    if (!agora)
        return;
    const Tarefa tarefa = *m_estado.tarefa();
    EstadoDoModalDaTarefa *estado = &m_estado;
    QPointer<ModeloDasTarefasDaJanela> modelo = &m_modelo;
    m_modal = new ModalDaTarefa(
        tarefa,
        m_estado,
        m_modelo.etiquetasConhecidas(),
        m_modelo.projetoDe(tarefa.id),
        [modelo](const Tarefa &t) {
            if (modelo)
                modelo->guardarTarefaEditada(t);
        },
        [estado] { estado->setTarefa(std::nullopt); },
        this);
    layout()->addWidget(m_modal);
    m_modal->show();
}
