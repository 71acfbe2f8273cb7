#include "gui/mainwindow/PecasDaThread.h"

PecasDaThread PecasDaThread::padrao()
{
    // No piece is built yet: every slot stays empty.
    return {};
}
