#pragma once

#include <QList>
#include <QPair>

#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "gui/widgets/CamadaFlutuante.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

// The go-to-thread palette over a main window: a field, the open threads that match it (at
// most 8, best first) and a footer of key hints. Every state lives in the list model; the
// view binds the field to `buscaPaleta`, shows the rows and handles the mouse. The window's
// key dispatch drives the model; the view is built anew at each opening.
class PaletaDeThreads final : public CamadaFlutuante
{
    Q_OBJECT

public:
    explicit PaletaDeThreads(ModeloDaColunaDaLista &modelo, QWidget *parent = nullptr);

    QLineEdit *campo() const { return m_campo; }
    QList<QWidget *> linhas() const { return m_linhas; }
    // The text shown in place of rows; empty while rows show.
    QString textoVazio() const;
    const QList<QPair<QString, QString>> &dicas() const { return m_dicas; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void aoMudar(ModeloDaColunaDaLista::Campo campo);
    void montarLinhas();

    ModeloDaColunaDaLista &m_modelo;
    QLineEdit *m_campo = nullptr;
    QWidget *m_resultados = nullptr;
    QVBoxLayout *m_lista = nullptr;
    QLabel *m_vazio = nullptr;
    QList<QWidget *> m_linhas;
    QList<QPair<QString, QString>> m_dicas;
};
