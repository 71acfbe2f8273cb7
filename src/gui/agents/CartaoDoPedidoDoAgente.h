#pragma once

#include <functional>

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

class CorpoDoPedidoDoAgente;
class PedidosDoAgente;

// The prompt card of a project's thread: shown while the watcher publishes a prompt for the
// project, answered through the watcher. Takes no room when there is none.
class CartaoDoPedidoDoAgente final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoDoPedidoDoAgente)

public:
    CartaoDoPedidoDoAgente(QString projeto,
                           std::function<void()> aoAbrirTerminal,
                           PedidosDoAgente &pedidos,
                           QWidget *parent = nullptr);

    CorpoDoPedidoDoAgente *corpo() const { return m_corpo; }

private:
    void atualizar();

    const QString m_projeto;
    // Bound per request by the card that builds it, which is rebuilt rather than rewired.
    std::function<void()> m_aoAbrirTerminal;
    PedidosDoAgente &m_pedidos;
    QPointer<CorpoDoPedidoDoAgente> m_corpo;
};

// The badge of a thread row whose project's agent waits at a prompt.
class SeloDoPedidoDoAgente final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeloDoPedidoDoAgente)

public:
    SeloDoPedidoDoAgente(QString projeto, PedidosDoAgente &pedidos, QWidget *parent = nullptr);

private:
    void atualizar();

    const QString m_projeto;
    PedidosDoAgente &m_pedidos;
};
