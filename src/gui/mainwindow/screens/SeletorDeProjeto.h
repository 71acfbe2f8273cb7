#pragma once

#include <vector>

#include <QList>

#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "gui/widgets/CamadaFlutuante.h"

class ListaSobDemanda;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The project selector over the main window: a search field and one row per option of the
// list model's `opcoesDaPaleta`. Its keys come from the window's dispatcher before the field sees
// them; the widget only draws the model and writes the typed search back.
class SeletorDeProjeto final : public CamadaFlutuante
{
    Q_OBJECT

public:
    explicit SeletorDeProjeto(ModeloDaColunaDaLista &modelo, QWidget *parent = nullptr);

    QLineEdit *campo() const { return m_campo; }
    QWidget *cartao() const { return m_cartao; }
    // The rows built, in their order: a row comes into being when it first comes into view.
    QList<QWidget *> linhas() const;

protected:
    // Centred, a tenth of the height below the top and no lower than the usual distance.
    void posicionarPainel() override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void aoMudar(ModeloDaColunaDaLista::Campo campo);
    void montarLinhas();
    void destacar();
    void rolarAteADestacada();
    QWidget *linhaPara(int indice);
    QString chaveDaLinha(int indice) const;
    bool marcada(const ModeloDaColunaDaLista::OpcaoDaPaleta &o) const;

    ModeloDaColunaDaLista &m_modelo;
    QWidget *m_cartao = nullptr;
    QLineEdit *m_campo = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_conteudo = nullptr;
    QVBoxLayout *m_lista = nullptr;
    ListaSobDemanda *m_listaDeLinhas = nullptr;
    QWidget *m_medida = nullptr;
    QList<ModeloDaColunaDaLista::OpcaoDaPaleta> m_opcoes;
    // Each option's row while it is built, in the options' order.
    std::vector<QWidget *> m_linhas;
    // Every row made while the selector is open; the first m_livres show an option now.
    QList<QWidget *> m_guardadas;
    qsizetype m_livres = 0;
    int m_destacada = -1;
};
