#include "gui/mainwindow/PecasDaThread.h"

#include <QWidget>

#include "gui/mainwindow/BarrasDaThread.h"
#include "gui/mainwindow/CompositorDaThread.h"
#include "gui/mainwindow/EditoresDaThread.h"

PecasDaThread PecasDaThread::padrao()
{
    PecasDaThread p;
    p.areaSobORegistro = &EditoresDaThread::areaSobORegistro;
    p.editorNoLugar = &EditoresDaThread::editorNoLugar;
    p.barraDoRegistro = &BarrasDaThread::barraDoRegistro;
    p.barraDoAgente = &BarrasDaThread::barraDoAgente;
    p.editorDaEscrita = &EditoresDaThread::editorDaEscrita;
    p.compositor = [](DemandsModel &modelo, const ThreadDeDemandas &thread, QWidget *pai) {
        return static_cast<QWidget *>(new CompositorDaThread(modelo, thread, pai));
    };
    return p;
}
