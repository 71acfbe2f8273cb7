#pragma once

#include <cmath>

#include "mindmap/layout/MedidorDeTexto.h"

// Every character 10 wide, every line 17 high, lines broken wherever the width runs out.
class MedidorFixo final : public MedidorDeTexto
{
public:
    double lineHeight(const TextFont &) const override { return 17; }
    double lineWidth(const QString &line, const TextFont &) const override
    {
        return 10.0 * double(line.size());
    }
    double wrappedHeight(const QString &text, double width, const TextFont &font) const override
    {
        double lines = 0;
        for (const QString &piece : text.split(u'\n'))
            lines += std::max(1.0, std::ceil(lineWidth(piece, font) / width));
        return lines * 17;
    }
};
