#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "base/config/Config.h"
#include "base/settings/Preferencias.h"

// What the hosting pane does to the settings, apart from drawing: one field of the hosting
// record written at a time, the port kept in range, the chosen key's path written with "~".
namespace EdicaoDaHospedagem {

// The record the pane shows: the settings' own, or the defaults.
Hospedagem atual(const Config &config);

// config.json read afresh, its record (the defaults when it has none) changed by `mudar`,
// saved and published; the failure when nothing was written.
std::optional<Preferencias::Falha> gravar(Preferencias &preferencias,
                                          const std::function<void(Hospedagem &)> &mudar);

// 1 to 65535: lower values become 1, higher ones 65535.
int portaLimitada(qint64 porta);

// The home folder itself, or a path inside it, begins with "~"; any other path stays whole.
QString caminhoDaChave(const QString &caminho, const QString &casa);

// For password login the password typed, else the stored one; nothing for key login.
std::optional<QString> senhaDoTeste(const Hospedagem &h,
                                    const QString &digitada,
                                    const std::function<std::optional<QString>()> &guardada);

// "hospedagem: teste em <destino> — ok" (or "— falhou").
QString linhaDoLog(const Hospedagem &h, bool ok);

} // namespace EdicaoDaHospedagem
