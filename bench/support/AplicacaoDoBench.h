#pragma once

#include <QCoreApplication>

// The one application object of a benchmark run, made on first use.
inline QCoreApplication &aplicacaoDoBench()
{
    static int argc = 1;
    static char nome[] = "quenvar_bench";
    static char *argv[] = {nome, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                                : new QCoreApplication(argc, argv);
    return *app;
}
