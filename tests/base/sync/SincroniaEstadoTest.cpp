#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTimeZone>

#include "CasaDaSincronia.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/sync/ArquivosLocais.h"
#include "base/sync/Cifra.h"
#include "base/sync/Sincronia.h"
#include "platform/UserDefaults.h"
#include "support/ArquivosPequenos.h"

namespace {

class SincroniaEstadoTest : public CasaDaSincronia
{
protected:
    Result<void> conferir(const QString &conta, qint64 cursor)
    {
        Sincronia::Estado estado;
        estado.cursor = cursor;
        QObject contexto;
        std::optional<Result<void>> resultado;
        Sincronia::conferirConta(
            conta,
            estado,
            Sincronia::Credenciais{QUrl(servidor.base()), QStringLiteral("t"), conta},
            &contexto,
            [&](const Result<void> &r) { resultado = r; });
        EXPECT_TRUE(esperar([&] { return resultado.has_value(); }));
        return resultado.value_or(Result<void>(Error{-1, QString()}));
    }
};

TEST_F(SincroniaEstadoTest, TheStateIsCompactWithSortedKeysAndReadsLeniently)
{
    Sincronia::Estado estado;
    estado.cursor = 12;
    estado.soltos.insert(QStringLiteral("Projeto X"), QStringLiteral("prj-x"));
    estado.entidades[QStringLiteral("tarefa")][QStringLiteral("tar-1")] = QJsonObject{
        {QStringLiteral("titulo"), QStringLiteral("a")}, {QStringLiteral("ordem"), 1}};
    ASSERT_TRUE(estado.gravar().ok());
    EXPECT_EQ(
        home.read(QStringLiteral(".quenvar/sincronia/estado.json")),
        R"({"cursor":12,"entidades":{"tarefa":{"tar-1":{"ordem":1,"titulo":"a"}}},"soltos":{"Projeto X":"prj-x"}})");
    EXPECT_EQ(Sincronia::Estado::ler().valueOr({}), estado);

    home.write(QStringLiteral(".quenvar/sincronia/estado.json"),
               R"({"cursor":"12","soltos":{"a":1},"entidades":{"tarefa":{"tar-1":{"ordem":1}}}})");
    const auto torto = Sincronia::Estado::ler();
    ASSERT_TRUE(torto);
    EXPECT_EQ(torto->cursor, 0);
    EXPECT_TRUE(torto->soltos.isEmpty());
    EXPECT_EQ(torto->entidades.value(QStringLiteral("tarefa")).size(), 1);
    home.write(QStringLiteral(".quenvar/sincronia/estado.json"), "");
    EXPECT_EQ(Sincronia::Estado::ler().valueOr(estado), Sincronia::Estado{});

    // Not an object at all: refused, naming the file, and a round over it sends nothing.
    home.write(QStringLiteral(".quenvar/sincronia/estado.json"), "nope");
    const auto ruim = Sincronia::Estado::ler();
    ASSERT_FALSE(ruim);
    EXPECT_TRUE(
        ruim.message().startsWith(Sincronia::Estado::caminho() + QStringLiteral(" ilegível (")))
        << ruim.message().toStdString();
}

// A read keeps what it decoded for the next one: any other bytes are decoded again, even at
// the same size and write time, and bytes that do not read are refused though the same file
// read before.
TEST_F(SincroniaEstadoTest, TheStateReadsAgainWheneverItsBytesChange)
{
    const QString relativo = QStringLiteral(".quenvar/sincronia/estado.json");
    Sincronia::Estado estado;
    estado.cursor = 12;
    estado.entidades[QStringLiteral("tarefa")][QStringLiteral("tar-1")]
        = QJsonObject{{QStringLiteral("titulo"), QStringLiteral("a")}};
    ASSERT_TRUE(estado.gravar().ok());
    ASSERT_EQ(Sincronia::Estado::ler().valueOr({}), estado);
    const QDateTime hora = QFileInfo(home.file(relativo)).lastModified();
    const auto reescrever = [&](const QByteArray &de, const QByteArray &para) {
        QByteArray bytes = home.read(relativo);
        ASSERT_TRUE(bytes.contains(de));
        home.write(relativo, bytes.replace(de, para));
        QFile f(home.file(relativo));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(hora, QFileDevice::FileModificationTime));
    };

    reescrever(R"("cursor":12)", R"("cursor":34)");
    Sincronia::Estado esperado = estado;
    esperado.cursor = 34;
    EXPECT_EQ(Sincronia::Estado::ler().valueOr({}), esperado);
    reescrever(R"("titulo":"a")", R"("titulo":"b")");
    esperado.entidades[QStringLiteral("tarefa")][QStringLiteral("tar-1")]
        = QJsonObject{{QStringLiteral("titulo"), QStringLiteral("b")}};
    EXPECT_EQ(Sincronia::Estado::ler().valueOr({}), esperado);

    reescrever(R"("cursor":34,)", R"("cursor":34;)");
    EXPECT_FALSE(Sincronia::Estado::ler());
    reescrever(R"("cursor":34;)", R"("cursor":34,)");
    EXPECT_EQ(Sincronia::Estado::ler().valueOr({}), esperado);

    ASSERT_TRUE(QFile::remove(home.file(relativo)));
    EXPECT_EQ(Sincronia::Estado::ler().valueOr(estado), Sincronia::Estado{});
}

TEST_F(SincroniaEstadoTest, TheFirstCopyRestoresTheFilesEvenFromAHomeWithAnApostrophe)
{
    // The restore script runs with the home folder's path inside single quotes.
    const QString casa = home.file(QStringLiteral("a casa d'Ana"));
    QDir().mkpath(casa);
    qputenv("HOME", QFile::encodeName(casa));
    ListaDeProjetos::definirCasa(casa);
    const auto voltar = qScopeGuard([this] {
        qputenv("HOME", QFile::encodeName(home.path()));
        ListaDeProjetos::definirCasa(home.path());
    });
    QDir().mkpath(casa + QStringLiteral("/.config/quenvar"));
    QDir().mkpath(casa + QStringLiteral("/.quenvar"));
    const auto escrever = [](const QString &caminho, const QByteArray &bytes) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    escrever(casa + QStringLiteral("/.config/quenvar/projects.json"), "[]");
    escrever(casa + QStringLiteral("/.quenvar/tarefas.json"), R"({"a": []})");

    Sincronia::guardarCopiaInicialSePrecisar();
    const QString pasta = casa + QStringLiteral("/.quenvar/sincronia/copia-antes-da-sincronia");
    QFile script(pasta + QStringLiteral("/desfazer.sh"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(script.readAll());
    EXPECT_EQ(texto.count(u'\n'), 7);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("#!/bin/sh\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\ncd \"$(dirname \"$0\")\"\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("cp 'tarefas.json' '") + home.path()
                               + QStringLiteral("/a casa d'\\''Ana/.quenvar/tarefas.json'\n")));
    struct stat modo
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(script.fileName()).constData(), &modo), 0);
    EXPECT_EQ(modo.st_mode & 0777, 0755u);
    const auto logDaCasa = [&casa] {
        Log::flush();
        QFile f(casa + QStringLiteral("/.quenvar/quenvar.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    EXPECT_EQ(logDaCasa().count(QStringLiteral("sincronia: cópia dos arquivos em ") + pasta), 1);

    // Taken once: a second call changes nothing.
    escrever(casa + QStringLiteral("/.quenvar/tarefas.json"), R"({"depois": []})");
    Sincronia::guardarCopiaInicialSePrecisar();
    EXPECT_EQ(logDaCasa().count(QStringLiteral("sincronia: cópia dos arquivos em ")), 1);

    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {script.fileName()});
    ASSERT_TRUE(sh.waitForFinished(kPrazoDeTesteMs));
    EXPECT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().toStdString();
    QFile tarefas(casa + QStringLiteral("/.quenvar/tarefas.json"));
    ASSERT_TRUE(tarefas.open(QIODevice::ReadOnly));
    EXPECT_EQ(tarefas.readAll(), R"({"a": []})");
}

TEST_F(SincroniaEstadoTest, RegistryEntriesGetOneIdPerFolder)
{
    registrar({QJsonObject{{QStringLiteral("name"), QStringLiteral("A")},
                           {QStringLiteral("directory"), QStringLiteral("/p/a")}},
               QJsonObject{{QStringLiteral("name"), QStringLiteral("A2")},
                           {QStringLiteral("directory"), QStringLiteral("/p/a")}},
               QJsonObject{{QStringLiteral("id"), QStringLiteral("prj-bbbbbbbbbb")},
                           {QStringLiteral("name"), QStringLiteral("B")},
                           {QStringLiteral("directory"), QStringLiteral("/p/b")}},
               QJsonObject{{QStringLiteral("name"), QStringLiteral("B2")},
                           {QStringLiteral("directory"), QStringLiteral("/p/b")}},
               QJsonObject{{QStringLiteral("name"), QStringLiteral("C")}}});
    int ganchos = 0;
    ListaDeProjetos::aoGravar = [&ganchos] {
        if (!Sincronia::aplicando)
            ++ganchos;
    };
    Sincronia::garantirIds();
    const auto registro = ListaDeProjetos::brutos();
    ASSERT_EQ(registro.size(), 5);
    const auto id = [&](int i) { return registro[i].value(QLatin1String("id")).toString(); };
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^prj-[a-z0-9]{10}$")).match(id(0)).hasMatch());
    EXPECT_EQ(id(1), id(0));
    EXPECT_EQ(id(3), QStringLiteral("prj-bbbbbbbbbb"));
    EXPECT_FALSE(id(4).isEmpty());
    EXPECT_NE(id(4), id(0));
    EXPECT_EQ(ganchos, 0);
    EXPECT_EQ(vezesNoLog(QStringLiteral("sincronia: projetos que ganharam id: 4")), 1);
    Sincronia::garantirIds();
    EXPECT_EQ(vezesNoLog(QStringLiteral("ganharam id")), 1);
}

TEST_F(SincroniaEstadoTest, TheFirstAccountOwnsTheDataOfThisMachine)
{
    sessao = sessaoDe(QStringLiteral("u-1"));
    EXPECT_TRUE(conferir(QStringLiteral("u-1"), 0).ok());
    EXPECT_EQ(UserDefaults::string(QStringLiteral("contaDaSincronia")), QStringLiteral("u-1"));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("contaDaSincronia.rotulo")),
              QStringLiteral("Ana"));
    EXPECT_EQ(vezesNoLog(QStringLiteral("sincronia: os dados deste computador são da conta u-1")), 1);
    EXPECT_TRUE(conferir(QStringLiteral("u-1"), 3).ok());
    const auto outra = conferir(QStringLiteral("u-2"), 0);
    EXPECT_EQ(outra.message(),
              QStringLiteral("a conta que entrou não é a dona dos dados deste computador — não "
                             "misturo uma com a outra"));
    EXPECT_TRUE(servidor.pedidos().empty());
}

TEST_F(SincroniaEstadoTest, AMachineThatSyncedBeforeAdoptsOnlyAnAccountWithData)
{
    servidor.roteirizar("mudancas?", {{200, R"({"cursor": 0})"}, {200, R"({"cursor": 4})"}});
    EXPECT_TRUE(Sincronia::eh(conferir(QStringLiteral("u-1"), 5).error(),
                              Sincronia::Falha::contaDiferente));
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("contaDaSincronia")));
    EXPECT_TRUE(conferir(QStringLiteral("u-1"), 5).ok());
    const auto pedidos = servidor.pedidos("mudancas");
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].consulta, "desde=0&limite=1");
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("contaDaSincronia.rotulo"))); // no session
}

TEST_F(SincroniaEstadoTest, RemoteItemsOpenTheirSealsAndBringTaskDatesHome)
{
    const QByteArray chave(32, 'k');
    const QJsonObject tarefa{
        {QStringLiteral("entidade"), QStringLiteral("tarefa")},
        {QStringLiteral("id"), QStringLiteral("tar-1")},
        {QStringLiteral("campos"),
         QJsonObject{{QStringLiteral("titulo"), Cifra::cifrar(QStringLiteral("a"), chave).value()},
                     {QStringLiteral("vence"), QStringLiteral("2024-05-01T10:00:00.5Z")},
                     {QStringLiteral("ordem"), 2}}}};
    const auto aberto = Sincronia::ItemRemoto::de(tarefa, chave);
    ASSERT_TRUE(aberto.ok());
    EXPECT_EQ(*aberto->campos,
              (QJsonObject{{QStringLiteral("titulo"), QStringLiteral("a")},
                           {QStringLiteral("vence"), QStringLiteral("2024-05-01T10:00:00Z")},
                           {QStringLiteral("ordem"), 2}}));
    EXPECT_EQ(
        Sincronia::ItemRemoto::de(tarefa, std::nullopt).message(),
        QStringLiteral("sincronia cifrada sem chave — gere ou cole a chave nos Ajustes › Sistema"));
    EXPECT_EQ(Sincronia::ItemRemoto::de(tarefa, QByteArray(32, 'z')).message(),
              QStringLiteral("tarefa tar-1 não decifra com esta chave — é a chave de outra pessoa "
                             "ou de antes da troca"));
    const auto apagado = Sincronia::ItemRemoto::de(
        QJsonObject{{QStringLiteral("entidade"), 3}, {QStringLiteral("apagado"), true}},
        std::nullopt);
    ASSERT_TRUE(apagado.ok());
    EXPECT_EQ(*apagado, (Sincronia::ItemRemoto{QString(), QString(), std::nullopt}));
}

TEST_F(SincroniaEstadoTest, TheWireFormSealsEveryValueButNull)
{
    const QByteArray chave(32, 'k');
    NucleoDaSincronia::Mudanca mudanca{
        QStringLiteral("mud-1"),
        QStringLiteral("tarefa"),
        QStringLiteral("tar-1"),
        QJsonObject{{QStringLiteral("titulo"), QStringLiteral("a")},
                    {QStringLiteral("notas"), QJsonValue::Null}},
        false,
        QDateTime(QDate(2024, 5, 1), QTime(10, 0), QTimeZone::utc())};
    const auto selada = Sincronia::json(mudanca, chave);
    ASSERT_TRUE(selada.ok());
    const QJsonObject campos = selada->value(QLatin1String("campos")).toObject();
    EXPECT_TRUE(campos.value(QLatin1String("notas")).isNull());
    EXPECT_EQ(Cifra::decifrar(campos.value(QLatin1String("titulo")).toString(), chave).value(),
              QJsonValue(QStringLiteral("a")));
    EXPECT_EQ(selada->value(QLatin1String("em")).toString(),
              QStringLiteral("2024-05-01T10:00:00.000Z"));

    mudanca.campos = {};
    EXPECT_EQ(Sincronia::json(mudanca, chave)->value(QLatin1String("campos")), QJsonObject());
    mudanca.apagar = true;
    const auto apagar = Sincronia::json(mudanca, chave);
    EXPECT_FALSE(apagar->contains(QLatin1String("campos")));
    EXPECT_TRUE(apagar->value(QLatin1String("apagar")).toBool());
}

TEST_F(SincroniaEstadoTest, ItemsApplyProjectsFirstThenTagsThenTasks)
{
    registrar({});
    tarefas("{}");
    const auto tarefa = [](const QString &id) {
        return Sincronia::ItemRemoto{
            QStringLiteral("tarefa"),
            id,
            QJsonObject{{QStringLiteral("titulo"), id},
                        {QStringLiteral("ordem"), 1},
                        {QStringLiteral("criadaEm"), QStringLiteral("2024-05-01T10:00:00Z")},
                        {QStringLiteral("projeto"), QStringLiteral("prj-novo")}}};
    };
    const QList<Sincronia::ItemRemoto> itens{
        tarefa(QStringLiteral("tar-1")),
        {QStringLiteral("etiqueta"),
         ArquivosLocais::idDaEtiqueta(QStringLiteral("casa")),
         QJsonObject{{QStringLiteral("nome"), QStringLiteral("casa")}}},
        {QStringLiteral("projeto"),
         QStringLiteral("prj-novo"),
         QJsonObject{{QStringLiteral("nome"), QStringLiteral("Novo")}}},
        tarefa(QStringLiteral("tar-2")),
        {QStringLiteral("referencia"),
         QStringLiteral("ref-1"),
         QJsonObject{{QStringLiteral("nome"), QStringLiteral("r")}}},
    };
    int ganchos = 0;
    ListaDeProjetos::aoGravar = [&ganchos] {
        if (!Sincronia::aplicando)
            ++ganchos;
    };
    Sincronia::Estado estado;
    EXPECT_EQ(Sincronia::aplicarRemotos(itens, estado).valueOr(-1), 4);
    EXPECT_EQ(ganchos, 0);
    const QJsonArray novo = tarefasLidas().value(QLatin1String("Novo")).toArray();
    ASSERT_EQ(novo.size(), 2);
    EXPECT_EQ(novo[0].toObject().value(QLatin1String("id")).toString(), QStringLiteral("tar-1"));
    EXPECT_EQ(estado.entidades.value(QStringLiteral("tarefa")).size(), 2);
    EXPECT_FALSE(estado.entidades.contains(QStringLiteral("referencia")));
    EXPECT_EQ(QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/etiquetas.json"))).array(),
              QJsonArray{QStringLiteral("casa")});

    // A deletion from the server removes the local entity even after a local edit; a task of
    // an unknown project leaves no base, so it is merged again later.
    tarefas(
        R"({"Novo": [{"id": "tar-1", "titulo": "editada aqui", "ordem": 1, "criadaEm": "2024-05-01T10:00:00Z"}]})");
    Sincronia::ItemRemoto perdida = tarefa(QStringLiteral("tar-9"));
    perdida.campos->insert(QStringLiteral("projeto"), QStringLiteral("prj-nada"));
    EXPECT_EQ(
        Sincronia::aplicarRemotos(
            {{QStringLiteral("tarefa"), QStringLiteral("tar-1"), std::nullopt}, perdida}, estado)
            .valueOr(-1),
        1);
    EXPECT_FALSE(tarefasLidas().contains(QLatin1String("Novo")));
    EXPECT_FALSE(
        estado.entidades.value(QStringLiteral("tarefa")).contains(QStringLiteral("tar-1")));
    EXPECT_FALSE(
        estado.entidades.value(QStringLiteral("tarefa")).contains(QStringLiteral("tar-9")));
}

TEST_F(SincroniaEstadoTest, AKindWhoseFileWasNotWrittenKeepsItsBase)
{
    const QString etiquetasJson = QStringLiteral(".quenvar/etiquetas.json");
    const QString idDaTag = ArquivosLocais::idDaEtiqueta(QStringLiteral("remota"));
    const QList<Sincronia::ItemRemoto> itens{
        {QStringLiteral("projeto"),
         QStringLiteral("prj-novo"),
         QJsonObject{{QStringLiteral("nome"), QStringLiteral("Novo")}}},
        {QStringLiteral("etiqueta"),
         idDaTag,
         QJsonObject{{QStringLiteral("nome"), QStringLiteral("remota")}}},
    };
    // The registry is written before the tags: its hook is the moment between the round's
    // read and the tags' write.
    struct Caso
    {
        const char *nome;
        QByteArray ruim; // the tags file once read; none: their write fails instead
        const char *porque;
    } casos[] = {
        {"went unreadable", "[\"casa\",]", " ilegível ("},
        {"write failed", {}, " não gravado ("},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        registrar({});
        tarefas("{}");
        home.write(etiquetasJson, R"(["casa"])");
        std::optional<ArquivosPequenos> pequenos;
        ListaDeProjetos::aoGravar = [&] {
            if (!c.ruim.isEmpty())
                home.write(etiquetasJson, c.ruim);
            else
                pequenos.emplace(8);
        };
        const auto semGancho = qScopeGuard([] { ListaDeProjetos::aoGravar = {}; });
        Sincronia::Estado estado;
        const Result<int> aplicados = Sincronia::aplicarRemotos(itens, estado);
        pequenos.reset();
        ASSERT_FALSE(aplicados);
        EXPECT_TRUE(Sincronia::eh(aplicados.error(), Sincronia::Falha::naoGravou));
        EXPECT_TRUE(
            aplicados.message().startsWith(home.file(etiquetasJson) + QString::fromUtf8(c.porque)))
            << aplicados.message().toStdString();
        EXPECT_EQ(home.read(etiquetasJson), c.ruim.isEmpty() ? QByteArray(R"(["casa"])") : c.ruim);
        // The project was written and its base moved; the tag's did not.
        EXPECT_TRUE(
            estado.entidades.value(QStringLiteral("projeto")).contains(QStringLiteral("prj-novo")));
        EXPECT_FALSE(estado.entidades.value(QStringLiteral("etiqueta")).contains(idDaTag));
    }
}

} // namespace
