#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "base/agents/FonteDeExecucao.h"
#include "base/agents/InterpreteDoStream.h"

class QTimer;
class SerialQueue;

// Follows one live session's transcript for one request: finds the session among the
// agent's session records, reads the transcript's last 6 MB at once and then, every
// second, what was appended, and publishes the feed, the agent's task list and whether the
// session is busy. Main thread only; the file is read on the follower's own serial queue.
class SeguidorDeTranscrito final : public FonteDeExecucao
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeguidorDeTranscrito)

public:
    using Relogio = std::function<QDateTime()>;

    static constexpr qint64 kJanelaInicial = 6000000;
    static constexpr int kMaximoDeEventos = 1000;

    SeguidorDeTranscrito(QString nome,
                         QString chaveDaJanela,
                         QString sessao,
                         QDateTime desde,
                         Relogio relogio = {},
                         QObject *parent = nullptr);
    ~SeguidorDeTranscrito() override;

    QString nome() const override { return m_nome; }
    bool trabalhando() const override { return m_trabalhando; }
    int segundos() const override;
    QList<TarefaDoAgente> tarefas() const override { return m_tarefas; }
    QList<EventoDoStream> eventos() const override { return m_eventos; }
    QString chaveDaJanela() const override { return m_chaveDaJanela; }

    const QString &sessao() const { return m_sessao; }
    const QDateTime &desde() const { return m_desde; }
    const InterpreteDoStream &interprete() const { return m_interprete; }
    std::optional<QString> arquivo() const { return m_arquivo; }
    std::optional<QString> registroDaSessao() const { return m_registroDaSessao; }
    quint64 posicao() const { return m_posicao; }

    // Starts following; called once, right after creation.
    void iniciar();
    // One beat of the 1 s timer: reads what was appended and refreshes the busy state.
    void tique();
    // Waits for the reads already scheduled and applies what they brought (tests, shutdown).
    void esperarLeituras();

    // The "timestamp" of a transcript line: internet date-time with a fraction of a second.
    static std::optional<QDateTime> lerData(const QString &texto);

private:
    struct SessaoAchada
    {
        std::optional<QString> sessionId;
        QString status;
        QString registro;
    };

    static std::optional<SessaoAchada> acharSessao(const QString &nome);
    static std::optional<QString> acharTranscrito(const QString &sessionId);
    void lerNovidades(bool descartandoPrimeiraLinha);
    void processar(const QByteArray &dados, bool descartandoPrimeiraLinha);
    QDateTime agora() const;

    const QString m_nome;
    const QString m_chaveDaJanela;
    const QString m_sessao;
    const QDateTime m_desde;
    Relogio m_relogio;
    bool m_trabalhando = false;
    QList<TarefaDoAgente> m_tarefas;
    QList<EventoDoStream> m_eventos;
    InterpreteDoStream m_interprete;
    std::optional<QString> m_arquivo;
    std::optional<QString> m_registroDaSessao;
    quint64 m_posicao = 0;
    QByteArray m_sobra;
    // The cut line at the start of the first read is dropped even when its line feed only
    // arrives with a later read.
    bool m_descartandoAteAQuebra = false;
    QTimer *m_timer = nullptr;
    std::unique_ptr<SerialQueue> m_leitura;
};
