#include "gui/mainwindow/thread/timeline/ConfirmacoesDoRegistro.h"

#include <QPointer>
#include <QVBoxLayout>

#include "base/mainwindow/VistaDasBolhas.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/mainwindow/common/ConfirmacaoNaLinha.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace ConfirmacoesDoRegistro {

QWidget *confirmacoes(ModeloDaThread &thread, const Demanda &registro, QWidget *pai)
{
    using Tipo = VistaDasBolhas::ConfirmacaoDoRegistro::Tipo;
    const QList<VistaDasBolhas::ConfirmacaoDoRegistro> abertas
        = VistaDasBolhas::confirmacoes(registro,
                                       thread.confirmandoAprovacao(),
                                       thread.confirmandoArquivamento(),
                                       thread.confirmandoExclusaoDoNo());
    if (abertas.isEmpty())
        return nullptr;
    auto *w = new QWidget(pai);
    // The timeline scrolls to it by this name.
    w->setObjectName(QStringLiteral("confirmacoes-") + registro.chave);
    auto *coluna = new QVBoxLayout(w);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    QPointer<ModeloDaThread> m(&thread);
    const QString chave = registro.chave;
    for (const VistaDasBolhas::ConfirmacaoDoRegistro &c : abertas) {
        std::function<void()> confirmar;
        std::function<void()> cancelar;
        QString nome;
        switch (c.tipo) {
        case Tipo::aprovacao:
            nome = QStringLiteral("confirmarAprovacao");
            confirmar = [m, chave] {
                if (m)
                    m->decisoes().aprovar(chave);
            };
            cancelar = [m] {
                if (m)
                    m->setConfirmandoAprovacao(std::nullopt);
            };
            break;
        case Tipo::arquivamento:
            nome = QStringLiteral("confirmarArquivamento");
            confirmar = [m, chave] {
                if (m)
                    m->decisoes().arquivar(chave);
            };
            cancelar = [m] {
                if (m)
                    m->setConfirmandoArquivamento(std::nullopt);
            };
            break;
        case Tipo::exclusao:
            nome = QStringLiteral("confirmarExclusao");
            confirmar = [m] {
                if (m)
                    m->apagarNo();
            };
            cancelar = [m] {
                if (m)
                    m->setConfirmandoExclusaoDoNo(std::nullopt);
            };
            break;
        }
        auto *faixa = new ConfirmacaoNaLinha({c.pergunta, c.simbolo, c.botao, c.dica},
                                             SimbolosDaJanela::cor(c.cor, w->palette()),
                                             true,
                                             14,
                                             confirmar,
                                             cancelar,
                                             w);
        faixa->setObjectName(nome);
        coluna->addWidget(faixa);
    }
    return w;
}

} // namespace ConfirmacoesDoRegistro
