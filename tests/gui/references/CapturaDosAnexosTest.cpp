#include <QFileInfo>
#include <QPixmap>

#include "AnexosNaJanela.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "gui/references/PreviaDoAnexo.h"
#include "gui/references/TextoLongo.h"

// The reference-material screen over a main window, with files, a link, a contact and a manual
// thread, saved as pictures when QUENVAR_CAPTURA names a file (tests/gui/references/
// captura-dos-anexos.sh runs it under Xvfb): the list, then a text file focused with its text.
TEST_F(AnexosNaJanela, CapturaDosAnexosMostraALista)
{
    arquivo(QStringLiteral("planta-baixa.pdf"), "%PDF", 5000);
    arquivo(QStringLiteral("orcamento.txt"),
            "Orçamento da obra\n\n- cimento: 40 sacos\n- areia: 6 m³\n- tijolos: 3000\n",
            6000);
    QDir().mkpath(home.file("obra/reference/fotos"));
    home.write(QStringLiteral("obra/reference/fotos/fachada.jpg"), "x");
    home.write(QStringLiteral("obra/reference/links.md"),
               "- [Normas da prefeitura](https://prefeitura.exemplo.gov.br/normas) - alvará\n");
    Contato mestre = Contato::novo();
    mestre.nome = QStringLiteral("Seu Jorge (mestre de obras)");
    mestre.telefone = QStringLiteral("+5584999990000");
    mestre.projetos = {QStringLiteral("Obra")};
    ASSERT_TRUE(CaixaDeContatos::gravar({mestre}));
    ThreadDeDemandas manual;
    manual.chave = QStringLiteral("obra-0001");
    manual.titulo = QStringLiteral("Combinado com o vizinho");
    manual.projeto = QStringLiteral("Obra");
    manual.origem = QStringLiteral("manual");
    manual.abertaEm = QDateTime::currentDateTimeUtc().addDays(-1);
    manual.ultimaEm = manual.abertaEm;
    Demanda d;
    d.chave = manual.chave + QStringLiteral(".1");
    d.referencia = d.chave;
    d.em = manual.abertaEm;
    d.texto = QStringLiteral("O muro fica a 1,5 m da divisa.");
    manual.demandas = {d};
    threads = {manual};

    DemandsWindowController &janela = novaJanela();
    janela.modelo().leitura().recarregar();
    abrirEm(janela);
    AnexosDaThread &m = AnexosDaThread::shared();
    EXPECT_GE(m.filtrados().size(), 6);
    TelaDeAnexos *tela = telaEm(janela);
    ASSERT_TRUE(tela);
    QCoreApplication::processEvents();

    const QString destino = qEnvironmentVariable("QUENVAR_CAPTURA");
    const auto salvar = [&](const QString &sufixo) {
        const QPixmap imagem = janela.window()->grab();
        EXPECT_FALSE(imagem.isNull());
        if (destino.isEmpty())
            return;
        const QFileInfo f(destino);
        EXPECT_TRUE(imagem.save(f.path() + QLatin1Char('/') + f.completeBaseName() + sufixo
                                + QStringLiteral(".png")));
    };
    salvar(QStringLiteral("-lista"));

    focar(QStringLiteral("orcamento.txt"));
    ASSERT_TRUE(ate([&] { return tela->previa()->findChild<TextoLongo *>(); }));
    QCoreApplication::processEvents();
    salvar(QStringLiteral("-texto"));
}
