#include "app/ModosDaLinhaDeComando.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include "base/config/Idioma.h"
#include "platform/AudioCodec.h"
#include "platform/SpeechRecognizer.h"
#include "platform/UserDefaults.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

class ModoDoProgramaTest : public HomeTest
{
};

namespace {

using Tipo = ModoDaLinha::Tipo;

QString abs(const QString &caminho)
{
    return QFileInfo(caminho).absoluteFilePath();
}

struct Saida
{
    QString out, err;
    QTextStream outStream{&out}, errStream{&err};
};

ModosDaLinhaDeComando::Transcritor respondeNoLaco(Result<QString> resultado,
                                                  QString *idioma = nullptr)
{
    return [resultado, idioma](const QString &,
                               const QString &language,
                               const QStringList &vocabulary,
                               TranscriptionCompletion completion) {
        EXPECT_TRUE(vocabulary.isEmpty());
        if (idioma)
            *idioma = language;
        // Like the engine: the answer comes later, on the entry's loop.
        QTimer::singleShot(0, [resultado, completion] { completion(resultado); });
    };
}

} // namespace

TEST(ModosDaLinhaDeComandoTest, ModesAreTestedInOrderAndFlagsWithoutTheirArgumentsAreIgnored)
{
    const QString p = QStringLiteral("/usr/bin/quenvar");
    const struct
    {
        QStringList argumentos;
        ModoDaLinha esperado;
    } casos[] = {
        {{p}, {}},
        {{p, QStringLiteral("--desconhecido"), QStringLiteral("x")}, {}},
        {{p,
          QStringLiteral("--testar-agente"),
          QStringLiteral("/f"),
          QStringLiteral("--checar-chave")},
         {Tipo::checarChave, {}}},
        {{p, QStringLiteral("--checar-inbox"), QStringLiteral("--checar-chave")},
         {Tipo::checarChave, {}}},
        {{p,
          QStringLiteral("--transcrever-local"),
          QStringLiteral("a.m4a"),
          QStringLiteral("--checar-inbox")},
         {Tipo::checarInbox, {}}},
        {{p, QStringLiteral("--transcrever-local"), QStringLiteral("a.m4a")},
         {Tipo::transcreverLocal, {abs(QStringLiteral("a.m4a"))}}},
        // The flag as the last argument is ignored: the application starts.
        {{p, QStringLiteral("--transcrever-local")}, {}},
        {{p,
          QStringLiteral("--transcrever-local"),
          QStringLiteral("--testar-agente"),
          QStringLiteral("/f")},
         {Tipo::transcreverLocal, {abs(QStringLiteral("--testar-agente"))}}},
        {{p,
          QStringLiteral("--testar-agente"),
          QStringLiteral("/f"),
          QStringLiteral("--transcrever-local")},
         {Tipo::testarAgente, {QStringLiteral("/f")}}},
        {{p,
          QStringLiteral("--testar-janela-de-imagem"),
          QStringLiteral("/i.png"),
          QStringLiteral("/o.png")},
         {Tipo::testarJanelaDeImagem, {QStringLiteral("/i.png"), QStringLiteral("/o.png")}}},
        {{p, QStringLiteral("--testar-janela-de-imagem"), QStringLiteral("/i.png")}, {}},
        {{p,
          QStringLiteral("--testar-janela-de-imagem"),
          QStringLiteral("/i.png"),
          QStringLiteral("--testar-agente"),
          QStringLiteral("/f")},
         {Tipo::testarJanelaDeImagem,
          {QStringLiteral("/i.png"), abs(QStringLiteral("--testar-agente"))}}},
        {{p,
          QStringLiteral("--testar-agente"),
          QStringLiteral("/f"),
          QStringLiteral("--testar-janela-de-imagem"),
          QStringLiteral("/i.png")},
         {Tipo::testarAgente, {QStringLiteral("/f")}}},
        {{p, QStringLiteral("--testar-agente")}, {}},
        // Compared whole and case-sensitively.
        {{p, QStringLiteral("--CHECAR-CHAVE"), QStringLiteral("--checar-chave=1")}, {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        EXPECT_EQ(ModosDaLinhaDeComando::escolher(caso.argumentos), caso.esperado);
    }
}

TEST(ModosDaLinhaDeComandoTest, TheApplicationsCommandLineFollowsTheUsualConventions)
{
    using Pedido = PedidoDaLinha::Tipo;
    const QString p = QStringLiteral("/usr/bin/quenvar");
    const QString arquivo = QUrl::fromLocalFile(abs(QStringLiteral("a.txt"))).toString();
    const struct
    {
        QStringList argumentos;
        Pedido tipo;
        // For iniciar: what is opened; for erro: what the error line names.
        QStringList esperado;
    } casos[] = {
        {{p}, Pedido::iniciar, {}},
        {{p, QStringLiteral("quenvar://thread/a"), QStringLiteral("a.txt")},
         Pedido::iniciar,
         {QStringLiteral("quenvar://thread/a"), arquivo}},
        {{p, QStringLiteral("--help")}, Pedido::ajuda, {}},
        {{p, QStringLiteral("-h"), QStringLiteral("quenvar://thread/a")}, Pedido::ajuda, {}},
        {{p, QStringLiteral("a.txt"), QStringLiteral("--version")}, Pedido::versao, {}},
        {{p, QStringLiteral("-v")}, Pedido::versao, {}},
        {{p, QStringLiteral("--bogus"), QStringLiteral("quenvar://thread/a")},
         Pedido::erro,
         {QStringLiteral("--bogus")}},
        {{p, QStringLiteral("-x")}, Pedido::erro, {QStringLiteral("-x")}},
        {{p, QStringLiteral("--bogus=1")}, Pedido::erro, {QStringLiteral("--bogus")}},
        {{p, QStringLiteral("--CHECAR-CHAVE")}, Pedido::erro, {QStringLiteral("--CHECAR-CHAVE")}},
        {{p, QStringLiteral("--help=sim")}, Pedido::erro, {QStringLiteral("--help")}},
        {{p, QStringLiteral("-platform")}, Pedido::erro, {QStringLiteral("-platform")}},
        // Qt's options and their values are not files.
        {{p, QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse"),
          QStringLiteral("--style=fusion"), QStringLiteral("a.txt")},
         Pedido::iniciar,
         {arquivo}},
        // After "--" a name with a leading dash is a file.
        {{p, QStringLiteral("--"), QStringLiteral("-a.txt"), QStringLiteral("--help")},
         Pedido::iniciar,
         {QUrl::fromLocalFile(abs(QStringLiteral("-a.txt"))).toString(),
          QUrl::fromLocalFile(abs(QStringLiteral("--help"))).toString()}},
        // A mode flag that lacked its arguments is still ignored.
        {{p, QStringLiteral("a.txt"), QStringLiteral("--transcrever-local")},
         Pedido::iniciar,
         {arquivo}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        const PedidoDaLinha pedido = ModosDaLinhaDeComando::analisar(caso.argumentos);
        EXPECT_EQ(pedido.tipo, caso.tipo) << pedido.erro.toStdString();
        if (caso.tipo == Pedido::iniciar) {
            EXPECT_EQ(pedido.abrir, caso.esperado);
        }
        if (caso.tipo == Pedido::erro) {
            EXPECT_FALSE(pedido.erro.contains(u'\n'));
            EXPECT_TRUE(pedido.erro.contains(caso.esperado.first())) << pedido.erro.toStdString();
        } else {
            EXPECT_TRUE(pedido.erro.isEmpty());
        }
    }
}

TEST(ModosDaLinhaDeComandoTest, AHotKeysActionIsAskedForByItsFlagOneAtATime)
{
    const QString p = QStringLiteral("/usr/bin/quenvar");
    for (const ModosDaLinhaDeComando::AcaoDaLinha &acao : ModosDaLinhaDeComando::acoes()) {
        const PedidoDaLinha pedido
            = ModosDaLinhaDeComando::analisar({p, QStringLiteral("--") + acao.nome});
        EXPECT_EQ(pedido.tipo, PedidoDaLinha::Tipo::iniciar) << pedido.erro.toStdString();
        EXPECT_EQ(pedido.acao, acao.nome);
        EXPECT_TRUE(pedido.abrir.isEmpty());
    }
    EXPECT_TRUE(ModosDaLinhaDeComando::analisar({p}).acao.isEmpty());
    const struct
    {
        QStringList argumentos;
        QString nomeado;
    } erros[] = {
        {{p, QStringLiteral("--ditar"), QStringLiteral("--lancador")},
         QStringLiteral("--lancador")},
        {{p, QStringLiteral("--ditar=sim")}, QStringLiteral("--ditar")},
    };
    for (const auto &caso : erros) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        const PedidoDaLinha pedido = ModosDaLinhaDeComando::analisar(caso.argumentos);
        EXPECT_EQ(pedido.tipo, PedidoDaLinha::Tipo::erro);
        EXPECT_TRUE(pedido.erro.contains(caso.nomeado)) << pedido.erro.toStdString();
    }
    // The command a desktop shortcut runs: the bare name only for this very program on the PATH.
    EXPECT_EQ(ModosDaLinhaDeComando::comandoDaAcao(AlvoDoAtalho::lancador,
                                                   QStringLiteral("/nao/existe/quenvar")),
              QStringLiteral("/nao/existe/quenvar --lancador"));
    EXPECT_EQ(ModosDaLinhaDeComando::comandoDaAcao(AlvoDoAtalho::ditado,
                                                   QStringLiteral("/meus apps/it's/quenvar")),
              QStringLiteral("'/meus apps/it'\\''s/quenvar' --ditar"));
}

TEST_F(ModoDoProgramaTest, TheHelpNamesEveryModeInTheInterfacesLanguageWithinEightyColumns)
{
    const QStringList idiomas{QStringLiteral("pt-BR"), QStringLiteral("en")};
    for (const QString &idioma : idiomas) {
        SCOPED_TRACE(idioma.toStdString());
        Idioma::definirLocalizacoesPreferidas({idioma});
        const QString ajuda = ModosDaLinhaDeComando::ajuda();
        EXPECT_TRUE(ajuda.startsWith(idioma == QLatin1String("en") ? QStringLiteral("Usage: quenvar")
                                                                   : QStringLiteral("Uso: quenvar")))
            << ajuda.toStdString();
        for (const Tipo tipo : {Tipo::checarChave,
                                Tipo::checarInbox,
                                Tipo::transcreverLocal,
                                Tipo::testarJanelaDeImagem,
                                Tipo::testarAgente})
            EXPECT_TRUE(ajuda.contains(QStringLiteral("  ") + ModosDaLinhaDeComando::flag(tipo) + u' '))
                << ModosDaLinhaDeComando::flag(tipo).toStdString();
        for (const ModosDaLinhaDeComando::AcaoDaLinha &acao : ModosDaLinhaDeComando::acoes())
            EXPECT_TRUE(ajuda.contains(QStringLiteral("  --") + acao.nome + u' '))
                << acao.nome.toStdString();
        EXPECT_TRUE(ajuda.contains(QStringLiteral("  -h, --help ")));
        EXPECT_TRUE(ajuda.contains(QStringLiteral("  -v, --version ")));
        EXPECT_TRUE(ajuda.endsWith(u'\n'));
        for (const QString &linha : ajuda.split(u'\n'))
            EXPECT_LE(linha.size(), 79) << linha.toStdString();
        EXPECT_TRUE(ModosDaLinhaDeComando::dicaDeUso().contains(QStringLiteral("quenvar --help")));
    }
    EXPECT_TRUE(ModosDaLinhaDeComando::versao().startsWith(QStringLiteral("Tarvix 0.")));
}

TEST(ModosDaLinhaDeComandoTest, TheProgramPathTakesPartInTheComparison)
{
    EXPECT_EQ(ModosDaLinhaDeComando::escolher({QStringLiteral("--checar-inbox")}).tipo,
              Tipo::checarInbox);
}

TEST_F(ModoDoProgramaTest, TranscriptionModePrintsTheTranscriptInTheConfiguredLanguage)
{
    home.write(QStringLiteral(".quenvar/config.json"), R"({"locale": "en-US"})");
    Saida s;
    QString idioma;
    EXPECT_EQ(ModosDaLinhaDeComando::transcreverLocal(
                  QStringLiteral("/a.m4a"),
                  s.outStream,
                  s.errStream,
                  respondeNoLaco(QStringLiteral("go forward ten meters"), &idioma)),
              0);
    EXPECT_EQ(idioma, QStringLiteral("en-US"));
    EXPECT_EQ(s.out, QStringLiteral("go forward ten meters\n"));
    EXPECT_TRUE(s.err.isEmpty());
}

TEST_F(ModoDoProgramaTest, AnEmptyTranscriptPrintsAnEmptyLineAndAFailureWritesOnlyToStandardError)
{
    {
        Saida s;
        EXPECT_EQ(
            ModosDaLinhaDeComando::transcreverLocal(
                QStringLiteral("/a.m4a"), s.outStream, s.errStream, respondeNoLaco(QString())),
            1);
        EXPECT_EQ(s.out, QStringLiteral("\n"));
        EXPECT_TRUE(s.err.isEmpty());
    }
    {
        Saida s;
        EXPECT_EQ(ModosDaLinhaDeComando::transcreverLocal(
                      QStringLiteral("/a.m4a"),
                      s.outStream,
                      s.errStream,
                      respondeNoLaco(Result<QString>::failure(QStringLiteral("sem modelo")))),
                  1);
        EXPECT_TRUE(s.out.isEmpty());
        EXPECT_EQ(s.err, QStringLiteral("sem modelo\n"));
    }
    // Reading the settings wrote their defaults, as the mode's one side effect.
    EXPECT_TRUE(QFileInfo::exists(home.file(QStringLiteral(".quenvar/config.json"))));
}

namespace {

struct Execucao
{
    int status = -1;
    QString out, err;
};

Execucao rodar(const QStringList &argumentos,
               const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment())
{
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral(QUENVAR_BINARY), argumentos);
    Execucao e;
    if (!processo.waitForFinished(kPrazoDeTesteMs)) {
        processo.kill();
        processo.waitForFinished();
        ADD_FAILURE() << "quenvar did not end";
        return e;
    }
    e.status = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    e.out = QString::fromUtf8(processo.readAllStandardOutput());
    e.err = QString::fromUtf8(processo.readAllStandardError());
    return e;
}

} // namespace

TEST_F(ModoDoProgramaTest, TheImageWindowCheckPassesOnAScreenshotAndLeavesOnlyItsSnapshots)
{
    // A screenshot larger than the offscreen screen, so the window opens it scaled down.
    QImage tela(1600, 1000, QImage::Format_RGB32);
    for (int y = 0; y < tela.height(); ++y)
        for (int x = 0; x < tela.width(); ++x)
            tela.setPixel(x, y, qRgb(40 + x / 40, 90 + y / 25, 170));
    ASSERT_TRUE(tela.save(home.file(QStringLiteral("tela.png"))));
    home.write(QStringLiteral("texto.png"), "não é imagem");
    UserDefaults::setString(QStringLiteral("imagem.ferramenta"), QStringLiteral("seta"));
    UserDefaults::setValue(QStringLiteral("imagem.traco"), 0);
    const QByteArray preferencias = home.read(QStringLiteral(".config/quenvar/preferencias.ini"));
    QDir().mkpath(home.file(QStringLiteral("tmp")));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), home.file(QStringLiteral("tmp")));
    const QString flag = QStringLiteral("--testar-janela-de-imagem");

    const Execucao semImagem
        = rodar({flag, home.file(QStringLiteral("texto.png")), home.file(QStringLiteral("a.png"))},
                ambiente);
    EXPECT_EQ(semImagem.status, 1);
    EXPECT_EQ(semImagem.out, QStringLiteral("FALHOU a imagem não abriu\n"));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("a.png"))));
    EXPECT_EQ(home.read(QStringLiteral(".config/quenvar/preferencias.ini")), preferencias);

    const Execucao e
        = rodar({flag, home.file(QStringLiteral("tela.png")), home.file(QStringLiteral("out.png"))},
                ambiente);
    EXPECT_EQ(e.status, 0) << e.out.toStdString() << e.err.toStdString();
    QStringList linhas = e.out.split(u'\n');
    EXPECT_EQ(linhas.takeLast(), QString());
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.takeLast(), QStringLiteral("tudo certo"));
    EXPECT_GE(linhas.size(), 85);
    for (const QString &linha : std::as_const(linhas))
        EXPECT_TRUE(linha.startsWith(QStringLiteral("ok   "))) << linha.toStdString();

    const struct
    {
        const char *arquivo;
        QSize tamanho;
    } retratos[] = {
        {"out.png", {}},
        {"out.crescida.png", {}},
        {"out.captura.png", {840, 520}},
        {"out.captura-larga.png", {1120, 520}},
    };
    for (const auto &retrato : retratos) {
        SCOPED_TRACE(retrato.arquivo);
        const QImage imagem(home.file(QString::fromLatin1(retrato.arquivo)));
        EXPECT_FALSE(imagem.isNull());
        if (retrato.tamanho.isValid()) {
            EXPECT_EQ(imagem.size(), retrato.tamanho);
        }
    }
    EXPECT_TRUE(QDir(home.file(QStringLiteral("tmp")))
                    .entryList({QStringLiteral("anotacoes-*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
    EXPECT_EQ(UserDefaults::string(QStringLiteral("imagem.ferramenta")), QStringLiteral("seta"));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("imagem.traco")), QStringLiteral("0"));
    for (const char *ausente : {"imagem.cor", "imagem.fundo", "imagem.fundoReserva"})
        EXPECT_FALSE(UserDefaults::contains(QString::fromLatin1(ausente))) << ausente;
}

TEST_F(ModoDoProgramaTest, TheInboxCheckPrintsTheTokensTheFolderAndTheGroup)
{
    const Execucao nada = rodar({QStringLiteral("--checar-inbox")});
    EXPECT_EQ(nada.status, 0) << nada.err.toStdString();
    EXPECT_EQ(
        nada.out,
        QStringLiteral("token: faltando · tarefas: faltando · pasta: não achada · grupo: ok\n"));

    home.write(QStringLiteral(".config/quenvar/br.com.halvorn.tvxinbox.mac.ini"),
               "[General]\ntoken=tk\n");
    QDir().mkpath(home.file(QStringLiteral("Sync/tvx/Tarvix/Inbox")));
    const Execucao token = rodar({QStringLiteral("--checar-inbox")});
    EXPECT_EQ(token.status, 0);
    EXPECT_EQ(token.out,
              QStringLiteral("token: ok · tarefas: faltando · pasta: achada · grupo: ok\n"));

    home.write(QStringLiteral("dados"), "um arquivo");
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), home.file(QStringLiteral("dados")));
    const Execucao semGrupo = rodar({QStringLiteral("--checar-inbox")}, ambiente);
    EXPECT_EQ(semGrupo.status, 0);
    EXPECT_TRUE(semGrupo.out.endsWith(QStringLiteral(" · grupo: sem acesso\n")))
        << semGrupo.out.toStdString();
}

TEST_F(ModoDoProgramaTest, TheKeyCheckPrintsWhereTheSyncKeyIsAndEndsWithStatusZero)
{
    // No session bus, so the keychain is the file in the scratch home.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                    QStringLiteral("unix:path=") + home.file(QStringLiteral("sem-barramento")));
    // The line is in the interface's language, which follows the system's here.
    for (const char *nome : {"LC_ALL", "LC_MESSAGES", "LANG"})
        ambiente.insert(QString::fromLatin1(nome), QStringLiteral("pt_BR.UTF-8"));
    ambiente.insert(QStringLiteral("LANGUAGE"), QStringLiteral("pt_BR"));
    const Execucao sem = rodar({QStringLiteral("--checar-chave")}, ambiente);
    EXPECT_EQ(sem.status, 0) << sem.err.toStdString();
    EXPECT_EQ(sem.out,
              QStringLiteral("chaveiro sincronizado: indisponível · este computador: ausente\n"));

    home.write(QStringLiteral(".quenvar/chaveiro.json"),
               R"({"com.halvorn.quenvar.sincronia": {"chave-c1": ")"
                   + QByteArray(32, 'k').toBase64() + R"("}})");
    const Execucao com = rodar({QStringLiteral("--checar-chave")}, ambiente);
    EXPECT_EQ(com.status, 0);
    EXPECT_EQ(com.out,
              QStringLiteral("chaveiro sincronizado: indisponível · este computador: achada\n"));
    EXPECT_TRUE(com.err.isEmpty());
}

TEST_F(ModoDoProgramaTest, TheAgentSelfCheckRunsInTheProgramAndNeverEmptiesTheHomeFolder)
{
    const Execucao e = rodar({QStringLiteral("--testar-agente"), home.file(QStringLiteral("r"))});
    EXPECT_EQ(e.status, 0) << e.out.toStdString();
    EXPECT_TRUE(e.out.startsWith(QStringLiteral("agente do TVX — instalação\n  ok    ")));
    EXPECT_TRUE(e.out.endsWith(QStringLiteral("\ntudo certo\n")));
    EXPECT_TRUE(e.err.isEmpty()) << e.err.toStdString();

    home.write(QStringLiteral("meu.txt"), "meu");
    const Execucao recusada = rodar({QStringLiteral("--testar-agente"), home.path()});
    EXPECT_EQ(recusada.status, 1);
    EXPECT_TRUE(recusada.out.isEmpty());
    EXPECT_TRUE(recusada.err.contains(QStringLiteral("é a pasta pessoal")));
    EXPECT_EQ(home.read(QStringLiteral("meu.txt")), QByteArray("meu"));
}

TEST_F(ModoDoProgramaTest, TheProgramTranscribesAnEnglishRecordingOnTheMachine)
{
    const QString bruto = QStringLiteral("/usr/share/pocketsphinx/test/data/goforward.raw");
    if (SpeechRecognizer::modeloPara(QStringLiteral("en-US")).isEmpty() || !QFile::exists(bruto))
        GTEST_SKIP() << "the English speech model or its test recordings are not installed";
    home.write(QStringLiteral(".quenvar/config.json"), R"({"locale": "en-US"})");
    // The recording as the recorder writes it: AAC in an .m4a file.
    QFile raw(bruto);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    std::vector<float> amostras(bytes.size() / 2);
    const auto *pcm = reinterpret_cast<const qint16 *>(bytes.constData());
    for (size_t i = 0; i < amostras.size(); ++i)
        amostras[i] = pcm[i] / 32768.0f;
    const QString gravacao = home.file(QStringLiteral("goforward.m4a"));
    AacFileWriter writer;
    ASSERT_EQ(writer.abrir(gravacao, 16000, 1, 32000), QString());
    ASSERT_EQ(writer.escrever(amostras.data(), int(amostras.size())), QString());
    ASSERT_EQ(writer.fechar(), QString());
    const Execucao e = rodar({QStringLiteral("--transcrever-local"), gravacao});
    EXPECT_EQ(e.status, 0) << e.err.toStdString();
    EXPECT_EQ(e.out, QStringLiteral("go forward ten meters\n"));
}
