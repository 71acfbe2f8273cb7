#include "base/settings/ContatosNosAjustes.h"

#include "base/config/Traducao.h"
#include "base/contacts/CaixaDeContatos.h"

namespace ContatosNosAjustes {

Contagem contar()
{
    Contagem c;
    for (const Contato &contato : CaixaDeContatos::todos()) {
        ++c.total;
        if (!contato.idNoSistema)
            ++c.pendentes;
    }
    return c;
}

QString modo()
{
    switch (ContatosDoSistema::modoAtual()) {
    case ContatosDoSistema::Modo::desligado:
        return QStringLiteral("desligado");
    case ContatosDoSistema::Modo::todos:
        return QStringLiteral("todos");
    case ContatosDoSistema::Modo::novos:
        break;
    }
    return QStringLiteral("novos");
}

QString descricao(const QString &modo)
{
    if (modo == u"desligado")
        return tr(
            QStringLiteral("Nada vai para a pasta de contatos. Os cartões que já foram ficam lá."));
    if (modo == u"todos")
        return tr(QStringLiteral("Vão todos. Quem tem o mesmo telefone ou email de um cartão seu "
                                 "só fica ligado a ele; os outros viram cartão novo no grupo "
                                 "«Tarvix»."));
    return tr(QStringLiteral("Vai o contato que você criar daqui em diante, e o que já tem cartão "
                             "segue as edições. Os antigos ficam só aqui."));
}

QString situacao(bool mandando, const std::optional<QString> &resultado, const Contagem &contagem)
{
    if (mandando)
        return tr(QStringLiteral("Copiando para a pasta de contatos…"));
    if (resultado)
        return *resultado;
    return tr(QStringLiteral("%@ de %@ contatos já estão na pasta de contatos."),
              QString::number(contagem.total - contagem.pendentes),
              QString::number(contagem.total));
}

QString resultado(const ContatosDoSistema::Balanco &b)
{
    if (b.semPermissao)
        return tr(QStringLiteral("Sem a permissão de Contatos, nada foi copiado."));
    if (b.criados + b.ligados + b.falhas <= 0)
        return tr(QStringLiteral("Todos já estavam na pasta de contatos."));
    QString texto = tr(QStringLiteral("%@ cartões criados, %@ ligados a cartões que já existiam"),
                       QString::number(b.criados),
                       QString::number(b.ligados));
    if (b.falhas >= 1)
        texto += tr(QStringLiteral(", %@ não foram (veja o log)."), QString::number(b.falhas));
    else
        texto += u'.';
    return texto;
}

} // namespace ContatosNosAjustes
