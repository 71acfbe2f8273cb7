#include "gui/widgets/JanelaSecundaria.h"

#include <QVBoxLayout>

#include "gui/widgets/Disposicao.h"
#include "gui/widgets/JanelaReusavel.h"
#include "gui/widgets/MolduraDaJanela.h"
#include "gui/widgets/PoliticaDeAtivacao.h"

namespace JanelaSecundaria {

JanelaReusavel *construir(const Forma &forma,
                          const std::function<QWidget *(QWidget *janela)> &vista,
                          std::function<void()> aoFechar)
{
    auto *janela = new JanelaReusavel;
    janela->setObjectName(forma.nome);
    janela->setWindowTitle(forma.titulo);
    auto *layout = Disposicao::emColuna(janela, {});
    layout->addWidget(vista(janela));
    janela->caberNaTela(forma.minimo, forma.tamanho);
    // After the centring, so a saved frame wins; the first open one of the kind keeps it.
    MolduraDaJanela::compartilhada(janela, forma.moldura);
    janela->aoFechar = std::move(aoFechar);
    return janela;
}

void trazer(JanelaReusavel *janela)
{
    PoliticaDeAtivacao::abriu(janela);
    janela->show();
    janela->raise();
    janela->activateWindow();
}

void descartar(QPointer<JanelaReusavel> &janela, const std::function<void()> &fechar)
{
    if (!janela)
        return;
    if (janela->isVisible())
        fechar();
    delete janela.data();
}

} // namespace JanelaSecundaria
