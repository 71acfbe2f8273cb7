#include "inbox/capture/JanelasDaCaptura.h"

#include <QString>

#include "base/core/Bipe.h"
#include "inbox/capture/CaptureState.h"
#include "inbox/facade/InboxEmbutido.h"

namespace {

void avisarQueNaoHaJanela(const QString &linha)
{
    if (InboxEmbutido::registrar)
        InboxEmbutido::registrar(linha);
    Bipe::tocar();
}

class PainelDaCapturaAusente final : public CapturePanel
{
public:
    void show() override
    {
        avisarQueNaoHaJanela(
            QStringLiteral("painel de captura: ainda não disponível nesta versão"));
    }
    // The state's part of hiding still holds, so a discarded entry does not come back.
    void hide(bool discardDraft) override
    {
        if (discardDraft)
            CaptureState::shared().reset();
        else
            CaptureState::shared().saveDraft();
    }
    bool isVisible() const override { return false; }
};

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

std::function<void()> &instalacaoDoTeclado()
{
    static std::function<void()> instalacao;
    return instalacao;
}

} // namespace

CapturePanel &CapturePanel::shared()
{
    static PainelDaCapturaAusente ausente;
    return g_painelDaCaptura ? *g_painelDaCaptura : ausente;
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

void TecladoDoInbox::instalar()
{
    if (instalacaoDoTeclado())
        instalacaoDoTeclado()();
}

void TecladoDoInbox::definirInstalacao(std::function<void()> instalacao)
{
    instalacaoDoTeclado() = std::move(instalacao);
}
