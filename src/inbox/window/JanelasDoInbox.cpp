#include "inbox/window/JanelasDoInbox.h"

#include "base/core/Bipe.h"
#include "inbox/facade/InboxEmbutido.h"

namespace {

void avisarQueFaltaAJanelaDoItem(const QString &linha)
{
    if (InboxEmbutido::registrar)
        InboxEmbutido::registrar(linha);
    Bipe::tocar();
}

class VisualizadorAusente final : public ImageViewer
{
public:
    bool panelVisible() const override { return false; }
    void show(const QImage &, const InboxWebItem &) override
    {
        avisarQueFaltaAJanelaDoItem(
            QStringLiteral("visualizador de imagens: ainda não disponível nesta versão"));
    }
    void close(bool) override {}
};

class PreviaAusente final : public QuickLooker
{
public:
    void toggle(const QString &) override
    {
        avisarQueFaltaAJanelaDoItem(
            QStringLiteral("pré-visualização de arquivos: ainda não disponível nesta versão"));
    }
};

ImageViewer *g_visualizadorDoInbox = nullptr;
QuickLooker *g_previaDoInbox = nullptr;

} // namespace

ImageViewer &ImageViewer::shared()
{
    static VisualizadorAusente ausente;
    return g_visualizadorDoInbox ? *g_visualizadorDoInbox : ausente;
}

void ImageViewer::instalar(ImageViewer *visualizador)
{
    g_visualizadorDoInbox = visualizador;
}

QuickLooker &QuickLooker::shared()
{
    static PreviaAusente ausente;
    return g_previaDoInbox ? *g_previaDoInbox : ausente;
}

void QuickLooker::instalar(QuickLooker *previa)
{
    g_previaDoInbox = previa;
}
