#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "base/core/Result.h"
#include "base/history/TextoUtf8.h"
#include "base/history/ThreadDeDemandas.h"

// Reads the history log incrementally, keeps the review state in reviews.json, makes thread
// keys and request references, and builds the threads.
class DemandsStore final
{
public:
    // One parsed line of history.jsonl.
    struct Linha
    {
        QDateTime at;
        QString kind;
        // Decoded when asked: most lines are never shown.
        TextoUtf8 texto;
        QString projeto;
        QString sessao;
        bool entregue = true;
        QString origem;
        // The exact "at" text: a line's identity.
        QString id;
        std::optional<QString> pai;
        std::optional<QString> thread;
        std::optional<QString> demandaId;
        std::optional<QString> alvo;
        std::optional<QString> alvoThread;
        QStringList links;
        std::optional<QString> tituloDaThread;

        bool operator==(const Linha &) const = default;
        bool ehPedido() const;
    };

    // A snapshot of the parsed history in file order. Copies share the lines: taking a
    // snapshot costs a few pointer copies however long the history is, and later reads
    // never change one already handed out.
    class Historico
    {
    public:
        qsizetype size() const { return m_tamanho; }
        bool isEmpty() const { return m_tamanho == 0; }
        const Linha &operator[](qsizetype i) const { return (*m_blocos[i / kBloco])[i % kBloco]; }
        QList<Linha> toList() const;
        // Changes only when the reader starts over: two snapshots of one generation share
        // their first lines.
        quint64 geracao() const { return m_geracao; }
        // The numbers (from 1) of the file's lines that are not empty and do not read as a
        // record: kept in the file as they are, and in no thread.
        const QList<qint64> &ilegiveis() const { return m_ilegiveis; }

        class const_iterator
        {
        public:
            const Linha &operator*() const { return (*m_h)[m_i]; }
            const Linha *operator->() const { return &(*m_h)[m_i]; }
            const_iterator &operator++()
            {
                ++m_i;
                return *this;
            }
            bool operator==(const const_iterator &o) const { return m_i == o.m_i; }

        private:
            friend class Historico;
            const_iterator(const Historico *h, qsizetype i)
                : m_h(h)
                , m_i(i)
            {}
            const Historico *m_h;
            qsizetype m_i;
        };
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, m_tamanho}; }

    private:
        friend class DemandsStore;
        static constexpr qsizetype kBloco = 1024;
        QList<std::shared_ptr<const std::vector<Linha>>> m_blocos;
        qsizetype m_tamanho = 0;
        QList<qint64> m_ilegiveis;
        // Changes whenever the reader's lines change, across every history file.
        quint64 m_versao = 0;
        quint64 m_geracao = 0;
    };

    // One entry of reviews.json, under a thread key or a request's line identity.
    struct Review
    {
        QString estado;
        std::optional<QString> retrabalho;
        QString revisadoEm;
        std::optional<bool> arquivada;
        std::optional<QString> titulo;
        std::optional<QString> tituloDoAgente;
        std::optional<bool> foraDoGeral;
        std::optional<QString> texto;
        std::optional<bool> paraIA;
        std::optional<QString> em;
        std::optional<bool> ordemManual;
        std::optional<QStringList> ordem;
        std::optional<bool> ordemDecrescente;

        bool operator==(const Review &) const = default;

        // Fails on a missing or mistyped "estado"/"revisadoEm" or a mistyped optional field.
        static std::optional<Review> fromJson(const QJsonValue &value);
        QJsonObject toJson() const;
    };
    using Reviews = QMap<QString, Review>;

    // --- history reader

    // Every line of the log that parses, in file order; parses only what was appended since
    // the previous call for the same file. A file cut shorter, put in the path's place, or
    // whose bytes read changed is read again from its start; one that is there and does not
    // open keeps the last lines read.
    static Historico lerHistorico();
    // Every line of a text that parses, as the reader takes it (the last one needs no line
    // feed), parsed in up to `pedacos` pieces at once: the same lines in the same order however
    // many pieces. The numbers (from 1) of the lines that do not read go to `ilegiveis`.
    static QList<Linha>
    lerLinhas(QByteArrayView texto, int pedacos, QList<qint64> *ilegiveis = nullptr);
    // Hears, on the reading thread, the lines of a history file that do not read as a record,
    // once, as the reader first reaches them: the file and their numbers from 1. Each is
    // also logged.
    using AoAcharIlegiveis
        = std::function<void(const QString &arquivo, const QList<qint64> &linhas)>;
    static void setAoAcharIlegiveis(AoAcharIlegiveis gancho);
    // The person's notice for them, in the interface's language.
    static QString avisoDeIlegiveis(const QString &arquivo, const QList<qint64> &linhas);

    // --- review state

    static QString caminhoDasReviews();
    // The review state; empty when the file is missing, nothing when it exists but cannot be
    // read or decoded.
    static std::optional<Reviews> lerReviews();
    // Encodes pretty-printed with sorted keys and replaces the file atomically.
    static Result<void> save(const Reviews &reviews);
    // The one read-change-write of reviews.json, under one process-wide lock; every writer of
    // the review state goes through it. `mudar` answers whether it changed anything. A file
    // that fails to decode is left as it is and `mudar` is not called: the failure's code is then
    // `kReviewsIlegiveis` and its message the notice naming the file and why.
    static Result<void> alterarReviews(const std::function<bool(Reviews &)> &mudar);
    static constexpr int kReviewsIlegiveis = 1;
    // The entry of a key, created with `estado` and the review time when absent.
    static Review &entradaDe(Reviews &reviews,
                             const QString &chave,
                             const QString &agora,
                             const QString &estado = {});
    // Each key's entry archived and reviewed at `agora`.
    static void marcarArquivadas(Reviews &reviews, const QStringList &chaves, const QString &agora);
    // Stores a title an agent proposed for a thread the history knows, or for a key shaped
    // like a thread key.
    // Fails, naming the file and why, only when the title was to be kept and reviews.json
    // did not take it; a title refused by those rules is only logged.
    static Result<void> gravarTituloDoAgente(const QString &titulo, const QString &thread);

    // --- keys and references

    // The 24-character slug of thread keys ("Minha Ação/Teste 2" -> "minha-acao-teste-2").
    static QString slug(const QString &projeto);
    // A key for a new thread, not yet used in the history or the review state.
    static QString novaThread(const QString &projeto);
    // The same with the random 16-bit numbers drawn from `sorteio` (tests).
    static QString novaThread(const QString &projeto, const std::function<quint32()> &sorteio);
    // Whether a text has the shape of a thread key (or a day journal key).
    static bool pareceChaveDeThread(const QString &chave);
    // Size, modification time, inode and change time of the three files the threads are read
    // from (the history, the review state and the project registry): a file rewritten to the
    // same size within a second, or put in place with its old times, still changes it. The
    // registry's path comes from its owner. The task lists are followed by the tasks column.
    static QString assinatura(const QString &registro);
    static std::optional<QString> threadDaLinha(const QString &idDaLinha);
    static QString proximaDemanda(const QString &naThread, const std::optional<QString> &pai);

    // --- threads

    // The threads, newest activity first.
    static QList<ThreadDeDemandas> build();
    // For each key: the state of its thread's latest request, for programs that poll. Fails,
    // naming the file and why, while the history or the review file is there and cannot be
    // read or decoded.
    static Result<QJsonObject> situacao(const QStringList &chaves);
    // How many builds in this process went over the whole history instead of working in the
    // lines appended since the last one.
    static quint64 construcoesDoZero();

    // A title from a request text: whitespace runs folded, at most 72 characters and "…".
    static QString titulo(const QString &texto);
    // "42s", "3min 25s", "2h 5min".
    static QString duracao(const QDateTime &de, const QDateTime &a);

    // The review state in the bytes of reviews.json; nothing when they do not decode.
    static std::optional<Reviews> decodificarReviews(const QByteArray &bytes);

private:
    static void contarIlegiveis(const QString &arquivo, const QList<qint64> &linhas);
    // The threads of a snapshot and the review file's bytes (nothing when unreadable),
    // worked out from the previous call's threads when only lines were appended.
    static QList<ThreadDeDemandas> construir(const std::optional<QByteArray> &reviews,
                                             const Historico &historico);
    struct Leitura;
};
