#include "base/settings/ChaveNosAjustes.h"

#include <QRegularExpression>

#include "base/config/Traducao.h"

namespace ChaveNosAjustes {

QString detalhe(const std::optional<ChaveDaSincronia::Onde> &onde)
{
    if (!onde)
        return tr(QStringLiteral("Ainda não chegou. No primeiro computador da conta ela nasce "
                                 "sozinha; nos outros, cole aqui a cópia de recuperação."));
    if (*onde == ChaveDaSincronia::Onde::iCloud)
        return tr(QStringLiteral(
            "Guardada no chaveiro sincronizado: chega sozinha aos seus outros aparelhos."));
    return tr(QStringLiteral(
        "Guardada só no chaveiro deste computador — não há chaveiro sincronizado para o Tarvix aqui."));
}

QString avisoDaColagem(const Result<ChaveDaSincronia::Onde> &resultado)
{
    if (resultado)
        return tr(QStringLiteral("Chave colada."));
    if (resultado.code() == int(ChaveDaSincronia::Falha::recuperacaoInvalida))
        return tr(QStringLiteral("Isso não é uma cópia de recuperação: são 32 bytes em base64."));
    QString simples = resultado.message();
    if (resultado.code() == int(ChaveDaSincronia::Falha::keychain)) {
        // The refusal's message carries the keychain status as its one number.
        const QRegularExpressionMatch numero
            = QRegularExpression(QStringLiteral("-?\\d+")).match(resultado.message());
        simples = QStringLiteral("keychain");
        if (numero.hasMatch())
            simples += QLatin1Char('(') + numero.captured() + QLatin1Char(')');
    }
    return tr(QStringLiteral("Não consegui guardar a chave (%@)."), simples);
}

} // namespace ChaveNosAjustes
