#include "mindmap/notes/NodeNoteRendering.h"

#include <cmath>

#include "mindmap/layout/MedidorDeTexto.h"

NodeNoteRendering::Metrics NodeNoteRendering::metrics(NodeNoteRenderMode mode)
{
    switch (mode) {
    case NodeNoteRenderMode::preview:
        return {13, 14, 14, 7, 10, 260, 92};
    case NodeNoteRenderMode::canvas:
        return {12, 12, 12, 6, 8, 180, 78};
    case NodeNoteRenderMode::presentation:
        return {18, 24, 22, 10, 14, 420, 118};
    case NodeNoteRenderMode::staticExport:
        return {12, 12, 12, 6, 8, 180, 78};
    }
    return {12, 12, 12, 6, 8, 180, 78};
}

double NodeNoteRendering::measuredHeight(const NodeNote &note,
                                         double width,
                                         NodeNoteRenderMode mode,
                                         const MedidorDeTexto &medidor)
{
    const Metrics m = metrics(mode);
    const double w = std::max(width - 2 * m.horizontalPadding, 1.0);
    double h = 2 * m.verticalPadding;
    // The body is measured as plain lines in the regular font; its markdown styling is not
    // read yet.
    const bool hasBody = !note.bodyMarkdown.trimmed().isEmpty();
    if (hasBody) {
        const TextFont regular{m.fontSize, QFont::Normal, false};
        const double text = std::ceil(medidor.wrappedHeight(note.bodyMarkdown, w, regular));
        h += std::max(text, std::ceil(m.fontSize * 1.3));
    }
    for (qsizetype i = 0; i < note.attachments.size(); ++i) {
        const NodeNoteAttachment &a = note.attachments.at(i);
        if (hasBody || i > 0)
            h += m.attachmentSpacing;
        if (const NoteImageAttachment *image = a.image()) {
            const double pw = std::max(double(image->pixelWidth), 1.0);
            const double ph = std::max(double(image->pixelHeight), 1.0);
            h += std::min(w * ph / pw, m.maximumImageHeight);
        } else {
            h += m.youtubeCardHeight;
        }
        const QString caption = a.caption().value_or(QString()).trimmed();
        if (!caption.isEmpty()) {
            const TextFont small{std::max(m.fontSize - 1, 10.0), QFont::Normal, false};
            h += m.blockSpacing + std::ceil(medidor.wrappedHeight(caption, w, small));
        }
    }
    return std::ceil(std::max(h, 1.0));
}
