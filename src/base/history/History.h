#pragma once

#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/core/Result.h"

// The append-only log of requests, manual records, acknowledgements and reports:
// history.jsonl in the data folder, one compact JSON object per line.
class History final
{
public:
    // The fields every line of the log has, as a request line writes them and the tail
    // reader reads them back.
    struct CamposDaLinha
    {
        QString transcript;
        QString session;
        QString title;
        bool delivered = false;
        QString source;
        std::optional<QString> audio;

        bool operator==(const CamposDaLinha &) const = default;
    };

    // One line as the tail reader decodes it.
    struct Entry : CamposDaLinha
    {
        QDateTime at;
        // The argument after the first "-p" of the line's command.
        std::optional<QString> prompt;
        QString kind;

        bool operator==(const Entry &) const = default;
    };

    // The values of one request line (manual records included).
    struct Pedido : CamposDaLinha
    {
        std::optional<QString> parent;
        QDateTime at;
        std::optional<QString> thread;
        std::optional<QString> demandaId;
        std::optional<QString> tituloDaThread;
        QStringList command;
        std::optional<int> exitCode;
        QString output;
    };

    // The values of one report line: what an agent (or the application for it) says of a
    // request's outcome.
    struct Relato
    {
        QString projeto;
        QString resumo;
        bool ok = true;
        std::optional<QString> demanda;
        std::optional<QString> thread;
        QStringList links;
    };

    static QString caminho();

    // The one appender of the log: the object as one compact line, added at the end of the
    // file in a single write under a process-wide lock. Never truncates or replaces the file.
    // Answers whether the line was written.
    static bool gravar(const QJsonObject &linha);
    // The same, with why the line was not written (the system's reason, e.g. a full disk).
    static Result<void> gravarComMotivo(const QJsonObject &linha);

    // Whether the log's last line lost its end (where it starts), told once in the log; the
    // next line written starts after a line break, so the torn one stays as it is.
    static std::optional<qint64> conferirFim();
    // "‹file›: ‹why›" of the last append that failed, while none has succeeded since: what an
    // answer that did not write names.
    static std::optional<QString> falhaRecente();
    static void esquecerFalha();
    // Tells once per file and offset that a torn last line was kept and fenced off.
    static void contarLinhaRasgada(const QString &arquivo, qint64 inicio);

    static bool append(const Pedido &pedido);
    static bool appendReport(const Relato &relato);
    static bool appendAck(const QString &demanda,
                          const std::optional<QString> &thread,
                          const std::optional<QString> &projeto);

    // The newest `limit` lines that decode, newest first.
    static QList<Entry> recent(int limit);
    // The last `limit` non-empty lines of the file, oldest first.
    static QStringList ultimasLinhas(int limit);

    // The log's time form: UTC, whole seconds, "Z" (2025-03-14T09:26:53Z).
    static QString formatarData(const QDateTime &date);
    // Reads that form (an offset such as "+02:00" is accepted; fractional seconds are not).
    static std::optional<QDateTime> lerData(QStringView text);
    // The same over UTF-8 bytes, for the readers that work on raw lines.
    static std::optional<QDateTime> lerData(QByteArrayView text);

    // The largest output a request line keeps, in characters.
    static constexpr int kMaximoDaSaida = 2000;
};
