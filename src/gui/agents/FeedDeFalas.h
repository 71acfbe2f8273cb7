#pragma once

#include <functional>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include "base/agents/FonteDeExecucao.h"

class QLabel;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;

// What an agent says between its steps, over any run that the following window can show:
// a header (working or stopped, for how long, tasks done), the agent's task list, then its
// warnings and its last 80 speeches, newest at the bottom.
class FeedDeFalas final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeedDeFalas)

public:
    static constexpr int kMaximoDeFalas = 80;

    explicit FeedDeFalas(FonteDeExecucao *modelo,
                         std::function<void()> aoFechar = {},
                         QWidget *parent = nullptr);

    FonteDeExecucao *modelo() const { return m_modelo; }

    // "59s", then "1min 0s", "2min 5s", ...
    static QString tempo(int segundos);
    // The agent's words and the warnings that the feed lists, as it lists them.
    static QList<EventoDoStream> falas(const QList<EventoDoStream> &eventos);
    static QList<EventoDoStream> avisos(const QList<EventoDoStream> &eventos);

private:
    void montarCabecalho(QVBoxLayout *raiz);
    void atualizarCabecalho();
    void atualizarTarefas();
    void atualizarFeed();
    QWidget *fala(const EventoDoStream &evento);

    QPointer<FonteDeExecucao> m_modelo;
    // Handed in by whoever opens this overlay, which is built anew for each opening.
    std::function<void()> m_aoFechar;

    QLabel *m_simbolo = nullptr;
    QLabel *m_nome = nullptr;
    QLabel *m_situacao = nullptr;
    QLabel *m_contagem = nullptr;
    QTimer *m_segundos = nullptr;
    QTimer *m_pulso = nullptr;
    QWidget *m_tarefas = nullptr;
    QWidget *m_divisorDasTarefas = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QVBoxLayout *m_itens = nullptr;
    QWidget *m_vazio = nullptr;
    QLabel *m_vazioTitulo = nullptr;
    QWidget *m_trabalhandoLinha = nullptr;
    QList<QWidget *> m_avisos;
    QHash<QUuid, QWidget *> m_falas;
    QUuid m_ultimaFala;
    bool m_rolarAoFim = false;
    bool m_exibido = false;
};
