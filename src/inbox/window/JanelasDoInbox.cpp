#include "inbox/window/JanelasDoInbox.h"

#include "inbox/window/PreviaDeArquivo.h"
#include "inbox/window/VisualizadorDeImagem.h"

namespace {

ImageViewer *g_visualizadorDoInbox = nullptr;
QuickLooker *g_previaDoInbox = nullptr;

} // namespace

ImageViewer &ImageViewer::shared()
{
    return g_visualizadorDoInbox ? *g_visualizadorDoInbox : VisualizadorDeImagem::shared();
}

void ImageViewer::instalar(ImageViewer *visualizador)
{
    g_visualizadorDoInbox = visualizador;
}

QuickLooker &QuickLooker::shared()
{
    return g_previaDoInbox ? *g_previaDoInbox : PreviaDeArquivo::shared();
}

void QuickLooker::instalar(QuickLooker *previa)
{
    g_previaDoInbox = previa;
}
