#include "base/sync/Cifra.h"

#include <cmath>
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/sync/Base64Estrito.h"
#include "base/sync/BibliotecaDeCifra.h"

namespace Cifra {

namespace {

constexpr int kTamanhoDoNonce = 12;
constexpr int kTamanhoDaEtiqueta = 16;
constexpr int kTamanhoDaChaveDaCifra = 32;
const QString kPrefixoDaCifra = QStringLiteral("c1:");

struct LiberaContextoDaCifra
{
    void operator()(EVP_CIPHER_CTX *contexto) const
    {
        BibliotecaDeCifra::aberta().liberarContexto(contexto);
    }
};
using ContextoDaCifra = std::unique_ptr<EVP_CIPHER_CTX, LiberaContextoDaCifra>;

Error falhaDaCifra(Falha falha, const QString &texto)
{
    return Error{int(falha), texto};
}

bool valorEscrevivel(const QJsonValue &valor)
{
    switch (valor.type()) {
    case QJsonValue::Double:
        return std::isfinite(valor.toDouble());
    case QJsonValue::Array:
        for (const QJsonValue &item : valor.toArray())
            if (!valorEscrevivel(item))
                return false;
        return true;
    case QJsonValue::Object: {
        const QJsonObject objeto = valor.toObject();
        for (auto it = objeto.constBegin(); it != objeto.constEnd(); ++it)
            if (!valorEscrevivel(it.value()))
                return false;
        return true;
    }
    case QJsonValue::Undefined:
        return false;
    default:
        return true;
    }
}

// QJsonDocument writes only arrays and objects: the value goes inside a one-element list
// and the list's brackets come off again (the compact form has nothing around them).
QByteArray jsonDoFragmento(const QJsonValue &valor)
{
    const QByteArray lista = QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
    return lista.mid(1, lista.size() - 2);
}

Result<QJsonValue> fragmentoDoJson(const QByteArray &texto)
{
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson('[' + texto + ']', &erro);
    if (erro.error != QJsonParseError::NoError)
        return falhaDaCifra(Falha::json, erro.errorString());
    const QJsonArray lista = documento.array();
    if (lista.size() != 1)
        return falhaDaCifra(Falha::json, QStringLiteral("o texto aberto não é um valor JSON"));
    return lista.first();
}

} // namespace

Result<QString> cifrar(const QJsonValue &valor, const QByteArray &chave)
{
    if (!valorEscrevivel(valor))
        return falhaDaCifra(Falha::valorInvalido, QStringLiteral("valor que não vira JSON"));
    if (chave.size() != kTamanhoDaChaveDaCifra)
        return falhaDaCifra(Falha::cifra, QStringLiteral("a chave não tem 32 bytes"));
    const BibliotecaDeCifra &c = BibliotecaDeCifra::aberta();
    if (!c.falha.isEmpty())
        return falhaDaCifra(Falha::cifra, c.falha);
    const QByteArray claro = jsonDoFragmento(valor);

    QByteArray caixa(kTamanhoDoNonce + claro.size() + kTamanhoDaEtiqueta, Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(caixa.data());
    if (c.bytesAleatorios(nonce, kTamanhoDoNonce) != 1)
        return falhaDaCifra(Falha::cifra, QStringLiteral("sem bytes aleatórios"));
    const ContextoDaCifra contexto(c.novoContexto());
    int escritos = 0;
    int finais = 0;
    const bool selado
        = contexto && c.selarInicio(contexto.get(), c.aes256Gcm(), nullptr, nullptr, nullptr) == 1
          && c.controlar(contexto.get(), EVP_CTRL_GCM_SET_IVLEN, kTamanhoDoNonce, nullptr) == 1
          && c.selarInicio(contexto.get(),
                           nullptr,
                           nullptr,
                           reinterpret_cast<const unsigned char *>(chave.constData()),
                           nonce)
                 == 1
          && c.selarParte(contexto.get(),
                          nonce + kTamanhoDoNonce,
                          &escritos,
                          reinterpret_cast<const unsigned char *>(claro.constData()),
                          int(claro.size()))
                 == 1
          && c.selarFim(contexto.get(), nonce + kTamanhoDoNonce + escritos, &finais) == 1
          && escritos + finais == claro.size()
          && c.controlar(contexto.get(),
                         EVP_CTRL_GCM_GET_TAG,
                         kTamanhoDaEtiqueta,
                         nonce + kTamanhoDoNonce + claro.size())
                 == 1;
    if (!selado)
        return falhaDaCifra(Falha::cifra, QStringLiteral("a cifra AES-GCM falhou"));
    return kPrefixoDaCifra + QString::fromLatin1(caixa.toBase64());
}

Result<QJsonValue> decifrar(const QString &texto, const QByteArray &chave)
{
    if (!texto.startsWith(kPrefixoDaCifra))
        return falhaDaCifra(Falha::semPrefixo, QStringLiteral("sem o prefixo c1:"));
    // Anything outside ASCII becomes a byte outside the alphabet, so it fails the decoding.
    const std::optional<QByteArray> caixa
        = Base64Estrito::decodificar(texto.mid(kPrefixoDaCifra.size()).toLatin1());
    if (!caixa || caixa->size() < kTamanhoDoNonce + kTamanhoDaEtiqueta)
        return falhaDaCifra(Falha::formato, QStringLiteral("o texto selado está malformado"));
    if (chave.size() != kTamanhoDaChaveDaCifra)
        return falhaDaCifra(Falha::autenticacao, QStringLiteral("a chave não tem 32 bytes"));

    const BibliotecaDeCifra &c = BibliotecaDeCifra::aberta();
    if (!c.falha.isEmpty())
        return falhaDaCifra(Falha::cifra, c.falha);
    const auto *bytes = reinterpret_cast<const unsigned char *>(caixa->constData());
    const int tamanhoCifrado = int(caixa->size()) - kTamanhoDoNonce - kTamanhoDaEtiqueta;
    QByteArray claro(tamanhoCifrado, Qt::Uninitialized);
    QByteArray etiqueta = caixa->right(kTamanhoDaEtiqueta);
    const ContextoDaCifra contexto(c.novoContexto());
    int lidos = 0;
    int finais = 0;
    const bool aberto
        = contexto && c.abrirInicio(contexto.get(), c.aes256Gcm(), nullptr, nullptr, nullptr) == 1
          && c.controlar(contexto.get(), EVP_CTRL_GCM_SET_IVLEN, kTamanhoDoNonce, nullptr) == 1
          && c.abrirInicio(contexto.get(),
                           nullptr,
                           nullptr,
                           reinterpret_cast<const unsigned char *>(chave.constData()),
                           bytes)
                 == 1
          && c.abrirParte(contexto.get(),
                          reinterpret_cast<unsigned char *>(claro.data()),
                          &lidos,
                          bytes + kTamanhoDoNonce,
                          tamanhoCifrado)
                 == 1
          && c.controlar(contexto.get(), EVP_CTRL_GCM_SET_TAG, kTamanhoDaEtiqueta, etiqueta.data())
                 == 1
          && c.abrirFim(
                 contexto.get(), reinterpret_cast<unsigned char *>(claro.data()) + lidos, &finais)
                 == 1;
    if (!aberto)
        return falhaDaCifra(Falha::autenticacao, QStringLiteral("o texto selado não confere"));
    claro.truncate(lidos + finais);
    return fragmentoDoJson(claro);
}

} // namespace Cifra
