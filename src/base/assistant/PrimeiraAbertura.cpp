#include "base/assistant/PrimeiraAbertura.h"

#include <QFileInfo>

#include "base/config/Config.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "platform/UserDefaults.h"

namespace PrimeiraAbertura {

bool temDados(bool alguemEntrou)
{
    const QFileInfo tarefas(CaixaDeTarefas::url());
    const bool comTarefas = tarefas.isFile() && tarefas.isReadable() && tarefas.size() > 2;
    const bool comInbox = QFileInfo::exists(Config::directory() + QStringLiteral("/inbox.json"));
    if (comTarefas || comInbox)
        return true;
    if (UserDefaults::string(QStringLiteral("contaDaSincronia")))
        return true;
    return alguemEntrou;
}

} // namespace PrimeiraAbertura
