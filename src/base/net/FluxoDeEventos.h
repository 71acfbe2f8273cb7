#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QThread;

// Cuts a server-sent event stream into named events, chunk by chunk as the bytes arrive.
class LeitorDeEventos
{
public:
    struct Evento
    {
        QString nome;
        QString dados;

        bool operator==(const Evento &) const = default;
    };

    static constexpr qsizetype kLimiteDoBuffer = 64000;

    // The events the chunk completes. A character cut by the chunk's end waits for the
    // next chunk; a chunk that is not UTF-8 is dropped whole.
    QList<Evento> receber(const QByteArray &pedaco);
    // One block of lines; nothing for a block without data or name.
    static std::optional<Evento> interpretar(const QString &bloco);

private:
    QByteArray m_incompleto;
    QString m_buffer;
};

// One long-lived connection to a server's event stream. Reports the accepted connection,
// each event and each loss through its signals, on the main thread, and reconnects by itself
// after 2, 4, 8, 16 and then every 30 s until `fechar()`.
class FluxoDeEventos final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FluxoDeEventos)

public:
    using Agendar = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

    // `agendar` runs the reconnection later on the main thread (a timer when unset).
    FluxoDeEventos(const QUrl &url,
                   const QString &token,
                   Agendar agendar = {},
                   QObject *parent = nullptr);
    ~FluxoDeEventos() override;

    void abrir();
    void fechar();

    int tentativas() const { return m_tentativas; }
    bool fechado() const { return m_fechado; }

    static constexpr int kMaximoDeTentativas = 6;
    static constexpr int kEsperaMaximaSegundos = 30;

signals:
    void abriu();
    void chegou(const QString &nome, const QString &dados);
    void caiu(const QString &motivo);

private:
    void conectar();
    void reconectar();
    void aceita(quint64 conexao);
    void terminou(quint64 conexao, const QString &motivo);

    QUrl m_url;
    QString m_token;
    // A one-shot timer per reconnection, which tests run by hand.
    Agendar m_agendar;
    bool m_fechado = false;
    int m_tentativas = 0;
    // Numbers the connection and the pending reconnection, so reports of an older one and a
    // reconnection that was replaced or cancelled are dropped.
    quint64 m_conexao = 0;
    quint64 m_reconexao = 0;
    std::shared_ptr<std::atomic<bool>> m_cancelado;
    // Threads of this stream's connections still running; they end soon after a cancel.
    QList<QPointer<QThread>> m_threads;
};
