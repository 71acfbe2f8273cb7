#include "base/settings/ContaNosAjustes.h"

#include "base/config/Traducao.h"
#include "platform/UserDefaults.h"

namespace ContaNosAjustes {

QString titulo(const ContaDoVexhall::Sessao &sessao)
{
    return sessao.rotulo();
}

QString detalhe(const ContaDoVexhall::Sessao &sessao)
{
    if (sessao.email && !sessao.email->isEmpty() && *sessao.email != sessao.rotulo())
        return *sessao.email;
    return tr(QStringLiteral("Conectada"));
}

std::optional<QString> outroDono(const QString &sub)
{
    const std::optional<QString> dono = UserDefaults::string(QLatin1String(kContaDaSincronia));
    if (!dono || *dono == sub)
        return std::nullopt;
    return UserDefaults::string(QLatin1String(kRotuloDaContaDaSincronia)).value_or(*dono);
}

QString avisoDoDono(const QString &rotuloDoDono)
{
    return tr(QStringLiteral("Esta não é a conta dona dos dados deste computador (%@). A "
                             "sincronia está parada, e nada daqui vai para esta conta. Para "
                             "voltar a sincronizar, saia e entre com a conta dona."),
              rotuloDoDono);
}

} // namespace ContaNosAjustes
