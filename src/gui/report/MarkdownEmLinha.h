#pragma once

#include "gui/report/Destaque.h"

// Inline markdown (bold, italic, code, strike-through, links) read into formatted runs.
// Block syntax and raw HTML are not interpreted: everything else stays literal text.
namespace MarkdownEmLinha {

Destaque::Atribuido interpretar(const QString &texto, const QTextCharFormat &base);

} // namespace MarkdownEmLinha
