#include "mindmap/model/VuvudiriziNoteInclusion.h"

QString VuvudiriziNoteInclusions::rawValue(VuvudiriziNoteInclusion inclusion)
{
    switch (inclusion) {
    case VuvudiriziNoteInclusion::visible:
        return QStringLiteral("visible");
    case VuvudiriziNoteInclusion::all:
        return QStringLiteral("all");
    case VuvudiriziNoteInclusion::none:
        return QStringLiteral("none");
    }
    return {};
}

std::optional<VuvudiriziNoteInclusion> VuvudiriziNoteInclusions::fromRawValue(const QString &raw)
{
    for (const VuvudiriziNoteInclusion i : {VuvudiriziNoteInclusion::visible,
                                            VuvudiriziNoteInclusion::all,
                                            VuvudiriziNoteInclusion::none}) {
        if (rawValue(i) == raw)
            return i;
    }
    return std::nullopt;
}
