#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include "gui/widgets/CamadaFlutuante.h"

class DemandsModel;
class EstadoDosComandos;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

// The command palette over a main window: a field, the commands that match it and a footer
// of key hints with the count. It reads the window model's ranked commands and observes only
// the palette's state; the window's key dispatch drives the model. Built anew at each opening.
class PaletaDeComandos final : public CamadaFlutuante
{
    Q_OBJECT

public:
    PaletaDeComandos(EstadoDosComandos &estado, DemandsModel &modelo, QWidget *parent = nullptr);

    QLineEdit *campo() const { return m_campo; }
    // The rows as drawn, in result order; none while the table is being built.
    QList<QWidget *> linhas() const { return m_linhas; }
    // The text shown in place of rows; empty while rows show.
    QString textoVazio() const;
    // The count at the footer's end; empty while loading.
    QString contagem() const;
    QWidget *areaDosResultados() const { return m_area; }
    QScrollArea *rolagem() const { return m_rolagem; }
    // Where the list scrolls to (the animation's end when one runs).
    int rolagemPedida() const { return m_rolagemPedida; }
    const QList<QPair<QString, QString>> &dicas() const { return m_dicas; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void aoMudar();
    void montarLinhas();
    void destacar(int antes, int agora);
    void centrarDestacada();

    EstadoDosComandos &m_estado;
    DemandsModel &m_modelo;
    QLineEdit *m_campo = nullptr;
    QWidget *m_area = nullptr;
    QVBoxLayout *m_colunaDaArea = nullptr;
    QWidget *m_espera = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_conteudo = nullptr;
    QVBoxLayout *m_lista = nullptr;
    QLabel *m_vazio = nullptr;
    QLabel *m_contagem = nullptr;
    QList<QWidget *> m_linhas;
    QList<QPair<QString, QString>> m_dicas;
    QPointer<QVariantAnimation> m_animacao;
    int m_rolagemPedida = 0;
    // What the rows were last drawn for.
    QString m_buscaDesenhada;
    bool m_carregandoDesenhado = true;
    int m_destacadaDesenhada = -1;
};

// The palette's permanent place in the window: it shows a fresh palette while the palette is
// open and nothing otherwise, following only the palette's state.
class HospedeDosComandos final : public QWidget
{
    Q_OBJECT

public:
    HospedeDosComandos(EstadoDosComandos &estado, DemandsModel &modelo, QWidget *parent = nullptr);

    PaletaDeComandos *paleta() const { return m_paleta; }
    bool desenhando() const;

signals:
    void desenhoMudou();

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void aoMudar();

    EstadoDosComandos &m_estado;
    DemandsModel &m_modelo;
    QPointer<PaletaDeComandos> m_paleta;
};
