#include "base/core/Cores.h"

namespace Cores {

QColor comOpacidade(QColor cor, qreal opacidade)
{
    cor.setAlphaF(float(cor.alphaF() * opacidade));
    return cor;
}

} // namespace Cores
