#include "platform/CargaDeModulo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace CargaDeModulo {

Entrada resolver(const QStringList &lugares, const char *simbolo)
{
    Entrada entrada;
    QStringList falhas;
    for (const QString &lugar : lugares) {
        if (!QFileInfo::exists(lugar)) {
            falhas.append(lugar + QStringLiteral(": não existe"));
            continue;
        }
        QLibrary biblioteca(lugar);
        // The loader's own message names the file; a file that loads and lacks the function
        // (another module) gets no such message from it.
        if (!biblioteca.load()) {
            falhas.append(biblioteca.errorString());
            continue;
        }
        if (const QFunctionPointer funcao = biblioteca.resolve(simbolo)) {
            entrada.funcao = funcao;
            return entrada;
        }
        falhas.append(lugar + QStringLiteral(": não exporta ") + QLatin1String(simbolo));
    }
    entrada.motivo = falhas.isEmpty() ? QStringLiteral("nenhum lugar para o módulo")
                                      : falhas.join(QStringLiteral("; "));
    return entrada;
}

QStringList lugares(const QString &instalado, const QString &construido)
{
    QStringList out;
    // applicationDirPath needs the application object; a library used before it has only the
    // build tree's copy.
    if (QCoreApplication::instance())
        out.append(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../")
                                   + instalado));
    out.append(construido);
    return out;
}

} // namespace CargaDeModulo
