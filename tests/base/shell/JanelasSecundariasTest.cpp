#include "base/shell/JanelasSecundarias.h"

#include <QFile>
#include <QRegularExpression>

#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "fakes/FakeNotifications.h"
#include "support/TestHome.h"

namespace {

struct Registro
{
    QStringList eventos;
};

class JanelaFalsa final : public JanelaDeModoSecundario
{
public:
    JanelaFalsa(Registro &r, QString nome, QStringList etiquetas)
        : m_r(r)
        , m_nome(std::move(nome))
        , m_etiquetas(std::move(etiquetas))
    {}
    void show() override { m_r.eventos << QStringLiteral("show ") + m_nome; }
    void fechar() override { m_r.eventos << QStringLiteral("fechar ") + m_nome; }
    QStringList etiquetasDaVisao() const override { return m_etiquetas; }

private:
    Registro &m_r;
    QString m_nome;
    QStringList m_etiquetas;
};

class JanelasSecundariasTest : public HomeTest
{
protected:
    // Fake windows that record what the table does with them; the tags from the registry.
    class AplicacaoDeTeste final : public JanelasSecundarias::Aplicacao
    {
    public:
        explicit AplicacaoDeTeste(JanelasSecundariasTest &t)
            : m_t(t)
        {}
        std::unique_ptr<JanelaDeModoSecundario> criar(const ModoSecundario &modo) override
        {
            const QString nome
                = QStringLiteral("%1:%2#%3")
                      .arg(int(modo.tipo))
                      .arg(modo.tipo == ModoSecundario::Tipo::dia ? modo.dia.toString(Qt::ISODate)
                                                                  : modo.valor)
                      .arg(++m_t.criadas);
            m_t.r.eventos << QStringLiteral("criar ") + nome;
            return std::make_unique<JanelaFalsa>(m_t.r, nome, modo.etiquetas);
        }
        void ligar(JanelaDeModoSecundario &) override { m_t.r.eventos << QStringLiteral("ligar"); }
        void depois(std::function<void()> f) override { m_t.depois.push_back(std::move(f)); }
        std::optional<QStringList> etiquetasDaVisaoDe(const QString &projeto) override
        {
            return JanelasSecundarias::etiquetasDoRegistro(projeto);
        }

    private:
        JanelasSecundariasTest &m_t;
    };

    std::shared_ptr<JanelasSecundarias::Aplicacao> aplicacao()
    {
        return std::make_shared<AplicacaoDeTeste>(*this);
    }

    QString log()
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    void registrarVisao(const QString &nome, const QByteArray &marca)
    {
        const QString pasta = home.file(nome);
        home.write(nome + QStringLiteral("/.quenvar.json"), marca);
        home.write(
            QStringLiteral(".config/quenvar/projects.json"),
            QStringLiteral(R"([{"name": "%1", "directory": "%2"}])").arg(nome, pasta).toUtf8());
    }

    Registro r;
    int criadas = 0;
    std::vector<std::function<void()>> depois;
};

} // namespace

TEST_F(JanelasSecundariasTest, AChecklistAskedForAgainIsTheSameWindowShownAgain)
{
    JanelasSecundarias janelas(aplicacao());
    janelas.abrirChecklist(QStringLiteral("Casa"));
    EXPECT_EQ(r.eventos,
              (QStringList{QStringLiteral("criar 0:Casa#1"),
                           QStringLiteral("ligar"),
                           QStringLiteral("show 0:Casa#1")}));
    ASSERT_EQ(depois.size(), 1u);
    depois.front()();
    janelas.abrirChecklist(QStringLiteral("Casa"));
    EXPECT_EQ(r.eventos.last(), QStringLiteral("show 0:Casa#1"));
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(janelas.checklists().size(), 1u);

    const QString texto = log();
    EXPECT_TRUE(texto.contains(QRegularExpression("checklist: abriu a janela de Casa em \\d+ ms")));
    EXPECT_TRUE(
        texto.contains(QRegularExpression("checklist: Casa na tela \\d+ ms depois do pedido")));
    EXPECT_TRUE(texto.contains(QRegularExpression("checklist: Casa de volta em \\d+ ms")));
}

TEST_F(JanelasSecundariasTest, ACustomViewProjectOpensItsViewAndOtherTagsReplaceIt)
{
    registrarVisao(QStringLiteral("Leituras"),
                   R"({"tipo": "custom-view", "etiquetas": ["ler", "ver"]})");
    JanelasSecundarias janelas(aplicacao());
    janelas.abrirChecklist(QStringLiteral("Leituras"));
    EXPECT_TRUE(janelas.checklists().empty());
    ASSERT_EQ(janelas.visoes().size(), 1u);
    EXPECT_TRUE(log().contains("custom view: abriu Leituras (#ler #ver)"));

    // The same tags: the same window.
    janelas.abrirVisao(QStringLiteral("Leituras"), {QStringLiteral("ler"), QStringLiteral("ver")});
    EXPECT_EQ(criadas, 1);
    // The same tags in another order: the old window closes and a new one takes its place.
    janelas.abrirVisao(QStringLiteral("Leituras"), {QStringLiteral("ver"), QStringLiteral("ler")});
    EXPECT_EQ(criadas, 2);
    EXPECT_TRUE(r.eventos.contains(QStringLiteral("fechar 1:Leituras#1")));
    EXPECT_EQ(janelas.visoes().at(QStringLiteral("Leituras"))->etiquetasDaVisao(),
              (QStringList{QStringLiteral("ver"), QStringLiteral("ler")}));
}

TEST_F(JanelasSecundariasTest, ACustomViewWithoutTagsOpensNothingAndSaysWhy)
{
    auto avisos = std::make_shared<FakeNotifications>();
    Notifier::setBackend(avisos);
    registrarVisao(QStringLiteral("Vazia"), R"({"tipo": "custom-view"})");
    JanelasSecundarias janelas(aplicacao());
    janelas.abrirChecklist(QStringLiteral("Vazia"));
    Notifier::esperar();
    Notifier::setBackend(nullptr);
    EXPECT_EQ(criadas, 0);
    ASSERT_EQ(avisos->posts.size(), 1u);
    EXPECT_EQ(avisos->posts[0].title, QStringLiteral("Não entregue em Vazia"));
    EXPECT_EQ(avisos->posts[0].body,
              QStringLiteral("Custom View sem etiqueta: escolha uma ao editar o projeto."));
    EXPECT_TRUE(avisos->posts[0].sound);
}

TEST_F(JanelasSecundariasTest, AnUnreadableProjectFileOpensAChecklist)
{
    registrarVisao(QStringLiteral("Torta"), "{ não é json");
    JanelasSecundarias janelas(aplicacao());
    janelas.abrirChecklist(QStringLiteral("Torta"));
    EXPECT_EQ(janelas.checklists().size(), 1u);
}

TEST_F(JanelasSecundariasTest, TagThreadAndDayWindowsAreKeptByTheirKeys)
{
    JanelasSecundarias janelas(aplicacao());
    janelas.abrirEtiqueta(QStringLiteral("casa"));
    janelas.abrirEtiqueta(QStringLiteral("casa"));
    janelas.abrirThreadEmFoco(QStringLiteral("th-1"));
    janelas.abrirDiaEmFoco(QDate(2026, 3, 4));
    janelas.abrirDiaEmFoco(QDate(2026, 3, 4));
    EXPECT_EQ(criadas, 3);
    EXPECT_EQ(janelas.janelasDeDia().count(QStringLiteral("dia-2026-03-04")), 1u);
    EXPECT_EQ(janelas.janelasDeThread().count(QStringLiteral("th-1")), 1u);
    const QString texto = log();
    EXPECT_EQ(texto.count("etiqueta: abriu a janela de #casa"), 1);
    EXPECT_TRUE(texto.contains("foco: abriu a thread th-1 numa janela"));
    EXPECT_EQ(texto.count("foco: abriu as tarefas de dia-2026-03-04 numa janela"), 1);
}
