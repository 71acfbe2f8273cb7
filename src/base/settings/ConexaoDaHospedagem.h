#pragma once

#include <optional>

#include <QFuture>
#include <QString>

#include "base/config/Config.h"

// What the hosting record reaches outside the settings: its password in the keychain (item
// "Tarvix — hospedagem" / "vps") and the connection test that runs ssh once. Kept apart from
// the record's own members so the settings header that every file includes stays lean.
namespace ConexaoDaHospedagem {

// How the test runs ssh; tests point it at a fake and a shorter limit.
struct ExecucaoDoSsh
{
    QString programa = QStringLiteral("/usr/bin/ssh");
    // The child and whatever it started are stopped after this long.
    int limiteMs = 30'000;
};

struct ResultadoDoTeste
{
    bool ok = false;
    QString texto; // ready to show
    bool operator==(const ResultadoDoTeste &) const = default;
};

// The stored password; nothing when it is missing, unreadable or not UTF-8.
std::optional<QString> lerSenha();
// Deletes the stored password, then stores this one unless it is empty. Failures are silent:
// ask Hospedagem::senhaGuardada() afterwards.
void gravarSenha(const QString &senha);

// Logs in once with ssh, away from the main thread; every outcome, failures included, is one
// result. `senha` counts only for password login.
QFuture<ResultadoDoTeste> testar(const Hospedagem &h,
                                 const std::optional<QString> &senha,
                                 const ExecucaoDoSsh &execucao = {});

} // namespace ConexaoDaHospedagem
