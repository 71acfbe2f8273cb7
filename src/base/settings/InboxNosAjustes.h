#pragma once

#include <QString>

// What the inbox section says of its addresses.
namespace InboxNosAjustes {

// An http:// address whose host is not this machine: a token sent there crosses the network
// in clear, so none is sent (`HttpClient::recusaDoToken` says so). The address is kept as typed.
bool tokenAberto(const QString &endereco);

} // namespace InboxNosAjustes
