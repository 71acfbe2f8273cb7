#include "base/api/GanchosDoPipeline.h"

#include <QPointer>

#include "base/api/GanchosDoServidor.h"
#include "base/api/RespostasDaApi.h"
#include "base/intake/ModeloDoPipeline.h"
#include "base/intake/Pipeline.h"

GanchosDoPipeline ganchosDoPipeline(Pipeline &pipeline)
{
    GanchosDoPipeline ganchos;
    using Opcional = std::optional<QString>;
    const QPointer<Pipeline> self(&pipeline);
    ganchos.onDictate = [self](const QString &text,
                               const QString &source,
                               const QString &thread,
                               const Opcional &titulo) {
        if (self)
            self->onDictate(text, source, thread, titulo);
    };
    ganchos.onRegistroDoDia
        = [self](const QString &texto) { return self && self->onRegistroDoDia(texto); };
    ganchos.onRegistro = [self](const QString &projeto,
                                const QString &texto,
                                const Opcional &thread,
                                const Opcional &pai,
                                const Opcional &titulo) {
        if (!self)
            return RespostaDoGancho{
                RespostasDaApi::indisponivel,
                QJsonObject{{QStringLiteral("error"), QStringLiteral("app saindo")}}};
        const Pipeline::RespostaDaApi r
            = self->registrarPelaAPI(projeto, texto, thread, pai, titulo);
        return RespostaDoGancho{r.status, r.corpo};
    };
    ganchos.onResend
        = [self](const QString &texto, const QString &destino, const Opcional &sessao) {
              if (self) {
                  self->setConfig(self->servicos().carregarConfig());
                  PedidoDeEntrega pedido;
                  pedido.transcript = texto;
                  pedido.projeto = destino;
                  pedido.sessaoGravada = sessao;
                  pedido.source = QStringLiteral("texto");
                  self->resend(pedido);
              }
          };
    ganchos.onApagarRegistro = [self](const QString &referencia) {
        if (!self || !self->modelo())
            return Result<void>(Error{503, QStringLiteral("app saindo")});
        return self->modelo()->apagarRegistro(referencia);
    };
    ganchos.estadoDaLista = [self] {
        if (!self || !self->modelo())
            return QJsonObject();
        return self->modelo()->retratoDaLista();
    };
    return ganchos;
}
