#pragma once

#include <QString>

// Answers the agent command line's first-run and folder-trust screens ahead of time by
// patching its own configuration files, so an unattended session never stops at them.
// Only the keys named here change; every other member is written back as it was read.
namespace ConfiancaDoClaude {

// ~/.claude.json and ~/.claude/settings.json of the current home folder.
QString arquivo();
QString arquivoDeAjustes();

// Marks the folder as trusted; true when it is (already or now). Never creates the file.
bool confiar(const QString &pasta);

// Marks the first-run welcome as done and the permission-mode warning as dismissed.
void dispensarPrimeiraVez();

} // namespace ConfiancaDoClaude
