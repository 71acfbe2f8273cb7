#pragma once

#include <functional>

#include <QFrame>
#include <QLayout>
#include <QList>

#include "base/agents/PedidoDoAgente.h"

class QPushButton;

// Buttons side by side while they fit the width, else one under the other: no label is
// ever cut.
class LinhaOuColuna final : public QLayout
{
    Q_OBJECT

public:
    static constexpr int kEspacoNaLinha = 7;
    static constexpr int kEspacoNaColuna = 6;

    explicit LinhaOuColuna(QWidget *parent = nullptr);
    ~LinhaOuColuna() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_itens.size()); }
    QLayoutItem *itemAt(int index) const override { return m_itens.value(index); }
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    void setGeometry(const QRect &area) override;

    bool emLinha() const { return m_emLinha; }

private:
    int larguraDaLinha() const;
    int arrumar(const QRect &area, bool aplicar) const;

    QList<QLayoutItem *> m_itens;
    bool m_emLinha = true;
};

// The body of an agent prompt card: what the agent asks, its detail lines, one button per
// option (the first one prominent, other refusals red) and "Abrir no terminal".
class CorpoDoPedidoDoAgente final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CorpoDoPedidoDoAgente)

public:
    CorpoDoPedidoDoAgente(PedidoDoAgente pedido,
                          std::function<void()> aoAbrirTerminal,
                          std::function<void(const PedidoDoAgente::Opcao &)> aoResponder,
                          QWidget *parent = nullptr);

    const PedidoDoAgente &pedido() const { return m_pedido; }
    // The option buttons in the prompt's order, then the terminal button.
    QList<QPushButton *> botoes() const { return m_botoes; }
    QPushButton *terminal() const { return m_terminal; }
    LinhaOuColuna *disposicao() const { return m_disposicao; }

    // The title of an option's button.
    static QString tituloDaOpcao(const PedidoDoAgente::Opcao &opcao);

private:
    PedidoDoAgente m_pedido;
    // Bound per request by the card that builds it, which is rebuilt rather than rewired.
    std::function<void()> m_aoAbrirTerminal;
    std::function<void(const PedidoDoAgente::Opcao &)> m_aoResponder;
    QList<QPushButton *> m_botoes;
    QPushButton *m_terminal = nullptr;
    LinhaOuColuna *m_disposicao = nullptr;
};
