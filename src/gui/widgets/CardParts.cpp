#include "gui/widgets/CardParts.h"

#include <algorithm>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/tasks/Flags.h"
#include "gui/widgets/DesenhoEmFaixas.h"
#include "gui/widgets/DicaDeTecla.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/Repintura.h"
#include "gui/widgets/RotuloMedido.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "gui/widgets/SombraDoCartao.h"

namespace CardParts {

QColor tom(const QWidget *widget, Tom tom)
{
    const QPalette &paleta = widget->palette();
    const QColor texto = paleta.color(QPalette::WindowText);
    // The lighter tones of text still read as text; only the faintest, for lines and fills, is
    // free of that.
    switch (tom) {
    case Tom::primario:
        return texto;
    case Tom::secundario:
        return Contraste::tom(paleta, 0.6);
    case Tom::terciario:
        return Contraste::tom(paleta, 0.4);
    case Tom::quaternario:
        return comOpacidade(texto, 0.16);
    }
    return texto;
}

QColor vermelho()
{
    return Flag{QString(), QString(), QStringLiteral("vermelho")}.color();
}

qreal emPontos(const QWidget *widget, qreal pixels)
{
    return pixels * 72.0 / widget->logicalDpiY();
}

QFont fonte(const QWidget *widget, qreal pontos, QFont::Weight peso)
{
    QFont f = widget->font();
    f.setPointSizeF(emPontos(widget, pontos));
    f.setWeight(peso);
    return f;
}

void pintar(QLabel *rotulo, const QColor &cor)
{
    QPalette cores = rotulo->palette();
    cores.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(cores);
}

namespace {

template <typename Rotulo>
Rotulo *montarRotulo(const QString &texto, qreal pontos, const QColor &cor, QWidget *parent)
{
    auto *label = new Rotulo(texto, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(fonte(parent, pontos));
    pintar(label, cor);
    return label;
}

} // namespace

QLabel *rotulo(const QString &texto, qreal pontos, const QColor &cor, QWidget *parent)
{
    return montarRotulo<QLabel>(texto, pontos, cor, parent);
}

QLabel *rotuloMedido(const QString &texto, qreal pontos, const QColor &cor, QWidget *parent)
{
    return montarRotulo<RotuloMedido>(texto, pontos, cor, parent);
}

QFrame *divisor(QWidget *parent)
{
    // In bands: across a window the painter would hand the line to its pool in pieces.
    auto *linha = new LinhaEmFaixas(parent);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Plain);
    linha->setFixedHeight(1);
    QPalette cores = linha->palette();
    cores.setColor(QPalette::WindowText, tom(parent, Tom::quaternario));
    linha->setPalette(cores);
    return linha;
}

QFrame *divisorDaJanela(QWidget *pai)
{
    auto *linha = new QFrame(pai);
    linha->setFrameShape(QFrame::NoFrame);
    linha->setFixedHeight(1);
    linha->setAutoFillBackground(true);
    Repintura::aoMudarAPaleta(linha, [linha] {
        QPalette pal = linha->palette();
        QColor cor = pal.color(QPalette::WindowText);
        cor.setAlphaF(0.14f);
        pal.setColor(QPalette::Window, cor);
        linha->setPalette(pal);
    });
    return linha;
}

void FundoDaBusca::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(comOpacidade(tom(this, Tom::quaternario), 0.7));
    p.drawRoundedRect(QRectF(rect()), 7, 7);
}

QWidget *dica(const QString &tecla, const QString &texto, QWidget *parent)
{
    return DicaDeTecla::jaTraduzida(tecla, texto, 10.5, parent);
}

void sombrear(QWidget *cartao)
{
    cartao->setGraphicsEffect(new SombraDoCartao(QColor(0, 0, 0, 89), 26, QPointF(0, 10), cartao));
}

void sombrearPeloFundo(QWidget *cartao)
{
    auto *sombra = new SombraDoCartao(QColor(0, 0, 0, 89), 26, QPointF(0, 10), cartao);
    sombra->setFundoOpaco(14);
    cartao->setGraphicsEffect(sombra);
}

void dimensionar(QWidget *cartao, int largura)
{
    // The inner blocks keep the sizes they had for the last content (a list that was two
    // rows high, say) until their own layouts get round to it, after this size is taken.
    for (QWidget *bloco : cartao->findChildren<QWidget *>()) {
        if (QLayout *dentro = bloco->layout()) {
            dentro->invalidate();
            bloco->updateGeometry();
        }
    }
    QLayout *layout = cartao->layout();
    layout->invalidate();
    layout->activate();
    const int altura = layout->hasHeightForWidth() ? layout->heightForWidth(largura)
                                                   : layout->sizeHint().height();
    cartao->setFixedSize(largura, altura);
}

void trocarDicas(QList<QPair<QString, QString>> &atuais,
                 const QList<QPair<QString, QString>> &novas,
                 QWidget *dicas)
{
    if (novas == atuais)
        return;
    atuais = novas;
    QLayout *fila = dicas->layout();
    esvaziar(fila);
    for (const auto &[tecla, oque] : std::as_const(atuais)) {
        QWidget *d = dica(tecla, oque, dicas);
        fila->addWidget(d);
        d->show();
    }
    dicas->parentWidget()->updateGeometry();
}

void ajustarAltura(
    QScrollArea *rolagem, QVBoxLayout *lista, const QWidget *conteudo, int largura, int maxima)
{
    lista->activate();
    const int altura = lista->hasHeightForWidth() ? lista->heightForWidth(largura)
                                                  : conteudo->sizeHint().height();
    rolagem->setFixedHeight(std::min(altura, maxima));
}

QLabel *semLinhas(const QString &texto, const QColor &cor, int vertical, QWidget *conteudo)
{
    QLabel *aviso = rotulo(texto, 13, cor, conteudo);
    aviso->setObjectName(QStringLiteral("semLinhas"));
    aviso->setContentsMargins(16, vertical, 16, vertical);
    aviso->setWordWrap(true);
    return aviso;
}

void esvaziar(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

QScrollArea *listaRolavel(QWidget *cartao, int largura, QWidget *&conteudo, QVBoxLayout *&lista)
{
    auto *rolagem = Disposicao::rolagem(cartao);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rolagem->setFixedWidth(largura);
    rolagem->viewport()->setAutoFillBackground(false);
    // The card's field keeps the keyboard and moves through the rows; the list is no stop of
    // its own for Tab or a click.
    rolagem->setFocusPolicy(Qt::NoFocus);
    conteudo = new QWidget(rolagem);
    conteudo->setAutoFillBackground(false);
    lista = Disposicao::emColuna(conteudo, {0, 4, 0, 4}, 0);
    rolagem->setWidget(conteudo);
    return rolagem;
}

Cartao::Cartao(Fundo fundo, QWidget *parent)
    : QWidget(parent)
    , m_fundo(fundo)
{
    // It keeps the presses in it from the backdrop; to a screen reader, the form it holds.
    PapelAcessivel::definir(this, QAccessible::Form);
}

void Cartao::paintEvent(QPaintEvent *evento)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor janela = palette().color(QPalette::Window);
    switch (m_fundo) {
    case Fundo::translucido:
        p.setBrush(comOpacidade(janela, 0.96));
        p.setPen(QPen(QColor(255, 255, 255, 31), 1));
        break;
    case Fundo::opaco:
        p.setBrush(janela);
        p.setPen(QPen(comOpacidade(tom(this, Tom::primario), 0.12), 1));
        break;
    case Fundo::opacoSemBorda:
        p.setBrush(janela);
        p.setPen(Qt::NoPen);
        break;
    }
    // In bands of rows, over what is repainted: a translucent card is handed to the painter's
    // threads otherwise, and a palette's key, which repaints a few rows of it, paid more in
    // waking them than in the fill.
    desenharCaixaEmFaixas(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, evento->rect());
}

void Cartao::mousePressEvent(QMouseEvent *evento)
{
    evento->accept();
}

QLineEdit *campoDeBusca(qreal pontos, QWidget *parent)
{
    auto *campo = new QLineEdit(parent);
    campo->setAccessibleName(::traduzido(QStringLiteral("Buscar")));
    semMoldura(campo, pontos);
    return campo;
}

void semMoldura(QLineEdit *campo, qreal pontos)
{
    campo->setFrame(false);
    campo->setFont(fonte(campo->parentWidget() ? campo->parentWidget() : campo, pontos));
    QPalette semFundo = campo->palette();
    semFundo.setColor(QPalette::Base, Qt::transparent);
    campo->setPalette(semFundo);
}

FundoDaBusca *caixaDeBusca(QWidget *parent, QLineEdit *&campo)
{
    auto *caixa = new FundoDaBusca(parent);
    auto *linha = Disposicao::emLinha(caixa, {10, 6, 10, 6}, 7);
    linha->addWidget(new SimbolosDaJanela::Simbolo(
        QStringLiteral("magnifyingglass"), 11, tom(parent, Tom::terciario), caixa));
    campo = campoDeBusca(13, caixa);
    linha->addWidget(campo, 1);
    return caixa;
}

QWidget *rodape(QWidget *parent, QHBoxLayout *&margens)
{
    auto *r = new QWidget(parent);
    r->setObjectName(QStringLiteral("rodape"));
    r->setAutoFillBackground(true);
    QPalette cores = r->palette();
    cores.setColor(QPalette::Window, comOpacidade(tom(parent, Tom::primario), 0.03));
    r->setPalette(cores);
    margens = Disposicao::emLinha(r, {16, 8, 16, 8});
    return r;
}

} // namespace CardParts
