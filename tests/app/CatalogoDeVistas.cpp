#include "CatalogoDeVistas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include <cxxabi.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "app/AppDelegate.h"
#include "app/FiacaoDoDitado.h"
#include "base/agents/ProcessosDosAgentes.h"
#include "base/assistant/AssistenteDaPrimeiraAbertura.h"
#include "base/calendar/ListaDoDia.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/intake/HotKeyCombo.h"
#include "base/intake/HotKeyManager.h"
#include "base/intake/Pipeline.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/screens/ModeloDosContatos.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/missions/PendenciasDoTobrin.h"
#include "base/missions/RegistrosDoTobrin.h"
#include "base/navigation/ModeloDaBuscaGeral.h"
#include "base/navigation/VisaoDosProjetos.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/references/AnexosDaThread.h"
#include "base/settings/SecoesDosAjustes.h"
#include "base/shell/Acordado.h"
#include "base/shell/MenuDeStatus.h"
#include "base/tasks/Flags.h"
#include "base/tasks/TagsDaTarefa.h"
#include "fakes/FakeNotifications.h"
#include "fakes/FakeSleepInhibitor.h"
#include "fakes/PecasFalsasDoAssistente.h"
#include "gui/agents/AgentesWindowController.h"
#include "gui/agents/FonteDeTeste.h"
#include "gui/agents/JanelasDeAcompanhamento.h"
#include "gui/agents/ProcessosWindowController.h"
#include "gui/annotation/CapturaDaTela.h"
#include "gui/annotation/JanelasDeImagem.h"
#include "gui/assistant/PrimeiraAberturaWindowController.h"
#include "gui/compose/TextInputController.h"
#include "gui/intake/HUDController.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/mindmap/MapaMentalWindowController.h"
#include "gui/missions/PainelDaMissao.h"
#include "gui/navigation/Lancador.h"
#include "gui/projects/NovoProjetoWindowController.h"
#include "gui/projects/SeletorDeEventoParaProjeto.h"
#include "gui/settings/AjustesWindowController.h"
#include "gui/settings/CartaoDaChaveDaSincronia.h"
#include "gui/shell/AlertaModal.h"
#include "gui/shell/KeyCaptureController.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "inbox/capture/CaptureState.h"
#include "inbox/capture/PainelDaCaptura.h"
#include "inbox/clients/InboxAPI.h"
#include "inbox/facade/InboxEmbutido.h"
#include "inbox/settings/AppSettings.h"
#include "inbox/window/InboxModel.h"
#include "inbox/window/JanelaDoInbox.h"
#include "inbox/window/PreviaDeArquivo.h"
#include "inbox/window/VisualizadorDeImagem.h"
#include "mindmap/store/VuvudiriziStore.h"
#include "mindmap/views/CanvasController.h"
#include "mindmap/views/VuvudiriziCanvasView.h"
#include "mindmap/views/VuvudiriziNodeView.h"
#include "mindmap/views/notes/NodeNoteTextView.h"
#include "platform/GlobalShortcuts.h"
#include "platform/UserDefaults.h"
#include "support/AmbienteDaAplicacaoDeTeste.h"
#include "support/AssentarJanelas.h"
#include "support/AteQue.h"
#include "support/DestinoDaImagemDeTeste.h"
#include "support/FakeAudioCapture.h"
#include "support/TestHome.h"

namespace {

// Takes every hot key, unless told to refuse them as a desktop that has them taken would.
class AtalhosDoCatalogo final : public GlobalShortcuts
{
public:
    QString nome() const override { return QStringLiteral("catalogo"); }
    bool registrar(const Atalho &) override { return aceitar; }
    void removerTodos() override {}
    bool aceitar = true;
};

// A text of the user's: marked at both ends, so a check tells it from the application's.
QString u(const QString &texto)
{
    return QStringLiteral("§") + texto + QStringLiteral("§");
}

const QString kLoja = u(QStringLiteral("Loja Nova"));
const QString kSite = u(QStringLiteral("Site"));
const QString kCasa = u(QStringLiteral("Casa"));
const QString kThreadDaLoja = QStringLiteral("loja-nova-0a01");

QString iso(const QDateTime &t)
{
    return t.toUTC().toString(Qt::ISODate);
}

void gravar(const TestHome &home, const QString &relativo, const QJsonDocument &doc)
{
    const QString caminho = home.file(relativo);
    QDir().mkpath(QFileInfo(caminho).path());
    home.write(relativo, doc.toJson());
}

void semear(const TestHome &home)
{
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    const auto antes = [&](int minutos) { return iso(agora.addSecs(-60 * minutos)); };
    const auto dia
        = [&](int dias, int hora = 0, int minuto = 0) {
              return iso(QDateTime(QDate::currentDate().addDays(dias), QTime(hora, minuto)));
          };

    QJsonArray registro;
    for (const auto &[nome, pasta] : {std::pair{kLoja, QStringLiteral("loja-nova")},
                                      std::pair{kSite, QStringLiteral("site")},
                                      std::pair{kCasa, QStringLiteral("casa")}}) {
        const QString caminho = home.file(QStringLiteral("projects/") + pasta);
        QDir().mkpath(caminho + QStringLiteral("/reference"));
        registro.append(QJsonObject{{"name", nome},
                                    {"icon", "globe"},
                                    {"directory", caminho},
                                    {"flags", ""},
                                    {"branch", ""},
                                    {"category", "personal"},
                                    {"open", false},
                                    {"id", QStringLiteral("prj-") + pasta}});
        gravar(home,
               QStringLiteral("projects/") + pasta + QStringLiteral("/.quenvar.json"),
               QJsonDocument(QJsonObject{{"revisao", 7},
                                         {"revisadoEm", antes(60 * 24 * 9)},
                                         {"criadoEm", antes(60 * 24 * 90)},
                                         {"objetivo", u(QStringLiteral("Vender mais"))}}));
    }
    gravar(home, QStringLiteral(".config/quenvar/projects.json"), QJsonDocument(registro));
    gravar(home,
           QStringLiteral(".quenvar/config.json"),
           QJsonDocument(QJsonObject{{"debugPort", 0},
                                     {"autoRoute", false},
                                     {"notifyOnDelivery", false},
                                     {"session", kCasa}}));
    home.write(QStringLiteral("projects/loja-nova/reference/links.md"),
               QStringLiteral("# Links\n- [%1](https://example.org/loja)\n")
                   .arg(u(QStringLiteral("Site da loja")))
                   .toUtf8());
    home.write(QStringLiteral("projects/loja-nova/reference/") + u(QStringLiteral("briefing"))
                   + QStringLiteral(".md"),
               "# briefing\n");
    // Dated apart, so the strip's order does not hang on whether both were written within one
    // step of the clock: the links changed after the briefing was written.
    for (const auto &[nome, minutos] :
         {std::pair{QStringLiteral("links.md"), 60},
          std::pair{u(QStringLiteral("briefing")) + QStringLiteral(".md"), 60 * 24 * 3}}) {
        QFile arquivo(home.file(QStringLiteral("projects/loja-nova/reference/") + nome));
        if (!arquivo.open(QIODevice::ReadWrite)
            || !arquivo.setFileTime(agora.addSecs(-60 * minutos),
                                    QFileDevice::FileModificationTime))
            qWarning("catalogue: could not date %s", qPrintable(arquivo.fileName()));
    }

    QJsonArray linhas;
    QJsonObject revisoes;
    const auto pedido = [&](int minutos,
                            const QString &projeto,
                            const QString &thread,
                            const QString &demanda,
                            const QString &texto,
                            const QString &titulo,
                            const QJsonValue &pai = QJsonValue::Null) {
        linhas.append(QJsonObject{{"at", antes(minutos)},
                                  {"transcript", texto},
                                  {"session", projeto},
                                  {"title", projeto},
                                  {"delivered", true},
                                  {"source", "texto"},
                                  {"parent", pai},
                                  {"thread", thread},
                                  {"demandaId", demanda},
                                  {"tituloDaThread", titulo},
                                  {"audio", QJsonValue::Null},
                                  {"command", QJsonArray{}},
                                  {"exitCode", 0},
                                  {"output", ""}});
        return antes(minutos);
    };
    const auto relato = [&](int minutos,
                            const QString &projeto,
                            const QString &thread,
                            const QString &demanda,
                            const QString &texto,
                            const QString &tipo = QStringLiteral("report")) {
        linhas.append(QJsonObject{{"at", antes(minutos)},
                                  {"kind", tipo},
                                  {"demanda", demanda},
                                  {"threadDoRelato", thread},
                                  {"transcript", texto},
                                  {"session", projeto},
                                  {"title", projeto},
                                  {"delivered", true},
                                  {"source", tipo == QStringLiteral("ack")
                                                 ? QStringLiteral("recebimento")
                                                 : QStringLiteral("conclusão")}});
    };
    const auto manual = [&](int minutos,
                            const QString &projeto,
                            const QString &thread,
                            const QString &texto,
                            const QString &titulo) {
        linhas.append(QJsonObject{{"at", antes(minutos)},
                                  {"transcript", texto},
                                  {"session", projeto},
                                  {"title", projeto},
                                  {"delivered", true},
                                  {"source", "manual"},
                                  {"parent", QJsonValue::Null},
                                  {"thread", thread},
                                  {"demandaId", QJsonValue::Null},
                                  {"tituloDaThread", titulo},
                                  {"audio", QJsonValue::Null},
                                  {"command", QJsonArray{}},
                                  {"exitCode", 0},
                                  {"output", ""}});
    };
    // Waiting for the user, with a report that has a list of checkboxes and a link.
    pedido(190,
           kLoja,
           kThreadDaLoja,
           QStringLiteral("LN-1"),
           u(QStringLiteral("O carrinho perde os itens")),
           u(QStringLiteral("Carrinho perde itens")));
    relato(188, kLoja, kThreadDaLoja, QStringLiteral("LN-1"), u(QStringLiteral("recebido")),
           QStringLiteral("ack"));
    relato(70,
           kLoja,
           kThreadDaLoja,
           QStringLiteral("LN-1"),
           u(QStringLiteral("Corrigi o carrinho")) + QStringLiteral("\n\n- [x] ")
               + u(QStringLiteral("guardar")) + QStringLiteral("\n- [ ] ")
               + u(QStringLiteral("testar"))
               + QStringLiteral("\n\nhttps://example.org/carrinho\n"));
    // The agent still working.
    pedido(25,
           kLoja,
           QStringLiteral("loja-nova-0a02"),
           QStringLiteral("LN-2"),
           u(QStringLiteral("Mostrar o frete")),
           u(QStringLiteral("Frete")));
    // Approved; rework sent and answered; closed.
    const QString aprovado = pedido(60 * 30,
                                    kSite,
                                    QStringLiteral("site-0b01"),
                                    QStringLiteral("SI-1"),
                                    u(QStringLiteral("Trocar a foto")),
                                    u(QStringLiteral("Foto da capa")));
    relato(60 * 29, kSite, QStringLiteral("site-0b01"), QStringLiteral("SI-1"),
           u(QStringLiteral("Troquei a foto")));
    revisoes.insert(aprovado, QJsonObject{{"estado", "aprovado"}, {"revisadoEm", antes(60 * 28)}});
    const QString primeiro = pedido(60 * 6,
                                    kSite,
                                    QStringLiteral("site-0b02"),
                                    QStringLiteral("SI-2"),
                                    u(QStringLiteral("Formulário de contato")),
                                    u(QStringLiteral("Formulário")));
    relato(60 * 5, kSite, QStringLiteral("site-0b02"), QStringLiteral("SI-2"),
           u(QStringLiteral("Formulário pronto")));
    revisoes.insert(primeiro,
                    QJsonObject{{"estado", "reprovado"},
                                {"retrabalho", u(QStringLiteral("Falta validar"))},
                                {"revisadoEm", antes(60 * 4)}});
    pedido(60 * 4,
           kSite,
           QStringLiteral("site-0b02"),
           QStringLiteral("SI-3"),
           u(QStringLiteral("Falta validar")),
           QString(),
           primeiro);
    relato(60 * 3, kSite, QStringLiteral("site-0b02"), QStringLiteral("SI-3"),
           u(QStringLiteral("Validado")));
    pedido(60 * 50,
           kSite,
           QStringLiteral("site-0b03"),
           QStringLiteral("SI-4"),
           u(QStringLiteral("Atualizar o rodapé")),
           u(QStringLiteral("Rodapé")));
    revisoes.insert(QStringLiteral("site-0b03"),
                    QJsonObject{{"estado", "encerrada"}, {"revisadoEm", antes(60 * 48)}});
    manual(60 * 8, kCasa, QStringLiteral("casa-0c01"), u(QStringLiteral("Liguei para o técnico")),
           u(QStringLiteral("Conserto")));
    manual(30,
           QStringLiteral("Diário"),
           QStringLiteral("dia-") + QDate::currentDate().toString(Qt::ISODate),
           u(QStringLiteral("Reunião às 15h")),
           QString());
    QByteArray historia;
    for (const QJsonValue &l : std::as_const(linhas))
        historia += QJsonDocument(l.toObject()).toJson(QJsonDocument::Compact) + '\n';
    home.write(QStringLiteral(".quenvar/history.jsonl"), historia);
    gravar(home, QStringLiteral(".quenvar/reviews.json"), QJsonDocument(revisoes));

    const QString criada = antes(60 * 48);
    const auto tarefa = [&](const QString &id, const QString &titulo, int ordem) {
        return QJsonObject{{"id", id}, {"titulo", u(titulo)}, {"ordem", ordem}, {"criadaEm", criada}};
    };
    QJsonObject t1 = tarefa(QStringLiteral("tar-1a2b"), QStringLiteral("Revisar os preços"), 1);
    t1.insert("tags", QJsonArray{u(QStringLiteral("loja"))});
    t1.insert("vence", dia(0));
    t1.insert("link", "https://example.org/precos");
    t1.insert("notas", u(QStringLiteral("ver a planilha")));
    QJsonObject t2 = tarefa(QStringLiteral("tar-2b3c"), QStringLiteral("Enviar o orçamento"), 2);
    t2.insert("vence", dia(-1));
    t2.insert("tags", QJsonArray{u(QStringLiteral("cliente")), u(QStringLiteral("urgente"))});
    QJsonObject t3 = tarefa(QStringLiteral("tar-3c4d"), QStringLiteral("Backup da base"), 3);
    t3.insert("vence", dia(1));
    t3.insert("repeticaoTipo", "absolute");
    t3.insert("repeticaoPadrao", "{\"type\":\"days\",\"interval\":1}");
    QJsonObject t4 = tarefa(QStringLiteral("tar-4d5e"), QStringLiteral("Depois do lançamento"), 4);
    t4.insert("tipo", "cabecalho");
    QJsonObject t5 = tarefa(QStringLiteral("tar-5e6f"), QStringLiteral("Medir as visitas"), 5);
    t5.insert("nivel", 1);
    QJsonObject t6 = tarefa(QStringLiteral("tar-6f70"), QStringLiteral("Ligar"), 6);
    t6.insert("vence", dia(0, 23, 30));
    t6.insert("comHora", true);
    QJsonObject t7 = tarefa(QStringLiteral("tar-7a81"), QStringLiteral("Publicar a página"), 1);
    t7.insert("concluidaEm", antes(60));
    gravar(home,
           QStringLiteral(".quenvar/tarefas.json"),
           QJsonDocument(QJsonObject{{kLoja, QJsonArray{t1, t2, t3, t4, t5, t6}},
                                     {kSite, QJsonArray{t7}}}));
    gravar(home,
           QStringLiteral(".quenvar/etiquetas-descricoes.json"),
           QJsonDocument(QJsonObject{{u(QStringLiteral("loja")), u(QStringLiteral("Da vitrine"))}}));
    const auto contato = [&](const QString &id, const QString &nome, const QString &canal) {
        return QJsonObject{{"id", id},
                           {"nome", u(nome)},
                           {"canal", canal},
                           {"projetos", QJsonArray{kLoja}},
                           {"notas", u(QStringLiteral("prefere de manhã"))},
                           {"origem", QJsonArray{"quenvar"}},
                           {"criadoEm", criada}};
    };
    QJsonObject c1 = contato(QStringLiteral("ctt-0a1b2c3d"), QStringLiteral("Marina"), "whatsapp");
    c1.insert("telefone", "+5511987654321");
    QJsonObject c2 = contato(QStringLiteral("ctt-1b2c3d4e"), QStringLiteral("Equipe"), "gchat");
    c2.insert("endereco", "https://chat.example.org/loja");
    gravar(home,
           QStringLiteral(".quenvar/contatos.json"),
           QJsonDocument(QJsonObject{{"versao", 1}, {"contatos", QJsonArray{c1, c2}}}));
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    gravar(home,
           QStringLiteral(".quenvar/planejamento/") + hoje + QStringLiteral(".json"),
           QJsonDocument(QJsonObject{
               {"blocos",
                QJsonArray{QJsonObject{{"tarefa", "tar-1a2b"}, {"inicio", 9 * 60}, {"duracao", 60}},
                           QJsonObject{{"tarefa", "plano-0a1b2c3d"},
                                       {"inicio", 14 * 60},
                                       {"duracao", 30},
                                       {"naAgenda", ""}}}},
               {"itens",
                QJsonArray{QJsonObject{{"id", "plano-0a1b2c3d"},
                                       {"titulo", u(QStringLiteral("Separar as caixas"))}}}},
               {"foraDeHoje", QJsonArray{}}}));
    const auto evento = [&](const QString &id, const QString &resumo, int hora) {
        return QJsonObject{{"id", id},
                           {"summary", u(resumo)},
                           {"allDay", false},
                           {"start", dia(0, hora)},
                           {"end", dia(0, hora + 1)}};
    };
    // The coffee is under way whenever a view is looked at, from half an hour ago (not before
    // the day began) to an hour from now, so the colours of an event under way are always
    // among those checked; the meeting keeps its hour.
    const QDateTime comecoDeHoje(QDate::currentDate(), QTime(0, 0));
    const qint64 minutoDeAgora = comecoDeHoje.secsTo(QDateTime::currentDateTime()) / 60;
    QJsonObject cafe = evento(QStringLiteral("cafe"), QStringLiteral("Café"), 0);
    cafe.insert("start", iso(comecoDeHoje.addSecs(60 * std::max<qint64>(0, minutoDeAgora - 30))));
    cafe.insert("end", iso(comecoDeHoje.addSecs(60 * (minutoDeAgora + 60))));
    gravar(home,
           QStringLiteral(".quenvar/agenda-cache.json"),
           QJsonDocument(
               QJsonObject{{hoje,
                            QJsonObject{{"eventos",
                                         QJsonArray{cafe,
                                                    evento(QStringLiteral("vitrine"),
                                                           QStringLiteral("Reunião da vitrine"),
                                                           16)}},
                                        {"buscadoEm", iso(agora)}}}}));
    // Tomorrow's meeting, linked to a project by hand: the project's agenda shows it.
    QJsonObject amanha = evento(QStringLiteral("fornecedor"), QStringLiteral("Fornecedor"), 10);
    amanha.insert("start", dia(1, 10));
    amanha.insert("end", dia(1, 11));
    gravar(home,
           QStringLiteral(".quenvar/eventos-dos-projetos.json"),
           QJsonDocument(QJsonObject{
               {"fornecedor",
                QJsonObject{{"projeto", kLoja},
                            {"titulo", amanha.value("summary")},
                            {"evento", amanha}}}}));
}

QList<QWidget *> janelasVisiveis()
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out.append(w);
    return out;
}

// Lets what was posted while opening (layouts, deferred fills, the 12 ms table of the palette)
// happen before the window is read.
void assentar()
{
    assentarJanelas(150);
}

// A widget of the class, by its meta-object or, for a class without one, by its C++ type.
bool daClasse(QWidget *w, const char *classe)
{
    if (w->inherits(classe))
        return true;
    int status = 0;
    char *nome = abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &status);
    const bool igual = status == 0 && std::strcmp(nome, classe) == 0;
    std::free(nome);
    return igual;
}

QList<QWidget *> visiveisDaClasse(QWidget *janela, const char *classe)
{
    QList<QWidget *> out;
    for (QWidget *w : janela->findChildren<QWidget *>())
        if (w->isVisible() && daClasse(w, classe))
            out.append(w);
    return out;
}

// The board builds its cards over the turns after its first frame, which a busy machine spreads
// past a fixed wait: read it once they are there.
void esperarOsCartoesDoKanban()
{
    ateQue([] {
        for (QWidget *w : janelasVisiveis())
            if (!visiveisDaClasse(w, "CartaoDoKanban").isEmpty())
                return true;
        return false;
    });
    assentar();
}

// The notices posted, each drawn as the desktop's balloon would show it: its title over its
// text, in a window of its own the check reads.
void mostrarAvisos(FakeNotifications &avisos)
{
    const std::lock_guard trava(avisos.mutex);
    for (const FakeNotifications::Post &post : avisos.posts) {
        auto *balao = new QWidget(nullptr, Qt::ToolTip);
        balao->setAttribute(Qt::WA_DeleteOnClose);
        balao->setObjectName(QStringLiteral("balaoDoAviso"));
        // A desktop's balloon is a window named by its notice's title.
        balao->setWindowTitle(post.title);
        auto *coluna = new QVBoxLayout(balao);
        auto *titulo = new QLabel(post.title, balao);
        titulo->setObjectName(QStringLiteral("titulo"));
        auto *texto = new QLabel(post.body, balao);
        texto->setObjectName(QStringLiteral("texto"));
        coluna->addWidget(titulo);
        coluna->addWidget(texto);
        balao->show();
    }
}

} // namespace

struct CatalogoDeVistas::Partes
{
    AtalhosDoCatalogo *atalhosDoSistema = new AtalhosDoCatalogo;
    std::unique_ptr<HotKeyManager> atalhos = std::make_unique<HotKeyManager>(
        std::unique_ptr<GlobalShortcuts>(atalhosDoSistema));
    std::shared_ptr<FakeSleepInhibitor> inibidor = std::make_shared<FakeSleepInhibitor>();
    Acordado acordado{Acordado::Pecas{inibidor, {}, {}}};
    PecasFalsasDoAssistente assistente;
    std::unique_ptr<AppDelegate> delegado;
    QPointer<QWidget> principal;
    // Menus and modal windows that ran a loop of their own, closed by the watch.
    int menusDeLaco = 0;
    // Alerts shown as the application shows them on a desktop, not only logged.
    bool alertasNaTela = false;
    // Jobs put off for later run at once.
    bool agendarNaHora = false;
};

CatalogoDeVistas::CatalogoDeVistas(const TestHome &home)
    : m_home(home)
    , m_partes(std::make_unique<Partes>())
{
    fecharOsPaineisDoProcesso();
    semear(home);
    UserDefaults::setValue(AssistenteDaPrimeiraAbertura::kConcluida, true);
    UserDefaults::setString(QStringLiteral("contatos.noSistema"), QStringLiteral("desligado"));
}

CatalogoDeVistas::~CatalogoDeVistas()
{
    m_partes->delegado.reset();
    PoliticaDeAtivacao::reiniciar();
    fecharOsPaineisDoProcesso();
}

void CatalogoDeVistas::fecharOsPaineisDoProcesso()
{
    Flags::shared().fechar();
    TagsDaTarefa::shared().fechar();
    AnexosDaThread::shared().fechar();
    VisaoDosProjetos::shared().setAberta(false);
    if (InboxModel::shared().migrating) {
        InboxModel::shared().migrating.reset();
        InboxModel::shared().avisar();
    }
}

AppDelegate &CatalogoDeVistas::delegado()
{
    if (m_partes->delegado)
        return *m_partes->delegado;
    AppSettings::redefinirParaTeste();
    InboxEmbutido::redefinirParaTeste();
    CaptureState::redefinirParaTeste();
    // Read from this view's home.
    EventosDosProjetos::redefinirParaTeste();
    AppDelegate::Pecas p;
    const auto ambiente = std::make_shared<AmbienteDaAplicacaoDeTeste>();
    p.ambiente = ambiente;
    p.atalhos = m_partes->atalhos.get();
    p.acordado = &m_partes->acordado;
    // Timers of the start-up sequence never fire: the catalogue opens what it names.
    ambiente->ganchos.agendar
        = [partes = m_partes.get()](std::chrono::milliseconds, std::function<void()> job) {
              if (partes->agendarNaHora)
                  job();
          };
    if (m_partes->alertasNaTela)
        ambiente->ganchos.alerta = &AlertaModal::mostrar;
    ambiente->semServicosDoArranque();
    p.captura = [] { return std::make_unique<FakeAudioCapture>(); };
    p.assistente = m_partes->assistente.pecas();
    m_partes->delegado = std::make_unique<AppDelegate>(std::move(p));
    m_partes->delegado->ligarGanchos();
    return *m_partes->delegado;
}

DemandsModel &CatalogoDeVistas::modelo()
{
    return delegado().modeloPrincipal();
}

QWidget *CatalogoDeVistas::janelaPrincipal()
{
    if (m_partes->principal)
        return m_partes->principal;
    AppDelegate &d = delegado();
    DemandsModel &m = d.modeloPrincipal();
    d.demands().show();
    m.leitura().recarregar();
    ateQue([&] { return !m.threads().isEmpty(); });
    m.setFiltroProjeto(kLoja);
    m.setSelecionada(kThreadDaLoja);
    m.cargaDasTarefas().carregarTarefas();
    m.setTarefaEmFoco(QStringLiteral("tar-1a2b"));
    assentar();
    m_partes->principal = d.demands().window();
    return m_partes->principal;
}

bool CatalogoDeVistas::menuDeContexto(QWidget *janela, const char *classe, int indice)
{
    // From the `indice`-th on, the first one that has a menu to show (a row without a file,
    // say, offers none).
    const QList<QWidget *> achados = visiveisDaClasse(janela, classe);
    const auto abriu = [this](QWidget *alvo, const QPoint &ponto) {
        const int antes = m_partes->menusDeLaco;
        const QWidget *popupAntes = QApplication::activePopupWidget();
        QContextMenuEvent evento(QContextMenuEvent::Mouse, ponto, alvo->mapToGlobal(ponto));
        QApplication::sendEvent(alvo, &evento);
        return QApplication::activePopupWidget() != popupAntes || m_partes->menusDeLaco != antes;
    };
    for (qsizetype i = indice; i < achados.size(); ++i) {
        QWidget *alvo = achados.at(i);
        // In a list, its first rows in turn: a heading or a placeholder row has no menu.
        if (auto *vista = qobject_cast<QAbstractItemView *>(alvo); vista && vista->model()) {
            const int linhas = std::min(vista->model()->rowCount(vista->rootIndex()), 8);
            for (int linha = 0; linha < linhas; ++linha) {
                const QModelIndex celula = vista->model()->index(linha, 0, vista->rootIndex());
                const QRect onde = vista->visualRect(celula);
                if (onde.isValid() && abriu(vista->viewport(), onde.center()))
                    return true;
            }
            continue;
        }
        // A text area takes the mouse's menu on its viewport.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(alvo))
            alvo = area->viewport();
        if (abriu(alvo, alvo->rect().center()))
            return true;
    }
    return false;
}

bool CatalogoDeVistas::clicar(QWidget *janela, const char *classe, const QString &texto)
{
    for (QWidget *w : visiveisDaClasse(janela, classe)) {
        auto *b = qobject_cast<QAbstractButton *>(w);
        if (!b)
            continue;
        if (texto.isEmpty() || b->text().contains(texto) || b->toolTip().contains(texto)
            || b->objectName() == texto) {
            b->click();
            return true;
        }
    }
    return false;
}

bool CatalogoDeVistas::percorrer(const Vista &vista, const std::function<void(QWidget *)> &visitar)
{
    const QList<QWidget *> antes = janelasVisiveis();
    QSet<QWidget *> visitadas;
    QList<QPointer<QWidget>> abertas;
    const auto visitarUma = [&](QWidget *w) {
        if (!w || visitadas.contains(w))
            return;
        visitadas.insert(w);
        abertas.append(w);
        visitar(w);
    };
    // A menu or a modal window that runs a loop of its own is read while it runs, then closed,
    // which gives the opener back.
    bool abrindo = true;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!abrindo)
            return;
        for (QWidget *w : {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
            if (w && !antes.contains(w)) {
                ++m_partes->menusDeLaco;
                // A menu kept and shown again is read once, and closed every time. One its
                // opener rebuilt meanwhile is gone.
                const QPointer<QWidget> guarda(w);
                if (!visitadas.contains(w)) {
                    // A menu is filled before it shows; a window may still be filling.
                    if (!w->inherits("QMenu"))
                        assentar();
                    if (guarda)
                        visitarUma(guarda);
                }
                if (guarda)
                    guarda->close();
            }
        }
    });
    vigia.start();
    vista.abrir(*this);
    assentar();
    abrindo = false;
    vigia.stop();
    // A visit may close a window, and closing one may delete others of the list.
    QList<QPointer<QWidget>> abertasAgora;
    for (QWidget *w : janelasVisiveis())
        if (!antes.contains(w))
            abertasAgora.append(w);
    for (const QPointer<QWidget> &w : std::as_const(abertasAgora))
        if (w)
            visitarUma(w);
    const bool abriu = !visitadas.isEmpty();
    // Menus first: closing a window under an open popup leaves the popup without its parent.
    for (auto it = abertas.rbegin(); it != abertas.rend(); ++it)
        if (*it && (*it)->isVisible())
            (*it)->close();
    m_partes->principal.clear();
    m_partes->delegado.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *w : janelasVisiveis())
        if (!antes.contains(w))
            w->hide();
    // No popup outlives its view: the next one's menus would not get the pointer.
    for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    // The windows kept for the life of the process are built afresh by the next view, in the
    // language of its run.
    PainelDaCaptura::redefinirParaTeste();
    JanelaDoInbox::redefinirParaTeste();
    delete AgentesWindowController::compartilhado().window();
    PoliticaDeAtivacao::reiniciar();
    return abriu;
}

std::string CatalogoDeVistas::nomeDeTeste(int indice)
{
    QString limpo;
    bool maiuscula = true;
    for (const QChar c : vistas().at(indice).nome.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber() && c.unicode() < 128) {
            limpo += maiuscula ? c.toUpper() : c;
            maiuscula = false;
        } else if (c.isSpace() || c == u'-') {
            maiuscula = true;
        }
    }
    return limpo.toStdString();
}

const QList<CatalogoDeVistas::Vista> &CatalogoDeVistas::vistas()
{
    using C = CatalogoDeVistas;
    const auto naPrincipal = [](std::function<void(C &, DemandsModel &)> abrir) {
        return [abrir](C &c) {
            c.janelaPrincipal();
            abrir(c, c.modelo());
            assentar();
        };
    };
    const auto contexto = [](const char *classe, int indice = 0) {
        return [classe, indice](C &c) {
            QWidget *janela = c.janelaPrincipal();
            // The first read rebuilds the rows and the thread's header: a menu opened before
            // it would lose its widget.
            ateQue([&] { return !c.modelo().primeiraCarga(); });
            assentar();
            // A widget may get its menu once the model's answer is in, and a late reload may
            // close a menu before it was read: ask again until one was read.
            const int lidos = c.m_partes->menusDeLaco;
            ateQue([&] {
                if (c.m_partes->menusDeLaco != lidos)
                    return true;
                if (!QApplication::activePopupWidget())
                    c.menuDeContexto(janela, classe, indice);
                return false;
            });
        };
    };
    static const QList<Vista> lista = [&] {
        QList<Vista> lista{
            {QStringLiteral("janela principal"),
             {QStringLiteral("gui/mainwindow/DemandsView.cpp")},
             [](C &c) { c.janelaPrincipal(); }},
            {QStringLiteral("pedido a caminho"), {}, naPrincipal([](C &, DemandsModel &m) {
                 // A dictation from the phone still being transcribed, at the top of the list with
                 // where it came from under it.
                 DemandsModel::EmTriagem e;
                 e.chave = QStringLiteral("loja-nova-0a09");
                 e.origem = Pipeline::nomeDaOrigem(QStringLiteral("iphone"));
                 e.fase = {DemandsModel::EmTriagem::Fase::Tipo::transcrevendo, {}};
                 e.em = QDateTime::currentDateTimeUtc();
                 m.setTriagem({e});
             })},
            {QStringLiteral("atalhos do teclado"),
             {QStringLiteral("gui/mainwindow/screens/TelaDeAtalhos.cpp")},
             naPrincipal([](C &, DemandsModel &m) { m.setAtalhosAbertos(true); })},
            {QStringLiteral("paleta de threads"),
             {QStringLiteral("gui/navigation/PaletaDeThreads.cpp")},
             naPrincipal([](C &, DemandsModel &m) { m.daLista().abrirPaleta(); })},
            {QStringLiteral("paleta de comandos"), {}, naPrincipal([](C &, DemandsModel &m) {
                 m.dosComandos().abrirComandos();
                 m.dosComandos().carregarComandos();
             })},
            {QStringLiteral("busca geral"), {}, naPrincipal([](C &, DemandsModel &m) {
                 m.daBusca().abrirBuscaGeral();
                 m.daBusca().setTextoDaBuscaGeral(QStringLiteral("carrinho"));
             })},
            {QStringLiteral("seletor de projeto"), {}, naPrincipal([](C &, DemandsModel &m) {
                 m.daLista().abrirSeletorDeProjeto();
             })},
            {QStringLiteral("tela de etiquetas"),
             {QStringLiteral("gui/mainwindow/screens/TelaDeEtiquetas.cpp")},
             naPrincipal([](C &, DemandsModel &m) { m.dasEtiquetas().abrirEtiquetas(); })},
            {QStringLiteral("visão dos projetos"),
             {QStringLiteral("gui/navigation/TelaDeProjetos.cpp")},
             naPrincipal([](C &, DemandsModel &m) { m.dosComandos().abrirVisaoDosProjetos(); })},
            {QStringLiteral("material de referência"),
             {QStringLiteral("gui/references/TelaDeAnexos.cpp")},
             naPrincipal([](C &, DemandsModel &m) { m.dosComandos().abrirAnexos(kLoja); })},
            {QStringLiteral("contatos"), {}, naPrincipal([](C &, DemandsModel &m) {
                 m.dosContatos().abrirContatos();
             })},
            {QStringLiteral("faixa de revisão"), {}, naPrincipal([](C &, DemandsModel &m) {
                 m.revisao().alternarRevisao();
             })},
            {QStringLiteral("editor de projeto"),
             {QStringLiteral("gui/projects/ModalDoProjeto.cpp")},
             naPrincipal([](C &, DemandsModel &m) { m.doProjeto().abrirEdicaoDoProjeto(); })},
            {QStringLiteral("confirmação de exclusão do projeto"),
             {},
             naPrincipal(
                 [](C &, DemandsModel &m) { m.doProjeto().pedirExclusaoDoProjeto(std::nullopt); })},
            {QStringLiteral("editor de tarefa"),
             {QStringLiteral("gui/tasks/EditoresDaTarefa.cpp")},
             naPrincipal([](C &, DemandsModel &m) {
                 m.colunaDeTarefas().entrarNasTarefas();
                 m.setTarefaEmFoco(QStringLiteral("tar-1a2b"));
                 m.colunaDeTarefas().abrirEdicaoDaTarefa();
             })},
            {QStringLiteral("adiamento de tarefa"), {}, naPrincipal([](C &, DemandsModel &m) {
                 m.colunaDeTarefas().entrarNasTarefas();
                 m.setTarefaEmFoco(QStringLiteral("tar-1a2b"));
                 m.colunaDeTarefas().abrirAdiamento();
             })},
            {QStringLiteral("criação de tarefa"), {}, naPrincipal([](C &, DemandsModel &m) {
                 m.colunaDeTarefas().entrarNasTarefas();
                 m.colunaDeTarefas().abrirCriacaoDeTarefa(false);
             })},
            {QStringLiteral("filtro de tarefas"), {}, naPrincipal([](C &, DemandsModel &m) {
                 m.colunaDeTarefas().entrarNasTarefas();
                 m.colunaDeTarefas().abrirFiltroDeTarefas();
             })},
            {QStringLiteral("etiquetas da tarefa"), {}, naPrincipal([](C &, DemandsModel &m) {
                 m.colunaDeTarefas().entrarNasTarefas();
                 m.setTarefaEmFoco(QStringLiteral("tar-1a2b"));
                 m.colunaDeTarefas().abrirEtiquetasDaTarefa();
             })},
            {QStringLiteral("enviar tarefa ao orquestrador"),
             {QStringLiteral("gui/widgets/PainelModal.cpp")},
             naPrincipal([](C &, DemandsModel &m) {
                 m.colunaDeTarefas().pedirEnvioAoOrquestrador(QStringLiteral("tar-1a2b"));
             })},
            {QStringLiteral("flags"), {}, naPrincipal([](C &, DemandsModel &) {
                 Flags::shared().abrir(std::nullopt);
             })},
            {QStringLiteral("confirmação de aprovação"), {}, naPrincipal([](C &, DemandsModel &m) {
                 m.setFoco(DemandsModel::Foco::demandas);
                 m.daThread().decisoes().pedirAprovacao();
             })},
            {QStringLiteral("menu de uma thread da lista"),
             {QStringLiteral("gui/mainwindow/list/ColunaDaLista.cpp")},
             [](C &c) {
                 QWidget *janela = c.janelaPrincipal();
                 for (QWidget *coluna : visiveisDaClasse(janela, "ColunaDaLista"))
                     if (c.menuDeContexto(coluna, "QListView"))
                         return;
             }},
            {QStringLiteral("menu de uma tarefa"),
             {QStringLiteral("gui/mainwindow/tasks/ColunaDasTarefas.cpp")},
             [](C &c) {
                 QWidget *janela = c.janelaPrincipal();
                 for (QWidget *coluna : visiveisDaClasse(janela, "ColunaDasTarefas"))
                     if (c.menuDeContexto(coluna, "QAbstractItemView"))
                         return;
             }},
            {QStringLiteral("menu de um registro da timeline"),
             {QStringLiteral("gui/mainwindow/thread/timeline/RegistroDaTimeline.cpp")},
             [](C &c) {
                 // Manual records are the timeline's records.
                 QWidget *janela = c.janelaPrincipal();
                 c.modelo().setFiltroProjeto(kCasa);
                 c.modelo().setSelecionada(QStringLiteral("casa-0c01"));
                 assentar();
                 c.menuDeContexto(janela, "RegistroDaTimeline");
             }},
            {QStringLiteral("menu do relato"),
             {QStringLiteral("gui/mainwindow/thread/timeline/BlocoDaConversa.cpp")},
             contexto("BlocoDaConversa")},
            {QStringLiteral("menu do cabeçalho da thread"),
             {QStringLiteral("gui/mainwindow/thread/CabecalhoDaThread.cpp")},
             contexto("CabecalhoDaThread")},
            {QStringLiteral("menu de uma ficha de referência"),
             {QStringLiteral("gui/mainwindow/strips/FaixaDeReferencias.cpp")},
             contexto("FichaDaFaixa")},
            {QStringLiteral("menu do projeto"),
             {QStringLiteral("gui/mainwindow/common/MenuDoProjeto.cpp")},
             [](C &c) {
                 QWidget *janela = c.janelaPrincipal();
                 for (QWidget *w : visiveisDaClasse(janela, "QToolButton")) {
                     auto *b = static_cast<QToolButton *>(w);
                     if (b->menu()
                         && b->objectName().contains(QStringLiteral("projeto"),
                                                     Qt::CaseInsensitive)) {
                         b->showMenu();
                         return;
                     }
                 }
             }},
            {QStringLiteral("menu da bandeja"),
             {QStringLiteral("app/FiacaoDaBandeja.cpp"),
              QStringLiteral("gui/shell/IconeDeStatus.cpp")},
             [](C &c) {
                 AppDelegate &d = c.delegado();
                 d.buildStatusItem();
                 d.rebuildMenu();
                 d.menu().popup(QPoint(20, 20));
             }},
            {QStringLiteral("menu principal"),
             {QStringLiteral("gui/shell/MenuPrincipal.cpp")},
             [](C &c) {
                 c.janelaPrincipal();
                 c.delegado().construirMenuPrincipal();
             }},
            {QStringLiteral("janela de imagem"),
             {QStringLiteral("gui/annotation/JanelaDeImagem.cpp")},
             [](C &c) {
                 c.delegado();
                 const QString arquivo = c.home().file(QStringLiteral("imagem.png"));
                 QImage imagem(320, 200, QImage::Format_RGB32);
                 imagem.fill(Qt::darkCyan);
                 imagem.save(arquivo);
                 JanelasDeImagem::shared().abrir(
                     arquivo, kThreadDaLoja + QStringLiteral(".1"), u(QStringLiteral("imagem")));
             }},
            {QStringLiteral("menu de um evento do planejamento"),
             {QStringLiteral("gui/planner/CaixaDoEvento.cpp")},
             [](C &c) {
                 c.janelaPrincipal();
                 c.delegado().abrirPlanejamento(c.modelo(), QDateTime::currentDateTime());
                 assentar();
                 for (QWidget *w : janelasVisiveis())
                     if (c.menuDeContexto(w, "CaixaDoEvento"))
                         return;
             }},
            {QStringLiteral("menu de um nó do mapa mental"),
             {QStringLiteral("mindmap/views/VuvudiriziNodeView.cpp")},
             [](C &c) {
                 c.janelaPrincipal();
                 c.modelo().doProjeto().abrirMapaMental();
                 assentar();
                 if (auto *m = c.delegado().mapa(kLoja))
                     c.menuDeContexto(m->window(), "VuvudiriziNodeView", 1);
             }},
            {QStringLiteral("menu dos eventos do dia"),
             {QStringLiteral("gui/projects/EventosDoDia.cpp")},
             [](C &c) {
                 // Past events fold away: shown, the seeded ones have rows at any hour of the day.
                 MostraPassados::shared().setValor(true);
                 c.delegado().janelasSecundarias().abrirDiaEmFoco(QDate::currentDate());
                 assentar();
                 for (QWidget *w : janelasVisiveis())
                     for (QWidget *eventos : visiveisDaClasse(w, "EventosDoDia"))
                         if (c.menuDeContexto(eventos, "Composicao::LinhaDaLista"))
                             return;
             }},
            {QStringLiteral("projeto novo"),
             {QStringLiteral("gui/projects/NovoProjetoWindowController.cpp"),
              QStringLiteral("gui/projects/NovoProjetoView.cpp")},
             [](C &c) { c.delegado().novoProjeto().show(QString()); }},
            {QStringLiteral("janela de composição"),
             {QStringLiteral("gui/compose/ComporDemandaWindowController.cpp"),
              QStringLiteral("gui/compose/ComporDemandaView.cpp")},
             [](C &c) { c.delegado().abrirCompositor(); }},
            {QStringLiteral("painel de texto"),
             {QStringLiteral("gui/widgets/PainelFlutuante.cpp"),
              QStringLiteral("gui/compose/TextInputController.cpp")},
             [](C &c) { c.delegado().alternarPainelDeTexto(); }},
            {QStringLiteral("processos dos agentes"),
             {QStringLiteral("gui/agents/ProcessosWindowController.cpp")},
             [](C &c) {
                 c.delegado().abrirProcessos();
                 // Read as it stands once the first reading of the processes is in.
                 ateQue([] { return ProcessosDosAgentes::shared().lidoEm().has_value(); });
             }},
            {QStringLiteral("agentes com função"),
             {QStringLiteral("gui/agents/AgentesWindowController.cpp")},
             [](C &c) { c.delegado().abrirAgentes(); }},
            {QStringLiteral("kanban"),
             {QStringLiteral("gui/kanban/KanbanWindowController.cpp"),
              QStringLiteral("gui/widgets/JanelaSecundaria.cpp")},
             [](C &c) {
                 c.janelaPrincipal();
                 c.modelo().colunaDeTarefas().abrirKanban();
                 esperarOsCartoesDoKanban();
             }},
            {QStringLiteral("menu de um cartão do kanban"),
             {QStringLiteral("gui/kanban/CartaoDoKanban.cpp")},
             [](C &c) {
                 c.janelaPrincipal();
                 c.modelo().colunaDeTarefas().abrirKanban();
                 esperarOsCartoesDoKanban();
                 for (QWidget *w : janelasVisiveis())
                     if (c.menuDeContexto(w, "CartaoDoKanban"))
                         return;
             }},
            {QStringLiteral("mapa mental das tarefas"),
             {QStringLiteral("gui/mindmap/MapaMentalWindowController.cpp"),
              QStringLiteral("mindmap/views/VuvudiriziCanvasView.cpp")},
             [](C &c) {
                 c.janelaPrincipal();
                 c.modelo().doProjeto().abrirMapaMental();
             }},
            {QStringLiteral("planejamento do dia"),
             {QStringLiteral("gui/planner/PlanejamentoWindowController.cpp"),
              QStringLiteral("gui/planner/GradeDoDiaView.cpp")},
             [](C &c) {
                 c.janelaPrincipal();
                 c.delegado().abrirPlanejamento(c.modelo(), QDateTime::currentDateTime());
             }},
            {QStringLiteral("primeira abertura"),
             {QStringLiteral("gui/assistant/PrimeiraAberturaWindowController.cpp")},
             [](C &c) { c.delegado().primeiraAbertura().show(); }},
            {QStringLiteral("aviso de gravação"),
             {QStringLiteral("gui/intake/HUDController.cpp")},
             [](C &c) { c.delegado().hud().show(false); }},
            {QStringLiteral("captura de tecla"),
             {QStringLiteral("gui/shell/KeyCaptureController.cpp")},
             [](C &c) { c.delegado().capturaDeTecla().begin([] {}, [](quint32, quint64) {}); }},
            {QStringLiteral("lançador"),
             {QStringLiteral("gui/navigation/Lancador.cpp")},
             [](C &c) { c.delegado().lancador().abrir(); }},
            {QStringLiteral("checklist do projeto"),
             {},
             [](C &c) { c.delegado().janelasSecundarias().abrirChecklist(kLoja); }},
            {QStringLiteral("janela de uma etiqueta"),
             {},
             [](C &c) {
                 c.delegado().janelasSecundarias().abrirEtiqueta(u(QStringLiteral("loja")));
             }},
            {QStringLiteral("janela de uma thread"),
             {},
             [](C &c) { c.delegado().janelasSecundarias().abrirThreadEmFoco(kThreadDaLoja); }},
            {QStringLiteral("janela de um dia"),
             {},
             [](C &c) { c.delegado().janelasSecundarias().abrirDiaEmFoco(QDate::currentDate()); }},
            {QStringLiteral("inbox"),
             {QStringLiteral("inbox/window/JanelaDoInbox.cpp")},
             [](C &c) {
                 c.delegado();
                 InboxEmbutido::abrirInbox();
             }},
            {QStringLiteral("captura do inbox"),
             {QStringLiteral("inbox/capture/PainelDaCaptura.cpp")},
             [](C &c) {
                 c.delegado();
                 InboxEmbutido::abrirCaptura();
             }},
            {QStringLiteral("visualizador de imagem do inbox"),
             {QStringLiteral("inbox/window/VisualizadorDeImagem.cpp")},
             [](C &c) {
                 c.delegado();
                 // Kept for the process: built afresh in this run's language.
                 VisualizadorDeImagem::redefinirParaTeste();
                 QImage imagem(320, 200, QImage::Format_RGB32);
                 imagem.fill(Qt::darkCyan);
                 VisualizadorDeImagem::shared().show(imagem, std::nullopt);
             }},
            {QStringLiteral("prévia de arquivo do inbox"),
             {QStringLiteral("inbox/window/PreviaDeArquivo.cpp")},
             [](C &c) {
                 c.delegado();
                 PreviaDeArquivo::redefinirParaTeste();
                 const QString relativo = u(QStringLiteral("notas")) + QStringLiteral(".txt");
                 c.home().write(relativo, u(QStringLiteral("uma linha")).toUtf8());
                 PreviaDeArquivo::shared().toggle(c.home().file(relativo));
             }},
            {QStringLiteral("seleção de uma área da tela"),
             {QStringLiteral("gui/annotation/CapturaDaTela.cpp")},
             [](C &c) {
                 c.delegado();
                 CapturaDaTela::capturadorDaSobreposicao()->capturar(
                     c.home().file(QStringLiteral("captura.png")),
                     [](const std::optional<QString> &) {});
             }},
            {QStringLiteral("folha da chave da sincronia"),
             {QStringLiteral("gui/settings/CartaoDaChaveDaSincronia.cpp")},
             [](C &c) {
                 SecoesDosAjustes::selecionar(SecoesDosAjustes::Secao::sistema);
                 c.delegado().ajustes().show();
                 assentar();
                 for (QWidget *w : janelasVisiveis())
                     if (auto *cartao = w->findChild<CartaoDaChaveDaSincronia *>()) {
                         cartao->abrirFolha();
                         return;
                     }
             }},
            {QStringLiteral("evento da agenda para o projeto"),
             {QStringLiteral("gui/projects/SeletorDeEventoParaProjeto.cpp")},
             [](C &c) {
                 c.janelaPrincipal();
                 SeletorDeEventoParaProjeto::abrir(kLoja);
             }},
            {QStringLiteral("lista do vocabulário do ditado"),
             {QStringLiteral("gui/settings/SecaoDoDitado.cpp")},
             [](C &c) {
                 SecoesDosAjustes::selecionar(SecoesDosAjustes::Secao::ditado);
                 c.delegado().ajustes().show();
                 ateQue([&] {
                     for (QWidget *w : janelasVisiveis())
                         for (QWidget *b : visiveisDaClasse(w, "QPushButton"))
                             if (b->objectName() == u"verVocabulario" && b->isEnabled())
                                 return c.clicar(
                                     w, "QPushButton", QStringLiteral("verVocabulario"));
                     return false;
                 });
             }},
            {QStringLiteral("chave privada da hospedagem"),
             {QStringLiteral("gui/settings/AjustesDaHospedagem.cpp")},
             [](C &c) {
                 SecoesDosAjustes::selecionar(SecoesDosAjustes::Secao::hospedagem);
                 c.delegado().ajustes().show();
                 assentar();
                 for (QWidget *w : janelasVisiveis())
                     if (c.clicar(w, "QPushButton", QStringLiteral("escolherChave")))
                         return;
             }},
            {QStringLiteral("pasta do inbox"),
             {QStringLiteral("gui/settings/AjustesDoInbox.cpp")},
             [](C &c) {
                 SecoesDosAjustes::selecionar(SecoesDosAjustes::Secao::inbox);
                 c.delegado().ajustes().show();
                 assentar();
                 for (QWidget *w : janelasVisiveis())
                     if (c.clicar(w, "QPushButton", QStringLiteral("escolherPasta")))
                         return;
             }},
            {QStringLiteral("sincronia do planejamento com a agenda"),
             {QStringLiteral("gui/planner/SincroniaDoPlano.cpp")},
             [](C &c) {
                 c.janelaPrincipal();
                 c.delegado().abrirPlanejamento(c.modelo(), QDateTime::currentDateTime());
                 assentar();
                 for (QWidget *w : janelasVisiveis())
                     if (c.clicar(w, "QPushButton", QStringLiteral("sincronizar")))
                         return;
             }},
            {QStringLiteral("editor das colunas do kanban"),
             {QStringLiteral("gui/kanban/EditorDeColunas.cpp")},
             [](C &c) {
                 c.janelaPrincipal();
                 c.modelo().colunaDeTarefas().abrirKanban();
                 assentar();
                 if (KanbanWindowController *quadro = c.delegado().quadro(kLoja))
                     quadro->modelo().abrirColunas();
             }},
            {QStringLiteral("acompanhamento de uma execução"),
             {QStringLiteral("gui/agents/JanelasDeAcompanhamento.cpp")},
             [](C &c) {
                 auto *fonte = new FonteDeTeste(QStringLiteral("/catalogo/loja"), kLoja);
                 fonte->setParent(&c.delegado());
                 fonte->trabalhar(true, 75);
                 fonte->definirTarefas({{QStringLiteral("1"),
                                         u(QStringLiteral("Ler o carrinho")),
                                         u(QStringLiteral("Lendo o carrinho")),
                                         QStringLiteral("in_progress")}});
                 fonte->acrescentar(EventoDoStream::Tipo::texto,
                                    u(QStringLiteral("Vou ler o carrinho")));
                 fonte->acrescentar(EventoDoStream::Tipo::ferramenta, u(QStringLiteral("Read")));
                 JanelasDeAcompanhamento::shared().abrir(fonte);
             }},
            {QStringLiteral("escolha da thread de um registro"),
             {QStringLiteral("gui/intake/EscolhaDeThreadWindow.cpp")},
             [](C &c) {
                 c.delegado().fiacaoDoDitado().perguntarThread(
                     kLoja, u(QStringLiteral("Liguei para o fornecedor")), [](const auto &) {});
             }},
            {QStringLiteral("menu de uma referência do relato"),
             {QStringLiteral("gui/mainwindow/thread/timeline/FichasDeReferencia.cpp")},
             contexto("FichaDeReferencia")},
            {QStringLiteral("menu de um bloco do planejamento"),
             {QStringLiteral("gui/planner/BlocoNaGrade.cpp")},
             [](C &c) {
                 c.janelaPrincipal();
                 c.delegado().abrirPlanejamento(c.modelo(), QDateTime::currentDateTime());
                 assentar();
                 for (QWidget *w : janelasVisiveis())
                     if (c.menuDeContexto(w, "BlocoNaGrade"))
                         return;
             }},
            {QStringLiteral("menu de uma conversa da missão"),
             {QStringLiteral("gui/missions/PainelDaMissao.cpp")},
             [](C &c) {
                 c.delegado();
                 // The missions come from the messaging service; this one is read as it stores it.
                 const auto missao = RegistrosDoTobrin::Missao::fromJson(
                     QJsonDocument::fromJson(
                         QStringLiteral(R"({"missao":"%1","id":"m1","status":"ativo","itens":[
                         {"id":"1","com":"%2","status":"ativo","slug":"s1","numero":"11"},
                         {"id":"2","com":"%3","status":"pausado","slug":"s2","numero":"12"}]})")
                             .arg(u(QStringLiteral("Tinta")),
                                  u(QStringLiteral("Loja A")),
                                  u(QStringLiteral("Loja B")))
                             .toUtf8())
                         .object());
                 if (!missao)
                     return;
                 auto *janela = new QWidget;
                 janela->setAttribute(Qt::WA_DeleteOnClose);
                 janela->setWindowTitle(u(QStringLiteral("Tinta")));
                 // A service that is not there: nothing is asked of it while the menu is read.
                 auto *modelo = new PendenciasDoTobrin(
                     QUrl(QStringLiteral("http://127.0.0.1:9")),
                     [] { return QDateTime::currentDateTime(); },
                     PendenciasDoTobrin::Defaults{},
                     {},
                     janela);
                 auto *coluna = new QVBoxLayout(janela);
                 coluna->addWidget(new PainelDaMissao(*missao, false, *modelo, {}, janela));
                 janela->resize(560, 640);
                 janela->show();
                 assentar();
                 for (QWidget *w : visiveisDaClasse(janela, "QToolButton"))
                     if (w->objectName() == u"menuDaConversa") {
                         static_cast<QToolButton *>(w)->showMenu();
                         return;
                     }
             }},
            {QStringLiteral("menu de um evento da agenda do projeto"),
             {QStringLiteral("gui/projects/AgendaDoProjeto.cpp"),
              QStringLiteral("gui/projects/PecasDosEventos.cpp")},
             [](C &c) {
                 QWidget *janela = c.janelaPrincipal();
                 c.modelo().colunaDeTarefas().entrarNasTarefas();
                 assentar();
                 for (QWidget *agenda : visiveisDaClasse(janela, "AgendaDoProjeto"))
                     if (c.menuDeContexto(agenda, "Composicao::LinhaDaLista"))
                         return;
             }},
            {QStringLiteral("impressão do checklist"),
             {QStringLiteral("gui/tasks/ImpressaoDoChecklist.cpp")},
             naPrincipal([](C &, DemandsModel &m) { m.dosComandos().imprimirChecklist(kLoja); })},
            {QStringLiteral("projeto para o link da tarefa"),
             {QStringLiteral("gui/tasks/SeletoresDoLink.cpp")},
             naPrincipal([](C &c, DemandsModel &m) {
                 m.colunaDeTarefas().entrarNasTarefas();
                 m.setTarefaEmFoco(QStringLiteral("tar-1a2b"));
                 m.colunaDeTarefas().abrirEdicaoDaTarefa();
                 assentar();
                 c.clicar(c.janelaPrincipal(), "QPushButton", QStringLiteral("associarProjeto"));
             })},
            {QStringLiteral("contato para o link da tarefa"),
             {},
             naPrincipal([](C &c, DemandsModel &m) {
                 m.colunaDeTarefas().entrarNasTarefas();
                 m.setTarefaEmFoco(QStringLiteral("tar-1a2b"));
                 m.colunaDeTarefas().abrirEdicaoDaTarefa();
                 assentar();
                 c.clicar(c.janelaPrincipal(), "QPushButton", QStringLiteral("associarContato"));
             })},
            {QStringLiteral("arquivos para o material de referência"),
             {QStringLiteral("gui/widgets/PainelDeArquivos.cpp")},
             naPrincipal([](C &c, DemandsModel &m) {
                 m.dosComandos().abrirAnexos(kLoja);
                 assentar();
                 // The add menu's "Files…", fourth after link, contact and note.
                 if (auto *menu
                     = c.janelaPrincipal()->findChild<QMenu *>(QStringLiteral("menuDeAdicionar"));
                     menu && menu->actions().size() > 3)
                     menu->actions().at(3)->trigger();
             })},
            {QStringLiteral("menu do texto de uma nota do mapa"),
             {QStringLiteral("mindmap/views/notes/NodeNoteTextView.cpp")},
             [](C &c) {
                 c.delegado();
                 // The task map offers no notes: the module's note text is read on its own.
                 auto *janela = new QWidget;
                 janela->setAttribute(Qt::WA_DeleteOnClose);
                 janela->setWindowTitle(traduzido(QStringLiteral("Nota")));
                 auto *coluna = new QVBoxLayout(janela);
                 auto *nota = new NodeNoteTextView(janela);
                 nota->setPlainText(u(QStringLiteral("Comprar fita")));
                 coluna->addWidget(nota);
                 janela->resize(420, 300);
                 janela->show();
                 assentar();
                 c.menuDeContexto(janela, "NodeNoteTextView");
             }},
            {QStringLiteral("confirmação de mudar o pai no mapa"),
             {},
             [](C &c) {
                 c.janelaPrincipal();
                 c.modelo().doProjeto().abrirMapaMental();
                 assentar();
                 MapaMentalWindowController *mapa = c.delegado().mapa(kLoja);
                 auto *tela = mapa ? mapa->window()->findChild<VuvudiriziCanvasView *>() : nullptr;
                 if (!tela)
                     return;
                 // A card dropped on another card asks before it changes its parent.
                 CanvasController &controle = tela->controller();
                 const QList<QUuid> ids = tela->nodeViews().keys();
                 for (const QUuid &id : ids)
                     for (const QUuid &alvo : ids) {
                         if (id == alvo || tela->changeParentBox())
                             continue;
                         const VuvudiriziNodeView *cartao = tela->nodeView(alvo);
                         const QPointF sobre = cartao->pos() + cartao->cardRect().center();
                         controle.beginOrUpdateFreeDrag(
                             id, QSizeF(0, 30), sobre, controle.layout());
                         controle.commitFreeDrag(id, QSizeF(0, 30), sobre, controle.layout());
                     }
             }},
            {QStringLiteral("migração de um item do inbox"),
             {},
             [](C &c) {
                 c.delegado();
                 InboxEmbutido::abrirInbox();
                 assentar();
                 InboxModel &inbox = InboxModel::shared();
                 InboxWebItem item;
                 item.id = 41;
                 item.kind = QStringLiteral("text");
                 item.text = u(QStringLiteral("Comprar fita"));
                 item.meta = u(QStringLiteral("do celular"));
                 inbox.items = {item};
                 inbox.selection = 0;
                 inbox.migrating = item;
                 inbox.avisar();
             }},
            {QStringLiteral("migração de uma tarefa"), {}, naPrincipal([](C &, DemandsModel &m) {
                 m.colunaDeTarefas().entrarNasTarefas();
                 m.setTarefaEmFoco(QStringLiteral("tar-1a2b"));
                 m.colunaDeTarefas().pedirMigracao();
             })},
            {QStringLiteral("revisão sem projeto vencido"),
             {},
             [](C &c) {
                 // Every project reviewed a moment ago: nothing is due.
                 for (const QString &pasta :
                      {QStringLiteral("loja-nova"), QStringLiteral("site"), QStringLiteral("casa")})
                     gravar(c.home(),
                            QStringLiteral("projects/") + pasta + QStringLiteral("/.quenvar.json"),
                            QJsonDocument(QJsonObject{
                                {"revisao", 7},
                                {"revisadoEm", iso(QDateTime::currentDateTimeUtc().addSecs(-60))},
                                {"criadoEm", iso(QDateTime::currentDateTimeUtc().addDays(-90))}}));
                 c.janelaPrincipal();
                 c.modelo().revisao().entrarNaRevisao();
                 assentar();
             }},
            {QStringLiteral("alerta de atalho não registrado"),
             {QStringLiteral("gui/shell/AlertaModal.cpp")},
             [](C &c) {
                 c.m_partes->alertasNaTela = true;
                 c.m_partes->atalhosDoSistema->aceitar = false;
                 c.delegado().registerHotKey();
             }},
            {QStringLiteral("alerta de atalho gravado"),
             {},
             [](C &c) {
                 c.m_partes->alertasNaTela = true;
                 c.m_partes->agendarNaHora = true;
                 AppDelegate &d = c.delegado();
                 d.discoverHotKey();
                 assentar();
                 // Shift+Ctrl+Space, pressed on the capture panel.
                 if (KeyCapturePanel *painel = d.capturaDeTecla().panel())
                     emit painel->teclaApertada(49,
                                                HotKeyCombo::FlagShift | HotKeyCombo::FlagControl);
             }},
            {QStringLiteral("aviso de teste da bandeja"),
             {},
             [](C &c) {
                 AppDelegate &d = c.delegado();
                 const auto antes = Notifier::backend();
                 const auto avisos = std::make_shared<FakeNotifications>();
                 Notifier::setBackend(avisos);
                 ItemDoMenu item;
                 item.tipo = ItemDoMenu::Tipo::acao;
                 item.acao = ItemDoMenu::Acao::testNotification;
                 d.executar(item);
                 Notifier::esperar();
                 Notifier::setBackend(antes);
                 mostrarAvisos(*avisos);
             }},
            {QStringLiteral("aviso da janela principal"), {}, naPrincipal([](C &, DemandsModel &m) {
                 // The seeded projects are due: the review opens, and its end says so.
                 m.revisao().entrarNaRevisao();
                 m.revisao().sairDaRevisao();
             })},
            // A picture taken from the screen: its row of buttons is the longest of the window's.
            {QStringLiteral("janela de imagem de uma captura"),
             {},
             [](C &c) {
                 c.janelaPrincipal();
                 const QString arquivo = c.home().file(QStringLiteral("captura.png"));
                 QImage imagem(320, 200, QImage::Format_RGB32);
                 imagem.fill(Qt::darkCyan);
                 imagem.save(arquivo);
                 // As when a project is active: its own button joins the row.
                 auto destino = std::make_shared<DestinoDaImagemDeTeste>();
                 destino->ganchos.inboxPronto = [antes = JanelasDeImagem::shared().destino()] {
                     return antes && antes->inboxPronto();
                 };
                 destino->ganchos.projetoAtivo = [] { return std::optional<QString>(kLoja); };
                 JanelasDeImagem::shared().definirDestino(destino);
                 JanelasDeImagem::shared().abrirCaptura(
                     arquivo, u(QStringLiteral("captura")), JanelasDeImagem::Leitura::agora);
             }},
        };
        // The settings window, on each of its sections.
        for (const SecoesDosAjustes::Secao secao : SecoesDosAjustes::todas()) {
            lista.append({QStringLiteral("ajustes: ") + SecoesDosAjustes::info(secao).id,
                          secao == SecoesDosAjustes::Secao::conta ? QStringList{QStringLiteral(
                              "gui/settings/AjustesWindowController.cpp")}
                                                                  : QStringList{},
                          [secao](C &c) {
                              SecoesDosAjustes::selecionar(secao);
                              c.delegado().ajustes().show();
                          }});
        }
        return lista;
    }();
    return lista;
}
