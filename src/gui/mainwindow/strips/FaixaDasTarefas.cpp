#include "gui/mainwindow/strips/FaixaDasTarefas.h"

#include <utility>

#include <QPainter>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/SimbolosDaJanela.h"

DePe::DePe(QWidget *parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

DePe::~DePe()
{
    delete m_filho;
}

void DePe::addItem(QLayoutItem *item)
{
    if (m_filho) {
        // One child only; a further one is dropped (its widget stays with its parent).
        delete item;
        return;
    }
    m_filho = item;
}

QLayoutItem *DePe::itemAt(int index) const
{
    return index == 0 ? m_filho : nullptr;
}

QLayoutItem *DePe::takeAt(int index)
{
    if (index != 0)
        return nullptr;
    return std::exchange(m_filho, nullptr);
}

int DePe::count() const
{
    return m_filho ? 1 : 0;
}

QSize DePe::sizeHint() const
{
    return m_filho ? m_filho->sizeHint().transposed() : QSize(0, 0);
}

void DePe::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    if (!m_filho)
        return;
    QRect caixa(QPoint(0, 0), m_filho->sizeHint().transposed());
    caixa.moveCenter(rect.center());
    m_filho->setGeometry(caixa);
}

TextoDePe::TextoDePe(const QString &texto, const QFont &fonte, QWidget *parent)
    : QWidget(parent)
    , m_texto(texto)
{
    setFont(fonte);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize TextoDePe::sizeHint() const
{
    // Never wrapped nor cut: the whole line, at its natural size.
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(m_texto), fm.height());
}

void TextoDePe::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(palette().color(QPalette::WindowText));
    // A quarter turn clockwise about the middle: the top of the letters faces right.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(90);
    const QSize natural = sizeHint();
    p.drawText(
        QRectF(-natural.width() / 2.0, -natural.height() / 2.0, natural.width(), natural.height()),
        Qt::AlignCenter | Qt::TextSingleLine,
        m_texto);
}

FaixaDasTarefas::FaixaDasTarefas(ModeloDasTarefasDaJanela &modelo, QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("faixaDasTarefas"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // The whole slot, top to bottom, takes the click.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setToolTip(
        NomesDasTeclas::naTela(traduzido(QStringLiteral("Abrir a coluna de tarefas (⌥⌘T)"))));
    setAccessibleName(traduzido(QStringLiteral("Abrir a coluna de tarefas")));
    const QColor secundaria = SimbolosDaJanela::cor(VistaDaLista::Cor::secundaria, palette());
    EstiloDaThread::pintar(this, secundaria);

    auto *pilha = new QVBoxLayout(this);
    pilha->setContentsMargins(0, 12, 0, 0);
    pilha->setSpacing(6);
    auto *simbolo
        = new SimbolosDaJanela::Simbolo(QStringLiteral("sidebar.right"), 12, secundaria, this);
    simbolo->setObjectName(QStringLiteral("simboloDaFaixa"));
    simbolo->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *moldura = new QWidget(this);
    moldura->setFixedSize(28, 22);
    moldura->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *centro = new QHBoxLayout(moldura);
    centro->setContentsMargins(0, 0, 0, 0);
    centro->addWidget(simbolo, 0, Qt::AlignCenter);
    pilha->addWidget(moldura, 0, Qt::AlignHCenter);

    QFont fonte = EstiloDaThread::fonte(10, QFont::DemiBold);
    fonte.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    m_palavra = new TextoDePe(traduzido(QStringLiteral("TAREFAS")), fonte, this);
    m_palavra->setObjectName(QStringLiteral("palavraDaFaixa"));
    EstiloDaThread::pintar(m_palavra, secundaria);
    auto *caixa = new QWidget(this);
    caixa->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dePe = new DePe(caixa);
    m_dePe->addWidget(m_palavra);
    pilha->addWidget(caixa, 0, Qt::AlignHCenter);
    pilha->addStretch(1);

    connect(this, &QAbstractButton::clicked, this, [&modelo] { modelo.alternarColunaDeTarefas(); });
}

void FaixaDasTarefas::paintEvent(QPaintEvent *)
{
    // Borderless: the column's background shows through.
}
