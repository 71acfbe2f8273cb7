#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

class QTimer;

// One process that a coding agent's session started (or that outlived it).
struct ProcessoDeAgente
{
    qint32 pid = 0;
    QString projeto;
    QString icone;
    // The whole command line as ps prints it.
    QString comando;
    // The running time as ps prints it ("01:02:03").
    QString tempo;
    double cpu = 0;
    qint64 memoriaMB = 0;
    // Listening TCP ports, ascending, each once.
    QList<int> portas;
    // The agent session that started it is gone.
    bool orfao = false;
    // When the kernel started it, read with the scan: a later stop checks it is still this one.
    std::optional<quint64> inicio;

    bool operator==(const ProcessoDeAgente &) const = default;

    // http://localhost and the lowest port; nothing without ports.
    std::optional<QUrl> endereco() const;
    // The executable's name ("node" for "/usr/local/bin/node server.js").
    QString programa() const;
};

// What a scan reads; called off the main thread.
class FontesDosProcessos
{
public:
    virtual ~FontesDosProcessos() = default;

    // Runs a program for its standard output (at most 5 s); nothing when it cannot start.
    virtual std::optional<QString> rodar(const QString &programa, const QStringList &args) = 0;
    // The channel announcements (Canal::estado) and the registry's raw entries.
    virtual QList<QJsonObject> canais() = 0;
    virtual QList<QJsonObject> projetos() = 0;
    // Where the kernel's process entries are, for the start times and, without lsof, the
    // listening ports.
    virtual QString proc() = 0;
    // The programs that list listening ports, the first one that runs wins.
    virtual QStringList lsof() = 0;
};

// What the processes window does to the machine; main thread.
class AcoesDosProcessos
{
public:
    virtual ~AcoesDosProcessos() = default;

    // kill(2); signal 0 probes.
    virtual bool sinalizar(qint32 pid, int sinal) = 0;
    virtual void abrirEndereco(const QUrl &url) = 0;
    virtual void bipe() = 0;
    // Runs the action later on the main thread.
    virtual void depois(std::chrono::milliseconds espera, std::function<void()> acao) = 0;
};

class ServicosDosProcessos : public FontesDosProcessos, public AcoesDosProcessos
{
};

// The machine's own: ps and lsof, the channels' and the registry's files, /proc, kill(2), the
// desktop's opener and beep, a main-loop timer.
class ServicosPadraoDosProcessos : public ServicosDosProcessos
{
public:
    std::optional<QString> rodar(const QString &programa, const QStringList &args) override;
    QList<QJsonObject> canais() override;
    QList<QJsonObject> projetos() override;
    QString proc() override;
    QStringList lsof() override;
    bool sinalizar(qint32 pid, int sinal) override;
    void abrirEndereco(const QUrl &url) override;
    void bipe() override;
    void depois(std::chrono::milliseconds espera, std::function<void()> acao) override;
};

// The processes the agents left running, scanned every 3 s while the processes window shows,
// with opening a process's local address and stopping it with a double press. Main thread;
// the scan runs in the background, one at a time.
class ProcessosDosAgentes final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProcessosDosAgentes)

public:
    static constexpr std::chrono::milliseconds kIntervalo{3000};

    // Project name and icon by pid, of every process once listed under an agent.
    using Conhecidos = QHash<qint32, QPair<QString, QString>>;

    ProcessosDosAgentes();
    explicit ProcessosDosAgentes(std::shared_ptr<ServicosDosProcessos> servicos,
                                 QObject *parent = nullptr);
    ~ProcessosDosAgentes() override;

    // The application's one monitor, made on first use.
    static ProcessosDosAgentes &shared();

    // One whole scan; blocks (runs ps and lsof), so call it off the main thread.
    static QList<ProcessoDeAgente> ler(FontesDosProcessos &fontes, Conhecidos &conhecidos);
    // Agent tooling, language servers, the channel helper and ps itself stay out of the list.
    static bool ehInfra(const QString &comando);

    const QList<ProcessoDeAgente> &processos() const { return m_processos; }
    const std::optional<QDateTime> &lidoEm() const { return m_lidoEm; }
    int emFoco() const { return m_emFoco; }
    void setEmFoco(int indice);
    const std::optional<qint32> &confirmando() const { return m_confirmando; }
    const std::optional<QString> &aviso() const { return m_aviso; }
    // Escape in the window: the pending stop and the notice go.
    void desistir();
    bool lendo() const { return m_lendo; }
    bool vigiando() const;

    // A scan now and every 3 s after; calling it again restarts the clock.
    void comecar();
    // The timed scans stop (the window closed).
    void parar();
    // A scan now, unless one is under way.
    void atualizar();
    std::optional<ProcessoDeAgente> atual() const;
    void mover(int passo);
    void abrir();
    // First press asks, the second on the same process stops it: SIGTERM, or SIGKILL for one
    // that outlived a SIGTERM.
    void encerrar();

signals:
    void mudou();

private:
    void aplicar(const QList<ProcessoDeAgente> &lista);
    void avisar(const std::optional<QString> &texto);

    // Shared with the scan under way on the thread pool.
    std::shared_ptr<ServicosDosProcessos> m_servicos;
    std::shared_ptr<Conhecidos> m_conhecidos;
    QList<ProcessoDeAgente> m_processos;
    std::optional<QDateTime> m_lidoEm;
    int m_emFoco = 0;
    std::optional<qint32> m_confirmando;
    std::optional<QString> m_aviso;
    QTimer *m_relogio = nullptr;
    bool m_lendo = false;
    QFuture<QList<ProcessoDeAgente>> m_leitura;
    QSet<qint32> m_processosForcaveis;
};
