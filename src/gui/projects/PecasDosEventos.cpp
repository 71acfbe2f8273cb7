#include "gui/projects/PecasDosEventos.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "base/config/Traducao.h"
#include "gui/compose/PecasDaComposicao.h"

namespace PecasDosEventos {

QLabel *sobrescrito(const QString &texto, QWidget *parent)
{
    auto *rotulo = new QLabel(texto, parent);
    QFont f = Composicao::fonte(10, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    rotulo->setFont(f);
    Composicao::pintarTexto(rotulo, Composicao::terciaria(rotulo->palette()));
    return rotulo;
}

QScrollArea *rolagem(int altura, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("lista"));
    area->setFixedHeight(altura);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

QLabel *vazio(const QString &texto, QWidget *parent)
{
    auto *rotulo = new QLabel(texto, parent);
    rotulo->setObjectName(QStringLiteral("vazio"));
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setWordWrap(true);
    rotulo->setMargin(6);
    rotulo->setFont(Composicao::fonte(11));
    Composicao::pintarTexto(rotulo, Composicao::terciaria(rotulo->palette()));
    return rotulo;
}

Composicao::LinhaDaLista *linha(QWidget *parent)
{
    auto *l = new Composicao::LinhaDaLista(parent);
    l->raio = 5;
    auto *dentro = new QHBoxLayout(l);
    dentro->setContentsMargins(6, 4, 6, 4);
    return l;
}

QHBoxLayout *rodape(const QString &dica, QPushButton **cancelar, QWidget *parent)
{
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(dica, parent);
    rotulo->setObjectName(QStringLiteral("dica"));
    rotulo->setFont(Composicao::fonte(10));
    Composicao::pintarTexto(rotulo, Composicao::terciaria(rotulo->palette()));
    linha->addWidget(rotulo);
    linha->addStretch(1);
    auto *botao = new QPushButton(traduzido(QStringLiteral("Cancelar")), parent);
    botao->setObjectName(QStringLiteral("cancelar"));
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setFont(Composicao::fonte(11));
    linha->addWidget(botao);
    *cancelar = botao;
    return linha;
}

} // namespace PecasDosEventos
