#include "inbox/facade/InboxEmbutido.h"

#include "base/core/PonteDoInbox.h"

QString InboxEmbutido::atalhoDaCaptura()
{
    return PonteDoInbox::atalhoDaCaptura();
}

void InboxEmbutido::setAtalhoDaCaptura(const QString &texto)
{
    PonteDoInbox::setAtalhoDaCaptura(texto);
}
