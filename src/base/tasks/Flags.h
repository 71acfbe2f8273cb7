#pragma once

#include <optional>

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// One of the user's named, coloured markers for threads and timeline records.
struct Flag
{
    QString id;
    QString nome;
    QString cor;

    bool operator==(const Flag &) const = default;

    static const QStringList &paleta();
    // The colour a palette name draws in; any other name draws in gray.
    QColor color() const;
};

// What a flag is put on: a whole thread, or one record ("nó") of a thread's timeline.
struct AlvoDaFlag
{
    enum class Caso { thread, no };

    Caso caso = Caso::thread;
    QString chave;

    static AlvoDaFlag thread(const QString &chave) { return {Caso::thread, chave}; }
    static AlvoDaFlag no(const QString &chave) { return {Caso::no, chave}; }

    bool operator==(const AlvoDaFlag &) const = default;
};

// The whole of flags.json. No list in `threads` or `nos` is ever left empty.
struct ArquivoDeFlags
{
    QList<Flag> flags;
    QMap<QString, QStringList> threads;
    QMap<QString, QStringList> nos;

    bool operator==(const ArquivoDeFlags &) const = default;

    // Strict: every key of the file and of each flag is required.
    static std::optional<ArquivoDeFlags> fromJson(const QByteArray &bytes);
    QJsonObject toJson() const;
};

// The flags and the state of their manager panel. The file is read at creation and again at
// every opening of the panel; every change of the data is written at once.
class Flags final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Flags)

public:
    struct Estado
    {
        ArquivoDeFlags dados;
        bool aberta = false;
        std::optional<AlvoDaFlag> alvo;
        QString busca;
        int destacada = 0;
        std::optional<QString> renomeando;
        std::optional<QString> confirmandoApagar;
        std::optional<QString> aviso;

        bool operator==(const Estado &) const = default;
    };

    // `arquivo` is the location of flags.json.
    explicit Flags(const QString &arquivo, QObject *parent = nullptr);

    // The process's one instance, over flags.json in the data folder.
    static Flags &shared();

    const Estado &estado() const { return m_estado; }
    const ArquivoDeFlags &dados() const { return m_estado.dados; }
    const QString &arquivo() const { return m_arquivo; }
    bool aberta() const { return m_estado.aberta; }
    const std::optional<AlvoDaFlag> &alvo() const { return m_estado.alvo; }
    const QString &busca() const { return m_estado.busca; }
    int destacada() const { return m_estado.destacada; }
    const std::optional<QString> &renomeando() const { return m_estado.renomeando; }
    const std::optional<QString> &confirmandoApagar() const { return m_estado.confirmandoApagar; }
    const std::optional<QString> &aviso() const { return m_estado.aviso; }

    // A different text moves the highlight to the first row and cancels a pending delete.
    void setBusca(const QString &busca);
    void setDestacada(int destacada);

    QList<Flag> daThread(const QString &chave) const;
    QList<Flag> doNo(const QString &chave) const;
    bool estaPosta(const Flag &flag) const;
    QList<Flag> filtradas() const;
    std::optional<Flag> flagDestacada() const;

    void abrir(const std::optional<AlvoDaFlag> &alvo);
    void fechar();
    void alternar(const Flag &flag, const AlvoDaFlag &alvo);
    void criar();
    void comecarRenome();
    void apagarDestacada();
    void confirmar();
    void mover(int passo);
    void proximaCor(int passo);
    // Escape while renaming: the rename is dropped and the field emptied.
    void cancelarRenome();

signals:
    void mudou();

private:
    void renomear(const QString &id);
    QList<Flag> resolver(const std::optional<QStringList> &ids) const;
    // Nothing when written, else the notice (a file that does not read is never replaced).
    std::optional<QString> gravar(const ArquivoDeFlags &dados);
    // Writes the new state's data; when not written, keeps the state and shows the notice.
    bool gravado(const Estado &novo);
    void ler();
    void mudar(const Estado &novo);

    QString m_arquivo;
    Estado m_estado;
};
