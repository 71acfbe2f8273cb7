#pragma once

#include <QList>
#include <QPair>

#include "base/navigation/ModeloDaBuscaGeral.h"
#include "gui/widgets/CamadaFlutuante.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The global search over a main window: the field with the done-tasks switch and the count,
// the ranked hits with their excerpts, and a footer of key hints and scope. It shows the
// window model's search state and edits the query and the switch; the keys reach the model
// through the window's dispatch. Built anew at each opening.
class TelaDeBusca final : public CamadaFlutuante
{
    Q_OBJECT

public:
    explicit TelaDeBusca(ModeloDaBuscaGeral &modelo, QWidget *parent = nullptr);

    QLineEdit *campo() const { return m_campo; }
    QCheckBox *concluidas() const { return m_concluidas; }
    QLabel *contagem() const { return m_contagem; }
    QScrollArea *rolagem() const { return m_rolagem; }
    QList<QWidget *> linhas() const { return m_linhas; }
    // The text shown in place of hits; empty while hits show.
    QString textoVazio() const;
    QString escopo() const;
    const QList<QPair<QString, QString>> &dicas() const { return m_dicas; }

    // A hit's date as the row shows it: the weekday form within this week, else the day.
    static QString dataNaLinha(const QDateTime &em, const QDate &hoje);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void aoMudar(ModeloDaBuscaGeral::Campo campo);
    void montarLinhas();
    void mostrarDestacada();

    ModeloDaBuscaGeral &m_modelo;
    QLineEdit *m_campo = nullptr;
    QCheckBox *m_concluidas = nullptr;
    QLabel *m_contagem = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_conteudo = nullptr;
    QVBoxLayout *m_lista = nullptr;
    QLabel *m_vazio = nullptr;
    QLabel *m_escopo = nullptr;
    QList<QWidget *> m_linhas;
    QList<QPair<QString, QString>> m_dicas;
};
