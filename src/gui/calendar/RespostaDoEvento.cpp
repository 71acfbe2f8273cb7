#include "gui/calendar/RespostaDoEvento.h"

#include "gui/agents/CoresDoAgente.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace RespostaDoEvento {

std::optional<Marca> marca(const std::optional<QString> &resposta)
{
    const std::optional<Aparencia> a = aparencia(resposta);
    if (!a)
        return std::nullopt;
    QColor cor = CoresDoAgente::verde();
    if (a->cor == Cor::vermelho)
        cor = CoresDoAgente::vermelho();
    else if (a->cor == Cor::laranja)
        cor = CoresDoAgente::laranja();
    return Marca{a->simbolo, cor, a->rotulo};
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
