#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class CartaoDePendencia;
class LinhaRespondida;
class PainelDaMissao;
class PendenciasDoTobrin;
class QVBoxLayout;

// The research agent's corner of today: the answers given today, the questions it waits on
// as cards, and one board per mission. While on screen it keeps the model refreshing.
class CartoesDoTobrin final : public QWidget
{
public:
    CartoesDoTobrin(PendenciasDoTobrin &modelo, QWidget *parent);
    ~CartoesDoTobrin() override;

    QList<LinhaRespondida *> linhas() const;
    QList<CartaoDePendencia *> cartoes() const;
    QList<PainelDaMissao *> paineis() const;

protected:
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;

private:
    void atualizar();
    void entrou();
    void saiu();

    QPointer<PendenciasDoTobrin> m_modelo;
    QVBoxLayout *m_pilha = nullptr;
    // Kept by identity across refreshes, so a card keeps what is being typed.
    QHash<QString, LinhaRespondida *> m_linhas;
    QHash<QString, CartaoDePendencia *> m_cartoes;
    QHash<QString, PainelDaMissao *> m_paineis;
    QList<QWidget *> m_ordem;
    bool m_naTela = false;
};
