#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "base/history/DemandsStore.h"
#include "base/history/HistoryLines.h"
#include "base/mainwindow/VistaDaLista.h"
#include "gui/agents/CartaoDoPedidoDoAgente.h"
#include "gui/agents/CorpoDoPedidoDoAgente.h"
#include "gui/mainwindow/JanelaDeTeste.h"
#include "gui/mainwindow/common/ConfirmacaoNaLinha.h"
#include "gui/mainwindow/list/ColunaDaLista.h"
#include "gui/mainwindow/list/ModeloDaLista.h"
#include "gui/mainwindow/thread/ColunaDaThread.h"
#include "gui/mainwindow/thread/Miniaturas.h"
#include "gui/mainwindow/thread/PecasDaThreadDeTeste.h"
#include "gui/mainwindow/thread/timeline/ArrastavelDoRegistro.h"
#include "gui/mainwindow/thread/timeline/Avatar.h"
#include "gui/mainwindow/thread/timeline/BlocoDaConversa.h"
#include "gui/mainwindow/thread/timeline/FichasDeReferencia.h"
#include "gui/projects/CartaoDeProjetoSugerido.h"
#include "gui/report/TextoDoRelato.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

// The day the records are of, and the model's today: read once, so a run across midnight
// still shows them as today's.
QDate hoje()
{
    static const QDate dia = QDate::currentDate();
    return dia;
}

Demanda registro(const QString &chave,
                 const QString &texto = QStringLiteral("um pedido"),
                 EstadoDemanda estado = EstadoDemanda::aguardando)
{
    Demanda d;
    d.chave = chave;
    d.referencia = chave;
    d.em = QDateTime(hoje(), QTime(14, 5)).toUTC();
    d.texto = texto;
    d.estado = estado;
    return d;
}

QString textoDe(const QWidget *w, const QString &nome)
{
    const auto *l = w ? w->findChild<QLabel *>(nome) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

// The pieces other views build, recorded: which bar, for which record, with titles.
class BarrasGravadas final : public PecasDaThreadDeTeste
{
public:
    explicit BarrasGravadas(QStringList &barras)
        : m_barras(barras)
    {}
    QWidget *
    barraDoRegistro(ModeloDaThread &, const Demanda &d, bool comRotulo, QWidget *pai) const override
    {
        m_barras.append(QStringLiteral("registro:%1:%2").arg(d.chave).arg(comRotulo));
        auto *w = new QWidget(pai);
        w->setObjectName(QStringLiteral("barraDoRegistro"));
        return w;
    }
    QWidget *
    barraDoAgente(ModeloDaThread &, const Demanda &d, bool comRotulo, QWidget *pai) const override
    {
        m_barras.append(QStringLiteral("agente:%1:%2").arg(d.chave).arg(comRotulo));
        auto *w = new QWidget(pai);
        w->setObjectName(QStringLiteral("barraDoAgente"));
        return w;
    }

private:
    QStringList &m_barras;
};

class BolhasDaConversaTest : public JanelaDeTeste
{
protected:
    void SetUp() override
    {
        relogio = [] { return QDateTime(hoje(), QTime(15, 0)); };
        JanelaDeTeste::SetUp();
        Miniaturas::esquecer();
        pecas = std::make_shared<BarrasGravadas>(barras);
    }

    ThreadDeDemandas umaThread(QList<Demanda> demandas,
                               const QString &origem = QStringLiteral("voz"))
    {
        ThreadDeDemandas t
            = threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site"), origem);
        t.demandas = std::move(demandas);
        return t;
    }

    void abrir(const ThreadDeDemandas &t, double largura = 1000)
    {
        carregar({t});
        modelo->setSelecionada(t.chave);
        modelo->setPainelCompleto(true);
        modelo->daThread().setLarguraDaThread(largura);
        coluna = std::make_unique<ColunaDaThread>(modelo->daThread(), *acoes, 1.0);
        coluna->setAgendar([](int, std::function<void()>) {});
        coluna->setPecas(pecas);
        coluna->resize(960, 760);
        coluna->show();
        coluna->atualizar();
    }

    void redesenhar()
    {
        barras.clear();
        coluna->atualizar();
    }

    void focar(const QString &chave)
    {
        modelo->setFoco(DemandsModel::Foco::demandas);
        modelo->setDemandaEmFoco(chave);
        redesenhar();
    }

    QWidget *pedido(const QString &chave)
    {
        return coluna->peca(QStringLiteral("pedido-") + chave);
    }
    QWidget *relato(const QString &chave)
    {
        return coluna->peca(QStringLiteral("relato-") + chave);
    }

    QString imagem(const QString &nome, const QSize &tamanho = QSize(400, 300))
    {
        QImage i(tamanho, QImage::Format_RGB32);
        i.fill(QColor(30, 120, 200));
        const QString caminho = home.file(nome);
        EXPECT_TRUE(i.save(caminho));
        return caminho;
    }

    std::shared_ptr<const PecasDaThread> pecas;
    QStringList barras;
    std::unique_ptr<ColunaDaThread> coluna;
};

} // namespace

TEST_F(BolhasDaConversaTest, RequestBubbleShowsWhoWhatAndTheCleanedTextWithItsImages)
{
    const QString foto = imagem(QStringLiteral("tela.png"));
    Demanda d = registro(QStringLiteral("ab12"),
                         QStringLiteral("Troque a capa\n\nArquivos anexados (leia-os antes de "
                                        "responder):\n- ")
                             + foto);
    d.tipo = TipoDeDemanda::retrabalho;
    d.arquivada = true;
    abrir(umaThread({d}));
    modelo->setMostrarArquivadas(true);
    redesenhar();

    QWidget *bolha = pedido(QStringLiteral("ab12"));
    ASSERT_TRUE(bolha);
    EXPECT_TRUE(bolha->findChild<Avatar *>(QStringLiteral("avatarVoce")));
    EXPECT_EQ(textoDe(bolha, QStringLiteral("autor")), QStringLiteral("Você"));
    EXPECT_EQ(textoDe(bolha, QStringLiteral("tipo")), QStringLiteral("· retrabalho"));
    EXPECT_EQ(textoDe(bolha, QStringLiteral("pilulaDaReferencia")), QStringLiteral("ab12"));
    EXPECT_EQ(textoDe(bolha, QStringLiteral("hora")), QStringLiteral("14:05"));
    EXPECT_TRUE(bolha->findChild<QWidget *>(QStringLiteral("arquivada")));

    auto *texto = bolha->findChild<TextoDoRelato *>(QStringLiteral("textoDoPedido"));
    ASSERT_TRUE(texto);
    EXPECT_EQ(texto->toPlainText(), QStringLiteral("Troque a capa"));
    auto *miniatura = bolha->findChild<QAbstractButton *>(QStringLiteral("miniatura"));
    ASSERT_TRUE(miniatura);
    EXPECT_EQ(miniatura->size(), QSize(92, 62));
    EXPECT_EQ(miniatura->toolTip(), QStringLiteral("Abrir tela.png"));
    EXPECT_EQ(barras.filter(QStringLiteral("registro")), QStringList())
        << "a request never shows the record bar";

    focar(QStringLiteral("ab12"));
    EXPECT_TRUE(barras.filter(QStringLiteral("registro")).isEmpty()) << "not even focused";
}

TEST_F(BolhasDaConversaTest, FocusedCommentShowsTheRecordBarWithTitlesFrom700)
{
    Demanda pai
        = registro(QStringLiteral("c1"), QStringLiteral("pedido"), EstadoDemanda::emRevisao);
    Demanda comentario = registro(QStringLiteral("c1.1"), QStringLiteral("- [ ] comprar tinta"));
    comentario.tipo = TipoDeDemanda::manual;
    pai.filhos = {comentario};
    abrir(umaThread({pai}), 700 + 36);
    focar(QStringLiteral("c1.1"));

    QWidget *bolha = pedido(QStringLiteral("c1.1"));
    ASSERT_TRUE(bolha);
    EXPECT_EQ(textoDe(bolha, QStringLiteral("texto")), QStringLiteral("comentário"));
    EXPECT_FALSE(bolha->findChild<QLabel *>(QStringLiteral("pilulaDaReferencia")));
    EXPECT_TRUE(barras.contains(QStringLiteral("registro:c1.1:1")))
        << barras.join(',').toStdString();
    EXPECT_FALSE(
        relato(QStringLiteral("c1.1"))->findChild<QWidget *>(QStringLiteral("falaDoAgente")))
        << "a comment gets the area under a record, not a report bubble";

    modelo->daThread().setLarguraDaThread(699.9 + 36);
    redesenhar();
    EXPECT_TRUE(barras.contains(QStringLiteral("registro:c1.1:0")));

    // Its checkbox toggles through the model.
    auto *texto = pedido(QStringLiteral("c1.1"))->findChild<TextoDoRelato *>();
    ASSERT_TRUE(texto);
    EXPECT_FALSE(texto->enderecoDaCaixa(0).isEmpty());

    modelo->setEscrevendoEm(QStringLiteral("c1.1"));
    redesenhar();
    EXPECT_TRUE(barras.filter(QStringLiteral("registro")).isEmpty())
        << "hidden while the editor is open under it";
}

TEST_F(BolhasDaConversaTest, CheckboxesOfARequestAreDrawnButDoNotReact)
{
    abrir(umaThread({registro(QStringLiteral("ab12"), QStringLiteral("- [ ] um\n- [x] dois"))}));
    auto *texto = pedido(QStringLiteral("ab12"))->findChild<TextoDoRelato *>();
    ASSERT_TRUE(texto);
    EXPECT_TRUE(texto->toPlainText().contains(QStringLiteral("☐")));
    EXPECT_TRUE(texto->enderecoDaCaixa(0).isEmpty());
}

TEST_F(BolhasDaConversaTest, SuggestionCommentSpeaksAsTheAgentWithItsCard)
{
    ProjetoSugerido s;
    s.nome = QStringLiteral("Casa Nova");
    Demanda comentario = registro(QStringLiteral("c2"), SugestaoNoRegistro::texto(s));
    comentario.tipo = TipoDeDemanda::manual;
    abrir(umaThread({registro(QStringLiteral("c1")), comentario}));

    QWidget *bolha = pedido(QStringLiteral("c2"));
    ASSERT_TRUE(bolha);
    EXPECT_TRUE(bolha->findChild<Avatar *>(QStringLiteral("avatarAgente")));
    EXPECT_EQ(textoDe(bolha, QStringLiteral("autor")), QStringLiteral("Tarvix"));
    EXPECT_EQ(textoDe(bolha, QStringLiteral("texto")), QStringLiteral("sugestão"));
    auto *cartao = bolha->findChild<CartaoDeProjetoSugerido *>();
    ASSERT_TRUE(cartao);
    EXPECT_EQ(cartao->objectName(), QStringLiteral("c2"));
    EXPECT_FALSE(bolha->findChild<TextoDoRelato *>());
}

TEST_F(BolhasDaConversaTest, ReportBubbleFollowsTheRecordsState)
{
    Demanda d = registro(QStringLiteral("ab12"));
    d.recebidaEm = QDateTime(hoje(), QTime(14, 7)).toUTC();
    abrir(umaThread({d}), 918);

    QWidget *bolha = relato(QStringLiteral("ab12"));
    ASSERT_TRUE(bolha);
    EXPECT_TRUE(bolha->findChild<Avatar *>(QStringLiteral("avatarAgente")));
    EXPECT_EQ(textoDe(bolha, QStringLiteral("projeto")), QStringLiteral("Site"));
    EXPECT_EQ(textoDe(bolha, QStringLiteral("recebida")), QStringLiteral("· recebeu 14:07"));
    EXPECT_EQ(
        textoDe(bolha->findChild<QWidget *>(QStringLiteral("estado")), QStringLiteral("texto")),
        QStringLiteral("em execução"));
    EXPECT_TRUE(bolha->findChild<QWidget *>(QStringLiteral("esperando")));
    EXPECT_TRUE(bolha->findChild<CartaoDoPedidoDoAgente *>());
    EXPECT_FALSE(bolha->findChild<QWidget *>(QStringLiteral("caixaDoRelato")));
    EXPECT_TRUE(barras.isEmpty()) << "not focused, nothing unseen";

    focar(QStringLiteral("ab12"));
    EXPECT_EQ(barras, QStringList{QStringLiteral("agente:ab12:1")}) << "918 − 18 = 900";
    EXPECT_TRUE(relato(QStringLiteral("ab12"))
                    ->findChild<QWidget *>(QStringLiteral("cabecalhoDoAgente"))
                    ->findChild<QWidget *>(QStringLiteral("barraDoAgente")))
        << "before the report the bar sits in the header";

    modelo->daThread().setParando({QStringLiteral("ab12")});
    redesenhar();
    bolha = relato(QStringLiteral("ab12"));
    EXPECT_TRUE(bolha->findChild<QWidget *>(QStringLiteral("parando")));
    EXPECT_FALSE(bolha->findChild<QWidget *>(QStringLiteral("esperando")));
    EXPECT_FALSE(bolha->findChild<CartaoDoPedidoDoAgente *>());

    // The report replaces both; unseen, it invites action without focus.
    ThreadDeDemandas t = *modelo->atual();
    t.demandas[0].relato = QStringLiteral("Feito.");
    t.demandas[0].estado = EstadoDemanda::emRevisao;
    t.demandas[0].ressalva = true;
    t.demandas[0].demorou = QStringLiteral("3 min");
    carregar({t});
    modelo->setFoco(DemandsModel::Foco::lista);
    modelo->daThread().setLarguraDaThread(917);
    redesenhar();
    bolha = relato(QStringLiteral("ab12"));
    EXPECT_FALSE(bolha->findChild<QWidget *>(QStringLiteral("parando")));
    QWidget *caixa = bolha->findChild<QWidget *>(QStringLiteral("caixaDoRelato"));
    ASSERT_TRUE(caixa);
    EXPECT_TRUE(caixa->findChild<QWidget *>(QStringLiteral("ressalva")));
    EXPECT_EQ(textoDe(bolha, QStringLiteral("demorou")), QStringLiteral("· relatou em 3 min"));
    QWidget *estado = bolha->findChild<QWidget *>(QStringLiteral("estado"));
    EXPECT_EQ(textoDe(estado, QStringLiteral("texto")), QStringLiteral("aguardando você"));
    EXPECT_EQ(estado->property("simbolo").toString(), QStringLiteral("eye.circle.fill"));
    EXPECT_EQ(barras, QStringList{QStringLiteral("agente:ab12:0")}) << "once, and icons only";
    EXPECT_TRUE(caixa->findChild<QWidget *>(QStringLiteral("barraDoAgente")))
        << "after the report the bar sits in the report box";

    // An open question hides the bar; the strip shows in the bubble.
    modelo->daThread().setConfirmandoAprovacao(QStringLiteral("ab12"));
    redesenhar();
    EXPECT_TRUE(barras.isEmpty());
    auto *faixa = relato(QStringLiteral("ab12"))
                      ->findChild<ConfirmacaoNaLinha *>(QStringLiteral("confirmarAprovacao"));
    ASSERT_TRUE(faixa);
    EXPECT_EQ(faixa->titulo(), QStringLiteral("Aprovar a demanda ab12?"));
    faixa->botaoCancelar()->click();
    EXPECT_EQ(modelo->daThread().confirmandoAprovacao(), std::nullopt);

    // Seen, it needs focus; archived, it shows no state label.
    t.demandas[0].vista = true;
    t.demandas[0].arquivada = true;
    carregar({t});
    modelo->setMostrarArquivadas(true);
    redesenhar();
    bolha = relato(QStringLiteral("ab12"));
    EXPECT_TRUE(barras.isEmpty());
    EXPECT_FALSE(bolha->findChild<QWidget *>(QStringLiteral("estado")));
    EXPECT_TRUE(bolha->findChild<QWidget *>(QStringLiteral("caixaDoRelato")));
    EXPECT_TRUE(bolha->findChild<QWidget *>(QStringLiteral("falaDoAgente"))->graphicsEffect())
        << "drawn at half opacity";

    // Not delivered, no report: the header alone.
    Demanda perdida = registro(QStringLiteral("ab13"));
    perdida.estado = EstadoDemanda::naoEntregue;
    carregar({umaThread({perdida})});
    redesenhar();
    bolha = relato(QStringLiteral("ab13"));
    EXPECT_EQ(
        textoDe(bolha->findChild<QWidget *>(QStringLiteral("estado")), QStringLiteral("texto")),
        QStringLiteral("não entregue"));
    EXPECT_FALSE(bolha->findChild<QWidget *>(QStringLiteral("esperando")));
    EXPECT_FALSE(bolha->findChild<QWidget *>(QStringLiteral("caixaDoRelato")));
}

TEST_F(BolhasDaConversaTest, ArchiveAndDeleteQuestionsNameTheRecordsBelow)
{
    Demanda d = registro(QStringLiteral("ab12"), QStringLiteral("pedido"), EstadoDemanda::aprovado);
    Demanda filho
        = registro(QStringLiteral("ab13"), QStringLiteral("volta"), EstadoDemanda::aprovado);
    filho.filhos
        = {registro(QStringLiteral("ab14"), QStringLiteral("outra"), EstadoDemanda::aprovado)};
    d.filhos = {filho};
    abrir(umaThread({d}));
    modelo->daThread().setConfirmandoArquivamento(QStringLiteral("ab12"));
    modelo->daThread().setConfirmandoExclusaoDoNo(QStringLiteral("ab12"));
    redesenhar();

    QWidget *bolha = relato(QStringLiteral("ab12"));
    auto *arquivo = bolha->findChild<ConfirmacaoNaLinha *>(QStringLiteral("confirmarArquivamento"));
    auto *exclusao = bolha->findChild<ConfirmacaoNaLinha *>(QStringLiteral("confirmarExclusao"));
    ASSERT_TRUE(arquivo && exclusao);
    EXPECT_EQ(arquivo->titulo(), QStringLiteral("Arquivar ab12 e as 2 voltas dela?"));
    EXPECT_EQ(exclusao->titulo(), QStringLiteral("Apagar ab12 e as 2 notas abaixo?"));
    QLayout *pilha = arquivo->parentWidget()->layout();
    EXPECT_LT(pilha->indexOf(arquivo), pilha->indexOf(exclusao)) << "archive above delete";
    EXPECT_FALSE(relato(QStringLiteral("ab13"))->findChild<ConfirmacaoNaLinha *>())
        << "only under the record the question names";

    exclusao->botaoCancelar()->click();
    EXPECT_EQ(modelo->daThread().confirmandoExclusaoDoNo(), std::nullopt);
    EXPECT_EQ(modelo->daThread().confirmandoArquivamento(), QStringLiteral("ab12"));
    arquivo->botaoConfirmar()->click();
    EXPECT_EQ(modelo->daThread().confirmandoArquivamento(), std::nullopt)
        << "the model archived it";
}

TEST_F(BolhasDaConversaTest, AManualRecordsQuestionShowsUnderItWithoutTheAreasOwnPiece)
{
    Demanda a = registro(QStringLiteral("A"), QStringLiteral("nota"), EstadoDemanda::aprovado);
    a.filhos = {registro(QStringLiteral("A1"), QStringLiteral("abaixo"), EstadoDemanda::aprovado)};
    abrir(umaThread({a}, QStringLiteral("manual")));
    modelo->setFoco(DemandsModel::Foco::demandas);
    modelo->setDemandaEmFoco(QStringLiteral("A"));
    modelo->daThread().setConfirmandoExclusaoDoNo(QStringLiteral("A"));
    redesenhar();
    auto *faixa = relato(QStringLiteral("A"))
                      ->findChild<ConfirmacaoNaLinha *>(QStringLiteral("confirmarExclusao"));
    ASSERT_TRUE(faixa);
    EXPECT_EQ(faixa->titulo(), QStringLiteral("Apagar A e a 1 nota abaixo?"));
    faixa->botaoConfirmar()->click();
    EXPECT_EQ(modelo->daThread().confirmandoExclusaoDoNo(), std::nullopt);
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Registro e 1 nota abaixo apagados."));
}

TEST_F(BolhasDaConversaTest, ReferenceChipsOpenNumberAndStrikeThroughWhatIsGone)
{
    const QString nota = home.file(QStringLiteral("nota.txt"));
    home.write(QStringLiteral("nota.txt"), "oi");
    Demanda d = registro(QStringLiteral("ab12"), QStringLiteral("p"), EstadoDemanda::emRevisao);
    d.vista = true;
    d.relato = QStringLiteral("Feito.");
    d.referencias = {{nota}, {QStringLiteral("HTTPS://exemplo.com/a/b")}, {home.file("sumiu.md")}};
    abrir(umaThread({d}));
    modelo->daThread().setDicasDeLink({{QStringLiteral("HTTPS://exemplo.com/a/b"), 3}});
    redesenhar();

    const QList<FichaDeReferencia *> fichas
        = relato(QStringLiteral("ab12"))->findChildren<FichaDeReferencia *>();
    ASSERT_EQ(fichas.size(), 3);
    EXPECT_TRUE(fichas.at(0)->findChild<QLabel *>(QStringLiteral("dicaDaTecla")));
    EXPECT_FALSE(fichas.at(1)->findChild<QLabel *>(QStringLiteral("dicaDaTecla")));
    EXPECT_FALSE(fichas.at(0)->findChild<QLabel *>(QStringLiteral("numeroDoLink")));
    EXPECT_EQ(textoDe(fichas.at(1), QStringLiteral("numeroDoLink")), QStringLiteral("3"));
    EXPECT_EQ(fichas.at(0)->toolTip(), nota);

    FichaDeReferencia *sumida = fichas.at(2);
    EXPECT_FALSE(sumida->existe());
    EXPECT_TRUE(sumida->findChild<QLabel *>(QStringLiteral("rotulo"))->font().strikeOut());
    EXPECT_EQ(sumida->toolTip(),
              home.file("sumiu.md") + QStringLiteral(" — não está mais no disco"));
    EXPECT_FALSE(fichas.at(0)->findChild<QLabel *>(QStringLiteral("rotulo"))->font().strikeOut());

    const auto itens = [](FichaDeReferencia *f) {
        std::unique_ptr<QMenu> m(f->menu(nullptr));
        QStringList out;
        for (QAction *a : m->actions())
            out.append(a->text());
        return out;
    };
    EXPECT_EQ(itens(fichas.at(0)),
              (QStringList{"Abrir", "Mostrar no gerenciador de arquivos", "Copiar endereço"}));
    EXPECT_EQ(itens(fichas.at(1)), (QStringList{"Abrir", "Copiar endereço"}))
        << "a web address in capitals is still one";

    // A click that is no image goes to the desktop opener, which finds no missing file.
    fichas.at(1)->click();
    fichas.at(0)->click();
    sumida->click();
    ASSERT_EQ(abridor.abertos.size(), 2);
    EXPECT_EQ(abridor.abertos.at(0).host(), QStringLiteral("exemplo.com"));
    EXPECT_EQ(abridor.abertos.at(1).toLocalFile(), nota);

    std::unique_ptr<QMenu> m(fichas.at(1)->menu(nullptr));
    m->actions().last()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("HTTPS://exemplo.com/a/b"));

    // No references: no row at all.
    EXPECT_EQ(FichasDeReferencia::referencias(modelo->daThread(), {}, d, nullptr), nullptr);
}

TEST_F(BolhasDaConversaTest, ThumbnailsShowPicturesOrFileChipsAndOpenThroughTheModelOrDesktop)
{
    const QString foto = imagem(QStringLiteral("a.png"));
    const QString texto = home.file(QStringLiteral("leia.txt"));
    home.write(QStringLiteral("leia.txt"), "texto");
    const QString apagada = imagem(QStringLiteral("b.png"));
    QFile::remove(apagada);
    const QList<QUrl> urls{
        QUrl::fromLocalFile(foto), QUrl::fromLocalFile(texto), QUrl::fromLocalFile(apagada)};
    const Demanda d = registro(QStringLiteral("ab12"));
    carregar({umaThread({d})});
    modelo->setSelecionada(QStringLiteral("site-0001"));
    modelo->daThread().setDicasDeLink({{texto, 2}});
    QStringList imagens;
    portas.janelas.ganchos.aoAbrirImagem
        = [&imagens](const QString &arquivo, const QString &, const QString &) {
              imagens.append(arquivo);
              return true;
          };

    std::unique_ptr<QWidget> linha(Miniaturas::miniaturas(modelo->daThread(), urls, d, nullptr));
    const QList<QAbstractButton *> itens
        = linha->findChildren<QAbstractButton *>(QStringLiteral("miniatura"));
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens.at(0)->size(), QSize(92, 62));
    EXPECT_FALSE(itens.at(0)->findChild<QWidget *>(QStringLiteral("fichaDoArquivo")));
    EXPECT_EQ(textoDe(itens.at(1), QStringLiteral("nome")), QStringLiteral("leia.txt"));
    EXPECT_EQ(textoDe(itens.at(1), QStringLiteral("numeroDoLink")), QStringLiteral("2"));
    EXPECT_FALSE(itens.at(0)->findChild<QLabel *>(QStringLiteral("numeroDoLink")));
    EXPECT_EQ(textoDe(itens.at(2), QStringLiteral("nome")), QStringLiteral("b.png"))
        << "an image that is gone is a file chip";

    itens.at(0)->click();
    EXPECT_EQ(imagens, QStringList{foto});
    EXPECT_TRUE(abridor.abertos.isEmpty());
    itens.at(1)->click();
    itens.at(2)->click();
    EXPECT_EQ(imagens.size(), 1) << "neither opens in the image window";
    EXPECT_EQ(abridor.abertos, QList<QUrl>{QUrl::fromLocalFile(texto)})
        << "the missing file is handed to the opener, which finds nothing to open";
}

TEST_F(BolhasDaConversaTest, APictureIsDecodedOnceUntilItsFileChanges)
{
    const QString foto = imagem(QStringLiteral("a.png"), QSize(800, 600));
    const QImage primeira = Miniaturas::imagem(foto, QSize(92, 62));
    EXPECT_EQ(primeira.size(), QSize(92, 62));
    EXPECT_EQ(Miniaturas::imagem(foto, QSize(92, 62)), primeira);
    EXPECT_EQ(Miniaturas::decodificacoes(), 1);

    // A new picture of another size under the same name.
    imagem(QStringLiteral("a.png"), QSize(300, 300));
    QFile f(foto);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    f.close();
    Miniaturas::imagem(foto, QSize(92, 62));
    EXPECT_EQ(Miniaturas::decodificacoes(), 2);
    EXPECT_TRUE(Miniaturas::imagem(home.file("nada.png"), QSize(92, 62)).isNull());
}

TEST_F(BolhasDaConversaTest, AttachmentChipsDescribeTheFileAndTakeOnlyTheirOwnListsEntry)
{
    home.write(QStringLiteral("pequeno.txt"), QByteArray(1023, 'x'));
    home.write(QStringLiteral("medio.txt"), QByteArray(1536, 'x'));
    const QString foto = imagem(QStringLiteral("a.png"));
    const QUrl pequeno = QUrl::fromLocalFile(home.file("pequeno.txt"));
    const QUrl medio = QUrl::fromLocalFile(home.file("medio.txt"));
    const QUrl figura = QUrl::fromLocalFile(foto);
    modelo->daThread().setAnexosDoCompositor({pequeno, medio});
    modelo->daThread().setAnexosDaEscrita({medio, figura});

    std::unique_ptr<QWidget> compositor(Miniaturas::fichasDeAnexo(
        modelo->daThread(), modelo->daThread().anexosDoCompositor(), false, nullptr));
    const QList<QWidget *> fichas
        = compositor->findChildren<QWidget *>(QStringLiteral("fichaDeAnexo"));
    ASSERT_EQ(fichas.size(), 2);
    EXPECT_EQ(textoDe(fichas.at(0), QStringLiteral("descricao")), QStringLiteral("pequeno.txt"));
    EXPECT_EQ(textoDe(fichas.at(1), QStringLiteral("descricao")),
              QStringLiteral("medio.txt · 1 kB"));
    EXPECT_FALSE(fichas.at(0)->findChild<QWidget *>(QStringLiteral("imagemDaFicha")));

    fichas.at(1)->findChild<QPushButton *>(QStringLiteral("tirarAnexo"))->click();
    EXPECT_EQ(modelo->daThread().anexosDoCompositor(), QList<QUrl>{pequeno});
    EXPECT_EQ(modelo->daThread().anexosDaEscrita(), (QList<QUrl>{medio, figura}))
        << "the editor's list stays";

    std::unique_ptr<QWidget> escrita(Miniaturas::fichasDeAnexo(
        modelo->daThread(), modelo->daThread().anexosDaEscrita(), true, nullptr));
    const QList<QWidget *> daEscrita
        = escrita->findChildren<QWidget *>(QStringLiteral("fichaDeAnexo"));
    ASSERT_EQ(daEscrita.size(), 2);
    EXPECT_TRUE(daEscrita.at(1)->findChild<QWidget *>(QStringLiteral("imagemDaFicha")));
    daEscrita.at(0)->findChild<QPushButton *>(QStringLiteral("tirarAnexo"))->click();
    EXPECT_EQ(modelo->daThread().anexosDaEscrita(), QList<QUrl>{figura});
    EXPECT_EQ(modelo->daThread().anexosDoCompositor(), QList<QUrl>{pequeno});
}

TEST_F(BolhasDaConversaTest, DraggingRootRecordsOfAManualThreadReordersThem)
{
    const auto manualDe = [&](const QStringList &chaves) {
        QList<Demanda> ds;
        for (const QString &k : chaves)
            ds.append(registro(k, QStringLiteral("nota ") + k, EstadoDemanda::aprovado));
        return umaThread(ds, QStringLiteral("manual"));
    };
    const ThreadDeDemandas inicial = manualDe({"A", "B", "C", "D"});
    abrir(inicial);
    ASSERT_EQ(coluna->arraste().ordem(), (QStringList{"A", "B", "C", "D"}));
    const auto bloco = [&](const QString &k) -> ArrastavelDoRegistro * {
        BlocoDaConversa *b = coluna->bloco(k);
        return b ? b->arrastavel() : nullptr;
    };
    for (const char *k : {"A", "B", "C", "D"})
        ASSERT_TRUE(bloco(QString::fromLatin1(k))) << k;
    EXPECT_EQ(bloco("A")->alca()->toolTip(), QStringLiteral("Arraste para mudar a ordem (ou J/K)"));

    const auto arrastar = [&](const QString &de, const QString &para) {
        std::unique_ptr<QMimeData> dados(bloco(de)->comecarArraste());
        EXPECT_EQ(dados->text(), de);
        EXPECT_TRUE(bloco(de)->graphicsEffect()) << "the dragged block is dimmed";
        QDragEnterEvent entrar(
            QPoint(40, 5), Qt::MoveAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bloco(para), &entrar);
        EXPECT_TRUE(entrar.isAccepted());
        EXPECT_TRUE(bloco(para)->marca()->isVisibleTo(bloco(para)));
        QDropEvent soltar(
            QPointF(40, 5), Qt::MoveAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bloco(para), &soltar);
        EXPECT_TRUE(soltar.isAccepted());
        EXPECT_FALSE(coluna->arraste().registroArrastado());
        EXPECT_FALSE(bloco(para)->marca()->isVisibleTo(bloco(para)));
        const auto reviews = DemandsStore::lerReviews();
        return reviews->value(QStringLiteral("site-0001")).ordem.value_or(QStringList());
    };

    EXPECT_EQ(arrastar("B", "D"), (QStringList{"A", "C", "D", "B"}));
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Thread passou para ordem manual."));
    EXPECT_EQ(modelo->demandaEmFoco(), QStringLiteral("B"));

    // From the same order, the other way: before the target, wherever the pointer is.
    EXPECT_EQ(arrastar("D", "B"), (QStringList{"A", "D", "B", "C"}));

    // Once the thread is in manual order, a reorder says nothing.
    ThreadDeDemandas emOrdem = manualDe({"A", "D", "B", "C"});
    emOrdem.ordemManual = true;
    carregar({emOrdem});
    coluna->atualizar();
    modelo->setAviso(std::nullopt);
    EXPECT_EQ(arrastar("A", "C"), (QStringList{"D", "B", "C", "A"}));
    EXPECT_EQ(modelo->aviso(), std::nullopt);
}

TEST_F(BolhasDaConversaTest, DropsOfOtherTextAndOnItselfAreRefusedAndAStaleDragIsCleared)
{
    QList<Demanda> ds{registro("A", "a", EstadoDemanda::aprovado),
                      registro("B", "b", EstadoDemanda::aprovado)};
    abrir(umaThread(ds, QStringLiteral("manual")));
    ArrastavelDoRegistro *a = coluna->bloco("A")->arrastavel();
    ArrastavelDoRegistro *b = coluna->bloco("B")->arrastavel();

    QMimeData deFora;
    deFora.setText(QStringLiteral("A"));
    QDragEnterEvent estranho(QPoint(5, 5), Qt::CopyAction, &deFora, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &estranho);
    EXPECT_FALSE(estranho.isAccepted()) << "nothing of the timeline is dragged";

    std::unique_ptr<QMimeData> dados(a->comecarArraste());
    QDragEnterEvent sobreSi(
        QPoint(5, 5), Qt::MoveAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(a, &sobreSi);
    EXPECT_FALSE(a->marca()->isVisibleTo(a)) << "no mark on itself";
    QDropEvent soltar(QPointF(5, 5), Qt::MoveAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(a, &soltar);
    EXPECT_FALSE(soltar.isAccepted());
    EXPECT_FALSE(DemandsStore::lerReviews()->contains(QStringLiteral("site-0001")));

    // A drag abandoned outside the blocks: the block stays dimmed until the pointer comes
    // back over any block with no button down.
    dados.reset(a->comecarArraste());
    EXPECT_TRUE(a->graphicsEffect());
    EXPECT_TRUE(a->realcado());
    QEnterEvent entrar(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QApplication::sendEvent(b, &entrar);
    EXPECT_EQ(coluna->arraste().registroArrastado(), std::nullopt);
    EXPECT_EQ(coluna->arraste().maoNoRegistro(), QStringLiteral("B"));
    EXPECT_FALSE(a->graphicsEffect());
    EXPECT_TRUE(b->realcado());
    EXPECT_FALSE(a->realcado());

    // Agent threads have no grip.
    carregar({umaThread({registro("C")})});
    coluna->atualizar();
    ASSERT_TRUE(coluna->bloco("C"));
    EXPECT_FALSE(coluna->bloco("C")->arrastavel());
}

TEST_F(BolhasDaConversaTest, ScreenshotOfARequestItsAcknowledgementAndAMarkdownReport)
{
    Demanda d = registro(QStringLiteral("site-0001.1"),
                         QStringLiteral("Arrume a página de contato"),
                         EstadoDemanda::emRevisao);
    d.recebidaEm = QDateTime(hoje(), QTime(14, 6)).toUTC();
    d.demorou = QStringLiteral("4 min");
    d.relato = QStringLiteral("Feito:\n\n- trocado o formulário\n- [ ] falta o texto do rodapé\n\n"
                              "Veja [a página](https://exemplo.com/contato).");
    d.referencias = {{QStringLiteral("https://exemplo.com/contato")}};
    // With the window's own bars and composer, as the window draws it.
    pecas = PecasDaThread::padrao();
    abrir(umaThread({d}));
    QApplication::processEvents();

    QWidget *pedidoW = pedido(d.chave);
    QWidget *relatoW = relato(d.chave);
    ASSERT_TRUE(pedidoW && relatoW);
    auto *texto = relatoW->findChild<TextoDoRelato *>(QStringLiteral("textoDoRelato"));
    ASSERT_TRUE(texto);
    const QString plano = texto->toPlainText();
    EXPECT_TRUE(plano.contains(QStringLiteral("☐"))) << plano.toStdString();
    EXPECT_TRUE(plano.contains(QStringLiteral("trocado o formulário")));
    QStringList links;
    for (QTextBlock b = texto->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                links.append(it.fragment().charFormat().anchorHref());
        }
    }
    EXPECT_TRUE(links.contains(QStringLiteral("https://exemplo.com/contato")))
        << links.join(' ').toStdString();

    const QImage tela = coluna->grab().toImage();
    ASSERT_FALSE(tela.isNull());
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/capturas");
    QDir().mkpath(pasta);
    const QString arquivo = pasta + QStringLiteral("/bolhas-da-thread.png");
    EXPECT_TRUE(tela.save(arquivo));
    std::cout << "screenshot: " << arquivo.toStdString() << std::endl;
    RecordProperty("screenshot", arquivo.toStdString());

    // The user's avatar is drawn in the accent colour; the report box is not blank.
    auto *avatar = pedidoW->findChild<Avatar *>(QStringLiteral("avatarVoce"));
    ASSERT_TRUE(avatar && avatar->isVisible());
    const QPoint borda = avatar->mapTo(coluna.get(), QPoint(3, 11));
    const QColor acento = SimbolosDaJanela::cor(VistaDaLista::Cor::destaque, avatar->palette());
    const QColor lido = tela.pixelColor(borda);
    EXPECT_LT(std::abs(lido.red() - acento.red()) + std::abs(lido.green() - acento.green())
                  + std::abs(lido.blue() - acento.blue()),
              30);
    QWidget *caixa = relatoW->findChild<QWidget *>(QStringLiteral("caixaDoRelato"));
    ASSERT_TRUE(caixa && caixa->isVisible());
    const QRect r(caixa->mapTo(coluna.get(), QPoint(0, 0)), caixa->size());
    QSet<QRgb> cores;
    for (int y = r.top(); y < r.bottom(); y += 2) {
        for (int x = r.left(); x < r.right(); x += 2)
            cores.insert(tela.pixel(x, y));
    }
    EXPECT_GT(cores.size(), 8) << "text drawn in the report box";
    EXPECT_TRUE(relatoW->findChild<Avatar *>(QStringLiteral("avatarAgente"))->isVisible());
    auto *ficha = caixa->findChild<FichaDeReferencia *>();
    ASSERT_TRUE(ficha && ficha->isVisible());
    EXPECT_TRUE(r.contains(QRect(ficha->mapTo(coluna.get(), QPoint(0, 0)), ficha->size())))
        << "the reference chip sits in the report box";
}

TEST_F(BolhasDaConversaTest, AReworkKeptForAnUnreachableAgentShowsAsNotDelivered)
{
    using HistoryLines::at;
    // No session could be had: the pipeline kept the rework as a manual line under the request.
    HistoryLines::escrever(HistoryLines::retrabalhoGuardado());
    ASSERT_TRUE(DemandsStore::alterarReviews([](DemandsStore::Reviews &r) {
                    r[at(1)].estado = QStringLiteral("reprovado");
                    return true;
                }).ok());
    const QList<ThreadDeDemandas> lidas = DemandsStore::build();
    ASSERT_EQ(lidas.size(), 1);
    abrir(lidas.first());

    const auto rotulo = [this](const QString &chave) {
        QWidget *sob = relato(chave);
        return textoDe(sob ? sob->findChild<QWidget *>(QStringLiteral("estado")) : nullptr,
                       QStringLiteral("texto"));
    };
    EXPECT_EQ(rotulo(at(1)), QStringLiteral("relatada")) << "no rework was sent";
    EXPECT_EQ(rotulo(at(10)), QStringLiteral("não entregue"));
    EXPECT_EQ(textoDe(pedido(at(10)), QStringLiteral("tipo")), QStringLiteral("· retrabalho"));
    EXPECT_TRUE(relato(at(10))->isVisibleTo(coluna.get()));

    // The list row warns in red instead of the green check, and nothing reads as reviewed.
    const ThreadDeDemandas t = *modelo->atual();
    EXPECT_EQ(VistaDaLista::simboloDaThread(t), QStringLiteral("exclamationmark.triangle.fill"));
    QStringList meta;
    for (const VistaDaLista::ParteDaMeta &p : VistaDaLista::linhaDeMeta(t))
        meta.append(p.texto);
    EXPECT_EQ(meta, QStringList{QStringLiteral("2 demandas")});
    ColunaDaLista lista(modelo->daLista(), *acoes);
    lista.resize(330, 400);
    lista.show();
    const QModelIndex linha
        = lista.modeloDaLista()->index(lista.modeloDaLista()->linhaDaThread(t.chave));
    const QRect r = lista.lista()->visualRect(linha);
    const QImage quadro = lista.lista()->viewport()->grab().toImage();
    int vermelhos = 0;
    int verdes = 0;
    for (int y = r.top(); y < r.top() + 32; ++y) {
        for (int x = r.left(); x < r.left() + 36; ++x) {
            const QColor c = quadro.pixelColor(x, y);
            vermelhos += c.red() > 150 && c.green() < 110 && c.blue() < 110;
            verdes += c.green() > 120 && c.green() > c.red() + 50 && c.green() > c.blue() + 20;
        }
    }
    EXPECT_GT(vermelhos, 0) << "the warning is drawn in red";
    EXPECT_EQ(verdes, 0) << "no green check";
}
