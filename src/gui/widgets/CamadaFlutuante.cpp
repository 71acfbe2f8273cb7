#include "gui/widgets/CamadaFlutuante.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/widgets/CardParts.h"
#include "gui/widgets/DesenhoEmFaixas.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

CamadaFlutuante::CamadaFlutuante(qreal opacidade, int topo, QWidget *parent)
    : QWidget(parent)
    , m_opacidade(opacidade)
    , m_topo(topo)
{}

void CamadaFlutuante::focarJaEDepois(QWidget *campo)
{
    if (!campo)
        return;
    campo->setFocus(Qt::OtherFocusReason);
    const QPointer<QWidget> alvo(campo);
    QTimer::singleShot(0, campo, [alvo] {
        if (alvo && alvo->isVisible())
            alvo->setFocus(Qt::OtherFocusReason);
    });
}

void CamadaFlutuante::destacar(QWidget *linha)
{
    linha->setProperty("destacada", true);
    linha->setAutoFillBackground(true);
    QPalette cores = linha->palette();
    cores.setColor(QPalette::Window,
                   CardParts::comOpacidade(linha->palette().color(QPalette::Highlight), 0.22));
    linha->setPalette(cores);
}

QWidget *CamadaFlutuante::colunaDoSimbolo(QWidget *simbolo, QWidget *linha)
{
    auto *coluna = new QWidget(linha);
    coluna->setFixedWidth(16);
    auto *lugar = Disposicao::emColuna(coluna, {2, 2, 2, 0});
    simbolo->setParent(coluna);
    lugar->addWidget(simbolo);
    lugar->addStretch(1);
    return coluna;
}

QFont CamadaFlutuante::mono(const QWidget *w, qreal pontos)
{
    QFont f = CardParts::fonte(w, pontos);
    f.setStyleHint(QFont::Monospace);
    f.setFamily(QStringLiteral("monospace"));
    return f;
}

QVBoxLayout *CamadaFlutuante::montarPainel(const QString &nome)
{
    m_painel = new CardParts::Cartao(CardParts::Fundo::translucido, this);
    m_painel->setObjectName(nome);
    CardParts::sombrear(m_painel);
    auto *coluna = Disposicao::emColuna(m_painel, {}, 0);
    return coluna;
}

QVBoxLayout *CamadaFlutuante::usarCartao(QWidget *cartao, const QString &titulo)
{
    PapelAcessivel::definir(this, QAccessible::Dialog, titulo);
    m_painel = cartao;
    return Disposicao::emColuna(cartao, {}, 0);
}

void CamadaFlutuante::nomear(const QString &titulo)
{
    PapelAcessivel::definir(this, QAccessible::Dialog, titulo);
    if (m_painel)
        PapelAcessivel::definir(m_painel, QAccessible::Form, titulo);
}

QWidget *
CamadaFlutuante::linhaDoCampo(const QString &simbolo, QLineEdit *campo, QHBoxLayout *&linha)
{
    auto *row = new QWidget(m_painel);
    linha = Disposicao::emLinha(row, {16, 14, 16, 14}, 10);
    linha->addWidget(new SimbolosDaJanela::Simbolo(
        simbolo, 15, CardParts::tom(this, CardParts::Tom::secundario), row));
    campo->setParent(row);
    CardParts::semMoldura(campo, 17);
    linha->addWidget(campo, 1);
    return row;
}

QWidget *CamadaFlutuante::rodapeComDicas(const QList<QPair<QString, QString>> &dicas,
                                         QHBoxLayout *&linha)
{
    auto *rodape = CardParts::rodape(m_painel, linha);
    linha->setSpacing(14);
    for (const auto &[tecla, oque] : dicas)
        linha->addWidget(CardParts::dica(tecla, oque, rodape));
    linha->addStretch(1);
    return rodape;
}

void CamadaFlutuante::posicionarPainel()
{
    if (m_painel)
        m_painel->move((width() - m_painel->width()) / 2, m_topo);
}

void CamadaFlutuante::paintEvent(QPaintEvent *evento)
{
    QPainter p(this);
    // In bands of rows: a key repaints the rows it changed, and handing that much of the dim
    // to the painter's threads cost more in waking them than the fill.
    const QColor cor = QColor::fromRgbF(0, 0, 0, m_opacidade);
    desenharEmFaixasDeLinhas(
        p, evento->rect(), [&](const QRect &faixa) { p.fillRect(faixa, cor); });
}

void CamadaFlutuante::mousePressEvent(QMouseEvent *evento)
{
    // Presses inside the panel stay there; what reaches here is the backdrop.
    evento->accept();
    emit clicouFora();
}

void CamadaFlutuante::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    posicionarPainel();
}

void CamadaFlutuante::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (QWidget *pai = parentWidget())
        setGeometry(pai->rect());
    posicionarPainel();
}
