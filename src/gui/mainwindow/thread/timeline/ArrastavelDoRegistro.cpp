#include "gui/mainwindow/thread/timeline/ArrastavelDoRegistro.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "base/config/Traducao.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/PapelAcessivel.h"

namespace {

using VistaDaLista::Cor;

// Six dots, three rows of two.
class Alca final : public QWidget
{
public:
    Alca(const ArrastavelDoRegistro &dono, QWidget *pai)
        : QWidget(pai)
        , m_dono(dono)
    {
        setObjectName(QStringLiteral("alca"));
        setFixedSize(16, 28 + 10);
        setCursor(Qt::OpenHandCursor);
        setToolTip(traduzido(QStringLiteral("Arraste para mudar a ordem (ou J/K)")));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = EstiloDaThread::cor(Cor::primaria, this);
        c.setAlphaF(m_dono.realcado() ? 0.6f : 0.28f);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const qreal d = 3.5;
        const qreal passo = d + 3;
        const qreal x0 = (width() - (2 * d + 3)) / 2;
        const qreal y0 = 10 + (28 - (3 * d + 2 * 3)) / 2;
        for (int linha = 0; linha < 3; ++linha) {
            for (int col = 0; col < 2; ++col)
                p.drawEllipse(QRectF(x0 + col * passo, y0 + linha * passo, d, d));
        }
    }

private:
    const ArrastavelDoRegistro &m_dono;
};

// The landing mark: a capsule 3 high in the accent colour.
class Marca final : public QWidget
{
public:
    explicit Marca(QWidget *pai)
        : QWidget(pai)
    {
        setObjectName(QStringLiteral("marcaDoArraste"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()), 1.5, 1.5);
        p.fillPath(forma, EstiloDaThread::cor(Cor::destaque, this));
    }
};

// Room above and below the content for the mark, which sits 2 outside the content's edge.
const int kFolga = 2;

} // namespace

ArrastavelDoRegistro::ArrastavelDoRegistro(EstadoDoArraste &estado,
                                           QString chave,
                                           QWidget *conteudo,
                                           std::function<void(const QString &, bool)> aoSoltar,
                                           QWidget *parent)
    : QWidget(parent)
    , m_estado(&estado)
    , m_chave(std::move(chave))
    , m_aoSoltar(std::move(aoSoltar))
{
    // A record that can be moved: to a screen reader, the item of the thread it holds.
    PapelAcessivel::definir(this, QAccessible::ListItem);
    setObjectName(QStringLiteral("arrastavel"));
    setAcceptDrops(true);
    setAttribute(Qt::WA_Hover);
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, kFolga, 0, kFolga);
    linha->setSpacing(2);
    m_alca = new Alca(*this, this);
    m_alca->installEventFilter(this);
    linha->addWidget(m_alca, 0, Qt::AlignTop);
    if (conteudo) {
        conteudo->setParent(this);
        linha->addWidget(conteudo, 1);
    }
    m_marca = new Marca(this);
    connect(&estado, &EstadoDoArraste::mudou, this, &ArrastavelDoRegistro::redesenhar);
    redesenhar();
}

bool ArrastavelDoRegistro::realcado() const
{
    return m_estado
           && (m_estado->maoNoRegistro() == m_chave || m_estado->registroArrastado() == m_chave);
}

SoltarRegistro ArrastavelDoRegistro::soltar() const
{
    return SoltarRegistro{
        m_chave, m_estado ? m_estado->ordem() : QStringList(), m_estado.data(), m_aoSoltar};
}

void ArrastavelDoRegistro::redesenhar()
{
    if (!m_estado)
        return;
    const bool arrastado = m_estado->registroArrastado() == m_chave;
    if (arrastado && !graphicsEffect()) {
        auto *efeito = new QGraphicsOpacityEffect(this);
        efeito->setOpacity(0.4);
        setGraphicsEffect(efeito);
    } else if (!arrastado && graphicsEffect()) {
        setGraphicsEffect(nullptr);
    }
    const auto &alvo = m_estado->alvoDoRegistro();
    const bool marcado = alvo && alvo->chave == m_chave;
    if (marcado) {
        const int y = alvo->depois ? height() - 3 : 0;
        m_marca->setGeometry(0, y, width(), 3);
        m_marca->raise();
    }
    m_marca->setVisible(marcado);
    m_alca->update();
}

void ArrastavelDoRegistro::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    redesenhar();
}

QMimeData *ArrastavelDoRegistro::comecarArraste()
{
    if (m_estado)
        m_estado->setRegistroArrastado(m_chave);
    auto *dados = new QMimeData;
    dados->setText(m_chave);
    return dados;
}

void ArrastavelDoRegistro::arrastar()
{
    // The drop reorders the thread, which rebuilds the blocks while the drag is still
    // running: the drag belongs to the window, and nothing here is touched once it ends.
    auto *drag = new QDrag(window());
    drag->setMimeData(comecarArraste());
    drag->setPixmap(grab().scaledToWidth(std::min(width(), 360), Qt::SmoothTransformation));
    drag->setHotSpot(QPoint(8, 8));
    // A drag that ends outside every block stays recorded until the pointer next enters a
    // block with no button down.
    drag->exec(Qt::MoveAction);
}

bool ArrastavelDoRegistro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_alca) {
        if (evento->type() == QEvent::MouseButtonPress) {
            mousePressEvent(static_cast<QMouseEvent *>(evento));
            return true;
        }
        if (evento->type() == QEvent::MouseMove) {
            mouseMoveEvent(static_cast<QMouseEvent *>(evento));
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void ArrastavelDoRegistro::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_apertado = true;
    m_inicio = event->globalPosition().toPoint();
    event->accept();
}

void ArrastavelDoRegistro::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_apertado || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->globalPosition().toPoint() - m_inicio).manhattanLength()
        < QApplication::startDragDistance())
        return;
    m_apertado = false;
    // Outside the mouse event: the block may be gone by the time the drag ends.
    QTimer::singleShot(0, this, [this] { arrastar(); });
}

void ArrastavelDoRegistro::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_estado)
        m_estado->entrou(m_chave, QGuiApplication::mouseButtons() != Qt::NoButton);
}

void ArrastavelDoRegistro::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_estado)
        m_estado->saiu(m_chave);
}

void ArrastavelDoRegistro::dragEnterEvent(QDragEnterEvent *event)
{
    const SoltarRegistro s = soltar();
    if (!event->mimeData()->hasText() || !s.validateDrop()) {
        event->ignore();
        return;
    }
    s.dropEntered();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ArrastavelDoRegistro::dragMoveEvent(QDragMoveEvent *event)
{
    if (!soltar().validateDrop()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ArrastavelDoRegistro::dragLeaveEvent(QDragLeaveEvent *event)
{
    soltar().dropExited();
    QWidget::dragLeaveEvent(event);
}

void ArrastavelDoRegistro::dropEvent(QDropEvent *event)
{
    const bool feito = soltar().performDrop();
    if (feito) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}
