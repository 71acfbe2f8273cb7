#include "base/projects/EventosDosProjetos.h"

#include <QDir>
#include <QJsonObject>

#include "base/projects/ListaDeProjetos.h"
#include "support/TestHome.h"

namespace {

class EventosDosProjetosTest : public HomeTest
{
protected:
    // A registered project whose folder holds the given metadata (none: no file at all).
    QJsonObject projeto(const QString &nome, const std::optional<QByteArray> &marca)
    {
        const QString pasta = QStringLiteral("p/") + nome;
        QDir().mkpath(home.file(pasta));
        if (marca)
            home.write(pasta + QStringLiteral("/.quenvar.json"), *marca);
        return {{QStringLiteral("name"), nome}, {QStringLiteral("directory"), home.file(pasta)}};
    }
};

} // namespace

TEST_F(EventosDosProjetosTest, PickersOfferOrdinaryProjectsInFileBrowserOrder)
{
    ASSERT_FALSE(ListaDeProjetos::gravar({
        projeto(QStringLiteral("projeto 10"), QByteArray("{}")),
        projeto(QStringLiteral("Projeto 2"), std::nullopt),
        projeto(QStringLiteral("alfa"), QByteArray("não é json")),
        projeto(QStringLiteral("Velho"), QByteArray(R"({"arquivado": true})")),
        projeto(QStringLiteral("Compras"), QByteArray(R"({"tipo": "checklist"})")),
        projeto(QStringLiteral("Painel"), QByteArray(R"({"tipo": "custom-view"})")),
    }));
    EXPECT_EQ(EventosDosProjetos::projetosParaEscolher(),
              (QStringList{QStringLiteral("alfa"),
                           QStringLiteral("Projeto 2"),
                           QStringLiteral("projeto 10")}));

    // Nothing is kept between calls.
    ASSERT_FALSE(ListaDeProjetos::gravar({projeto(QStringLiteral("Novo"), std::nullopt)}));
    EXPECT_EQ(EventosDosProjetos::projetosParaEscolher(), QStringList{QStringLiteral("Novo")});
}
