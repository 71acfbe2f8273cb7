#pragma once

#include <QList>
#include <QString>

// The agent's light markdown, read inline only: block markers, line breaks and runs of spaces
// stay as written, and a marker without its partner stays text. No reader we can link has an
// inline-only mode, hence this small one.
namespace MarkdownDoTobrin {

// One stretch of text with its styles.
struct Trecho
{
    QString texto;
    // Bold ("**" or "__"): the views draw it in the primary colour.
    bool forte = false;
    bool enfase = false;
    bool codigo = false;
    bool riscado = false;
    // The address of a "[text](url)" link; empty outside one.
    QString link;

    bool operator==(const Trecho &) const = default;
    bool mesmoEstilo(const Trecho &o) const
    {
        return forte == o.forte && enfase == o.enfase && codigo == o.codigo && riscado == o.riscado
               && link == o.link;
    }
};

// The text as styled stretches, neighbours of one style merged; never fails. An empty text
// gives no stretch.
QList<Trecho> inline_(const QString &texto);

} // namespace MarkdownDoTobrin
