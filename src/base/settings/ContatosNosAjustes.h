#pragma once

#include <optional>

#include <QString>

#include "base/contacts/ContatosDoSistema.h"

// The texts and counts of the contacts mirroring section.
namespace ContatosNosAjustes {

// The user default of the mode, and its three stored values.
inline constexpr const char *kChaveDoModo = "contatos.noSistema";

struct Contagem
{
    int total = 0;
    int pendentes = 0; // without a card in the address book
    bool operator==(const Contagem &) const = default;
};

// From contatos.json read now; a missing or unreadable file counts as no contacts.
Contagem contar();

// The stored mode as the picker shows it: "novos" for nothing or an unknown word.
QString modo();
// The description under the card; that of "novos" for an unknown value.
QString descricao(const QString &modo);
// The status line.
QString situacao(bool mandando, const std::optional<QString> &resultado, const Contagem &contagem);
// The outcome of a full copy.
QString resultado(const ContatosDoSistema::Balanco &balanco);

} // namespace ContatosNosAjustes
