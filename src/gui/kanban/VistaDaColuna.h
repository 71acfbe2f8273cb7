#pragma once

#include <memory>
#include <optional>

#include <QFrame>
#include <QHash>
#include <QString>

#include "base/kanban/Kanban.h"
#include "gui/kanban/CartaoDoKanban.h"

class CampoDoCartao;
class ListaSobDemanda;
class ModeloDoKanban;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// One board column: its name chip, count and agent, its cards, the note on hidden done cards
// and the new-card field or button. Built again only when the values it shows change; a card
// is built when it first comes into view (or is asked for), then kept and built again only
// when its own values change.
class VistaDaColuna final : public QFrame
{
    Q_OBJECT

public:
    struct Valores
    {
        Kanban::Coluna coluna;
        int indice = 0;
        bool emFoco = false;
        std::optional<QString> cartaoEmFoco;
        std::optional<QString> renomeando;
        bool criando = false;

        bool operator==(const Valores &) const = default;
    };

    static constexpr int kLargura = 286;

    // `medida` sizes the cards not built yet; the board's columns share one. With
    // `cartoesAdiados`, no card is built, not even those in view, until `soltarCartoes`: the list
    // is measured and laid out as it would be, so a column out of the board's view costs the
    // turn that opens the board nothing for its cards.
    VistaDaColuna(ModeloDoKanban &modelo,
                  const Valores &valores,
                  std::shared_ptr<MedidaDoCartao> medida,
                  QWidget *parent = nullptr,
                  bool cartoesAdiados = false);

    void definir(const Valores &valores);
    const Valores &valores() const { return m_valores; }
    QColor cor() const;
    // The card's widget, built if it was not yet in view; null for a card not in the column.
    CartaoDoKanban *cartao(const QString &id);
    // Builds the cards in view that were held back; false if none were.
    bool soltarCartoes();
    bool cartoesAdiados() const { return m_cartoesAdiados; }
    // The cards' widgets built so far, shown or waiting out of view.
    QList<CartaoDoKanban *> cartoesConstruidos() const { return m_cartoes.values(); }

    static int construcoes;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void construir(const std::optional<Valores> &antes);
    void cabecalho();
    void definirCartoes();

    ModeloDoKanban &m_modelo;
    Valores m_valores;
    bool m_soltandoNoFim = false;
    bool m_cartoesAdiados = false;
    QWidget *m_cabecalho = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QVBoxLayout *m_lista = nullptr;
    ListaSobDemanda *m_listaDeCartoes = nullptr;
    const std::shared_ptr<MedidaDoCartao> m_medida;
    QList<CartaoDoKanban::Valores> m_valoresDosCartoes;
    QHash<QString, CartaoDoKanban *> m_cartoes;
    QLabel *m_escondidas = nullptr;
    CampoDoCartao *m_campo = nullptr;
    QToolButton *m_nova = nullptr;
};
