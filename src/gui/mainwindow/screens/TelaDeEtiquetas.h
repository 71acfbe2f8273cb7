#pragma once

#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "gui/widgets/CamadaFlutuante.h"

class DelegadoDaTelaDeEtiquetas;
class ModeloDaTelaDeEtiquetas;
class QLabel;
class QLineEdit;
class QListView;

// The tags screen over the main window: every tag with its colour, use count and
// description, narrowed by a search, with the name field of a new or renamed tag and the
// description field in place. Rows are drawn as they scroll into view. Its keys come from
// the window's dispatcher; the screen draws the model, turns clicks into the model's
// operations and moves the keyboard between its three fields.
class TelaDeEtiquetas final : public CamadaFlutuante
{
    Q_OBJECT

public:
    TelaDeEtiquetas(ModeloDasEtiquetas &modelo, double escala, QWidget *parent = nullptr);
    ~TelaDeEtiquetas() override;

    static constexpr int kLargura = 640;
    static constexpr int kAlturaMaximaDaLista = 520;

    QLabel *contagem() const { return m_contagem; }
    QWidget *linhaDaBusca() const { return m_linhaDaBusca; }
    QLineEdit *busca() const { return m_busca; }
    QListView *lista() const { return m_lista; }
    QLabel *vazio() const { return m_vazio; }
    // The open name field ("campo-de-etiqueta"), while there is one.
    QLineEdit *campoDaEtiqueta() const;
    // The open description field, while there is one.
    QWidget *campoDaDescricao() const;
    // The list's rows: "novo", "etiqueta:<nome>" or "campo:<nome>".
    QStringList linhas() const;
    // The keyboard to the name field, now and again on the next turn.
    void focarCampo();

protected:
    // Centred both ways, at the list's height.
    void posicionarPainel() override;
    void showEvent(QShowEvent *evento) override;

private:
    void aoMudar(ModeloDasEtiquetas::Campo campo);
    void reconstruir();
    void atualizarCabecalho();
    void atualizarBusca(bool focar);
    void abrirEditores();
    void dimensionarLista();

    ModeloDasEtiquetas &m_modelo;
    double m_escala;
    QLabel *m_contagem = nullptr;
    QWidget *m_linhaDaBusca = nullptr;
    QLineEdit *m_busca = nullptr;
    QListView *m_lista = nullptr;
    QLabel *m_vazio = nullptr;
    ModeloDaTelaDeEtiquetas *m_linhas = nullptr;
    DelegadoDaTelaDeEtiquetas *m_delegado = nullptr;
};
