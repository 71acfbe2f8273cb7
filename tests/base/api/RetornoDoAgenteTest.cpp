#include "base/api/RetornoDoAgente.h"

#include <mutex>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/api/ServicosDoServidor.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "platform/NotificationBackend.h"
#include "support/TestHome.h"

namespace {

class AvisosFalsos final : public NotificationBackend
{
public:
    struct Aviso
    {
        QString titulo, corpo;
        bool som;
    };
    Authorization requestAuthorization() override { return {2, true, {}}; }
    std::optional<QString> post(const QString &title, const QString &body, bool sound) override
    {
        const std::lock_guard lock(mutex);
        avisos.push_back({title, body, sound});
        return std::nullopt;
    }
    std::mutex mutex;
    std::vector<Aviso> avisos;
};

class RetornoDoAgenteTest : public HomeTest
{
protected:
    void SetUp() override { Notifier::setBackend(avisos); }
    void TearDown() override { Notifier::setBackend(nullptr); }

    QByteArray log()
    {
        Notifier::esperar();
        Log::flush();
        return home.read(".quenvar/quenvar.log");
    }
    QList<QJsonObject> historico()
    {
        QList<QJsonObject> linhas;
        for (const QByteArray &linha : home.read(".quenvar/history.jsonl").split('\n'))
            if (!linha.isEmpty())
                linhas << QJsonDocument::fromJson(linha).object();
        return linhas;
    }

    std::shared_ptr<AvisosFalsos> avisos = std::make_shared<AvisosFalsos>();
};

} // namespace

TEST_F(RetornoDoAgenteTest, AcknowledgementIsLoggedAppendedAndReloads)
{
    int recargas = 0;
    RetornoDoAgente::confirmar(
        "r-1", QStringLiteral("alfa-1"), QStringLiteral("Alfa"), [&] { ++recargas; });
    RetornoDoAgente::confirmar("r-2", std::nullopt, std::nullopt);
    const QByteArray texto = log();
    EXPECT_TRUE(texto.contains("recebimento confirmado: r-1 por Alfa\n"));
    EXPECT_TRUE(texto.contains("recebimento confirmado: r-2\n"));
    EXPECT_EQ(recargas, 1);
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].value("kind").toString(), "ack");
    EXPECT_EQ(linhas[0].value("demanda").toString(), "r-1");
    EXPECT_TRUE(avisos->avisos.empty());
}

TEST_F(RetornoDoAgenteTest, ReportNoticeDependsOnItsOutcome)
{
    const QString resumo = "**Feito**: `make`\n- item a\n- item b\nfim";
    RetornoDoAgente::relatar(
        {.projeto = "Alfa", .resumo = resumo, .ok = true, .demanda = "r-1", .links = {"a.md"}});
    RetornoDoAgente::relatar(
        {.projeto = "Alfa", .resumo = resumo, .ok = false, .thread = "alfa-1"});
    const QByteArray texto = log();
    ASSERT_EQ(avisos->avisos.size(), 2u);
    EXPECT_EQ(avisos->avisos[0].titulo, "Alfa concluiu");
    EXPECT_EQ(avisos->avisos[0].corpo, QStringLiteral("Feito: make · item a · item b fim"));
    EXPECT_FALSE(avisos->avisos[0].som);
    EXPECT_EQ(avisos->avisos[1].titulo, QStringLiteral("Alfa não concluiu"));
    EXPECT_EQ(avisos->avisos[1].corpo, resumo);
    EXPECT_TRUE(avisos->avisos[1].som);
    EXPECT_TRUE(
        texto.contains("conclusão de Alfa (ok=true, thread=—, demanda=r-1, links=1): **Feito**"));
    EXPECT_TRUE(
        texto.contains("conclusão de Alfa (ok=false, thread=alfa-1, demanda=—, links=0): "));
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].value("kind").toString(), "report");
    EXPECT_FALSE(linhas[1].value("delivered").toBool());
    // The state snapshot reads the same lines back, newest first.
    const auto recentes = servicosPadrao()->historicoRecente(40);
    ASSERT_EQ(recentes.size(), 2);
    EXPECT_EQ(recentes[0].kind, "report");
    EXPECT_FALSE(recentes[0].delivered);
}

TEST_F(RetornoDoAgenteTest, EachSaysWhetherItsHistoryLineWasWritten)
{
    EXPECT_TRUE(RetornoDoAgente::confirmar("r-1", std::nullopt, std::nullopt));
    EXPECT_TRUE(RetornoDoAgente::relatar({.projeto = "Alfa", .resumo = "feito", .ok = true}));
    // A history that cannot be appended to, whoever runs the test.
    ASSERT_TRUE(QFile::remove(home.file(".quenvar/history.jsonl")));
    ASSERT_TRUE(QDir(home.dataFolder()).mkdir("history.jsonl"));
    EXPECT_FALSE(RetornoDoAgente::confirmar("r-2", std::nullopt, std::nullopt));
    EXPECT_FALSE(RetornoDoAgente::relatar({.projeto = "Alfa", .resumo = "feito", .ok = true}));
}
