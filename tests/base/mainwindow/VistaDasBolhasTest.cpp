#include "base/mainwindow/VistaDasBolhas.h"

#include <gtest/gtest.h>

#include "base/mainwindow/ArrasteDeRegistro.h"
#include "support/TestHome.h"

namespace {

using TipoDeConfirmacao = VistaDasBolhas::ConfirmacaoDoRegistro::Tipo;
using VistaDaLista::Cor;

Demanda registroComFilhos(const QString &chave, QList<Demanda> filhos = {})
{
    Demanda d;
    d.chave = chave;
    d.referencia = chave;
    d.filhos = std::move(filhos);
    return d;
}

// Texts are read in Portuguese, in a home of their own.
class VistaDasBolhasTest : public HomeTest
{
};

} // namespace

TEST_F(VistaDasBolhasTest, QuestionsCountTheRecordsBelowNotTheRecordItself)
{
    const Demanda sozinho = registroComFilhos(QStringLiteral("ab12"));
    EXPECT_EQ(VistaDasBolhas::perguntaDeArquivo(sozinho), QStringLiteral("Arquivar ab12?"));
    EXPECT_EQ(VistaDasBolhas::perguntaDeExclusao(sozinho), QStringLiteral("Apagar ab12?"));

    // One child with a grandchild: two records below.
    const Demanda comDois = registroComFilhos(
        QStringLiteral("ab12"),
        {registroComFilhos(QStringLiteral("ab13"), {registroComFilhos(QStringLiteral("ab14"))})});
    EXPECT_EQ(VistaDasBolhas::perguntaDeArquivo(comDois),
              QStringLiteral("Arquivar ab12 e as 2 voltas dela?"));
    EXPECT_EQ(VistaDasBolhas::perguntaDeExclusao(comDois),
              QStringLiteral("Apagar ab12 e as 2 notas abaixo?"));
}

TEST_F(VistaDasBolhasTest, ConfirmationsStackApproveArchiveDeleteForTheirOwnRecordOnly)
{
    const Demanda d
        = registroComFilhos(QStringLiteral("ab12"), {registroComFilhos(QStringLiteral("ab13"))});
    const QString k = d.chave;
    const QString outro = QStringLiteral("zz99");

    EXPECT_TRUE(VistaDasBolhas::confirmacoes(d, outro, outro, std::nullopt).isEmpty());

    const auto todas = VistaDasBolhas::confirmacoes(d, k, k, k);
    ASSERT_EQ(todas.size(), 3);
    EXPECT_EQ(todas.at(0).tipo, TipoDeConfirmacao::aprovacao);
    EXPECT_EQ(todas.at(0).pergunta, QStringLiteral("Aprovar a demanda ab12?"));
    EXPECT_EQ(todas.at(0).dica, QStringLiteral("a ou ⏎"));
    EXPECT_EQ(todas.at(1).tipo, TipoDeConfirmacao::arquivamento);
    EXPECT_EQ(todas.at(1).pergunta, QStringLiteral("Arquivar ab12 e a 1 volta dela?"));
    EXPECT_EQ(todas.at(1).dica, QStringLiteral("⇧E ou ⏎"));
    EXPECT_EQ(todas.at(2).tipo, TipoDeConfirmacao::exclusao);
    EXPECT_EQ(todas.at(2).cor, Cor::vermelho);
    EXPECT_EQ(todas.at(2).botao, QStringLiteral("Apagar"));

    const auto so = VistaDasBolhas::confirmacoes(d, std::nullopt, std::nullopt, k);
    ASSERT_EQ(so.size(), 1);
    EXPECT_EQ(so.at(0).tipo, TipoDeConfirmacao::exclusao);
}

TEST_F(VistaDasBolhasTest, StateLabelsFollowTheRecordsState)
{
    struct Caso
    {
        EstadoDemanda estado;
        bool vista;
        QString rotulo;
        QString simbolo;
        Cor cor;
    };
    const Caso casos[] = {
        {EstadoDemanda::emRevisao, true, "relatada", "text.bubble.fill", Cor::secundaria},
        {EstadoDemanda::aguardando, false, "em execução", "gearshape.2.fill", Cor::secundaria},
        {EstadoDemanda::emRevisao, false, "aguardando você", "eye.circle.fill", Cor::destaque},
        {EstadoDemanda::aprovado, false, "concluída", "checkmark.circle.fill", Cor::verde},
        {EstadoDemanda::reprovado,
         false,
         "retrabalho enviado",
         "arrow.uturn.backward.circle.fill",
         Cor::laranja},
        {EstadoDemanda::naoEntregue,
         false,
         "não entregue",
         "exclamationmark.triangle.fill",
         Cor::vermelho},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.rotulo.toStdString());
        Demanda d = registroComFilhos(QStringLiteral("ab12"));
        d.estado = c.estado;
        d.vista = c.vista;
        const VistaDasBolhas::Rotulo r = VistaDasBolhas::estadoNaTela(d);
        EXPECT_EQ(r.texto, c.rotulo);
        EXPECT_EQ(r.simbolo, c.simbolo);
        EXPECT_EQ(r.cor, c.cor);
    }
}

TEST_F(VistaDasBolhasTest, AuthorAndKindOfARequestBubble)
{
    using Forma = VistaDasBolhas::Autoria::Forma;
    Demanda retrabalho = registroComFilhos(QStringLiteral("ab12"));
    retrabalho.tipo = TipoDeDemanda::retrabalho;
    const auto a = VistaDasBolhas::autoria(retrabalho, false);
    EXPECT_TRUE(a.voce);
    EXPECT_EQ(a.autor, QStringLiteral("Você"));
    EXPECT_EQ(a.forma, Forma::tipo);
    EXPECT_EQ(a.rotulo.texto, QStringLiteral("· retrabalho"));
    EXPECT_TRUE(a.pilulaDaReferencia);

    Demanda comentario = registroComFilhos(QStringLiteral("ab13"));
    comentario.tipo = TipoDeDemanda::manual;
    const auto c = VistaDasBolhas::autoria(comentario, false);
    EXPECT_EQ(c.forma, Forma::comentario);
    EXPECT_EQ(c.rotulo.texto, QStringLiteral("comentário"));
    EXPECT_EQ(c.rotulo.cor, Cor::laranja);
    EXPECT_FALSE(c.pilulaDaReferencia) << "a comment never shows the reference pill";

    const auto s = VistaDasBolhas::autoria(comentario, true);
    EXPECT_FALSE(s.voce);
    EXPECT_EQ(s.autor, QStringLiteral("Tarvix"));
    EXPECT_EQ(s.forma, Forma::sugestao);
    EXPECT_EQ(s.rotulo.simbolo, QStringLiteral("sparkles"));
}

TEST(ArrasteDeRegistroTest, ADropLandsAfterWhenDraggedDownAndBeforeWhenDraggedUp)
{
    EstadoDoArraste estado;
    const QStringList ordem{"A", "B", "C", "D"};
    QList<QPair<QString, bool>> soltos;
    const auto em = [&](const QString &chave) {
        return SoltarRegistro{chave, ordem, &estado, [&](const QString &k, bool depois) {
                                  soltos.append({k, depois});
                              }};
    };

    EXPECT_FALSE(em("D").validateDrop()) << "nothing of the timeline is dragged";
    EXPECT_FALSE(em("D").performDrop());

    estado.setRegistroArrastado(QStringLiteral("B"));
    EXPECT_TRUE(em("D").validateDrop());
    EXPECT_EQ(em("D").depois(), true);
    EXPECT_EQ(em("A").depois(), false);
    EXPECT_EQ(em("B").depois(), std::nullopt) << "onto itself";
    EXPECT_EQ(em("X").depois(), std::nullopt) << "a block not drawn";

    em("B").dropEntered();
    EXPECT_EQ(estado.alvoDoRegistro(), std::nullopt) << "no mark on itself";
    em("D").dropEntered();
    EXPECT_EQ(estado.alvoDoRegistro(), (AlvoDoArraste{QStringLiteral("D"), true}));
    em("C").dropExited();
    EXPECT_TRUE(estado.alvoDoRegistro().has_value()) << "only the block named clears the mark";
    em("D").dropExited();
    EXPECT_EQ(estado.alvoDoRegistro(), std::nullopt);

    em("D").dropEntered();
    EXPECT_TRUE(em("D").performDrop());
    EXPECT_EQ(soltos, (QList<QPair<QString, bool>>{{"B", true}}));
    EXPECT_EQ(estado.registroArrastado(), std::nullopt);
    EXPECT_EQ(estado.alvoDoRegistro(), std::nullopt);

    // A drop on itself reports failure and still ends the drag.
    estado.setRegistroArrastado(QStringLiteral("C"));
    EXPECT_FALSE(em("C").performDrop());
    EXPECT_EQ(estado.registroArrastado(), std::nullopt);
    EXPECT_EQ(soltos.size(), 1);
}

TEST(ArrasteDeRegistroTest, AStaleDragIsForgottenWhenThePointerEntersWithNoButtonDown)
{
    EstadoDoArraste estado;
    estado.setRegistroArrastado(QStringLiteral("B"));
    estado.setAlvoDoRegistro(AlvoDoArraste{QStringLiteral("C"), true});

    estado.entrou(QStringLiteral("C"), true);
    EXPECT_EQ(estado.registroArrastado(), QStringLiteral("B")) << "a drag still under way";
    EXPECT_EQ(estado.maoNoRegistro(), QStringLiteral("C"));

    estado.entrou(QStringLiteral("A"), false);
    EXPECT_EQ(estado.registroArrastado(), std::nullopt);
    EXPECT_EQ(estado.alvoDoRegistro(), std::nullopt);
    EXPECT_EQ(estado.maoNoRegistro(), QStringLiteral("A"));

    estado.saiu(QStringLiteral("C"));
    EXPECT_EQ(estado.maoNoRegistro(), QStringLiteral("A")) << "the pointer is on another block";
    estado.saiu(QStringLiteral("A"));
    EXPECT_EQ(estado.maoNoRegistro(), std::nullopt);
}
