#include "base/projects/ProjetoNovo.h"

#include "base/projects/Glifos.h"

QString ProjetoNovo::iconeEfetivo() const
{
    // Any text counts as chosen, blanks included.
    if (!icone.isEmpty())
        return icone;
    return Glifos::sugerido(titulo.trimmed());
}
