#pragma once

#include <memory>

class AjustesWindowController;
class AppDelegate;
class ItemDeLogin;
class PrimeiraAberturaWindowController;

// Settings and assistant: the settings window, the first-run assistant and the autostart entry.
class FiacaoDosAjustes final
{
public:
    explicit FiacaoDosAjustes(AppDelegate &app);
    ~FiacaoDosAjustes();
    FiacaoDosAjustes(const FiacaoDosAjustes &) = delete;
    FiacaoDosAjustes &operator=(const FiacaoDosAjustes &) = delete;

    AjustesWindowController &ajustes() { return *m_ajustes; }
    PrimeiraAberturaWindowController &primeiraAbertura() { return *m_primeiraAbertura; }
    ItemDeLogin &itemDeLogin() { return *m_itemDeLogin; }

    // The settings window, from every place that opens it.
    void abrirAjustes();
    // A recorded hot key and a saved setting reach the application.
    void ligar();
    // The settings window edits the inbox's own settings through the bridge.
    void instalarAjustesDoInbox();
    // Decides whether the first-run assistant shows: not when it was finished or this
    // machine has data.
    void decidirPrimeiraAbertura();
    // Shows the assistant when the decision asked for it, once. Building its window is the
    // dearest step of the launch, so it comes after the local API listens.
    void mostrarAssistenteDecidido();
    // The assistant was shown at launch, so the main window waits for it.
    bool assistenteNaAbertura() const { return m_assistenteNaAbertura; }

private:
    AppDelegate &m_app;
    std::unique_ptr<AjustesWindowController> m_ajustes;
    std::unique_ptr<PrimeiraAberturaWindowController> m_primeiraAbertura;
    std::unique_ptr<ItemDeLogin> m_itemDeLogin;
    bool m_assistenteNaAbertura = false;
    bool m_assistentePendente = false;
};
