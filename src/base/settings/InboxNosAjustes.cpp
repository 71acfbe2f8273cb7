#include "base/settings/InboxNosAjustes.h"

#include "base/net/HttpClient.h"

namespace InboxNosAjustes {

bool tokenAberto(const QString &endereco)
{
    return HttpClient::recusaDoToken(endereco).has_value();
}

} // namespace InboxNosAjustes
