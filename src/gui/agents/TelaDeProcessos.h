#pragma once

#include <QList>
#include <QPair>
#include <QWidget>

#include "base/agents/ProcessosDosAgentes.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The processes window's content: a header with the count and the time of the last scan, the
// agents' processes grouped by project (or a line saying there are none), and a footer of key
// hints with the model's notice. It only draws the model; keys are the controller's.
class TelaDeProcessos final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TelaDeProcessos)

public:
    explicit TelaDeProcessos(ProcessosDosAgentes &modelo, QWidget *parent = nullptr);

    QLabel *contagem() const { return m_contagem; }
    QLabel *lidoEm() const { return m_lido; }
    QLabel *vazio() const { return m_vazio; }
    QLabel *aviso() const { return m_aviso; }
    QScrollArea *rolagem() const { return m_rolagem; }
    // The process rows, in the list's order, and the group headers.
    QList<QWidget *> linhas() const { return m_linhas; }
    QList<QWidget *> cabecalhos() const { return m_cabecalhos; }
    QList<QPair<QString, QString>> dicas() const { return m_dicas; }

private:
    void atualizar();
    void montarLinhas();
    QWidget *cabecalho(const ProcessoDeAgente &processo, bool primeiro);
    QWidget *linha(const ProcessoDeAgente &processo, int indice);
    QWidget *dica(const QString &tecla, const QString &texto, QWidget *pai);

    ProcessosDosAgentes &m_modelo;
    QLabel *m_contagem = nullptr;
    QLabel *m_lido = nullptr;
    QStackedWidget *m_corpo = nullptr;
    QLabel *m_vazio = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QVBoxLayout *m_lista = nullptr;
    QLabel *m_aviso = nullptr;
    QList<QWidget *> m_linhas;
    QList<QWidget *> m_cabecalhos;
    QList<ProcessoDeAgente> m_mostrados;
    QList<QPair<QString, QString>> m_dicas;
    int m_focoMostrado = -1;
};
