#pragma once

#include <functional>

#include <QString>

// What the attachments need of the embedded inbox. Until the inbox module answers, the
// watched folder is empty (an inbox that is not configured).
namespace InboxEmbutido {

// The watched folder's path as the inbox settings give it; empty when the inbox has no token.
QString pastaMonitorada();

// The inbox module installs its answer here; an empty function restores "not configured".
void definirPastaMonitorada(std::function<QString()> fonte);

// Whether the inbox has its account; false until the inbox module installs its answer.
bool configurado();
void definirConfigurado(std::function<bool()> fonte);

// How to press the capture key, for the inbox's own texts; the hot-key registration sets it.
QString atalhoDaCaptura();
void setAtalhoDaCaptura(const QString &texto);

} // namespace InboxEmbutido
