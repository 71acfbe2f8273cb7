#pragma once

#include <QList>
#include <QPair>

#include "gui/widgets/CamadaFlutuante.h"

class Flags;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
struct Tecla;

// The flag manager: a keyboard-driven card over the hosting window's content. All its state
// lives in the model; laid over a parent, the panel covers it and shows while the model is open.
class TelaDeFlags final : public CamadaFlutuante
{
    Q_OBJECT

public:
    explicit TelaDeFlags(Flags &flags, QWidget *parent = nullptr);

    // The panel's keys, for the hosting window; false for a key left to the text field.
    bool tratarTecla(QKeyEvent *evento);
    // The one key table of the panel, for its own field and for a window's key dispatch.
    static bool tratar(Flags &flags, const Tecla &tecla);

    QLineEdit *campo() const { return m_campo; }
    QWidget *cartao() const { return m_cartao; }
    QLabel *aviso() const { return m_aviso; }
    // The line shown in place of rows, or an empty text while rows show.
    QString textoSemLinhas() const;
    // The footer's hints: key and label as looked up.
    QList<QPair<QString, QString>> dicas() const { return m_dicas; }
    QList<QWidget *> linhas() const { return m_linhas; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void atualizar();
    void montarRodape();
    void cobrirPai();
    void focar();

    Flags &m_flags;
    QWidget *m_cartao = nullptr;
    QLineEdit *m_campo = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_conteudo = nullptr;
    QVBoxLayout *m_lista = nullptr;
    QLabel *m_aviso = nullptr;
    QLabel *m_semLinhas = nullptr;
    QWidget *m_rodape = nullptr;
    // The hints, in rows that wrap.
    QWidget *m_dicasDoRodape = nullptr;
    QList<QWidget *> m_linhas;
    QList<QPair<QString, QString>> m_dicas;
};
