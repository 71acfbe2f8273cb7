#include "gui/calendar/RespostaDoEvento.h"

#include "base/config/Traducao.h"
#include "gui/agents/CoresDoAgente.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace RespostaDoEvento {

std::optional<Marca> marca(const std::optional<QString> &resposta)
{
    if (resposta == QStringLiteral("accepted"))
        return Marca{QStringLiteral("checkmark.circle.fill"),
                     CoresDoAgente::verde(),
                     traduzido(QStringLiteral("Aceito"))};
    if (resposta == QStringLiteral("declined"))
        return Marca{QStringLiteral("xmark.circle.fill"),
                     CoresDoAgente::vermelho(),
                     traduzido(QStringLiteral("Recusado"))};
    if (resposta == QStringLiteral("tentative"))
        return Marca{QStringLiteral("questionmark.circle.fill"),
                     CoresDoAgente::laranja(),
                     traduzido(QStringLiteral("Talvez"))};
    if (resposta == QStringLiteral("needsAction"))
        return Marca{QStringLiteral("circle.dashed"),
                     CoresDoAgente::laranja(),
                     traduzido(QStringLiteral("Sem resposta"))};
    return std::nullopt;
}

QWidget *criar(const AgendaDoGoogle::Evento &evento, QWidget *parent)
{
    const std::optional<Marca> m = marca(evento.selfResponseStatus);
    if (!m)
        return nullptr;
    auto *simbolo = new SimbolosDaJanela::Simbolo(m->simbolo, 9.5, m->cor, parent);
    simbolo->setObjectName(QStringLiteral("respostaDoEvento"));
    simbolo->setToolTip(m->dica);
    return simbolo;
}

} // namespace RespostaDoEvento
