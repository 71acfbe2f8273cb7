#pragma once

#include <QString>

// What a person reads of a request, record or report where it is shown apart from its thread
// (the tray, a notice, a search hit): the headers the window puts in front of a request for the
// agent, the list of attached files, the comments that carry data for the application and the
// Markdown marks are left out. What goes to the agent keeps all of them.
namespace TextoParaLer {

// Removes at most one agent-facing header of each kind from the start (rework, addendum, a new
// request in a thread, and the older same-line forms), then trims.
QString semCabecalho(const QString &texto);
// Removes the attached-files block ("Arquivos anexados (leia-os antes de responder):" and its
// "- path" lines), then trims.
QString semBlocoDeAnexos(const QString &texto);
// Without the header, the attached-files block, comments ("<!-- … -->") and Markdown marks:
// fences, heading and quote marks, rules, emphasis and code marks; a list item or checkbox
// starts with "• ", and a link or an image leaves its text. Line breaks stay.
QString semMarcas(const QString &texto);
// The same on one line: line breaks and runs of blanks become one space.
QString numaLinha(const QString &texto);

} // namespace TextoParaLer
