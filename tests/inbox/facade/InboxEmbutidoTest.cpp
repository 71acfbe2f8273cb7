#include "inbox/facade/InboxEmbutido.h"

#include "base/core/PonteDoInbox.h"
#include "support/TestHome.h"

class InboxEmbutidoTest : public HomeTest
{
};

TEST_F(InboxEmbutidoTest, HooksNeverAssignedKeepTheirDefaults)
{
    EXPECT_FALSE(InboxEmbutido::usaTranscricaoLocal());
    bool respondeu = false;
    std::optional<QString> texto = QStringLiteral("antes");
    InboxEmbutido::transcreverNoMac(QUrl::fromLocalFile(home.file(QStringLiteral("a.m4a"))),
                                    [&](std::optional<QString> t) {
                                        respondeu = true;
                                        texto = std::move(t);
                                    });
    EXPECT_TRUE(respondeu);
    EXPECT_FALSE(texto.has_value());
    EXPECT_FALSE(InboxEmbutido::registrar);
    EXPECT_FALSE(InboxEmbutido::aoAbrirAjustes);
    EXPECT_FALSE(InboxEmbutido::aoAnotarImagem);
    EXPECT_FALSE(InboxEmbutido::aoMudarAjustes);
    EXPECT_EQ(EnderecoLocal::porta, 8765);
    EXPECT_EQ(InboxEmbutido::esquemaDoCompartilhamento, QStringLiteral("tvxinboxmac"));
}

TEST_F(InboxEmbutidoTest, TheCaptureKeyTextIsTheOneTheApplicationSees)
{
    EXPECT_EQ(InboxEmbutido::atalhoDaCaptura(), QString());
    PonteDoInbox::setAtalhoDaCaptura(QStringLiteral("⌥Space"));
    EXPECT_EQ(InboxEmbutido::atalhoDaCaptura(), QStringLiteral("⌥Space"));
    InboxEmbutido::setAtalhoDaCaptura(QString());
    EXPECT_EQ(PonteDoInbox::atalhoDaCaptura(), QString());
}
