#pragma once

#include <QList>
#include <QWidget>

#include "base/mainwindow/DemandsModel.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The project selector over the main window: a search field and one row per option of the
// model's `opcoesDaPaleta`. Its keys come from the window's dispatcher before the field sees
// them; the widget only draws the model and writes the typed search back.
class SeletorDeProjeto final : public QWidget
{
    Q_OBJECT

public:
    explicit SeletorDeProjeto(DemandsModel &modelo, QWidget *parent = nullptr);

    QLineEdit *campo() const { return m_campo; }
    QWidget *cartao() const { return m_cartao; }
    QList<QWidget *> linhas() const { return m_linhas; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void aoMudar(DemandsModel::Campo campo);
    void montarLinhas();
    void posicionar();

    DemandsModel &m_modelo;
    QWidget *m_cartao = nullptr;
    QLineEdit *m_campo = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_conteudo = nullptr;
    QVBoxLayout *m_lista = nullptr;
    QList<QWidget *> m_linhas;
};
