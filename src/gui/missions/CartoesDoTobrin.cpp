#include "gui/missions/CartoesDoTobrin.h"

#include <QSet>
#include <QVBoxLayout>

#include "base/missions/PendenciasDoTobrin.h"
#include "gui/missions/CartaoDePendencia.h"
#include "gui/missions/LinhaRespondida.h"
#include "gui/missions/PainelDaMissao.h"
#include "gui/widgets/Disposicao.h"

CartoesDoTobrin::CartoesDoTobrin(PendenciasDoTobrin &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(&modelo)
{
    setObjectName(QStringLiteral("cartoesDoTobrin"));
    m_pilha = Disposicao::emColuna(this, {}, 10);
    connect(&modelo, &PendenciasDoTobrin::pendenciasMudaram, this, [this] { atualizar(); });
    connect(&modelo, &PendenciasDoTobrin::missoesMudaram, this, [this] { atualizar(); });
    connect(&modelo, &PendenciasDoTobrin::respondidasMudaram, this, [this] { atualizar(); });
    atualizar();
}

CartoesDoTobrin::~CartoesDoTobrin()
{
    saiu();
}

void CartoesDoTobrin::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    entrou();
}

void CartoesDoTobrin::hideEvent(QHideEvent *evento)
{
    QWidget::hideEvent(evento);
    saiu();
}

void CartoesDoTobrin::entrou()
{
    if (m_naTela || !m_modelo)
        return;
    m_naTela = true;
    m_modelo->apareceu();
}

void CartoesDoTobrin::saiu()
{
    if (!m_naTela)
        return;
    m_naTela = false;
    if (m_modelo)
        m_modelo->sumiu();
}

QList<LinhaRespondida *> CartoesDoTobrin::linhas() const
{
    QList<LinhaRespondida *> saida;
    for (QWidget *w : m_ordem) {
        if (auto *l = dynamic_cast<LinhaRespondida *>(w))
            saida.append(l);
    }
    return saida;
}

QList<CartaoDePendencia *> CartoesDoTobrin::cartoes() const
{
    QList<CartaoDePendencia *> saida;
    for (QWidget *w : m_ordem) {
        if (auto *c = dynamic_cast<CartaoDePendencia *>(w))
            saida.append(c);
    }
    return saida;
}

QList<PainelDaMissao *> CartoesDoTobrin::paineis() const
{
    QList<PainelDaMissao *> saida;
    for (QWidget *w : m_ordem) {
        if (auto *p = dynamic_cast<PainelDaMissao *>(w))
            saida.append(p);
    }
    return saida;
}

void CartoesDoTobrin::atualizar()
{
    if (!m_modelo)
        return;
    const PendenciasDoTobrin &modelo = *m_modelo;
    const QDate hoje = modelo.agora().toLocalTime().date();
    QList<QWidget *> ordem;

    QHash<QString, LinhaRespondida *> linhas;
    for (const auto &r : modelo.respondidas()) {
        if (r.em.toLocalTime().date() != hoje || linhas.contains(r.id))
            continue;
        LinhaRespondida *l = m_linhas.take(r.id);
        if (l && !(l->resposta() == r)) {
            l->deleteLater();
            l = nullptr;
        }
        if (!l)
            l = new LinhaRespondida(r, this);
        linhas.insert(r.id, l);
        ordem.append(l);
    }

    QHash<QString, CartaoDePendencia *> cartoes;
    QSet<QString> comCartao;
    for (const auto &p : modelo.pendencias()) {
        if (cartoes.contains(p.id))
            continue;
        CartaoDePendencia *c = m_cartoes.take(p.id);
        if (c)
            c->setPendencia(p);
        else
            c = new CartaoDePendencia(*m_modelo, p, this);
        cartoes.insert(p.id, c);
        comCartao.insert(p.id);
        ordem.append(c);
    }

    QHash<QString, PainelDaMissao *> paineis;
    for (const auto &m : modelo.missoes()) {
        const QString id = m.id();
        if (paineis.contains(id))
            continue;
        PainelDaMissao *p = m_paineis.take(id);
        if (p)
            p->setMissao(m, comCartao);
        else
            p = new PainelDaMissao(m, false, *m_modelo, comCartao, this);
        paineis.insert(id, p);
        ordem.append(p);
    }

    // What left the lists goes after this turn: its own completion may have led here.
    for (QWidget *w : std::as_const(m_linhas))
        w->hide(), w->deleteLater();
    for (QWidget *w : std::as_const(m_cartoes))
        w->hide(), w->deleteLater();
    for (QWidget *w : std::as_const(m_paineis))
        w->hide(), w->deleteLater();
    m_linhas = linhas;
    m_cartoes = cartoes;
    m_paineis = paineis;

    for (QWidget *w : std::as_const(m_ordem))
        m_pilha->removeWidget(w);
    for (QWidget *w : std::as_const(ordem)) {
        m_pilha->addWidget(w);
        w->show();
    }
    m_ordem = ordem;
    m_pilha->setContentsMargins(0, ordem.isEmpty() ? 0 : 6, 0, 0);
    updateGeometry();
}
