#include "gui/intake/EscolhaDeThreadWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FundoFlutuante.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"

namespace {

constexpr int kLarguraDaEscolha = 560;
constexpr int kAlturaDaEscolha = 320;
constexpr int kAlturaDaListaDeThreads = 220;

} // namespace

EscolhaDeThreadWindow::EscolhaDeThreadWindow(EscolhaDeThreadController &controller, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_controller(controller)
    , m_cabecalho(new QLabel(this))
    , m_texto(new QLabel(this))
    , m_lista(new QListWidget(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Frameless, it has no title a screen reader could read: its heading names it.
    PapelAcessivel::definir(this, QAccessible::Window);
    resize(kLarguraDaEscolha, kAlturaDaEscolha);

    auto *dica = new QLabel(NomesDasTeclas::naTela(::tr(QStringLiteral(
                                "j k ou ↑↓ anda · ⏎ escolhe · n abre nova · esc descarta"))),
                            this);
    dica->setStyleSheet(QStringLiteral("color: %1; font-size: 10px;")
                            .arg(Contraste::tom(palette(), 0.5).name(QColor::HexArgb)));
    m_cabecalho->setStyleSheet(
        QStringLiteral("color: %1; font-size: 11px; font-weight: 600; letter-spacing: 1px;")
            .arg(Contraste::legivel(QColor(0x2a, 0xa1, 0x98), palette()).name()));
    m_texto->setWordWrap(true);
    m_texto->setMaximumHeight(m_texto->fontMetrics().lineSpacing() * 2 + 2);

    auto *linha = new QHBoxLayout;
    linha->addWidget(m_cabecalho);
    linha->addStretch();
    linha->addWidget(dica);
    auto *topo = Disposicao::emColuna(nullptr, {16, 12, 16, 12});
    topo->addLayout(linha);
    topo->addWidget(m_texto);

    m_lista->setMaximumHeight(kAlturaDaListaDeThreads);
    m_lista->setFocusPolicy(Qt::NoFocus);
    m_lista->setAccessibleName(::tr(QStringLiteral("Threads")));
    m_lista->setFrameShape(QFrame::NoFrame);
    m_lista->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));

    auto *divisor = new QFrame(this);
    divisor->setFrameShape(QFrame::HLine);

    auto *layout = Disposicao::emColuna(this, {0, 0, 0, 8}, 0);
    layout->addLayout(topo);
    layout->addWidget(divisor);
    layout->addWidget(m_lista);

    auto &modelo = m_controller.modelo();
    connect(&modelo, &EscolhaDeThreadModel::opcoesMudaram, this, &EscolhaDeThreadWindow::preencher);
    connect(&modelo, &EscolhaDeThreadModel::destacadaMudou, this, &EscolhaDeThreadWindow::destacar);
    connect(m_lista, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        auto &m = m_controller.modelo();
        m.destacar(m_lista->row(item));
        m.confirmar();
    });
    m_controller.setPainel(this);
}

EscolhaDeThreadController::Tecla EscolhaDeThreadWindow::teclaDe(int key,
                                                                Qt::KeyboardModifiers modifiers)
{
    using Tecla = EscolhaDeThreadController::Tecla;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Tecla::retorno;
    case Qt::Key_Tab:
        return modifiers & Qt::ShiftModifier ? Tecla::tabDeVolta : Tecla::tab;
    case Qt::Key_Backtab:
        return Tecla::tabDeVolta;
    case Qt::Key_Down:
        return Tecla::baixo;
    case Qt::Key_Up:
        return Tecla::cima;
    case Qt::Key_Escape:
        return Tecla::esc;
    case Qt::Key_J:
        return Tecla::j;
    case Qt::Key_K:
        return Tecla::k;
    case Qt::Key_N:
        return Tecla::n;
    default:
        return Tecla::outra;
    }
}

void EscolhaDeThreadWindow::keyPressEvent(QKeyEvent *event)
{
    if (m_controller.tecla(teclaDe(event->key(), event->modifiers())))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void EscolhaDeThreadWindow::preencher()
{
    const auto &modelo = m_controller.modelo();
    m_cabecalho->setText(::tr(QStringLiteral("REGISTRO EM %@"), modelo.projeto().toUpper()));
    setAccessibleName(m_cabecalho->text());
    m_texto->setText(m_texto->fontMetrics().elidedText(
        modelo.texto(), Qt::ElideRight, (kLarguraDaEscolha - 32) * 2));
    m_lista->clear();
    for (const auto &opcao : modelo.opcoes()) {
        auto *item = new QListWidgetItem(opcao.titulo + QLatin1Char('\n') + opcao.detalhe, m_lista);
        item->setIcon(QIcon::fromTheme(opcao.chave ? QStringLiteral("text-x-generic")
                                                   : QStringLiteral("list-add")));
    }
    destacar(modelo.destacada());
}

void EscolhaDeThreadWindow::destacar(int indice)
{
    if (indice < 0 || indice >= m_lista->count())
        return;
    m_lista->setCurrentRow(indice);
    m_lista->scrollToItem(m_lista->item(indice), QAbstractItemView::PositionAtCenter);
}

void EscolhaDeThreadWindow::mostrar()
{
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        // The lower-left corner sits a little above the middle of the screen.
        const int esquerda = area.center().x() - kLarguraDaEscolha / 2;
        const int base = area.center().y() - int(0.1 * area.height());
        move(esquerda, base - height());
    }
    show();
    raise();
    activateWindow();
    setFocus();
}

void EscolhaDeThreadWindow::esconder()
{
    hide();
}

void EscolhaDeThreadWindow::paintEvent(QPaintEvent *)
{
    QColor fundo = palette().window().color();
    fundo.setAlphaF(0.94);
    FundoFlutuante::contornar(*this, 14, fundo, QColor(255, 255, 255, 31));
}
