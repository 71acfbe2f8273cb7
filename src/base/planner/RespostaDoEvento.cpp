#include "base/planner/RespostaDoEvento.h"

#include "base/config/Traducao.h"

namespace RespostaDoEvento {

std::optional<Aparencia> aparencia(const std::optional<QString> &resposta)
{
    if (resposta == QStringLiteral("accepted"))
        return Aparencia{QStringLiteral("checkmark.circle.fill"),
                         Cor::verde,
                         traduzido(QStringLiteral("Aceito"))};
    if (resposta == QStringLiteral("declined"))
        return Aparencia{QStringLiteral("xmark.circle.fill"),
                         Cor::vermelho,
                         traduzido(QStringLiteral("Recusado"))};
    if (resposta == QStringLiteral("tentative"))
        return Aparencia{QStringLiteral("questionmark.circle.fill"),
                         Cor::laranja,
                         traduzido(QStringLiteral("Talvez"))};
    if (resposta == QStringLiteral("needsAction"))
        return Aparencia{QStringLiteral("circle.dashed"),
                         Cor::laranja,
                         traduzido(QStringLiteral("Sem resposta"))};
    return std::nullopt;
}

} // namespace RespostaDoEvento
