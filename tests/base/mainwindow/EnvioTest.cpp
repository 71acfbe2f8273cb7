#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "base/core/AreaDeTransferencia.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/LimpezaDoTexto.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/TextoEmEscrita.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/references/AnexosDaThread.h"

using Threads::demanda;
using Threads::thread;

namespace {

struct Despacho
{
    QString projeto;
    QString texto;
    std::optional<QString> pai;
    QString origem;
    QString thread;
};

class EnvioTest : public ModelTest
{
protected:
    std::unique_ptr<DemandsModel> lido()
    {
        auto m = criar();
        m->leitura().recarregar();
        portas.pipeline.ganchos.aoDespachar = [this](const QString &projeto,
                                                     const QString &,
                                                     const QString &texto,
                                                     const std::optional<QString> &pai,
                                                     const QString &origem,
                                                     const QString &thread,
                                                     const std::optional<QUrl> &) {
            despachos.append({projeto, texto, pai, origem, thread});
        };
        return m;
    }

    QJsonObject reviews() const
    {
        return QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/reviews.json"))).object();
    }

    static ThreadDeDemandas comPedido(const QString &texto)
    {
        Demanda d = demanda(QStringLiteral("r2"), texto);
        d.referencia = QStringLiteral("loja-3fa2.2");
        return thread(QStringLiteral("loja-3fa2"), QStringLiteral("Loja"), {d});
    }

    QList<Despacho> despachos;
};

} // namespace

TEST_F(EnvioTest, TheReworkQuotesTheRequestCutByWholeCharacters)
{
    const ThreadDeDemandas t = comPedido(QString(200, QLatin1Char('x')));
    EXPECT_EQ(ModeloDaThread::cabecalhoDeRetrabalho(t.demandas.at(0), t),
              QStringLiteral("Retrabalho da demanda loja-3fa2.2 (thread loja-3fa2).\nPedido: \"")
                  + QString(140, QLatin1Char('x')) + QStringLiteral("…\"\n\n"));
    // Exactly 140 is not cut; an emoji at the cut stays whole.
    const ThreadDeDemandas curto = comPedido(QString(140, QLatin1Char('y')));
    EXPECT_TRUE(ModeloDaThread::cabecalhoDeAdendo(curto.demandas.at(0), curto)
                    .endsWith(QString(140, QLatin1Char('y')) + QStringLiteral("\"\n\n")));
    const ThreadDeDemandas emoji
        = comPedido(QString(139, QLatin1Char('z')) + QStringLiteral("👍🏽 e mais"));
    EXPECT_TRUE(ModeloDaThread::cabecalhoDeRetrabalho(emoji.demandas.at(0), emoji)
                    .contains(QString(139, QLatin1Char('z')) + QStringLiteral("👍🏽…\"")));
    EXPECT_EQ(ModeloDaThread::cabecalhoDeAdendo(curto.demandas.at(0), curto).section('\n', 0, 0),
              QStringLiteral("Detalhe adicional à demanda loja-3fa2.2 (thread loja-3fa2) — "
                             "complementa o pedido, não substitui."));

    // A request that was itself sent with a header is quoted without it.
    const ThreadDeDemandas reenviado
        = comPedido(ModeloDaThread::cabecalhoDeNova(t) + QStringLiteral("só isto"));
    EXPECT_TRUE(ModeloDaThread::cabecalhoDeRetrabalho(reenviado.demandas.at(0), reenviado)
                    .endsWith(QStringLiteral("Pedido: \"só isto\"\n\n")));
}

TEST_F(EnvioTest, ARequestShowsAtOnceAndLeavesOnTheNextTurn)
{
    ThreadDeDemandas t = thread(QStringLiteral("loja-3fa2"),
                                QStringLiteral("Loja"),
                                {demanda(QStringLiteral("a"), QStringLiteral("um"))});
    t.demandas[0].filhos = {demanda(QStringLiteral("b")), demanda(QStringLiteral("c"))};
    t.demandas.append(demanda(QStringLiteral("d")));
    historia = {t};
    const auto m = lido();

    m->daThread().setNovaNaThread(QStringLiteral("  mais um  "));
    m->daThread().enviarNovaNaThread();
    const QList<Demanda> todas = m->atual()->todas();
    ASSERT_EQ(todas.size(), 5);
    const Demanda &nova = todas.last();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^provisorio-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-"
                                                  "[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(nova.chave)
                    .hasMatch())
        << nova.chave.toStdString();
    EXPECT_EQ(nova.referencia, QStringLiteral("loja-3fa2.5"));
    EXPECT_EQ(nova.texto, QStringLiteral("mais um"));
    EXPECT_EQ(nova.estado, EstadoDemanda::aguardando);
    EXPECT_EQ(m->provisorios().size(), 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("Demanda enviada em loja-3fa2."));
    EXPECT_TRUE(m->daThread().novaNaThread().isEmpty());
    EXPECT_TRUE(m->daThread().pedirFocoNoCompositor());

    EXPECT_TRUE(despachos.isEmpty());
    dispararAgendados();
    ASSERT_EQ(despachos.size(), 1);
    EXPECT_EQ(
        despachos[0].texto,
        QStringLiteral("Demanda nova na thread loja-3fa2, sobre o mesmo assunto.\n\nmais um"));
    EXPECT_EQ(despachos[0].origem, QStringLiteral("pedido"));
    EXPECT_NE(log().indexOf(QStringLiteral("demandas: pedido de 7 chars em loja-3fa2 → Loja")), -1);
}

TEST_F(EnvioTest, TheComposerKnowsRecordsCommentsAndFiles)
{
    ThreadDeDemandas manual = thread(QStringLiteral("casa-0001"), QStringLiteral("Casa"));
    manual.origem = QStringLiteral("manual");
    historia = {thread(QStringLiteral("loja-3fa2"), QStringLiteral("Loja"), {}, 2), manual};
    const auto m = lido();

    m->daThread().setNovaNaThread(QStringLiteral("x"));
    m->daThread().enviarNovaNaThread();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("Curto demais para virar demanda."));

    m->daThread().setComentarioNoRodape(true);
    m->daThread().setNovaNaThread(QStringLiteral("ok obrigado"));
    m->daThread().enviarNovaNaThread();
    EXPECT_EQ(m->aviso(), QStringLiteral("Comentário guardado."));
    EXPECT_EQ(m->atual()->todas().last().texto, QStringLiteral("ok obrigado"));
    EXPECT_FALSE(m->daThread().comentarioNoRodape());

    const QString arquivo = home.file(QStringLiteral("a.png"));
    home.write(QStringLiteral("a.png"), "png");
    m->daThread().setAnexosDoCompositor({QUrl::fromLocalFile(arquivo)});
    m->daThread().enviarNovaNaThread();
    EXPECT_TRUE(m->daThread().anexosDoCompositor().isEmpty());

    m->selecionar(QStringLiteral("casa-0001"), QStringLiteral("teste"));
    m->daThread().setNovaNaThread(QStringLiteral("nota"));
    m->daThread().enviarNovaNaThread();
    EXPECT_EQ(m->aviso(), QStringLiteral("Registro guardado."));

    dispararAgendados();
    ASSERT_EQ(despachos.size(), 3);
    EXPECT_EQ(despachos[0].texto, QStringLiteral("/ ok obrigado"));
    EXPECT_EQ(despachos[1].texto,
              ModeloDaThread::cabecalhoDeNova(historia.at(0))
                  + QStringLiteral("\n\nArquivos anexados (leia-os antes de responder):\n- ")
                  + arquivo);
    EXPECT_EQ(despachos[2].texto, QStringLiteral("/nota"));
}

TEST_F(EnvioTest, TheInlineEditorSendsReworksAndAddenda)
{
    Demanda pedido = demanda(QStringLiteral("r2"), QStringLiteral("faça o menu"));
    pedido.referencia = QStringLiteral("loja-3fa2.2");
    historia = {thread(QStringLiteral("outra-0001"), QStringLiteral("Loja"), {}, 5),
                thread(QStringLiteral("loja-3fa2"), QStringLiteral("Loja"), {pedido})};
    const auto m = lido();
    m->daThread().setConfirmandoAprovacao(QStringLiteral("x"));

    m->daThread().abrirEscrita(DemandsModel::TipoDeEscrita::retrabalho, pedido);
    EXPECT_EQ(m->selecionada(), QStringLiteral("loja-3fa2"));
    EXPECT_FALSE(m->daThread().confirmandoAprovacao());
    EXPECT_EQ(m->escrevendoEm(), QStringLiteral("r2"));

    // An empty editor sends nothing and stays open.
    m->daThread().escrita()->digitado(QStringLiteral("   "));
    m->daThread().enviarEscrita();
    EXPECT_EQ(m->escrevendoEm(), QStringLiteral("r2"));

    m->daThread().escrita()->digitado(QStringLiteral(" /nota só minha "));
    m->daThread().enviarEscrita();
    EXPECT_FALSE(m->escrevendoEm());
    EXPECT_EQ(m->aviso(), QStringLiteral("Retrabalho enviado em loja-3fa2"));
    EXPECT_EQ(reviews().value("r2").toObject().value("estado").toString(),
              QStringLiteral("reprovado"));
    EXPECT_EQ(reviews().value("r2").toObject().value("retrabalho").toString(),
              QStringLiteral("/nota só minha"));
    const Demanda nova = m->atual()->todas().last();
    EXPECT_EQ(nova.texto, QStringLiteral("nota só minha"));
    EXPECT_EQ(nova.pai, QStringLiteral("r2"));
    EXPECT_EQ(nova.tipo, TipoDeDemanda::retrabalho);

    m->daThread().abrirEscrita(DemandsModel::TipoDeEscrita::adendo, pedido);
    m->daThread().escrita()->digitado(QStringLiteral("/Users/x/a.png também"));
    m->daThread().enviarEscrita();
    dispararAgendados();
    ASSERT_EQ(despachos.size(), 2);
    EXPECT_EQ(despachos[0].texto, QStringLiteral("/nota só minha"));
    EXPECT_EQ(despachos[1].texto,
              ModeloDaThread::cabecalhoDeAdendo(pedido, historia.at(1))
                  + QStringLiteral("/Users/x/a.png também"));
    EXPECT_EQ(despachos[1].origem, QStringLiteral("detalhe"));
    EXPECT_EQ(despachos[1].pai, QStringLiteral("r2"));

    m->daThread().reenviar(pedido);
    EXPECT_EQ(m->aviso(), QStringLiteral("Demanda loja-3fa2.2 reenviada."));
    EXPECT_FALSE(m->daThread().enviarRetrabalhoDaImagem(QStringLiteral("nenhuma"), QString(), {}));
}

TEST_F(EnvioTest, CleaningLeavesOnlyTheUsersWords)
{
    const QString existe = home.file(QStringLiteral("fotos/a.png"));
    home.write(QStringLiteral("fotos/a.png"), "png");
    const QString sumiu = home.file(QStringLiteral("fotos/b.png"));
    const QString texto
        = QStringLiteral("Retrabalho da demanda loja-3fa2.2 (thread loja-3fa2).\n"
                         "Pedido: \"faça \"o\" menu\"\n\n  troque a cor")
          + QStringLiteral("\n\nArquivos anexados (leia-os antes de responder):\n- ") + existe
          + QStringLiteral("\n- ") + sumiu;
    EXPECT_EQ(AnexosDoTexto::semBloco(Referencias::semCabecalho(texto)),
              QStringLiteral("troque a cor"));
    EXPECT_EQ(
        Referencias::semCabecalho(QStringLiteral("Retrabalho do pedido anterior (\"x\"): faça y")),
        QStringLiteral("faça y"));
    EXPECT_EQ(AnexosDoTexto::semBloco(QStringLiteral("veja ![a tela](") + sumiu
                                      + QStringLiteral(") aqui")),
              QStringLiteral("veja a tela aqui"));
    EXPECT_EQ(
        AnexosDoTexto::urls(texto + QStringLiteral(" e ![x](") + existe + QStringLiteral(")")),
        QList<QUrl>{QUrl::fromLocalFile(existe)});
}

TEST_F(EnvioTest, DroppedMarkdownBecomesAThreadOrARecord)
{
    historia = {thread(QStringLiteral("site-0001"))};
    const auto m = lido();
    QStringList criadas;
    portas.pipeline.ganchos.aoCriarThreadManual = [&](const QString &projeto,
                                                      const QString &chave,
                                                      const std::optional<QString> &titulo,
                                                      const QString &texto) {
        criadas << projeto + "|" + chave.section('-', 0, 0) + "|" + titulo.value_or("-") + "|"
                       + texto;
    };

    home.write(QStringLiteral("Ata.MD"), "\n  \n# Reunião de segunda\n\n");
    home.write(QStringLiteral("notas.txt"), "x");
    m->daThread().receberMarkdown(QUrl::fromLocalFile(home.file(QStringLiteral("notas.txt"))),
                                  false);
    EXPECT_EQ(m->aviso(), QStringLiteral("Só arquivo Markdown (.md) vira thread."));
    m->daThread().receberMarkdown(QUrl::fromLocalFile(home.file(QStringLiteral("Ata.MD"))), false);
    EXPECT_EQ(criadas,
              QStringList{QStringLiteral("Site|site|Reunião de segunda|Reunião de segunda")});
    EXPECT_EQ(
        m->aviso(),
        QStringLiteral(
            "Ata.MD virou a thread \"Reunião de segunda\" — o arquivo continua nas referências."));

    EXPECT_TRUE(m->daThread().criarNoDeMarkdown(
        QStringLiteral("n.md"), QStringLiteral(" corpo \n"), "arraste"));
    EXPECT_EQ(criadas.last(), QStringLiteral("Site|site|-|corpo"));
    EXPECT_FALSE(
        m->daThread().criarNoDeMarkdown(QStringLiteral("v.md"), QStringLiteral(" \n "), "arraste"));
    EXPECT_EQ(m->aviso(), QStringLiteral("v.md está vazio."));
}

TEST_F(EnvioTest, CopyingARecordAndFindingItsAddress)
{
    Demanda d = demanda(QStringLiteral("a"),
                        ModeloDaThread::cabecalhoDeNova(thread(QStringLiteral("t-1")))
                            + QStringLiteral("abra https://x.org/a e"));
    d.referencia = QStringLiteral("t-1.1");
    d.relato = QStringLiteral("  \n ");
    QStringList copiados;
    AreaDeTransferencia::definir([&](const QString &t) { copiados << t; });
    const auto m = criar();
    EXPECT_EQ(m->daThread().copiarTextoDoNo(d),
              QStringLiteral("Pedido de t-1.1 copiado · 22 caracteres · ⇧Y copia o link."));
    EXPECT_EQ(copiados, QStringList{QStringLiteral("abra https://x.org/a e")});
    d.texto = QString();
    EXPECT_EQ(m->daThread().copiarTextoDoNo(d),
              QStringLiteral("Não há texto neste nó para copiar."));
    AreaDeTransferencia::definir({});

    EXPECT_EQ(
        ModeloDaThread::primeiroEndereco(
            {std::nullopt, QStringLiteral("nada"), d.relato, QStringLiteral("veja ftp://a/b c")}),
        QStringLiteral("ftp://a/b"));
    EXPECT_EQ(ModeloDaThread::primeiroEndereco({QStringLiteral("sem")}), std::nullopt);

    m->daThread().setAnexosDoCompositor({QUrl::fromLocalFile("/a"), QUrl::fromLocalFile("/b")});
    m->daThread().tirarAnexo(QUrl::fromLocalFile("/a"), false);
    EXPECT_EQ(m->daThread().anexosDoCompositor(), QList<QUrl>{QUrl::fromLocalFile("/b")});
}

TEST_F(EnvioTest, PastedFilesJoinTheFieldInUseOnce)
{
    const auto m = lido();
    const QUrl a = QUrl::fromLocalFile(home.file(QStringLiteral("a.png")));
    const QUrl b = QUrl::fromLocalFile(home.file(QStringLiteral("b.pdf")));
    m->daThread().colarAnexos({});
    EXPECT_EQ(m->aviso(), std::nullopt);

    m->daThread().colarAnexos({a});
    m->daThread().colarAnexos({a, b});
    EXPECT_EQ(m->daThread().anexosDoCompositor(), (QList<QUrl>{a, b}));
    EXPECT_EQ(m->aviso(), QStringLiteral("2 anexos colados."));

    m->setEscrevendoEm(QStringLiteral("site-0001.1"));
    m->daThread().colarAnexos({b});
    EXPECT_EQ(m->daThread().anexosDaEscrita(), QList<QUrl>{b});
    EXPECT_EQ(m->aviso(), QStringLiteral("Anexo: b.pdf"));

    // The task-creation line wins while it has the keyboard, and no open editor is in front.
    m->setEscrevendoEm(std::nullopt);
    m->colunaDeTarefas().setCriandoTarefa(true);
    m->daThread().colarAnexos({a});
    EXPECT_EQ(m->colunaDeTarefas().anexosDaCriacao(), QList<QUrl>{a});
    EXPECT_EQ(m->daThread().anexosDoCompositor(), (QList<QUrl>{a, b}));
}

TEST_F(EnvioTest, TheReferenceScreenListsManualThreadsAndReportsBackToThisWindow)
{
    ThreadDeDemandas notas = thread(
        QStringLiteral("site-0002"),
        QStringLiteral("Site"),
        {demanda(QStringLiteral("n1"), QStringLiteral("primeiro")),
         demanda(QStringLiteral("n2"), QStringLiteral("segundo"), EstadoDemanda::aprovado, 5)});
    notas.origem = QStringLiteral("manual");
    ThreadDeDemandas dia = thread(QStringLiteral("dia-2025-03-01"), QStringLiteral("Diário"));
    dia.origem = QStringLiteral("manual");
    ThreadDeDemandas diaForaDoDiario = thread(QStringLiteral("dia-x"), QStringLiteral("Site"));
    diaForaDoDiario.origem = QStringLiteral("manual");
    historia = {thread(QStringLiteral("site-0001")), notas, dia, diaForaDoDiario};
    const auto m = lido();

    const QList<ThreadManual> manuais = m->daThread().threadsManuaisParaAnexos();
    ASSERT_EQ(manuais.size(), 1);
    EXPECT_EQ(manuais.first().chave, QStringLiteral("site-0002"));
    EXPECT_EQ(manuais.first().registros,
              (QStringList{QStringLiteral("primeiro"), QStringLiteral("segundo")}));
    EXPECT_EQ(manuais.first().quando, notas.ultimaEm);

    m->dasReferencias().prepararAnexos();
    AnexosDaThread &anexos = AnexosDaThread::shared();
    anexos.aoAvisar(QStringLiteral("Material novo."));
    EXPECT_EQ(m->aviso(), QStringLiteral("Material novo."));
    anexos.aoIrPara(Links::Alvo::thread(QStringLiteral("site-0002")));
    EXPECT_EQ(m->selecionada(), QStringLiteral("site-0002"));
    EXPECT_FALSE(anexos.aoConverterEmThread(QStringLiteral("v.md"),
                                            QStringLiteral(" "),
                                            QStringLiteral("Site"),
                                            QStringLiteral("referência")));
    EXPECT_EQ(m->aviso(), QStringLiteral("v.md está vazio."));
}
