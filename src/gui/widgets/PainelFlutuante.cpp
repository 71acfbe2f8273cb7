#include "gui/widgets/PainelFlutuante.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QWindow>

#include "gui/widgets/FundoFlutuante.h"
#include "platform/Compositor.h"
#include "platform/WindowRaiser.h"

PainelFlutuante::PainelFlutuante(qreal raio, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::NoDropShadowWindowHint)
    , comComposicao(&Platform::Compositor::ativo)
    , m_raio(raio)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QColor PainelFlutuante::corDaBorda() const
{
    QColor borda = palette().color(QPalette::WindowText);
    borda.setAlphaF(0.10f);
    return borda;
}

bool PainelFlutuante::event(QEvent *evento)
{
    if (evento->type() == QEvent::WindowDeactivate)
        emit desativado();
    return QWidget::event(evento);
}

bool PainelFlutuante::nativeEvent(const QByteArray &tipo, void *mensagem, qintptr *resultado)
{
    // Qt keeps a window that lost the keyboard as its focus window for some 400 ms, in case the
    // keyboard comes back, while hiding the panel takes away its activation at once. Shown again
    // within that time, the panel gets the keyboard from X11 and Qt sees no change: nothing
    // would be activated and no key would reach the field. Complete the activation then.
    // Asked again once mapped, for window managers that only honour a mapped window's request.
    if (m_emTodasAsAreas && internalWinId()
        && Platform::WindowRaiser::mapeada(tipo, mensagem, quint64(internalWinId())))
        Platform::WindowRaiser::emTodasAsAreas(quint64(internalWinId()));
    if (internalWinId()
        && Platform::WindowRaiser::mudancaDeFoco(tipo, mensagem, quint64(internalWinId()))
               .value_or(false)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible() && QGuiApplication::focusWindow() == windowHandle()
                    && QApplication::activeWindow() != this)
                    QApplication::setActiveWindow(this);
            },
            Qt::QueuedConnection);
    }
    return QWidget::nativeEvent(tipo, mensagem, resultado);
}

const QImage &PainelFlutuante::fundo()
{
    const qreal escala = devicePixelRatioF();
    const QSize tamanho = (QSizeF(size()) * escala).toSize();
    const QColor cor = palette().color(QPalette::Window);
    const QColor borda = corDaBorda();
    if (m_fundo.size() != tamanho || m_fundo.devicePixelRatio() != escala || m_corDoFundo != cor
        || m_bordaDoFundo != borda || m_fundoOpaco != m_opaco) {
        m_fundo = QImage(tamanho, QImage::Format_ARGB32_Premultiplied);
        m_fundo.setDevicePixelRatio(escala);
        m_fundo.fill(Qt::transparent);
        QPainter p(&m_fundo);
        FundoFlutuante::pintar(p, rect(), m_raio, m_opaco, cor, borda);
        m_corDoFundo = cor;
        m_bordaDoFundo = borda;
        m_fundoOpaco = m_opaco;
    }
    return m_fundo;
}

void PainelFlutuante::paintEvent(QPaintEvent *evento)
{
    // Laid over the cleared window it gives the same pixels as drawn there. One rectangle of
    // the region at a time, so the painter copies each without a clip of many pieces.
    const QImage &imagem = fundo();
    const qreal escala = imagem.devicePixelRatio();
    QPainter p(this);
    for (const QRect &parte : evento->region()) {
        p.setClipRect(parte);
        const QRectF origem(QPointF(parte.topLeft()) * escala, QSizeF(parte.size()) * escala);
        p.drawImage(QRectF(parte), imagem, origem);
    }
}

void PainelFlutuante::showEvent(QShowEvent *evento)
{
    m_opaco = comComposicao && !comComposicao();
    recortar();
    // Before the window is mapped (the show event comes first): its properties say where it
    // goes, and the request of a withdrawn window would be ignored.
    if (m_emTodasAsAreas && internalWinId())
        Platform::WindowRaiser::marcarEmTodasAsAreas(quint64(internalWinId()));
    QWidget::showEvent(evento);
}

void PainelFlutuante::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    recortar();
}

void PainelFlutuante::recortar()
{
    FundoFlutuante::recortar(*this, m_raio, m_opaco);
}
