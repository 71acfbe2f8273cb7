#pragma once

#include <QApplication>

// The one widget application of a benchmark run, made on first use, offscreen unless the
// environment picks a platform.
inline QApplication &aplicacaoGraficaDoBench()
{
    static int argc = 1;
    static char nome[] = "quenvar_bench";
    static char *argv[] = {nome, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}
