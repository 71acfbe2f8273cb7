#include "inbox/capture/JanelasDaCaptura.h"

#include <QString>

#include "base/core/Bipe.h"
#include "inbox/capture/PainelDaCaptura.h"
#include "inbox/facade/InboxEmbutido.h"

namespace {

void avisarQueNaoHaJanela(const QString &linha)
{
    if (InboxEmbutido::registrar)
        InboxEmbutido::registrar(linha);
    Bipe::tocar();
}

class JanelaDoInboxAusente final : public InboxWindow
{
public:
    void show() override
    {
        avisarQueNaoHaJanela(QStringLiteral("janela do inbox: ainda não disponível nesta versão"));
    }
};

CapturePanel *g_painelDaCaptura = nullptr;
InboxWindow *g_janelaDoInbox = nullptr;

} // namespace

CapturePanel &CapturePanel::shared()
{
    return g_painelDaCaptura ? *g_painelDaCaptura : PainelDaCaptura::shared();
}

void CapturePanel::instalar(CapturePanel *painel)
{
    g_painelDaCaptura = painel;
}

InboxWindow &InboxWindow::shared()
{
    static JanelaDoInboxAusente ausente;
    return g_janelaDoInbox ? *g_janelaDoInbox : ausente;
}

void InboxWindow::instalar(InboxWindow *janela)
{
    g_janelaDoInbox = janela;
}
