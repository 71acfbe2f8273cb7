#pragma once

#include <cstdio>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

// The generated history of bench/gerar_historico.py, written as the scratch home's log.
inline QByteArray historicoGerado(const QString &casa, int linhas, int threads)
{
    QProcess gerador;
    gerador.start(QStringLiteral("python3"),
                  {QStringLiteral(QUENVAR_BENCH_DIR "/gerar_historico.py"),
                   QStringLiteral("--linhas"),
                   QString::number(linhas),
                   QStringLiteral("--threads"),
                   QString::number(threads)});
    gerador.waitForFinished(-1);
    const QByteArray bytes = gerador.readAllStandardOutput();
    QDir().mkpath(casa + QStringLiteral("/.quenvar"));
    QFile log(casa + QStringLiteral("/.quenvar/history.jsonl"));
    log.open(QIODevice::WriteOnly);
    log.write(bytes);
    std::fprintf(stderr, "history: %d lines, %lld bytes\n", linhas, qlonglong(bytes.size()));
    return bytes;
}
