#pragma once

#include "base/agents/FonteDeExecucao.h"

// A run whose fields a test sets and announces.
class FonteDeTeste final : public FonteDeExecucao
{
public:
    explicit FonteDeTeste(QString chave = QStringLiteral("/p/horta"),
                          QString nome = QStringLiteral("Horta"))
        : m_chave(std::move(chave))
        , m_nome(std::move(nome))
    {}

    QString nome() const override { return m_nome; }
    bool trabalhando() const override { return m_trabalhando; }
    int segundos() const override { return m_segundos; }
    QList<TarefaDoAgente> tarefas() const override { return m_tarefas; }
    QList<EventoDoStream> eventos() const override { return m_eventos; }
    QString chaveDaJanela() const override { return m_chave; }

    void trabalhar(bool sim, int segundos = 0)
    {
        m_segundos = segundos;
        m_trabalhando = sim;
        emit trabalhandoMudou(sim);
    }
    void definirTarefas(const QList<TarefaDoAgente> &tarefas)
    {
        m_tarefas = tarefas;
        emit tarefasMudaram();
    }
    void acrescentar(EventoDoStream::Tipo tipo, const QString &detalhe)
    {
        EventoDoStream e;
        e.em = QDateTime(QDate(2026, 3, 2), QTime(14, 7), Qt::LocalTime);
        e.tipo = tipo;
        e.detalhe = detalhe;
        m_eventos.append(e);
        emit eventosMudaram();
    }

private:
    QString m_chave;
    QString m_nome;
    bool m_trabalhando = false;
    int m_segundos = 0;
    QList<TarefaDoAgente> m_tarefas;
    QList<EventoDoStream> m_eventos;
};
