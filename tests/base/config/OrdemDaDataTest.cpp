#include "base/config/OrdemDaData.h"

#include "support/TestHome.h"
#include "base/config/Idioma.h"

class OrdemDaDataTest : public HomeTest
{};

TEST_F(OrdemDaDataTest, OrderFollowsTheChoiceOrTheLanguage)
{
    struct Case
    {
        const char *stored; // nullptr: nothing stored
        QStringList localisations;
        bool monthFirst;
    } cases[] = {
        {nullptr, {"pt-BR"}, false},
        {nullptr, {"en"}, true},
        {nullptr, {}, true},
        {"mes-dia", {"pt-BR"}, true},
        {"dia-mes", {"en"}, false},
        {"idioma", {"pt-BR"}, false},
        {"???", {"en"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        TestHome scratch;
        if (c.stored)
            OrdemDaData::setEscolhida(OrdemDaData::fromRawValue(QString::fromUtf8(c.stored)));
        Idioma::definirLocalizacoesPreferidas(c.localisations);
        EXPECT_EQ(OrdemDaData::mesPrimeiro(), c.monthFirst);
    }
}

TEST_F(OrdemDaDataTest, ChoiceIsFixedForTheRun)
{
    OrdemDaData::setEscolhida(OrdemDaData::diaMes);
    EXPECT_FALSE(OrdemDaData::mesPrimeiro());
    OrdemDaData::setEscolhida(OrdemDaData::mesDia);
    EXPECT_EQ(OrdemDaData::escolhida(), OrdemDaData::mesDia);
    EXPECT_FALSE(OrdemDaData::mesPrimeiro());
}

TEST_F(OrdemDaDataTest, PatternsSwapOnlyNumericDayAndMonth)
{
    struct Case
    {
        QString pattern;
        bool monthFirst;
        QString expected;
    } cases[] = {
        {"dd/MM/yyyy", true, "MM/dd/yyyy"},
        {"dd/MM/yyyy", false, "dd/MM/yyyy"},
        {"M/d/yy", false, "d/M/yy"},
        {"d/MM/yyyy", true, "M/d/yyyy"},
        {"MM/d", false, "d/MM"},
        {"d 'de' MMMM", true, "d 'de' MMMM"},
        {"d MMM", true, "d MMM"},
        {"MMM d", false, "MMM d"},
        {"'dd/MM'", true, "'dd/MM'"},
        {"yyyy-dd-MM", true, "yyyy-MM-dd"},
        {"EEE, dd/LL", true, "EEE, MM/dd"},
        {"'o''clock' dd.MM", true, "'o''clock' MM.dd"},
        {"HH:mm", true, "HH:mm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        EXPECT_EQ(OrdemDaData::naOrdem(c.pattern, c.monthFirst), c.expected);
    }
}
