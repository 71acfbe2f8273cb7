#include "base/config/GuardaExcecao.h"

#include "platform/ExceptionGuard.h"

std::optional<ErroDeExcecao> qvExecutarProtegido(const std::function<void()> &block)
{
    const auto caught = Platform::runGuarded(block);
    if (!caught)
        return std::nullopt;
    ErroDeExcecao erro;
    erro.descricao = caught->reason.isEmpty() ? QStringLiteral("exceção sem motivo") : caught->reason;
    erro.nome = caught->name.isEmpty() ? QStringLiteral("NSException") : caught->name;
    return erro;
}
