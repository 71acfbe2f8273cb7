#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/assistant/EstadoDoClaude.h"

namespace {

// A home with the agent installed and a 5 MB ~/.claude.json: the sign-in object, then the
// project histories that make the real file large.
struct CasaComClaude
{
    CasaComClaude()
    {
        qputenv("HOME", casa.path().toUtf8());
        QDir().mkpath(casa.path() + QStringLiteral("/.local/bin"));
        QFile programa(casa.path() + QStringLiteral("/.local/bin/claude"));
        programa.open(QIODevice::WriteOnly);
        programa.write("#!/bin/sh\n");
        programa.close();
        programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QByteArray json = R"({"oauthAccount":{"emailAddress":"eu@exemplo.org"},"projects":{)";
        for (int i = 0; json.size() < 5'000'000; ++i) {
            if (i)
                json += ',';
            json += "\"/home/eu/projects/p" + QByteArray::number(i)
                    + R"(":{"history":[{"display":"corrige o carrinho e manda o relatório",)"
                      R"("pastedContents":{}}],"allowedTools":[],"hasTrustDialogAccepted":true})";
        }
        json += "}}";
        arquivo = casa.path() + QStringLiteral("/.claude.json");
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(json);
    }

    // A new modification time, so the next look reads the file again.
    void tocar()
    {
        QFile f(arquivo);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime::currentDateTime().addSecs(++segundos),
                      QFileDevice::FileModificationTime);
    }

    QTemporaryDir casa;
    QString arquivo;
    int segundos = 0;
};

// The first reading of the file, as after any change of it.
void BM_ConferirComArquivoNovo(benchmark::State &state)
{
    CasaComClaude casa;
    for (auto _ : state) {
        state.PauseTiming();
        casa.tocar();
        state.ResumeTiming();
        benchmark::DoNotOptimize(EstadoDoClaude::conferir());
    }
}
BENCHMARK(BM_ConferirComArquivoNovo)->Unit(benchmark::kMillisecond);

// A tick over the unchanged file: the path and the file's size and time only. Aim: at most a
// tenth of the reading above.
void BM_ConferirSemMudanca(benchmark::State &state)
{
    CasaComClaude casa;
    EstadoDoClaude::conferir();
    for (auto _ : state)
        benchmark::DoNotOptimize(EstadoDoClaude::conferir());
}
BENCHMARK(BM_ConferirSemMudanca)->Unit(benchmark::kMillisecond);

} // namespace
