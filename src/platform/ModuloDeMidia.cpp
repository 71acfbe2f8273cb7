#include "platform/ModuloDeMidia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace CargaDaMidia {

Carga carregar(const QStringList &lugares)
{
    Carga carga;
    QStringList falhas;
    for (const QString &lugar : lugares) {
        if (!QFileInfo::exists(lugar)) {
            falhas.append(lugar + QStringLiteral(": não existe"));
            continue;
        }
        QLibrary biblioteca(lugar);
        const auto obter
            = reinterpret_cast<ObterModuloDeMidia>(biblioteca.resolve(QUENVAR_OBTER_MODULO_DE_MIDIA));
        if (obter) {
            if (const ModuloDeMidia *modulo = obter()) {
                carga.modulo = modulo;
                return carga;
            }
            falhas.append(lugar + QStringLiteral(": o módulo não respondeu"));
            continue;
        }
        falhas.append(biblioteca.errorString());
    }
    carga.motivo = falhas.isEmpty() ? QStringLiteral("nenhum lugar para o módulo de mídia")
                                    : falhas.join(QStringLiteral("; "));
    return carga;
}

QStringList lugares()
{
    QStringList out;
    // applicationDirPath needs the application object; a library used before it has only the
    // build tree's copy.
    if (QCoreApplication::instance())
        out.append(QDir::cleanPath(QCoreApplication::applicationDirPath()
                                   + QStringLiteral("/../" QUENVAR_MIDIA_INSTALADA)));
    out.append(QStringLiteral(QUENVAR_MIDIA_CONSTRUIDA));
    return out;
}

const Carga &doProcesso()
{
    static const Carga carga = carregar(lugares());
    return carga;
}

} // namespace CargaDaMidia
