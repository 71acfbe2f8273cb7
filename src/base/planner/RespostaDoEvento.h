#pragma once

#include <optional>

#include <QString>

// The user's reply to a calendar invitation as a small mark: accepted, declined, maybe, not
// answered. The views pick the colour of each role.
namespace RespostaDoEvento {

enum class Cor { verde, vermelho, laranja };

struct Aparencia
{
    QString simbolo;
    Cor cor = Cor::verde;
    // Translated.
    QString rotulo;

    bool operator==(const Aparencia &) const = default;
};

// By the exact reply text; nothing for none or any other text ("organizer" included).
std::optional<Aparencia> aparencia(const std::optional<QString> &resposta);

} // namespace RespostaDoEvento
