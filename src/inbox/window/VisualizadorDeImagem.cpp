#include "inbox/window/VisualizadorDeImagem.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/facade/InboxEmbutido.h"
#include "inbox/window/InboxModel.h"
#include "inbox/window/KeyableInboxPanel.h"

namespace {

VisualizadorDeImagem *&instanciaDoVisualizador()
{
    static VisualizadorDeImagem *instancia = nullptr;
    return instancia;
}

// The viewer's dark panel: black at 88 % in a rounded rectangle of radius 16.
class PainelDoVisualizador final : public KeyableInboxPanel
{
public:
    PainelDoVisualizador()
        : KeyableInboxPanel(16)
    {
        QPalette escura = palette();
        escura.setColor(QPalette::Window, QColor(30, 30, 30));
        escura.setColor(QPalette::WindowText, Qt::white);
        escura.setColor(QPalette::Button, QColor(58, 58, 60));
        escura.setColor(QPalette::ButtonText, Qt::white);
        escura.setColor(QPalette::Text, Qt::white);
        setPalette(escura);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, opaco() ? 255 : qRound(0.88 * 255)));
        p.drawRoundedRect(QRectF(rect()), raio(), raio());
    }
};

// The picture fitted in its place, its aspect kept, in a rounded rectangle of radius 10; a
// click closes the viewer.
class ImagemAjustada final : public QWidget
{
public:
    ImagemAjustada(const QImage &imagem, QWidget *parent)
        : QWidget(parent)
        , m_imagem(imagem)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        PapelAcessivel::definir(this, QAccessible::Graphic, traduzido(QStringLiteral("Imagem")));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_imagem.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF tamanho = QSizeF(m_imagem.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF alvo(
            QPointF((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2), tamanho);
        QPainterPath forma;
        forma.addRoundedRect(alvo, 10, 10);
        p.setClipPath(forma);
        p.drawImage(alvo, m_imagem);
    }
    void mousePressEvent(QMouseEvent *evento) override
    {
        if (evento->button() != Qt::LeftButton)
            return;
        evento->accept();
        VisualizadorDeImagem::shared().close(true);
    }

private:
    QImage m_imagem;
};

void devolverOTecladoAoInbox()
{
    QWidget *janela = InboxWindow::shared().window();
    if (!janela || !janela->isVisible())
        return;
    if (auto *painel = qobject_cast<KeyableInboxPanel *>(janela))
        painel->mostrarComTeclado();
    else
        janela->activateWindow();
}

} // namespace

VisualizadorDeImagem &VisualizadorDeImagem::shared()
{
    VisualizadorDeImagem *&instancia = instanciaDoVisualizador();
    if (!instancia) {
        instancia = new VisualizadorDeImagem;
        if (QCoreApplication *app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, instancia, [] {
                delete instanciaDoVisualizador()->m_panel;
            });
    }
    return *instancia;
}

void VisualizadorDeImagem::redefinirParaTeste()
{
    if (VisualizadorDeImagem *instancia = instanciaDoVisualizador()) {
        delete instancia->m_panel;
        instancia->m_item.reset();
    }
}

QRect VisualizadorDeImagem::quadroVisivel()
{
    if (QScreen *tela = QGuiApplication::primaryScreen())
        return tela->availableGeometry();
    return QRect(0, 0, 1440, 900);
}

QSize VisualizadorDeImagem::tamanhoDoPainel(QSizeF imagem, const QRect &quadro)
{
    const double w = std::max(1.0, imagem.width());
    const double h = std::max(1.0, imagem.height());
    const double escala = std::min({0.85 * quadro.height() / h, 0.85 * quadro.width() / w, 1.0});
    const double largura = std::max(w * escala + 24, 360.0);
    const double altura = std::max(h * escala + 24, 240.0) + 52;
    return {qRound(largura), qRound(altura)};
}

bool VisualizadorDeImagem::panelVisible() const
{
    return m_panel && m_panel->isVisible();
}

QWidget *VisualizadorDeImagem::panel() const
{
    return m_panel;
}

void VisualizadorDeImagem::show(const QImage &imagem, const std::optional<InboxWebItem> &item)
{
    if (m_panel) {
        KeyableInboxPanel *antigo = m_panel;
        m_panel = nullptr;
        disconnect(antigo, &PainelFlutuante::desativado, this, nullptr);
        antigo->hide();
        antigo->deleteLater();
    }
    m_item = item;

    const QRect quadro = quadroVisivel();
    const QSize tamanho = tamanhoDoPainel(imagem.deviceIndependentSize(), quadro);
    const bool anotavel = m_item.has_value() && bool(InboxEmbutido::aoAnotarImagem);

    auto *painel = new PainelDoVisualizador;
    painel->setObjectName(QStringLiteral("visualizadorDeImagem"));
    painel->setWindowTitle(traduzido(QStringLiteral("Imagem")));
    PapelAcessivel::definir(painel, QAccessible::Window);
    painel->setFixedSize(tamanho);
    auto *coluna = Disposicao::emColuna(painel, {12, 12, 12, 12}, 10);
    coluna->addWidget(new ImagemAjustada(imagem, painel), 1);
    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(8);
    botoes->addStretch(1);
    m_anotar = nullptr;
    if (anotavel) {
        m_anotar = new QPushButton(traduzido(QStringLiteral("Anotar (a)")), painel);
        m_anotar->setIcon(
            SimbolosDaJanela::icone(QStringLiteral("pencil.tip.crop.circle"), Qt::white, 18));
        m_anotar->setToolTip(traduzido(QStringLiteral("Desenhar e escrever sobre esta imagem")));
        connect(
            m_anotar, &QPushButton::clicked, this, [] { VisualizadorDeImagem::shared().anotar(); });
        botoes->addWidget(m_anotar);
    }
    auto *fechar = new QPushButton(traduzido(QStringLiteral("Fechar (esc)")), painel);
    connect(
        fechar, &QPushButton::clicked, this, [] { VisualizadorDeImagem::shared().close(true); });
    botoes->addWidget(fechar);
    botoes->addStretch(1);
    for (QPushButton *botao : painel->findChildren<QPushButton *>()) {
        botao->setFocusPolicy(Qt::NoFocus);
        botao->setMinimumHeight(32);
    }
    coluna->addLayout(botoes);

    painel->move(quadro.x() + (quadro.width() - tamanho.width()) / 2,
                 quadro.y() + (quadro.height() - tamanho.height()) / 2);
    connect(painel, &PainelFlutuante::desativado, this, [this] { windowDidResignKey(); });
    // Set before the panel takes the keyboard: the inbox window losing it then stays.
    m_panel = painel;
    painel->mostrarComTeclado();
}

void VisualizadorDeImagem::close(bool devolvendoFoco)
{
    if (!m_panel)
        return;
    KeyableInboxPanel *painel = m_panel;
    m_panel = nullptr;
    m_item.reset();
    disconnect(painel, &PainelFlutuante::desativado, this, nullptr);
    // The inbox window takes the keyboard before the panel goes: a window manager that meets a
    // closed focused window gives the keyboard to some other window, and the inbox window
    // losing it would hide.
    if (devolvendoFoco)
        devolverOTecladoAoInbox();
    painel->hide();
    painel->deleteLater();
}

void VisualizadorDeImagem::anotar()
{
    if (!m_item || !InboxEmbutido::aoAnotarImagem)
        return;
    // Not waited for: the model closes the viewer when the annotation window opened.
    const InboxWebItem item = *m_item;
    QMetaObject::invokeMethod(
        &InboxModel::shared(),
        [item] { InboxModel::shared().annotate(item); },
        Qt::QueuedConnection);
}

void VisualizadorDeImagem::windowDidResignKey()
{
    if (!panelVisible())
        return;
    KeyableInboxPanel *painel = m_panel;
    m_panel = nullptr;
    m_item.reset();
    painel->hide();
    painel->deleteLater();
    // The viewer and the inbox window go away together when the user turns elsewhere.
    QWidget *inbox = InboxWindow::shared().window();
    if (inbox && QApplication::activeWindow() != inbox)
        InboxWindow::shared().hide();
}
