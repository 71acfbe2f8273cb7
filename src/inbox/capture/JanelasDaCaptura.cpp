#include "inbox/capture/JanelasDaCaptura.h"

#include "inbox/capture/PainelDaCaptura.h"
#include "inbox/window/JanelaDoInbox.h"

namespace {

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
    return g_janelaDoInbox ? *g_janelaDoInbox : JanelaDoInbox::shared();
}

void InboxWindow::instalar(InboxWindow *janela)
{
    g_janelaDoInbox = janela;
}
