#include "base/sync/Cifra.h"

#include <cmath>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "base/sync/Base64Estrito.h"

namespace {

const QByteArray kChaveDeTeste(32, '\x07');

QString selado(const QJsonValue &valor, const QByteArray &chave = kChaveDeTeste)
{
    const Result<QString> texto = Cifra::cifrar(valor, chave);
    EXPECT_TRUE(texto.ok()) << texto.message().toStdString();
    return texto.valueOr(QString());
}

int falhaAoAbrir(const QString &texto, const QByteArray &chave = kChaveDeTeste)
{
    return Cifra::decifrar(texto, chave).code();
}

} // namespace

TEST(CifraTest, SealsAValueIntoC1TextAndOpensItBack)
{
    const QString ola = selado(QStringLiteral("olá"));
    // Six JSON bytes (the quotes and a two-byte letter), 28 of nonce and tag: 48 characters.
    EXPECT_TRUE(ola.startsWith(QStringLiteral("c1:")));
    EXPECT_EQ(ola.size(), 3 + 48);
    EXPECT_EQ(Cifra::decifrar(ola, kChaveDeTeste).valueOr({}), QJsonValue(QStringLiteral("olá")));
    EXPECT_NE(selado(QStringLiteral("olá")), ola);

    const QJsonValue valores[] = {
        QJsonValue(42),
        QJsonValue(-1.5),
        QJsonValue(true),
        QJsonValue(false),
        QJsonValue(QJsonValue::Null),
        QJsonValue(QJsonArray{
            1, QStringLiteral("a"), QJsonObject{{QStringLiteral("b"), QJsonValue::Null}}}),
        QJsonValue(QJsonObject{{QStringLiteral("x"), QJsonArray{}}}),
    };
    for (const QJsonValue &valor : valores) {
        const Result<QJsonValue> aberto = Cifra::decifrar(selado(valor), kChaveDeTeste);
        ASSERT_TRUE(aberto.ok()) << aberto.message().toStdString();
        EXPECT_EQ(aberto.value(), valor);
        EXPECT_EQ(aberto.value().type(), valor.type());
    }
}

TEST(CifraTest, RefusesValuesThatAreNotJsonBeforeSealing)
{
    EXPECT_EQ(Cifra::cifrar(QJsonValue(std::nan("")), kChaveDeTeste).code(),
              int(Cifra::Falha::valorInvalido));
    EXPECT_EQ(Cifra::cifrar(QJsonArray{1, HUGE_VAL}, kChaveDeTeste).code(),
              int(Cifra::Falha::valorInvalido));
    EXPECT_EQ(Cifra::cifrar(
                  QJsonObject{{QStringLiteral("a"), QJsonObject{{QStringLiteral("b"), -HUGE_VAL}}}},
                  kChaveDeTeste)
                  .code(),
              int(Cifra::Falha::valorInvalido));
    EXPECT_EQ(Cifra::cifrar(QJsonValue(QJsonValue::Undefined), kChaveDeTeste).code(),
              int(Cifra::Falha::valorInvalido));
}

TEST(CifraTest, OpeningFailsOnEachMalformedOrAlteredText)
{
    const QString bom = selado(QStringLiteral("abc"));
    const QString corpo = bom.mid(3);
    const struct
    {
        const char *nome;
        QString texto;
        Cifra::Falha falha;
    } casos[] = {
        {"upper-case C", QStringLiteral("C1:") + corpo, Cifra::Falha::semPrefixo},
        {"blank before", QStringLiteral(" ") + bom, Cifra::Falha::semPrefixo},
        {"no prefix", corpo, Cifra::Falha::semPrefixo},
        {"prefix only", QStringLiteral("c1:"), Cifra::Falha::formato},
        {"invalid base64", QStringLiteral("c1:abc$"), Cifra::Falha::formato},
        {"trailing line feed", bom + u'\n', Cifra::Falha::formato},
        {"inner blank", bom.left(10) + u' ' + bom.mid(11), Cifra::Falha::formato},
        {"non-ASCII letter",
         bom.left(10) + QStringLiteral("é") + bom.mid(11),
         Cifra::Falha::formato},
        {"27 bytes",
         QStringLiteral("c1:") + QString::fromLatin1(QByteArray(27, 'x').toBase64()),
         Cifra::Falha::formato},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(falhaAoAbrir(caso.texto), int(caso.falha));
    }

    // One changed byte anywhere: nonce, ciphertext or tag.
    const QByteArray caixa = *Base64Estrito::decodificar(corpo.toLatin1());
    ASSERT_EQ(caixa.size(), 12 + 5 + 16);
    for (const int posicao : {0, 11, 12, 16, 17, 32}) {
        SCOPED_TRACE(posicao);
        QByteArray alterada = caixa;
        alterada[posicao] = char(alterada[posicao] ^ 0x01);
        EXPECT_EQ(falhaAoAbrir(QStringLiteral("c1:") + QString::fromLatin1(alterada.toBase64())),
                  int(Cifra::Falha::autenticacao));
    }
    EXPECT_EQ(falhaAoAbrir(bom, QByteArray(32, '\x08')), int(Cifra::Falha::autenticacao));
}

TEST(CifraTest, StrictBase64ReadsOnlyWellFormedText)
{
    EXPECT_EQ(Base64Estrito::decodificar("b2zDoQ=="), QByteArray("olá"));
    EXPECT_EQ(Base64Estrito::decodificar("YWJj"), QByteArray("abc"));
    EXPECT_EQ(Base64Estrito::decodificar(""), QByteArray());
    for (const char *ruim :
         {"YWJ", "YW Jj", "YWJj\n", "Y===", "YW=j", "YWJj====", "YW-_", "=YWJ"}) {
        SCOPED_TRACE(ruim);
        EXPECT_EQ(Base64Estrito::decodificar(ruim), std::nullopt);
    }
}
