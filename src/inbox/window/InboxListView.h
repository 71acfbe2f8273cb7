#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

class DictationInlineView;
class DictationModel;
class InboxItemCard;
class InboxModel;
class MigrationView;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace EstiloDoInbox {
class Spinner;
}

// What lies over the list while an item's migration form is open: a black layer at 60 % that
// closes the form on a click, and the form in its card. Each opening makes the form afresh for
// the item; closing drops it.
class CamadaDaMigracao final : public QWidget
{
    Q_OBJECT

public:
    CamadaDaMigracao(InboxModel &model, DictationModel &dictation, QWidget *parent);

    // Shows the form for the model's migrating item.
    void mostrar();
    // Drops the form.
    void esconder();
    QWidget *formulario() const { return m_formulario; }
    // The form of the item, while the layer shows one.
    MigrationView *vista() const { return m_vista; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void fechar();

    InboxModel &m_model;
    DictationModel &m_dictation;
    QWidget *m_formulario;
    MigrationView *m_vista = nullptr;
};

// The inbox window's content: the header with the refresh button and the loading spinner,
// the notice line, the empty state, the cards (made as they come into view) with the dictation
// line under the dictated card, and the key hint; the migration layer over it all. It takes
// no key itself: the inbox keyboard has them all.
class InboxListView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLargura = 520;
    static constexpr int kAltura = 680;

    InboxListView(InboxModel &model, DictationModel &dictation, QWidget *parent = nullptr);

    // The cards made so far, in row order.
    const QList<InboxItemCard *> &cartoes() const { return m_cartoes; }
    // Makes the rows up to that one (when listed) and answers its card.
    InboxItemCard *cartao(int linha);

    QLabel *titulo() const { return m_titulo; }
    QPushButton *atualizar() const { return m_atualizar; }
    EstiloDoInbox::Spinner *girador() const { return m_girador; }
    QLabel *status() const { return m_status; }
    QLabel *vazio() const { return m_vazio; }
    QLabel *dica() const { return m_dica; }
    QScrollArea *rolagem() const { return m_rolagem; }
    DictationInlineView *linhaDoDitado() const { return m_linhaDoDitado; }
    CamadaDaMigracao *camadaDaMigracao() const { return m_camada; }

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void atualizarTudo();
    void reconciliarCartoes();
    void mostrarCartao(int linha);
    InboxItemCard *novoCartao();
    // Makes rows until the made ones reach past the visible part of the list.
    void completarVisiveis();
    void fazerLinhasAte(int linha);
    void assentar();
    void colocarLinhaDoDitado();
    // The pictures of the placeholders that just came into view.
    void pedirImagensVisiveis();
    void rolarParaSelecao();

    InboxModel &m_model;
    DictationModel &m_dictation;
    QLabel *m_titulo;
    EstiloDoInbox::Spinner *m_girador;
    QPushButton *m_atualizar;
    QLabel *m_status;
    QLabel *m_vazio;
    QScrollArea *m_rolagem;
    QWidget *m_conteudo;
    QVBoxLayout *m_linhas;
    QLabel *m_dica;
    DictationInlineView *m_linhaDoDitado;
    CamadaDaMigracao *m_camada;
    QList<InboxItemCard *> m_cartoes;
    // Placeholders in view at the last look, by item id.
    QSet<qint64> m_esperasVistas;
    int m_selecaoVista;
    bool m_atualizando = false;
};
