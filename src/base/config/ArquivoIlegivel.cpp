#include "base/config/ArquivoIlegivel.h"

#include <cerrno>

#include "base/config/Log.h"
#include "base/core/FileIO.h"

namespace ArquivoIlegivel {

void recusar(const QString &area)
{
    Log::write(area + QStringLiteral(": arquivo ilegível — não gravei por cima"));
}

bool podeGravar(const QString &area,
                const QString &caminho,
                const std::function<bool(const QByteArray &)> &decodifica)
{
    const auto bytes = Utils::IO::readFile(caminho);
    if (!bytes) {
        if (bytes.code() == ENOENT)
            return true;
        recusar(area);
        return false;
    }
    if (bytes.value().isEmpty() || decodifica(bytes.value()))
        return true;
    recusar(area);
    return false;
}

} // namespace ArquivoIlegivel
