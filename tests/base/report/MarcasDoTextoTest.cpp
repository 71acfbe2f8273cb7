#include "base/report/MarcasDoTexto.h"

#include "../tasks/FusoFixo.h"
#include "base/config/OrdemDaData.h"
#include "base/tasks/Tarefa.h"
#include "support/TestHome.h"

using MarcasDoTexto::Sugestao;

namespace {

QStringList rotulos(const QList<Sugestao> &lista)
{
    QStringList out;
    for (const Sugestao &s : lista)
        out.append(s.rotulo);
    return out;
}

} // namespace

class MarcasDoTextoTest : public HomeTest
{
protected:
    void SetUp() override
    {
        OrdemDaData::definirParaTeste(false);
        // Wednesday 11 March 2026.
        Tarefa::definirRelogio([] { return local("2026-03-11 15:00"); });
    }

    FusoFixo zone{"America/Sao_Paulo"};
};

TEST_F(MarcasDoTextoTest, FindsTheMarkWordAtTheEnd)
{
    struct Caso
    {
        const char *texto;
        const char *marca; // "" for none
        const char *escrito;
    };
    const Caso casos[] = {
        {"x #casa !am", "!", "am"},
        {"#", "#", ""},
        {"x #casa #tra", "#", "tra"},
        {"x #casa *", "*", ""},
        {"a#b", "", ""},
        {"x #casa mais", "", ""},
        {"x #casa\n", "", ""},
        {"x\n!hoje", "!", "hoje"},
        // "#" with a combining accent is another character, not the mark.
        {"x #\u0301", "", ""},
        {"", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const auto achada = MarcasDoTexto::emDigitacao(QString::fromUtf8(c.texto));
        if (*c.marca == 0) {
            EXPECT_FALSE(achada.has_value());
            EXPECT_TRUE(MarcasDoTexto::sugestoes(QString::fromUtf8(c.texto), {"casa"}).isEmpty());
            continue;
        }
        ASSERT_TRUE(achada.has_value());
        EXPECT_EQ(achada->marca, QChar::fromLatin1(*c.marca));
        EXPECT_EQ(achada->escrito, QString::fromUtf8(c.escrito));
    }
}

TEST_F(MarcasDoTextoTest, TagsLeaveOutThoseOfThePhraseAndPutPrefixesFirst)
{
    const QStringList conhecidas{"casa", "trabalho", "a", "b", "c", "d", "e", "f"};
    EXPECT_EQ(rotulos(MarcasDoTexto::sugestoes("pão #casa #", conhecidas)),
              (QStringList{"#trabalho", "#a", "#b", "#c", "#d", "#e"}));

    const QList<Sugestao> lista
        = MarcasDoTexto::sugestoes("x #ca", {"obra", "Pescaria", "Cálculo", "casa"});
    EXPECT_EQ(rotulos(lista), (QStringList{"#Cálculo", "#casa", "#Pescaria"}));
    EXPECT_EQ(lista.first(), (Sugestao{"#Cálculo", "#Cálculo", std::nullopt, std::nullopt}));

    // The word being typed is a tag of the phrase too; it is still offered.
    EXPECT_EQ(rotulos(MarcasDoTexto::sugestoes("x #casa", {"casa", "casamento"})),
              (QStringList{"#casa", "#casamento"}));
}

TEST_F(MarcasDoTextoTest, DatesOfferTheTypedWordsThenTheVocabulary)
{
    const QList<Sugestao> todas = MarcasDoTexto::sugestoes("comprar pão !", {});
    EXPECT_EQ(rotulos(todas),
              (QStringList{"hoje",
                           "amanhã",
                           "próxima semana",
                           "próximo mês",
                           "sexta",
                           "sábado",
                           "domingo",
                           "segunda",
                           "terça",
                           "em 1 semana"}));
    EXPECT_EQ(todas.at(4).texto, "sexta");
    EXPECT_EQ(todas.at(4).detalhe, "sex., 13/03");
    EXPECT_FALSE(todas.at(4).repeticao.has_value());

    const QList<Sugestao> sex = MarcasDoTexto::sugestoes("x !SEX", {});
    EXPECT_EQ(rotulos(sex), (QStringList{"SEX", "sexta"}));
    EXPECT_EQ(sex.at(0).detalhe, sex.at(1).detalhe);

    // The typed word is not offered twice; words the grammar cannot read are not offered.
    EXPECT_EQ(rotulos(MarcasDoTexto::sugestoes("x !amanha", {})), (QStringList{"amanha"}));
    EXPECT_EQ(rotulos(MarcasDoTexto::sugestoes("x !sema", {})),
              (QStringList{"próxima semana", "em 1 semana", "em 2 semanas"}));
    EXPECT_TRUE(MarcasDoTexto::sugestoes("x !zzz", {}).isEmpty());
}

TEST_F(MarcasDoTextoTest, RecurrencesCarryTheirDescription)
{
    const QList<Sugestao> todas = MarcasDoTexto::sugestoes("regar *", {});
    EXPECT_EQ(rotulos(todas),
              (QStringList{"*diario", "*uteis", "*semanal", "*quinzenal", "*mensal", "*anual"}));
    for (const Sugestao &s : todas) {
        SCOPED_TRACE(s.rotulo.toStdString());
        ASSERT_TRUE(s.repeticao.has_value());
        EXPECT_EQ(s.detalhe, s.repeticao->descricao());
    }
    EXPECT_EQ(todas.at(0).detalhe, "todo dia");
    EXPECT_EQ(todas.at(1).detalhe, "dias úteis");

    // Read with the rest of the line: a due date makes the month's day the pattern.
    const QList<Sugestao> mensal = MarcasDoTexto::sugestoes("regar dia 20 *MENS", {});
    ASSERT_EQ(rotulos(mensal), (QStringList{"*mensal"}));
    EXPECT_EQ(mensal.at(0),
              (Sugestao{"*mensal",
                        "*mensal",
                        "todo dia 20",
                        Repeticao{Repeticao::Tipo::absoluta, Repeticao::Padrao::mensal(20)}}));

    EXPECT_EQ(rotulos(MarcasDoTexto::sugestoes("regar *3d", {})).value(0), "*3d");
}
