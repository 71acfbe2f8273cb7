#include "gui/agents/CartaoDoPedidoDoAgente.h"

#include <QVBoxLayout>

#include "base/agents/PedidosDoAgente.h"
#include "base/config/Traducao.h"
#include "gui/agents/CoresDoAgente.h"
#include "gui/agents/CorpoDoPedidoDoAgente.h"
#include "gui/widgets/Disposicao.h"

CartaoDoPedidoDoAgente::CartaoDoPedidoDoAgente(QString projeto,
                                               std::function<void()> aoAbrirTerminal,
                                               PedidosDoAgente &pedidos,
                                               QWidget *parent)
    : QWidget(parent)
    , m_projeto(std::move(projeto))
    , m_aoAbrirTerminal(std::move(aoAbrirTerminal))
    , m_pedidos(pedidos)
{
    Disposicao::emColuna(this, {});
    connect(&m_pedidos, &PedidosDoAgente::pedidosMudaram, this, &CartaoDoPedidoDoAgente::atualizar);
    atualizar();
}

void CartaoDoPedidoDoAgente::atualizar()
{
    const std::optional<PedidoDoAgente> pedido = m_pedidos.pedido(m_projeto);
    if (m_corpo && pedido && m_corpo->pedido() == *pedido)
        return;
    if (m_corpo) {
        // It may be the card whose button is being pressed right now.
        m_corpo->hide();
        m_corpo->deleteLater();
        m_corpo = nullptr;
    }
    setVisible(pedido.has_value());
    if (!pedido)
        return;
    m_corpo = new CorpoDoPedidoDoAgente(
        *pedido,
        [this] {
            if (m_aoAbrirTerminal)
                m_aoAbrirTerminal();
        },
        [this, pedido = *pedido](const PedidoDoAgente::Opcao &opcao) {
            // The card may go while answering; copy what the answer needs first.
            PedidosDoAgente &pedidos = m_pedidos;
            const QString projeto = m_projeto;
            pedidos.responder(pedido, opcao, projeto);
        },
        this);
    layout()->addWidget(m_corpo);
}

SeloDoPedidoDoAgente::SeloDoPedidoDoAgente(QString projeto,
                                           PedidosDoAgente &pedidos,
                                           QWidget *parent)
    : QLabel(parent)
    , m_projeto(std::move(projeto))
    , m_pedidos(pedidos)
{
    setFont(CoresDoAgente::fonte(11, QFont::DemiBold));
    CoresDoAgente::pintarTexto(this, CoresDoAgente::laranja());
    connect(&m_pedidos, &PedidosDoAgente::pedidosMudaram, this, &SeloDoPedidoDoAgente::atualizar);
    atualizar();
}

void SeloDoPedidoDoAgente::atualizar()
{
    const std::optional<PedidoDoAgente> pedido = m_pedidos.pedido(m_projeto);
    setVisible(pedido.has_value());
    if (!pedido)
        return;
    setText(pedido->tipo == PedidoDoAgente::Tipo::permissao
                ? traduzido(QStringLiteral("· pedindo permissão"))
                : traduzido(QStringLiteral("· esperando resposta")));
}
