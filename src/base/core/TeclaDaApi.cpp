#include "base/core/TeclaDaApi.h"

#include <QHash>

TeclaDaApi TeclaDaApi::de(const QString &tecla, bool comShift, bool cmd, bool alt)
{
    static const QHash<QString, int> codigos{
        {QStringLiteral("esc"), 53},
        {QStringLiteral("enter"), 36},
        {QStringLiteral("tab"), 48},
        {QStringLiteral("espaco"), 49},
        {QStringLiteral("cima"), 126},
        {QStringLiteral("baixo"), 125},
        {QStringLiteral("esquerda"), 123},
        {QStringLiteral("direita"), 124},
    };
    TeclaDaApi resultado;
    const auto it = codigos.constFind(tecla);
    if (it == codigos.constEnd()) {
        resultado.caracteres = tecla;
    } else {
        resultado.codigo = *it;
        if (tecla == QLatin1String("espaco"))
            resultado.caracteres = QStringLiteral(" ");
    }
    if (comShift)
        resultado.modificadores |= shift;
    if (alt)
        resultado.modificadores |= option;
    if (cmd)
        resultado.modificadores |= command;
    return resultado;
}
