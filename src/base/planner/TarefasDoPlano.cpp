#include "base/planner/TarefasDoPlano.h"

namespace {

class TarefasDaCaixaNoPlano final : public TarefasDoPlano
{
public:
    std::optional<QString> assinatura() const override { return CaixaDeTarefas::assinatura(); }
    std::optional<CaixaDeTarefas::Mapa> lido() const override { return CaixaDeTarefas::lido(); }
    TarefasDoDia::Resultado montar(const QDateTime &dia, bool comConcluidas) const override
    {
        return TarefasDoDia::montar(dia, comConcluidas);
    }
};

} // namespace

std::shared_ptr<TarefasDoPlano> TarefasDoPlano::daCaixa()
{
    return std::make_shared<TarefasDaCaixaNoPlano>();
}
