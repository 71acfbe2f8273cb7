#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// The watched upload folder: every settled file that lands in the folder is uploaded to the
// inbox item service and then moved to the Trash. Scans run one second after each change of
// the folder, once a minute and once at the start, one upload at a time; a scan asked for
// while one runs is dropped. Main thread only.
class FolderWatcher final : public QObject
{
    Q_OBJECT

public:
    // The upload of one file; the uploader's by default.
    using Envio = std::function<QFuture<bool>(const QString &arquivo)>;
    using Relogio = std::function<QDateTime()>;

    static FolderWatcher &shared();

    explicit FolderWatcher(QObject *parent = nullptr);

    // Stops any watching and watches the folder at `path`.
    void restart(const QString &path);
    // Keeps the count, the last outcome and the path.
    void stop();

    // Files found by the last scan, counted at its start and again at its end.
    int pendingCount() const { return m_pendingCount; }
    // The last upload outcome or error text.
    std::optional<QString> lastResult() const { return m_lastResult; }
    QString watchedPath() const { return m_watchedPath; }
    // A folder is being watched (between a successful restart and a stop).
    bool watching() const { return m_source != nullptr; }
    bool scanning() const { return m_scanning; }

    // The folder's candidates: regular files (links dropped), not hidden, not named "~...",
    // no extension containing "tmp", in code-point order of their normalised names.
    static QStringList collectFiles(const QString &pasta);

    void definirEnvioParaTeste(Envio envio) { m_envio = std::move(envio); }
    void definirRelogioParaTeste(Relogio relogio) { m_relogio = std::move(relogio); }
    // The waits after a change and between rescans, in milliseconds.
    void definirEsperasParaTeste(int aposMudanca, int entreVarreduras);

signals:
    void pendingCountChanged(int count);
    void lastResultChanged(const QString &texto);

private:
    struct Marca
    {
        qint64 tamanho = -1;
        QDateTime modificado;
        bool operator==(const Marca &) const = default;
    };

    void scan();
    void enviarProximo(const QString &pasta, QStringList restantes);
    void terminarVarredura(const QString &pasta);
    void definirPendentes(int count);
    void definirResultado(const QString &texto);
    static Marca marcaDe(const QString &arquivo);

    int m_pendingCount = 0;
    std::optional<QString> m_lastResult;
    QFileSystemWatcher *m_source = nullptr;
    QTimer m_retryTimer;
    QTimer m_aposMudanca;
    bool m_scanning = false;
    QString m_watchedPath;
    // Files sent but still here (the Trash refused them): skipped while they stay unchanged.
    std::map<QString, Marca> m_enviadosSemLixeira;
    Envio m_envio;
    Relogio m_relogio;
};
