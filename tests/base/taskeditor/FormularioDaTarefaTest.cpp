#include "base/taskeditor/FormularioDaTarefa.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/contacts/CaixaDeContatos.h"
#include "base/core/Bipe.h"
#include "base/taskeditor/Seletores.h"
#include "support/TestHome.h"

namespace {

using Campo = FormularioDaTarefa::Campo;
using Escolha = FormularioDaTarefa::Escolha;

class FormularioDaTarefaTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Bipe::definir([this] { ++bipes; });
        Tarefa::definirRelogio([this] { return agora; });
    }
    void TearDown() override
    {
        Bipe::definir({});
        Tarefa::definirRelogio({});
    }

    Tarefa tarefa(const QString &titulo = QStringLiteral("regar"))
    {
        Tarefa t;
        t.id = QStringLiteral("tar-1");
        t.titulo = titulo;
        t.ordem = 10;
        t.criadaEm = agora.addDays(-3);
        return t;
    }
    std::unique_ptr<FormularioDaTarefa> formulario(const Tarefa &t)
    {
        auto f = std::make_unique<FormularioDaTarefa>(t,
                                                      QStringList{QStringLiteral("casa")},
                                                      QStringLiteral("Site"),
                                                      [this] { return agora; });
        QObject::connect(f.get(), &FormularioDaTarefa::guardada, [this](const Tarefa &g) {
            guardadas.append(g);
        });
        return f;
    }

    // Wednesday 12 November 2025.
    QDateTime agora = QDateTime(QDate(2025, 11, 12), QTime(10, 0));
    int bipes = 0;
    QList<Tarefa> guardadas;
};

} // namespace

TEST_F(FormularioDaTarefaTest, SavingARecurrenceFromTheCard)
{
    struct Caso
    {
        const char *nome;
        Escolha escolha;
        std::optional<QDateTime> vence;
        int aCada;
        std::optional<QString> tipo;
        std::optional<QString> padrao;
    };
    const QDateTime quarta = QDate(2025, 11, 12).startOfDay();
    const QList<Caso> casos{
        {"weekly with a date",
         Escolha::semanal,
         quarta,
         7,
         QStringLiteral("absolute"),
         QStringLiteral(R"({"type":"weekly","dayOfWeek":3})")},
        {"weekly without",
         Escolha::semanal,
         std::nullopt,
         7,
         QStringLiteral("relative"),
         QStringLiteral(R"({"type":"days","interval":7})")},
        {"yearly on 5 March",
         Escolha::anual,
         QDate(2026, 3, 5).startOfDay(),
         7,
         QStringLiteral("absolute"),
         QStringLiteral(R"({"type":"yearly","dayOfMonth":5,"month":2})")},
        {"monthly with a date",
         Escolha::mensal,
         quarta,
         7,
         QStringLiteral("absolute"),
         QStringLiteral(R"({"type":"monthly","dayOfMonth":12})")},
        {"every 0 days",
         Escolha::aCadaNDias,
         std::nullopt,
         0,
         QStringLiteral("relative"),
         QStringLiteral(R"({"type":"days","interval":1})")},
        {"working days",
         Escolha::diasUteis,
         std::nullopt,
         7,
         QStringLiteral("absolute"),
         QStringLiteral(R"({"type":"weekdays"})")},
        {"none", Escolha::nenhuma, quarta, 7, std::nullopt, std::nullopt},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Tarefa t = tarefa();
        t.repeticaoTipo = QStringLiteral("relative");
        t.repeticaoPadrao = QStringLiteral(R"({"type":"days","interval":4})");
        const auto f = formulario(t);
        if (caso.vence)
            f->escolherData(*caso.vence);
        f->escolherRepeticao(caso.escolha);
        f->setACada(caso.aCada);
        const auto g = f->guardar();
        ASSERT_TRUE(g);
        EXPECT_EQ(g->repeticaoTipo, caso.tipo);
        EXPECT_EQ(g->repeticaoPadrao, caso.padrao);
        // No time was asked for: none is stored, never false.
        EXPECT_EQ(g->comHora, std::nullopt);
    }
    EXPECT_EQ(guardadas.size(), casos.size());
}

TEST_F(FormularioDaTarefaTest, ThePhraseWinsExceptForWhatTheCardTookInHand)
{
    Tarefa t = tarefa();
    t.tags = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    t.notas = QStringLiteral("do cartão");
    t.link = QStringLiteral("https://cartao.example");
    t.vence = QDate(2025, 11, 20).startOfDay();
    const auto f = formulario(t);
    f->setFrase(QStringLiteral("regar amanhã 9h #b #c https://frase.example //da frase"));
    EXPECT_EQ(f->tagsEfetivas(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(f->notasEfetivas(), QStringLiteral("do cartão\nda frase"));
    EXPECT_EQ(f->linkEfetivo(), QStringLiteral("https://frase.example"));
    EXPECT_EQ(f->dataEfetiva(), QDateTime(QDate(2025, 11, 13), QTime(9, 0)));

    auto g = f->guardar();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->titulo, QStringLiteral("regar"));
    EXPECT_EQ(g->comHora, true);
    EXPECT_EQ(g->notas, QStringLiteral("do cartão\nda frase"));
    EXPECT_EQ(g->id, t.id);
    EXPECT_EQ(g->criadaEm, t.criadaEm);

    // The notes field edits only the form's own notes; the phrase's join once, at save.
    f->setNotas(QStringLiteral("nova"));
    EXPECT_EQ(f->notasEfetivas(), QStringLiteral("nova\nda frase"));

    // "tirar a data" beats the date the phrase still names.
    f->tirarData();
    g = f->guardar();
    EXPECT_EQ(g->vence, std::nullopt);
    EXPECT_EQ(g->comHora, std::nullopt);
}

TEST_F(FormularioDaTarefaTest, APhraseRecurrenceKeepsItsOwnInterval)
{
    Tarefa t = tarefa();
    t.repeticaoTipo = QStringLiteral("relative");
    t.repeticaoPadrao = QStringLiteral(R"({"type":"days","interval":7})");
    const auto f = formulario(t);
    f->setFrase(QStringLiteral("regar *3d"));
    EXPECT_EQ(f->repeticaoEfetiva(), Escolha::aCadaNDias);
    EXPECT_EQ(f->aCadaEfetivo(), 3);
    EXPECT_EQ(f->guardar()->repeticaoPadrao, QStringLiteral(R"({"type":"days","interval":3})"));
    // Typing in the card's number takes the recurrence into hand.
    f->setACada(5);
    EXPECT_EQ(f->aCadaEfetivo(), 5);
    EXPECT_EQ(f->guardar()->repeticaoPadrao, QStringLiteral(R"({"type":"days","interval":5})"));
}

TEST_F(FormularioDaTarefaTest, AnEmptyTitleIsRefused)
{
    const auto f = formulario(tarefa());
    f->setFrase(QStringLiteral("#a !amanhã"));
    EXPECT_EQ(f->avisoDoTitulo(),
              QStringLiteral("A frase ficou só com marcadores — falta dizer o que é a tarefa."));
    EXPECT_TRUE(f->preenchida(Campo::tags));
    EXPECT_TRUE(f->preenchida(Campo::data));
    EXPECT_FALSE(f->guardar());
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(guardadas.isEmpty());

    // A section saves its trimmed name and nothing else.
    Tarefa s = tarefa(QStringLiteral("Seção"));
    s.tipo = Tarefa::Tipo::cabecalho;
    const auto secao = formulario(s);
    secao->setFrase(QStringLiteral("  Compras amanhã #x "));
    Tarefa esperada = s;
    esperada.titulo = QStringLiteral("Compras amanhã #x");
    EXPECT_EQ(secao->guardar(), esperada);
}

TEST_F(FormularioDaTarefaTest, TabWalksTheCardsAndBackToThePhrase)
{
    const auto f = formulario(tarefa());
    QList<std::optional<Campo>> vistos;
    for (int i = 0; i < 7; ++i) {
        f->andarNasFichas(1);
        vistos.append(f->estado().editando);
    }
    const QList<std::optional<Campo>> esperados{Campo::data,
                                                Campo::repeticao,
                                                Campo::tags,
                                                Campo::link,
                                                Campo::notas,
                                                Campo::anexos,
                                                std::nullopt};
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(f->estado().tokenDaFrase, 1);
    f->andarNasFichas(-1);
    EXPECT_EQ(f->estado().editando, Campo::anexos);
    f->clicarNaFicha(Campo::anexos);
    EXPECT_EQ(f->estado().editando, std::nullopt);

    Tarefa s = tarefa();
    s.tipo = Tarefa::Tipo::cabecalho;
    const auto secao = formulario(s);
    secao->andarNasFichas(1);
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(secao->estado().editando, std::nullopt);
}

TEST_F(FormularioDaTarefaTest, SuggestionsWrapAndApply)
{
    const auto f = formulario(tarefa());
    f->setFrase(QStringLiteral("regar #ca"));
    ASSERT_FALSE(f->estado().sugestoes.isEmpty());
    EXPECT_TRUE(f->estado().escolhaAberta);
    const auto n = f->estado().sugestoes.size();
    f->pedidoNaEscolha(-1);
    EXPECT_EQ(f->estado().sugestaoDestacada, n - 1);
    f->pedidoNaEscolha(1);
    EXPECT_EQ(f->estado().sugestaoDestacada, 0);
    f->pedidoNaEscolha(2);
    EXPECT_EQ(f->estado().frase, QStringLiteral("regar #casa "));
    EXPECT_FALSE(f->estado().escolhaAberta);
    EXPECT_EQ(f->estado().tokenDaFrase, 1);
}

TEST_F(FormularioDaTarefaTest, TagsTextAndCardsTexts)
{
    EXPECT_EQ(FormularioDaTarefa::lerTags(QStringLiteral(", a,, b ,  ,")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(FormularioDaTarefa::lerTags(QStringLiteral("#A,\tx\ny ,#A")),
              (QStringList{QStringLiteral("#A"), QStringLiteral("x\ny"), QStringLiteral("#A")}));

    const auto f = formulario(tarefa());
    EXPECT_EQ(f->textoDaFicha(Campo::data), QStringLiteral("sem data"));
    EXPECT_EQ(f->textoDaFicha(Campo::tags), QStringLiteral("sem tag"));
    EXPECT_EQ(f->textoDaFicha(Campo::repeticao), QStringLiteral("não repete"));
    f->anexar({QUrl::fromLocalFile(QStringLiteral("/tmp/um-nome-de-arquivo-bem-longo.pdf"))});
    EXPECT_EQ(f->textoDosAnexos(), QStringLiteral("um-nome-de-arquivo-bem-…"));
    f->anexar({QUrl::fromLocalFile(QStringLiteral("/tmp/b")),
               QUrl::fromLocalFile(QStringLiteral("/tmp/c")),
               QUrl::fromLocalFile(QStringLiteral("/tmp/b")),
               QUrl(QStringLiteral("https://x.example/y"))});
    EXPECT_EQ(f->textoDosAnexos(), QStringLiteral("3 anexos"));

    f->escolherRepeticao(Escolha::semanal);
    EXPECT_EQ(
        f->explicacaoDaRepeticao(),
        QStringLiteral("Sem data marcada, conta a partir do dia em que você marcar como feita."));
    f->ligarHora(true);
    EXPECT_EQ(f->estado().vence, agora);
    EXPECT_EQ(f->explicacaoDaRepeticao(), QStringLiteral("Conta a partir da data marcada."));
    EXPECT_EQ(f->textoDaFicha(Campo::data), QStringLiteral("qua., 12/11 às 10:00"));

    EXPECT_EQ(FormularioDaTarefa::encurtado(QStringLiteral("https://exemplo.org/a/b")),
              QStringLiteral("exemplo.org"));
    EXPECT_EQ(FormularioDaTarefa::encurtado(QString(28, QLatin1Char('x'))),
              QString(28, QLatin1Char('x')));
    EXPECT_EQ(FormularioDaTarefa::encurtado(QString(29, QLatin1Char('x'))),
              QString(28, QLatin1Char('x')) + QStringLiteral("…"));
    EXPECT_EQ(FormularioDaTarefa::encurtado(QStringLiteral("quenvar://projeto/Loja%20Nova")),
              QStringLiteral("projeto Loja Nova"));
    EXPECT_EQ(FormularioDaTarefa::encurtado(QStringLiteral("quenvar://contato/c9")),
              QStringLiteral("contato apagado"));
}

TEST_F(FormularioDaTarefaTest, TheLinkField)
{
    const auto f = formulario(tarefa());
    f->digitarLink(QStringLiteral("/"));
    EXPECT_TRUE(f->estado().escolhendoProjeto);
    EXPECT_EQ(f->estado().link, QString());
    f->linkar(QStringLiteral("Diário · Amanhã"));
    EXPECT_EQ(f->estado().link, QStringLiteral("quenvar://dia/amanha"));
    EXPECT_FALSE(f->estado().escolhendoProjeto);
    EXPECT_EQ(f->textoDaFicha(Campo::link), QStringLiteral("Diário · Amanhã"));
    f->linkar(QStringLiteral("Loja Nova"));
    EXPECT_EQ(f->estado().link, QStringLiteral("quenvar://projeto/Loja%20Nova"));

    // With a link in view "/" is an ordinary text.
    f->digitarLink(QStringLiteral("/"));
    EXPECT_FALSE(f->estado().escolhendoProjeto);
    EXPECT_EQ(f->estado().link, QStringLiteral("/"));
    f->digitarLink(QString());
    f->digitarLink(QStringLiteral("@"));
    EXPECT_TRUE(f->estado().escolhendoContato);

    f->digitarLink(QStringLiteral(" \tpalavra "));
    EXPECT_EQ(f->estado().link, QStringLiteral("palavra"));
    EXPECT_EQ(f->avisoDoLink(),
              QStringLiteral("Isto não abre: falta o esquema (https://, obsidian://…)."));
    f->digitarLink(QStringLiteral("~/notas.txt"));
    EXPECT_EQ(f->avisoDoLink(), std::nullopt);
    ASSERT_TRUE(f->enderecoDoLink());
    EXPECT_TRUE(f->enderecoDoLink()->isLocalFile());

    f->setFrase(QStringLiteral("ler https://a.example/x hoje"));
    EXPECT_EQ(f->copiarOLink(), QStringLiteral("https://a.example/x"));
    EXPECT_TRUE(f->estado().linkCopiado);
    f->tirarOLink();
    EXPECT_EQ(f->estado().frase, QStringLiteral("ler hoje"));
    EXPECT_EQ(f->estado().link, QString());
    EXPECT_FALSE(f->estado().linkCopiado);
}

TEST_F(FormularioDaTarefaTest, TheOnScreenRecurrenceText)
{
    auto texto = [](const Repeticao::Padrao &p) {
        return Repeticao{Repeticao::Tipo::absoluta, p}.descricaoNaTela();
    };
    EXPECT_EQ(texto(Repeticao::Padrao::anual(5, 2)), QStringLiteral("todo 5 de março"));
    EXPECT_EQ(texto(Repeticao::Padrao::anual(5, 14)), QStringLiteral("todo 5 de dezembro"));
    EXPECT_EQ(texto(Repeticao::Padrao::dias(3)), QStringLiteral("a cada 3 dias"));
    EXPECT_EQ(texto(Repeticao::Padrao::dias(1)), QStringLiteral("todo dia"));
    EXPECT_EQ(texto(Repeticao::Padrao::mensal(15)), QStringLiteral("todo dia 15"));
    EXPECT_EQ(texto(Repeticao::Padrao::semanal(1)), QStringLiteral("toda segunda"));
}

TEST_F(FormularioDaTarefaTest, ThePickersOptions)
{
    home.write(
        QStringLiteral(".config/quenvar/projects.json"),
        QJsonDocument(
            QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Projeto 10")},
                                   {QStringLiteral("directory"), home.file(QStringLiteral("p10"))}},
                       QJsonObject{{QStringLiteral("name"), QStringLiteral("Projeto 2")},
                                   {QStringLiteral("directory"), home.file(QStringLiteral("p2"))}},
                       QJsonObject{{QStringLiteral("name"), QStringLiteral("Água")},
                                   {QStringLiteral("directory"), home.file(QStringLiteral("ag"))}},
                       QJsonObject{{QStringLiteral("name"), QStringLiteral("Reagua")},
                                   {QStringLiteral("directory"), home.file(QStringLiteral("re"))}}})
            .toJson());
    EXPECT_EQ(SeletorDoLink::opcoes(QString()),
              (QStringList{QStringLiteral("Diário · Hoje"),
                           QStringLiteral("Diário · Amanhã"),
                           QStringLiteral("Água"),
                           QStringLiteral("Projeto 2"),
                           QStringLiteral("Projeto 10"),
                           QStringLiteral("Reagua")}));
    EXPECT_EQ(SeletorDoLink::opcoes(QStringLiteral(" diario\t")),
              (QStringList{QStringLiteral("Diário · Hoje"), QStringLiteral("Diário · Amanhã")}));
    EXPECT_EQ(SeletorDoLink::opcoes(QStringLiteral("AGU")),
              (QStringList{QStringLiteral("Água"), QStringLiteral("Reagua")}));

    home.write(QStringLiteral(".quenvar/contatos.json"), R"({"versao":1,"contatos":[
        {"id":"1","nome":"Ana","canal":"whatsapp","projetos":[],"notas":"","origem":[],
         "criadoEm":"2025-01-01T00:00:00Z"},
        {"id":"2","nome":"Zeca","canal":"phone","apelidos":["Zé do Site"],"projetos":["site"],
         "notas":"","origem":[],"criadoEm":"2025-01-01T00:00:00Z"},
        {"id":"3","nome":"Bruno","canal":"gchat","projetos":[],"notas":"","origem":[],
         "criadoEm":"2025-01-01T00:00:00Z"}]})");
    QStringList nomes;
    for (const Contato &c : SeletorDeContato::opcoes(QString(), QStringLiteral("Site")))
        nomes.append(c.nome);
    EXPECT_EQ(
        nomes,
        (QStringList{QStringLiteral("Zeca"), QStringLiteral("Ana"), QStringLiteral("Bruno")}));
    const QList<Contato> achados = SeletorDeContato::opcoes(QStringLiteral("ze do"), std::nullopt);
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados.first().id, QStringLiteral("2"));

    EXPECT_EQ(DestaqueDoSeletor::descer(2, 3), 2);
    EXPECT_EQ(DestaqueDoSeletor::descer(0, 0), 0);
    EXPECT_EQ(DestaqueDoSeletor::subir(0), 0);
}
