#include "base/sync/ChaveDaSincronia.h"

#include <map>

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/Log.h"
#include "platform/Keychain.h"
#include "support/TestHome.h"

namespace {

using ChaveDaSincronia::Onde;

// Both copies in memory, with a status to answer in place of each copy's writes.
class ChaveiroDeTeste final : public ChaveDaSincronia::Chaveiro
{
public:
    Busca buscar(bool sincronizada) override
    {
        const auto it = copias.find(sincronizada);
        if (it == copias.end())
            return {ChaveDaSincronia::kStatusItemAusente, {}};
        return {ChaveDaSincronia::kStatusOk, it->second};
    }
    int inserir(const QByteArray &dados, bool sincronizada) override
    {
        ++escritas;
        if (const auto it = falhaAoGravar.find(sincronizada); it != falhaAoGravar.end())
            return it->second;
        if (copias.count(sincronizada))
            return ChaveDaSincronia::kStatusItemDuplicado;
        copias[sincronizada] = dados;
        return ChaveDaSincronia::kStatusOk;
    }
    int substituir(const QByteArray &dados, bool sincronizada) override
    {
        ++escritas;
        if (const auto it = falhaAoGravar.find(sincronizada); it != falhaAoGravar.end())
            return it->second;
        copias[sincronizada] = dados;
        return ChaveDaSincronia::kStatusOk;
    }
    int apagar(bool sincronizada) override
    {
        return copias.erase(sincronizada) ? ChaveDaSincronia::kStatusOk
                                          : ChaveDaSincronia::kStatusItemAusente;
    }

    std::map<bool, QByteArray> copias; // true: the synchronizable copy
    std::map<bool, int> falhaAoGravar;
    int escritas = 0;
};

class ChaveDaSincroniaTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Keychain::definirSomenteArquivoParaTeste(true);
        chaveiro = std::make_shared<ChaveiroDeTeste>();
    }
    void TearDown() override
    {
        ChaveDaSincronia::definirChaveiro(nullptr);
        Keychain::definirSomenteArquivoParaTeste(false);
    }

    void usarChaveiroDeTeste() { ChaveDaSincronia::definirChaveiro(chaveiro); }

    QString logDaChave()
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    std::shared_ptr<ChaveiroDeTeste> chaveiro;
};

const QByteArray kChaveA(32, 'a');
const QByteArray kChaveB(32, 'b');

} // namespace

TEST_F(ChaveDaSincroniaTest, OnThisSystemANewKeyLivesInTheLocalCopyOnly)
{
    EXPECT_EQ(ChaveDaSincronia::ler(), std::nullopt);
    EXPECT_EQ(ChaveDaSincronia::garantirOsDoisLugares(), std::nullopt);
    EXPECT_EQ(ChaveDaSincronia::diagnostico(),
              QStringLiteral("chaveiro sincronizado: indisponível · este computador: ausente"));

    const auto gerada = ChaveDaSincronia::obterOuGerar();
    ASSERT_TRUE(gerada.ok()) << gerada.message().toStdString();
    EXPECT_EQ(gerada->first.size(), 32);
    EXPECT_EQ(gerada->second, Onde::esteMac);
    EXPECT_TRUE(
        logDaChave().contains(QStringLiteral("sincronia cifrada: chave nova gerada (este computador)\n")));
    EXPECT_EQ(ChaveDaSincronia::diagnostico(),
              QStringLiteral("chaveiro sincronizado: indisponível · este computador: achada"));
    EXPECT_EQ(ChaveDaSincronia::ler(), std::pair(gerada->first, Onde::esteMac));
    EXPECT_EQ(ChaveDaSincronia::obterOuGerar().value(), gerada.value());
    EXPECT_EQ(ChaveDaSincronia::garantirOsDoisLugares(), Onde::esteMac);

    // The key sits in the keychain file under its service and account, never in the log.
    const QJsonObject arquivo
        = QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/chaveiro.json"))).object();
    EXPECT_EQ(arquivo.value(QStringLiteral("com.halvorn.quenvar.sincronia"))
                  .toObject()
                  .value(QStringLiteral("chave-c1"))
                  .toString(),
              ChaveDaSincronia::recuperacao(gerada->first));
    EXPECT_FALSE(logDaChave().contains(ChaveDaSincronia::recuperacao(gerada->first)));

    // Pasting replaces the one copy there is.
    const auto colada = ChaveDaSincronia::colar(ChaveDaSincronia::recuperacao(kChaveB));
    EXPECT_EQ(colada.valueOr(Onde::iCloud), Onde::esteMac);
    EXPECT_EQ(ChaveDaSincronia::ler(), std::pair(kChaveB, Onde::esteMac));
}

TEST_F(ChaveDaSincroniaTest, AnItemOfTheWrongLengthReadsAsAbsentAndBlocksANewKey)
{
    ASSERT_EQ(Keychain::gravarAgora(
                  ChaveDaSincronia::servico, ChaveDaSincronia::conta, QByteArray(16, 'x'))
                  .status,
              Keychain::Status::ok);
    EXPECT_EQ(ChaveDaSincronia::ler(), std::nullopt);
    EXPECT_EQ(ChaveDaSincronia::diagnostico(),
              QStringLiteral("chaveiro sincronizado: indisponível · este computador: achada"));
    const auto gerada = ChaveDaSincronia::obterOuGerar();
    EXPECT_EQ(gerada.code(), int(ChaveDaSincronia::Falha::keychain));
    EXPECT_TRUE(gerada.message().contains(QStringLiteral("-25299")));
    // Pasting writes over the local copy, so it is the remedy.
    EXPECT_TRUE(ChaveDaSincronia::colar(ChaveDaSincronia::recuperacao(kChaveA)).ok());
    EXPECT_EQ(ChaveDaSincronia::ler(), std::pair(kChaveA, Onde::esteMac));

    // An unreadable keychain file is a status of its own, logged once per read.
    home.write(QStringLiteral(".quenvar/chaveiro.json"), "{quebrado");
    EXPECT_EQ(ChaveDaSincronia::ler(), std::nullopt);
    EXPECT_EQ(
        ChaveDaSincronia::diagnostico(),
        QStringLiteral("chaveiro sincronizado: indisponível · este computador: status -25291"));
    EXPECT_TRUE(
        logDaChave().contains(QStringLiteral("sincronia cifrada: keychain status -25291\n")));
    EXPECT_EQ(ChaveDaSincronia::obterOuGerar().code(), int(ChaveDaSincronia::Falha::keychain));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/chaveiro.json")), "{quebrado");
}

TEST_F(ChaveDaSincroniaTest, BothCopiesAreMadePresentWhereverTheKeyIs)
{
    usarChaveiroDeTeste();
    // Only the synchronizable copy.
    chaveiro->copias = {{true, kChaveA}};
    EXPECT_EQ(ChaveDaSincronia::ler(), std::pair(kChaveA, Onde::iCloud));
    EXPECT_EQ(ChaveDaSincronia::garantirOsDoisLugares(), Onde::iCloud);
    EXPECT_EQ(chaveiro->copias[false], kChaveA);
    EXPECT_TRUE(logDaChave().contains(QStringLiteral(
        "sincronia cifrada: chave da cópia sincronizada copiada para este computador (TVX Inbox, trov-daemon)\n")));

    // Only the local copy: carried over, or left here when that write fails.
    chaveiro->copias = {{false, kChaveB}};
    EXPECT_EQ(ChaveDaSincronia::ler(), std::pair(kChaveB, Onde::esteMac));
    chaveiro->falhaAoGravar = {{true, -25308}};
    EXPECT_EQ(ChaveDaSincronia::garantirOsDoisLugares(), Onde::esteMac);
    EXPECT_FALSE(logDaChave().contains(QStringLiteral("levada para a cópia sincronizada do chaveiro")));
    chaveiro->falhaAoGravar.clear();
    EXPECT_EQ(ChaveDaSincronia::garantirOsDoisLugares(), Onde::iCloud);
    EXPECT_EQ(chaveiro->copias[true], kChaveB);
    EXPECT_TRUE(logDaChave().contains(
        QStringLiteral("sincronia cifrada: chave levada para a cópia sincronizada do chaveiro\n")));

    // Two different keys: the synchronizable one wins and nothing is rewritten.
    chaveiro->copias = {{true, kChaveA}, {false, kChaveB}};
    chaveiro->escritas = 0;
    EXPECT_EQ(ChaveDaSincronia::ler(), std::pair(kChaveA, Onde::iCloud));
    EXPECT_EQ(ChaveDaSincronia::garantirOsDoisLugares(), Onde::iCloud);
    EXPECT_EQ(chaveiro->escritas, 0);
    EXPECT_EQ(ChaveDaSincronia::diagnostico(),
              QStringLiteral("chaveiro sincronizado: achada · este computador: achada"));
}

TEST_F(ChaveDaSincroniaTest, ANewKeyNeedsItsLocalCopy)
{
    usarChaveiroDeTeste();
    const auto gerada = ChaveDaSincronia::obterOuGerar();
    ASSERT_TRUE(gerada.ok());
    EXPECT_EQ(gerada->second, Onde::iCloud);
    EXPECT_EQ(chaveiro->copias[true], gerada->first);
    EXPECT_EQ(chaveiro->copias[false], gerada->first);
    EXPECT_TRUE(
        logDaChave().contains(QStringLiteral("sincronia cifrada: chave nova gerada (cópia sincronizada)\n")));

    chaveiro->copias.clear();
    chaveiro->falhaAoGravar = {{false, -61}};
    const auto recusada = ChaveDaSincronia::obterOuGerar();
    EXPECT_EQ(recusada.code(), int(ChaveDaSincronia::Falha::keychain));
    EXPECT_TRUE(recusada.message().contains(QStringLiteral("-61")));
    EXPECT_TRUE(chaveiro->copias.empty());
}

TEST_F(ChaveDaSincroniaTest, PastingTakesOnlyTheRecoveryTextOfThirtyTwoBytes)
{
    usarChaveiroDeTeste();
    chaveiro->copias = {{true, kChaveA}, {false, kChaveA}};
    const QString texto = ChaveDaSincronia::recuperacao(kChaveB);
    EXPECT_EQ(texto.size(), 44);
    EXPECT_TRUE(texto.endsWith(u'=') && !texto.endsWith(QStringLiteral("==")));

    const QString ruins[] = {
        texto.left(43),
        texto + u'A',
        QString::fromLatin1(QByteArray(31, 'c').toBase64()),
        QString::fromLatin1(QByteArray(33, 'c').toBase64()),
        texto.left(20) + u' ' + texto.mid(21),
        QString(),
    };
    for (const QString &ruim : ruins) {
        SCOPED_TRACE(ruim.toStdString());
        EXPECT_EQ(ChaveDaSincronia::colar(ruim).code(),
                  int(ChaveDaSincronia::Falha::recuperacaoInvalida));
        EXPECT_EQ(chaveiro->copias,
                  (std::map<bool, QByteArray>{{true, kChaveA}, {false, kChaveA}}));
    }

    for (const QString &bom : {QStringLiteral("  ") + texto + QStringLiteral(" "), texto + u'\n'}) {
        chaveiro->copias = {{true, kChaveA}, {false, kChaveA}};
        EXPECT_EQ(ChaveDaSincronia::colar(bom).valueOr(Onde::esteMac), Onde::iCloud);
        EXPECT_EQ(chaveiro->copias,
                  (std::map<bool, QByteArray>{{true, kChaveB}, {false, kChaveB}}));
    }
    EXPECT_TRUE(
        logDaChave().contains(QStringLiteral("sincronia cifrada: chave colada (cópia sincronizada)\n")));
}

TEST_F(ChaveDaSincroniaTest, ARefusedPasteKeepsTheKeyThereWas)
{
    // A refused local write leaves both copies, and nothing is logged as pasted.
    usarChaveiroDeTeste();
    chaveiro->copias = {{true, kChaveA}, {false, kChaveA}};
    chaveiro->falhaAoGravar = {{false, -61}};
    const auto outra = ChaveDaSincronia::colar(ChaveDaSincronia::recuperacao(kChaveB));
    EXPECT_EQ(outra.code(), int(ChaveDaSincronia::Falha::keychain));
    EXPECT_TRUE(outra.message().contains(QStringLiteral("-61")));
    EXPECT_EQ(chaveiro->copias, (std::map<bool, QByteArray>{{true, kChaveA}, {false, kChaveA}}));
    EXPECT_EQ(ChaveDaSincronia::ler(), std::pair(kChaveA, Onde::iCloud));
    EXPECT_FALSE(logDaChave().contains(QStringLiteral("chave colada")));
}
