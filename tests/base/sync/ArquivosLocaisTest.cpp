#include "base/sync/ArquivosLocais.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "CasaDaSincronia.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Etiquetas.h"
#include "support/ArquivosPequenos.h"

namespace {

using Campos = NucleoDaSincronia::Campos;

class ArquivosLocaisTest : public CasaDaSincronia
{
protected:
    ArquivosLocais lidos()
    {
        const auto arquivos = ArquivosLocais::ler();
        EXPECT_TRUE(arquivos) << arquivos.message().toStdString();
        return arquivos.valueOr(ArquivosLocais{});
    }
    static QJsonObject tarefa(const QString &id, const QString &titulo, const QString &projeto)
    {
        return {{QStringLiteral("titulo"), titulo},
                {QStringLiteral("ordem"), 1},
                {QStringLiteral("criadaEm"), QStringLiteral("2024-05-01T10:00:00Z")},
                {QStringLiteral("projeto"), projeto},
                {QStringLiteral("id"), id}};
    }
    static QJsonObject semId(QJsonObject o)
    {
        o.remove(QStringLiteral("id"));
        return o;
    }
    QList<QJsonObject> registroLido() const
    {
        QList<QJsonObject> out;
        const QJsonArray a
            = QJsonDocument::fromJson(home.read(QStringLiteral(".config/quenvar/projects.json")))
                  .array();
        for (const QJsonValue v : a)
            out.append(v.toObject());
        return out;
    }
};

TEST_F(ArquivosLocaisTest, TagIdsAreTheFnvHashWithoutLeadingZeros)
{
    const std::pair<const char *, const char *> casos[] = {
        {"", "etq-cbf29ce484222325"},
        {"abc", "etq-e71fa2190541574b"},
        {"Café", "etq-61be9a13f8f0129"},
    };
    for (const auto &[nome, id] : casos)
        EXPECT_EQ(ArquivosLocais::idDaEtiqueta(QString::fromUtf8(nome)), QString::fromLatin1(id))
            << nome;
}

TEST_F(ArquivosLocaisTest, DatesLoseOnlyTheirFraction)
{
    const std::pair<const char *, const char *> casos[] = {
        {"2024-05-01T10:00:00.123Z", "2024-05-01T10:00:00Z"},
        {"2024-05-01T10:00:00.5+02:00", "2024-05-01T08:00:00Z"},
        {"2024-05-01T10:00:00Z", "2024-05-01T10:00:00Z"},
        {"2024-05-01T10:00:00+02:00", "2024-05-01T10:00:00+02:00"},
        {"amanhã", "amanhã"},
    };
    for (const auto &[de, para] : casos)
        EXPECT_EQ(ArquivosLocais::dataSemFracao(QString::fromUtf8(de)), QString::fromUtf8(para))
            << de;

    const QJsonObject campos{{QStringLiteral("vence"), QStringLiteral("2024-05-01T10:00:00.500Z")},
                             {QStringLiteral("criadaEm"), 3},
                             {QStringLiteral("notas"), QStringLiteral("2024-05-01T10:00:00.5Z")}};
    const QJsonObject app = ArquivosLocais::datasNoFormatoDoApp(campos);
    EXPECT_EQ(app.value(QLatin1String("vence")).toString(), QStringLiteral("2024-05-01T10:00:00Z"));
    EXPECT_EQ(app.value(QLatin1String("criadaEm")).toInt(), 3);
    EXPECT_EQ(app.value(QLatin1String("notas")), campos.value(QLatin1String("notas")));
}

TEST_F(ArquivosLocaisTest, AnEmptyTaskFileStillHasTheListWithoutProject)
{
    tarefas("");
    ArquivosLocais::Soltos soltos;
    const auto retrato = lidos().retrato(soltos);
    EXPECT_EQ(
        retrato.entidades.value(QStringLiteral("projeto")).value(QStringLiteral("prj-semprojeto")),
        (Campos{{QStringLiteral("nome"), QStringLiteral("Sem projeto")},
                {QStringLiteral("solto"), true}}));
    EXPECT_EQ(soltos.value(QStringLiteral("Sem projeto")), QStringLiteral("prj-semprojeto"));
    EXPECT_TRUE(retrato.entidades.contains(QStringLiteral("tarefa")));
    EXPECT_TRUE(retrato.entidades.contains(QStringLiteral("etiqueta")));

    // A registered project named "Sem projeto" takes the list.
    registrar({projeto(
        QStringLiteral("prj-aaaaaaaaaa"), QStringLiteral("Sem projeto"), QStringLiteral("sp"))});
    ArquivosLocais::Soltos outros;
    const auto comProjeto = lidos().retrato(outros);
    EXPECT_FALSE(comProjeto.entidades.value(QStringLiteral("projeto"))
                     .contains(QStringLiteral("prj-semprojeto")));
    EXPECT_EQ(comProjeto.chaves.value(QStringLiteral("prj-aaaaaaaaaa")),
              QStringList{QStringLiteral("Sem projeto")});
}

TEST_F(ArquivosLocaisTest, ProjectEntitiesLeaveFalseAndEmptyFieldsOut)
{
    const QJsonObject marca{
        {QStringLiteral("favorito"), false},
        {QStringLiteral("arquivado"), true},
        {QStringLiteral("descricao"), QString()},
        {QStringLiteral("objetivo"), QStringLiteral("Lançar")},
        {QStringLiteral("tipo"), QStringLiteral("checklist")},
        {QStringLiteral("etiquetas"), QJsonArray{QStringLiteral("casa")}},
        {QStringLiteral("colunasDoKanban"),
         QJsonArray{QJsonObject{{QStringLiteral("nome"), QStringLiteral("Fazer")},
                                {QStringLiteral("tipo"), QStringLiteral("execucao")}},
                    QJsonObject{{QStringLiteral("nome"), QStringLiteral("Feito")},
                                {QStringLiteral("tipo"), QStringLiteral("concluidas")},
                                {QStringLiteral("agente"), QStringLiteral("rev")}}}}};
    QJsonObject comMarca
        = projeto(QStringLiteral("prj-a"), QStringLiteral("Alfa"), QStringLiteral("alfa"), marca);
    comMarca.insert(QStringLiteral("category"), QStringLiteral("trabalho"));
    comMarca.insert(QStringLiteral("icon"), QString());
    QJsonObject semMarca{{QStringLiteral("id"), QStringLiteral("prj-b")},
                         {QStringLiteral("name"), QStringLiteral("Beta")},
                         {QStringLiteral("directory"), home.file(QStringLiteral("nao-existe"))}};
    QJsonObject repetido = semMarca;
    repetido.insert(QStringLiteral("name"), QStringLiteral("Beta de novo"));
    registrar({comMarca,
               semMarca,
               repetido,
               QJsonObject{{QStringLiteral("name"), QStringLiteral("Sem id")}}});

    ArquivosLocais::Soltos soltos;
    const auto projetos = lidos().retrato(soltos).entidades.value(QStringLiteral("projeto"));
    EXPECT_EQ(
        projetos.value(QStringLiteral("prj-a")),
        (Campos{{QStringLiteral("nome"), QStringLiteral("Alfa")},
                {QStringLiteral("arquivado"), true},
                {QStringLiteral("objetivo"), QStringLiteral("Lançar")},
                {QStringLiteral("tipo"), QStringLiteral("checklist")},
                {QStringLiteral("etiquetas"), QJsonArray{QStringLiteral("casa")}},
                {QStringLiteral("categoria"), QStringLiteral("trabalho")},
                {QStringLiteral("colunasDoKanban"),
                 QJsonArray{QJsonObject{{QStringLiteral("nome"), QStringLiteral("Fazer")}},
                            QJsonObject{{QStringLiteral("nome"), QStringLiteral("Feito")},
                                        {QStringLiteral("tipo"), QStringLiteral("concluidas")},
                                        {QStringLiteral("agente"), QStringLiteral("rev")}}}}}));
    EXPECT_EQ(projetos.value(QStringLiteral("prj-b")),
              (Campos{{QStringLiteral("nome"), QStringLiteral("Beta")}}));
    EXPECT_EQ(projetos.size(), 3); // Alfa, Beta and the list without project
}

TEST_F(ArquivosLocaisTest, ListsFindTheirProjectsAndHeldAsideListsKeepTheirIds)
{
    QJsonObject cafe = projeto(
        QStringLiteral("prj-cafe"),
        QStringLiteral("Café"),
        QStringLiteral("cafe"),
        QJsonObject{{QStringLiteral("nomesAnteriores"), QJsonArray{QStringLiteral("Antigo")}}});
    registrar({cafe});
    tarefas(
        R"({"cafe": [{"id": "tar-0001", "titulo": "a", "ordem": 1, "criadaEm": "2024-05-01T10:00:00Z"}],
                "Antigo": [{"id": "tar-0002", "titulo": "b", "ordem": 2, "criadaEm": "2024-05-01T10:00:00Z", "extra": [1]}],
                "Projeto X": [{"id": "tar-0003", "titulo": "c", "ordem": 1, "criadaEm": "2024-05-01T10:00:00Z"},
                              {"id": "tar-0001", "titulo": "repetida", "ordem": 9, "criadaEm": "2024-05-01T10:00:00Z"}]})");
    const ArquivosLocais arquivos = lidos();
    ArquivosLocais::Soltos soltos;
    const auto retrato = arquivos.retrato(soltos);
    EXPECT_EQ(retrato.chaves.value(QStringLiteral("prj-cafe")),
              (QStringList{QStringLiteral("Antigo"), QStringLiteral("cafe")}));
    EXPECT_EQ(arquivos.chave(QStringLiteral("prj-cafe"), retrato.chaves, soltos),
              QStringLiteral("Antigo"));

    const QString idX = soltos.value(QStringLiteral("Projeto X"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^prj-[a-z0-9]{10}$")).match(idX).hasMatch())
        << idX.toStdString();
    const auto tarefasDoRetrato = retrato.entidades.value(QStringLiteral("tarefa"));
    EXPECT_EQ(retrato.entidades.value(QStringLiteral("projeto")).value(idX),
              (Campos{{QStringLiteral("nome"), QStringLiteral("Projeto X")},
                      {QStringLiteral("solto"), true}}));
    EXPECT_EQ(tarefasDoRetrato.value(QStringLiteral("tar-0002")).value(QLatin1String("extra")),
              QJsonArray{1});
    EXPECT_EQ(tarefasDoRetrato.value(QStringLiteral("tar-0002"))
                  .value(QLatin1String("projeto"))
                  .toString(),
              QStringLiteral("prj-cafe"));
    // The occurrence in the later list ("cafe" sorts after "Projeto X") wins; ids stay out of
    // the fields.
    EXPECT_EQ(tarefasDoRetrato.value(QStringLiteral("tar-0001"))
                  .value(QLatin1String("titulo"))
                  .toString(),
              QStringLiteral("a"));
    EXPECT_FALSE(tarefasDoRetrato.value(QStringLiteral("tar-0001")).contains(QLatin1String("id")));

    // The next round keeps the held-aside id.
    ArquivosLocais::Soltos deNovo = soltos;
    lidos().retrato(deNovo);
    EXPECT_EQ(deNovo.value(QStringLiteral("Projeto X")), idX);
    EXPECT_EQ(arquivos.chave(idX, {}, soltos), QStringLiteral("Projeto X"));
    EXPECT_FALSE(arquivos.chave(QStringLiteral("prj-nada"), {}, soltos).has_value());
}

TEST_F(ArquivosLocaisTest, AnUnreadableTaskFileReadsAsNothing)
{
    for (
        const char *ruim :
        {"{nope",
         R"({"a": [{"titulo": "sem id"}]})",
         R"({"a": 3})",
         R"({"a": [{"id": "t", "titulo": "x", "ordem": 1, "criadaEm": "2024-05-01T10:00:00.1Z"}]})"}) {
        SCOPED_TRACE(ruim);
        tarefas(ruim);
        const auto lidos = ArquivosLocais::ler();
        ASSERT_FALSE(lidos);
        EXPECT_TRUE(
            lidos.message().startsWith(CaixaDeTarefas::url() + QStringLiteral(" ilegível (")))
            << lidos.message().toStdString();
    }
    // Tags that are not a list of names are no reason to delete every tag elsewhere.
    home.write(QStringLiteral(".quenvar/etiquetas.json"), "{}");
    tarefas("{}");
    const auto arquivos = ArquivosLocais::ler();
    ASSERT_FALSE(arquivos);
    EXPECT_TRUE(arquivos.message().startsWith(Etiquetas::url() + QStringLiteral(" ilegível (")));
    home.write(QStringLiteral(".quenvar/etiquetas.json"), "");
    EXPECT_TRUE(ArquivosLocais::ler());
}

TEST_F(ArquivosLocaisTest, WriteTimesAreCappedAtNow)
{
    registrar({projeto(QStringLiteral("prj-a"), QStringLiteral("Alfa"), QStringLiteral("alfa"))});
    tarefas("{}");
    const QDateTime futuro = QDateTime::currentDateTimeUtc().addDays(2);
    QFile marca(home.file(QStringLiteral("alfa/.quenvar.json")));
    ASSERT_TRUE(marca.open(QIODevice::ReadWrite));
    ASSERT_TRUE(marca.setFileTime(futuro, QFileDevice::FileModificationTime));
    marca.close();
    const QDateTime agora = QDateTime::currentDateTimeUtc().addSecs(60);
    const auto tempos = ArquivosLocais::gravadosEm(agora);
    EXPECT_EQ(tempos.value(QStringLiteral("projeto")), agora);
    EXPECT_TRUE(tempos.contains(QStringLiteral("tarefa")));
    EXPECT_FALSE(tempos.contains(QStringLiteral("etiqueta")));
}

TEST_F(ArquivosLocaisTest, AProjectFromAnotherDeviceGetsAFolderAndAnEntry)
{
    registrar({});
    QDir().mkpath(home.file(QStringLiteral("projects/novo-cafe")));
    ArquivosLocais arquivos = lidos();
    ArquivosLocais::Soltos soltos;
    auto retrato = arquivos.retrato(soltos);
    const QJsonObject campos{
        {QStringLiteral("nome"), QStringLiteral("Novo Café")},
        {QStringLiteral("icone"), QStringLiteral("star")},
        {QStringLiteral("favorito"), true},
        {QStringLiteral("etiqueta"), QStringLiteral("casa")},
        {QStringLiteral("colunasDoKanban"),
         QJsonArray{QJsonObject{{QStringLiteral("nome"), QStringLiteral("A")},
                                {QStringLiteral("tipo"), QStringLiteral("outra")}},
                    QJsonObject{{QStringLiteral("tipo"), QStringLiteral("referencia")}}}}};
    ASSERT_TRUE(arquivos.escreverProjeto(QStringLiteral("prj-novo"), campos, retrato, soltos));
    EXPECT_FALSE(arquivos.escreverProjeto(
        QStringLiteral("prj-semnome"), QJsonObject{{QStringLiteral("nome"), 3}}, retrato, soltos));
    // A held-aside list of another device only becomes a list name here.
    ASSERT_TRUE(
        arquivos.escreverProjeto(QStringLiteral("prj-solto"),
                                 QJsonObject{{QStringLiteral("nome"), QStringLiteral("Solta")},
                                             {QStringLiteral("solto"), true}},
                                 retrato,
                                 soltos));
    EXPECT_EQ(soltos.value(QStringLiteral("Solta")), QStringLiteral("prj-solto"));
    EXPECT_TRUE(arquivos.gravar().isEmpty());

    const QString pasta = home.file(QStringLiteral("projects/novo-cafe-2"));
    const auto registro = registroLido();
    ASSERT_EQ(registro.size(), 1);
    EXPECT_EQ(registro[0],
              (QJsonObject{{QStringLiteral("id"), QStringLiteral("prj-novo")},
                           {QStringLiteral("name"), QStringLiteral("Novo Café")},
                           {QStringLiteral("directory"), pasta},
                           {QStringLiteral("icon"), QStringLiteral("star")},
                           {QStringLiteral("category"), QString()},
                           {QStringLiteral("flags"), Projetos::kFlagsDePadrao},
                           {QStringLiteral("branch"), QString()},
                           {QStringLiteral("open"), false}}));
    const auto marca = MarcaDoProjeto::ler(pasta);
    ASSERT_TRUE(marca.has_value());
    EXPECT_EQ(marca->revisao, 7);
    EXPECT_TRUE(marca->favorito);
    EXPECT_TRUE(marca->comIA);
    EXPECT_EQ(marca->etiquetas, QStringList{QStringLiteral("casa")});
    ASSERT_TRUE(marca->colunasDoKanban.has_value());
    EXPECT_EQ(*marca->colunasDoKanban,
              (QList<ColunaDoKanban>{
                  {QStringLiteral("A"), ColunaDoKanban::Tipo::execucao, std::nullopt}}));
    EXPECT_TRUE(MarcaDoProjeto::lerData(marca->criadoEm).has_value());
    EXPECT_EQ(
        vezesNoLog(QStringLiteral("sincronia: projeto Novo Café veio de outro aparelho — pasta em ")
                   + pasta),
        1);
}

// While the excluded-folders file does not read, no project of another device is made: its
// folder could be one the person removed.
TEST_F(ArquivosLocaisTest, AnUnreadableExcludedSetHoldsBackAProjectFromAnotherDevice)
{
    registrar({});
    QDir().mkpath(QFileInfo(ListaDeProjetos::caminhoDosExcluidos()).absolutePath());
    {
        QFile f(ListaDeProjetos::caminhoDosExcluidos());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[\"/p/a\",");
    }
    ArquivosLocais arquivos = lidos();
    ArquivosLocais::Soltos soltos;
    auto retrato = arquivos.retrato(soltos);
    EXPECT_FALSE(arquivos.escreverProjeto(QStringLiteral("prj-novo"),
                                          QJsonObject{{QStringLiteral("nome"), QStringLiteral("Novo")}},
                                          retrato,
                                          soltos));
    EXPECT_TRUE(arquivos.gravar().isEmpty());
    EXPECT_TRUE(registroLido().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("projects/novo"))));
    EXPECT_EQ(vezesNoLog(QStringLiteral("sincronia: projeto Novo de outro aparelho espera — ")), 1);
}

TEST_F(ArquivosLocaisTest, ARenameMovesTheListsAndRemembersTheOldNameOnce)
{
    registrar(
        {projeto(QStringLiteral("prj-a"),
                 QStringLiteral("Alfa"),
                 QStringLiteral("alfa"),
                 QJsonObject{{QStringLiteral("revisao"), 3}, {QStringLiteral("comIA"), false}})});
    tarefas(
        R"({"Alfa": [{"id": "tar-0001", "titulo": "a", "ordem": 1, "criadaEm": "2024-05-01T10:00:00Z"}],
                "Beta": [{"id": "tar-0002", "titulo": "b", "ordem": 1, "criadaEm": "2024-05-01T10:00:00Z"}]})");
    for (const char *nome : {"Beta", "Alfa", "Beta"}) {
        ArquivosLocais arquivos = lidos();
        ArquivosLocais::Soltos soltos;
        auto retrato = arquivos.retrato(soltos);
        ASSERT_TRUE(
            arquivos.escreverProjeto(QStringLiteral("prj-a"),
                                     QJsonObject{{QStringLiteral("nome"), QString::fromUtf8(nome)}},
                                     retrato,
                                     soltos));
        EXPECT_TRUE(arquivos.gravar().isEmpty());
    }
    const QJsonObject lidas = tarefasLidas();
    ASSERT_EQ(lidas.keys(), QStringList{QStringLiteral("Beta")});
    const QJsonArray beta = lidas.value(QLatin1String("Beta")).toArray();
    ASSERT_EQ(beta.size(), 2);
    EXPECT_EQ(beta[0].toObject().value(QLatin1String("id")).toString(), QStringLiteral("tar-0002"));
    EXPECT_EQ(beta[1].toObject().value(QLatin1String("id")).toString(), QStringLiteral("tar-0001"));
    const auto registro = registroLido();
    EXPECT_EQ(registro[0].value(QLatin1String("name")).toString(), QStringLiteral("Beta"));
    EXPECT_EQ(registro[0].value(QLatin1String("directory")).toString(),
              home.file(QStringLiteral("alfa")));
    const auto marca = MarcaDoProjeto::ler(home.file(QStringLiteral("alfa")));
    ASSERT_TRUE(marca.has_value());
    EXPECT_EQ(marca->nomesAnteriores,
              (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}));
    EXPECT_EQ(marca->revisao, 3);
    EXPECT_FALSE(marca->comIA);

    // Deleted elsewhere: the entry and its lists go, the folder stays.
    ArquivosLocais arquivos = lidos();
    ArquivosLocais::Soltos soltos;
    auto retrato = arquivos.retrato(soltos);
    ASSERT_TRUE(arquivos.escreverProjeto(QStringLiteral("prj-a"), std::nullopt, retrato, soltos));
    EXPECT_TRUE(arquivos.gravar().isEmpty());
    EXPECT_TRUE(registroLido().isEmpty());
    EXPECT_TRUE(tarefasLidas().isEmpty());
    EXPECT_TRUE(QFileInfo(home.file(QStringLiteral("alfa/.quenvar.json"))).exists());
}

TEST_F(ArquivosLocaisTest, TasksLandInTheirProjectsListOrAreLeftOut)
{
    registrar({projeto(QStringLiteral("prj-a"), QStringLiteral("Alfa"), QStringLiteral("alfa")),
               projeto(QStringLiteral("prj-b"), QStringLiteral("Beta"), QStringLiteral("beta"))});
    tarefas(
        R"({"Alfa": [{"id": "tar-0001", "titulo": "a", "ordem": 1, "criadaEm": "2024-05-01T10:00:00Z"},
                         {"id": "tar-0002", "titulo": "b", "ordem": 2, "criadaEm": "2024-05-01T10:00:00Z"}]})");
    ArquivosLocais arquivos = lidos();
    ArquivosLocais::Soltos soltos;
    auto retrato = arquivos.retrato(soltos);
    auto vencida = semId(
        tarefa(QStringLiteral("tar-0003"), QStringLiteral("nova"), QStringLiteral("prj-b")));
    vencida.insert(QStringLiteral("vence"), QStringLiteral("2024-05-01T10:00:00.500Z"));
    EXPECT_TRUE(arquivos.escreverTarefa(QStringLiteral("tar-0003"), vencida, retrato, soltos));
    EXPECT_TRUE(arquivos.escreverTarefa(
        QStringLiteral("tar-0004"),
        semId(tarefa(QStringLiteral("tar-0004"), QStringLiteral("outra"), QStringLiteral("prj-b"))),
        retrato,
        soltos));
    // Moved to another project; edited in place.
    EXPECT_TRUE(arquivos.escreverTarefa(
        QStringLiteral("tar-0001"),
        semId(
            tarefa(QStringLiteral("tar-0001"), QStringLiteral("movida"), QStringLiteral("prj-b"))),
        retrato,
        soltos));
    EXPECT_TRUE(arquivos.escreverTarefa(
        QStringLiteral("tar-0002"),
        semId(
            tarefa(QStringLiteral("tar-0002"), QStringLiteral("editada"), QStringLiteral("prj-a"))),
        retrato,
        soltos));
    EXPECT_FALSE(arquivos.escreverTarefa(
        QStringLiteral("tar-0005"),
        semId(tarefa(QStringLiteral("tar-0005"), QStringLiteral("x"), QStringLiteral("prj-zzz"))),
        retrato,
        soltos));
    QJsonObject semProjeto = semId(tarefa(QStringLiteral("tar-0006"), QStringLiteral("x"), {}));
    semProjeto.remove(QStringLiteral("projeto"));
    EXPECT_FALSE(arquivos.escreverTarefa(QStringLiteral("tar-0006"), semProjeto, retrato, soltos));
    QJsonObject semTitulo
        = semId(tarefa(QStringLiteral("tar-0007"), QStringLiteral("x"), QStringLiteral("prj-a")));
    semTitulo.remove(QStringLiteral("titulo"));
    EXPECT_FALSE(arquivos.escreverTarefa(QStringLiteral("tar-0007"), semTitulo, retrato, soltos));
    EXPECT_TRUE(arquivos.gravar().isEmpty());

    const QJsonObject lidas = tarefasLidas();
    const QJsonArray alfa = lidas.value(QLatin1String("Alfa")).toArray();
    ASSERT_EQ(alfa.size(), 1);
    EXPECT_EQ(alfa[0].toObject().value(QLatin1String("titulo")).toString(),
              QStringLiteral("editada"));
    const QJsonArray beta = lidas.value(QLatin1String("Beta")).toArray();
    ASSERT_EQ(beta.size(), 3);
    EXPECT_EQ(beta[0].toObject().value(QLatin1String("vence")).toString(),
              QStringLiteral("2024-05-01T10:00:00Z"));
    EXPECT_FALSE(beta[0].toObject().contains(QLatin1String("projeto")));
    EXPECT_EQ(beta[2].toObject().value(QLatin1String("titulo")).toString(),
              QStringLiteral("movida"));
    EXPECT_EQ(
        vezesNoLog(QStringLiteral(
            "sincronia: tarefa tar-0005 de projeto que não conheço (prj-zzz) — ficou de fora")),
        1);
    EXPECT_EQ(
        vezesNoLog(QStringLiteral(
            "sincronia: tarefa tar-0006 de projeto que não conheço (nenhum) — ficou de fora")),
        1);
    EXPECT_EQ(vezesNoLog(QStringLiteral(
                  "sincronia: tarefa tar-0007 veio num formato que o app não lê — ficou de fora")),
              1);

    // The last task of a list takes the list with it.
    ArquivosLocais depois = lidos();
    ArquivosLocais::Soltos soltosDepois;
    auto retratoDepois = depois.retrato(soltosDepois);
    EXPECT_TRUE(depois.escreverTarefa(
        QStringLiteral("tar-0002"), std::nullopt, retratoDepois, soltosDepois));
    EXPECT_TRUE(depois.gravar().isEmpty());
    EXPECT_FALSE(tarefasLidas().contains(QLatin1String("Alfa")));
}

TEST_F(ArquivosLocaisTest, TagsAreAddedOnlyUnderTheirOwnId)
{
    home.write(QStringLiteral(".quenvar/etiquetas.json"), R"(["casa", "velha"])");
    ArquivosLocais arquivos = lidos();
    EXPECT_TRUE(arquivos.escreverEtiqueta(
        ArquivosLocais::idDaEtiqueta(QStringLiteral("velha")),
        QJsonObject{{QStringLiteral("nome"), QStringLiteral("renomeada")}}));
    EXPECT_TRUE(
        arquivos.escreverEtiqueta(ArquivosLocais::idDaEtiqueta(QStringLiteral("abc")),
                                  QJsonObject{{QStringLiteral("nome"), QStringLiteral("abc")}}));
    EXPECT_TRUE(
        arquivos.escreverEtiqueta(ArquivosLocais::idDaEtiqueta(QStringLiteral("abc")),
                                  QJsonObject{{QStringLiteral("nome"), QStringLiteral("abc")}}));
    EXPECT_TRUE(arquivos.gravar().isEmpty());
    EXPECT_EQ(QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/etiquetas.json"))).array(),
              (QJsonArray{QStringLiteral("abc"), QStringLiteral("casa")}));
}

TEST_F(ArquivosLocaisTest, AnAssembledTaskFileThatWouldNotReadIsNotWritten)
{
    tarefas("{}");
    home.write(QStringLiteral(".quenvar/etiquetas.json"), R"(["casa"])");
    ArquivosLocais arquivos = lidos();
    arquivos.tarefas[QStringLiteral("Alfa")]
        = {QJsonObject{{QStringLiteral("id"), QStringLiteral("tar-1")}}};
    arquivos.tarefasMudaram = true;
    arquivos.etiquetas.append(QStringLiteral("nova"));
    arquivos.etiquetasMudaram = true;
    EXPECT_EQ(arquivos.gravar().keys(),
              (QStringList{QStringLiteral("etiqueta"), QStringLiteral("tarefa")}));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/tarefas.json")), "{}");
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/etiquetas.json")), R"(["casa"])");
    EXPECT_EQ(vezesNoLog(QStringLiteral(
                  "sincronia: o tarefas.json montado não seria legível para o app — não gravei")),
              1);
}

TEST_F(ArquivosLocaisTest, AStoreThatCannotBeWrittenIsAnsweredAndTheOthersAreStillWritten)
{
    const QString registro = QStringLiteral(".config/quenvar/projects.json");
    const QString tarefasJson = QStringLiteral(".quenvar/tarefas.json");
    const QString etiquetasJson = QStringLiteral(".quenvar/etiquetas.json");
    struct Caso
    {
        const char *nome;
        QString tipo;
        QString arquivo;
        QByteArray ruim; // written over the file after the read; none: the write fails instead
    } casos[] = {
        {"registry went unreadable", QStringLiteral("projeto"), registro, "[{\"name\":1},]"},
        {"tasks went unreadable", QStringLiteral("tarefa"), tarefasJson, "{\"Alfa\":[}"},
        {"tags went unreadable", QStringLiteral("etiqueta"), etiquetasJson, "[\"casa\",]"},
        {"tags write failed", QStringLiteral("etiqueta"), etiquetasJson, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        registrar(
            {projeto(QStringLiteral("prj-a"), QStringLiteral("Alfa"), QStringLiteral("alfa"))});
        tarefas("{}");
        home.write(etiquetasJson, R"(["casa"])");
        ArquivosLocais arquivos = lidos();
        ArquivosLocais::Soltos soltos;
        auto retrato = arquivos.retrato(soltos);
        const bool sohEtiquetas = c.ruim.isEmpty();
        if (!sohEtiquetas) {
            arquivos.projetos[0].insert(QStringLiteral("icon"), QStringLiteral("star"));
            arquivos.projetosMudaram = true;
            ASSERT_TRUE(arquivos.escreverTarefa(
                QStringLiteral("tar-1"),
                semId(
                    tarefa(QStringLiteral("tar-1"), QStringLiteral("t"), QStringLiteral("prj-a"))),
                retrato,
                soltos));
        }
        ASSERT_TRUE(arquivos.escreverEtiqueta(
            ArquivosLocais::idDaEtiqueta(QStringLiteral("nova")),
            QJsonObject{{QStringLiteral("nome"), QStringLiteral("nova")}}));
        const QByteArray antes = sohEtiquetas ? home.read(c.arquivo) : c.ruim;
        ArquivosLocais::NaoGravados falhas;
        if (sohEtiquetas) {
            // Shorter than the new file: a full disk, as the write sees it.
            const ArquivosPequenos pequenos(8);
            falhas = arquivos.gravar();
        } else {
            home.write(c.arquivo, c.ruim);
            falhas = arquivos.gravar();
        }
        EXPECT_EQ(falhas.keys(), QStringList{c.tipo});
        EXPECT_TRUE(falhas.value(c.tipo).contains(home.file(c.arquivo)))
            << falhas.value(c.tipo).toStdString();
        EXPECT_EQ(home.read(c.arquivo), antes);
        if (!sohEtiquetas) {
            // The other stores are written all the same.
            if (c.arquivo != registro) {
                EXPECT_EQ(registroLido().value(0).value(QLatin1String("icon")).toString(),
                          QStringLiteral("star"));
            }
            if (c.arquivo != tarefasJson) {
                EXPECT_TRUE(tarefasLidas().contains(QLatin1String("Alfa")));
            }
            if (c.arquivo != etiquetasJson) {
                EXPECT_EQ(QJsonDocument::fromJson(home.read(etiquetasJson)).array(),
                          (QJsonArray{QStringLiteral("casa"), QStringLiteral("nova")}));
            }
        }
    }
}

} // namespace
