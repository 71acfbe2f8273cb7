#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The modules loaded on first use (ModuloDeMidia.h, ModuloDeSom.h) are found and opened the
// same way: the first place that exists, loads and exports the module's one function.
namespace CargaDeModulo {

struct Entrada
{
    QFunctionPointer funcao = nullptr;
    // Why there is no function, when there is none: every place tried and what it answered.
    QString motivo;
};

// `simbolo` from the first of `lugares` that has it. The module stays loaded for the
// process's life.
Entrada resolver(const QStringList &lugares, const char *simbolo);
// `instalado` (a path under the prefix) beside this executable's installed copy, else
// `construido`, the build tree's copy.
QStringList lugares(const QString &instalado, const QString &construido);

// A module's one object, or why there is none.
template <typename Modulo>
struct Carga
{
    const Modulo *modulo = nullptr;
    // Why there is no module, when there is none: every place tried and what it answered.
    QString motivo;
};

// The object that `simbolo`, from the first of `lugares` that has it, answers; `mudo` says why
// when it answers none.
template <typename Modulo>
Carga<Modulo> carregar(const QStringList &lugares, const char *simbolo, const QString &mudo)
{
    Carga<Modulo> carga;
    const Entrada entrada = resolver(lugares, simbolo);
    if (!entrada.funcao) {
        carga.motivo = entrada.motivo;
        return carga;
    }
    carga.modulo = reinterpret_cast<const Modulo *(*)()>(entrada.funcao)();
    if (!carga.modulo)
        carga.motivo = mudo;
    return carga;
}

} // namespace CargaDeModulo
