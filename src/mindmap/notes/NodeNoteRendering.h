#pragma once

#include "mindmap/model/NodeNote.h"

class MedidorDeTexto;

enum class NodeNoteRenderMode { preview, canvas, presentation, staticExport };

namespace NodeNoteRendering {

struct Metrics
{
    double fontSize;
    double horizontalPadding;
    double verticalPadding;
    double blockSpacing;
    double attachmentSpacing;
    double maximumImageHeight;
    double youtubeCardHeight;
};

Metrics metrics(NodeNoteRenderMode mode);

// The height, whole and at least 1, of the note box drawn at `width`: the body wrapped inside
// the paddings, then every attachment below it with its caption.
double measuredHeight(const NodeNote &note,
                      double width,
                      NodeNoteRenderMode mode,
                      const MedidorDeTexto &medidor);

} // namespace NodeNoteRendering
