#pragma once

#include <functional>
#include <optional>

#include <QString>

// The error value of an exception caught around a block.
struct ErroDeExcecao
{
    QString dominio = QStringLiteral("com.halvorn.quenvar.audio");
    int codigo = 1;
    QString descricao; // the reason, or "exceção sem motivo"
    QString nome;      // the exception's type

    bool operator==(const ErroDeExcecao &) const = default;
};

// Runs the block once, synchronously; an exception it throws comes back as a value
// instead of ending the process. Exceptions not derived from std::exception pass through.
std::optional<ErroDeExcecao> qvExecutarProtegido(const std::function<void()> &block);
