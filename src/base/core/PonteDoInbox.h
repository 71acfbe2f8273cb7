#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

// What the application's own code (attachments, the main window, the settings window, the
// hot-key registration) may ask of the embedded inbox, which lives in a module of its own that
// this code never calls. The inbox module installs its answers here; until it does, the inbox
// answers as one that is not configured.
namespace PonteDoInbox {

// The watched folder's path as the inbox settings give it; empty when the inbox has no token.
QString pastaMonitorada();

// The inbox module installs its answer here; an empty function restores "not configured".
void definirPastaMonitorada(std::function<QString()> fonte);

// Whether the inbox has its account; false until the inbox module installs its answer.
bool configurado();
void definirConfigurado(std::function<bool()> fonte);

// Shows the quick-capture panel, or the inbox window; false, having shown nothing, until the
// inbox module installs them.
bool abrirCaptura();
bool abrirInbox();
void definirAberturas(std::function<void()> captura, std::function<void()> inbox);

// How to press the capture key, for the inbox's own texts; the hot-key registration sets it.
// Held here once, so the application and the inbox read the same text.
QString atalhoDaCaptura();
void setAtalhoDaCaptura(const QString &texto);

// The inbox's own settings, which the settings window shows and edits.
enum class Ajuste { apiUrl, token, quenvarUrl, quenvarToken, folderPath };

// Installed by the inbox module, whose store this code never calls.
class Ajustes
{
public:
    virtual ~Ajustes() = default;
    virtual QString ler(Ajuste qual) = 0;
    virtual void gravar(Ajuste qual, const QString &valor) = 0;
};

// The value held by the inbox's settings; empty until the inbox installs them.
QString ajuste(Ajuste qual);
// Assigns the value in the inbox's settings, which write it through; nothing happens until
// the inbox installs them.
void definirAjuste(Ajuste qual, const QString &valor);
void definirAjustes(std::shared_ptr<Ajustes> ajustes);

// The watched folder's state for the settings window: "<n> na pasta aguardando envio", else
// the watcher's last outcome; nothing until the inbox installs its answer. Main thread.
std::optional<QString> situacaoDaPasta();
void definirSituacaoDaPasta(std::function<std::optional<QString>()> fonte);

// Restarts or stops the watched folder as the inbox settings now say, then re-registers the
// hot keys and rebuilds the status menu; false, having done nothing, until the inbox installs
// it.
bool reaplicarAjustes();
void definirReaplicarAjustes(std::function<void()> reaplicar);

// Every answer back to "not installed" and the capture key's text empty.
void redefinirParaTeste();

} // namespace PonteDoInbox
