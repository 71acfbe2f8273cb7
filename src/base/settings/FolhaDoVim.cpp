#include "base/settings/FolhaDoVim.h"

namespace FolhaDoVim {

const QList<Linha> &linhas()
{
    static const QList<Linha> tabela = {
        {QStringLiteral("h l"), QStringLiteral("um caractere para a esquerda, para a direita")},
        {QStringLiteral("j k"), QStringLiteral("uma linha abaixo, acima")},
        {QStringLiteral("i"), QStringLiteral("escrever onde o cursor está")},
        {QStringLiteral("I"), QStringLiteral("escrever no começo do que está escrito")},
        {QStringLiteral("A"), QStringLiteral("escrever no fim da linha")},
        {QStringLiteral("o O"), QStringLiteral("linha nova abaixo, acima — já escrevendo")},
        {QStringLiteral("dd"), QStringLiteral("apaga a linha")},
        {QStringLiteral("ciw"), QStringLiteral("troca a palavra sob o cursor")},
        {QStringLiteral("esc"), QStringLiteral("volta a navegar; navegando, fecha a janela")},
    };
    return tabela;
}

} // namespace FolhaDoVim
