#include "base/navigation/TabelaDeComandos.h"

#include <algorithm>
#include <limits>

#include <QPointer>
#include <QUrl>

#include "base/agents/Canal.h"
#include "base/agents/PedidosDoAgente.h"
#include "base/config/Config.h"
#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Dobra.h"
#include "base/core/PonteDoInbox.h"
#include "base/core/Strings.h"
#include "base/journal/Agenda.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/screens/ModeloDosContatos.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/navigation/ModeloDaBuscaGeral.h"
#include "base/references/AnexosDaThread.h"
#include "base/shell/Acordado.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Flags.h"
#include "platform/DesktopOpener.h"

using Comando = DemandsModel::Comando;

namespace {

Acordado *g_acordadoDosComandos = nullptr;

// The action runs on the model only while it still exists.
std::function<void()> naJanelaDosComandos(DemandsModel &modelo,
                                          std::function<void(DemandsModel &)> acao)
{
    QPointer<DemandsModel> eu(&modelo);
    return [eu, acao = std::move(acao)] {
        if (eu)
            acao(*eu);
    };
}

int concluidasNaTabela(const QList<Tarefa> &tarefas)
{
    int n = 0;
    for (const Tarefa &t : tarefas) {
        if (t.concluidaEm && t.tipo != Tarefa::Tipo::cabecalho)
            ++n;
    }
    return n;
}

// Keeps the machine awake for the row's time and says until when.
void manterAcordadoPelaPaleta(DemandsModel &m, std::optional<double> segundos)
{
    Acordado &acordado = TabelaDeComandos::acordado();
    acordado.manter(segundos);
    if (!segundos) {
        m.setAviso(::traduzido(QStringLiteral("O computador pode dormir.")));
        return;
    }
    if (const std::optional<QString> prazo = acordado.descricaoDoPrazo())
        m.setAviso(::tr(QStringLiteral("Mantendo acordado %@"), *prazo));
    else
        m.setAviso(std::nullopt);
}

QString dobrarComando(const QString &texto)
{
    return Dobra::simples(texto);
}

bool ehLetraOuNumero(QChar c)
{
    return c.isLetterOrNumber();
}

QStringList palavrasDoTitulo(const QString &dobrado)
{
    QStringList palavras;
    QString atual;
    for (const QChar c : dobrado) {
        if (ehLetraOuNumero(c)) {
            atual.append(c);
        } else if (!atual.isEmpty()) {
            palavras.append(atual);
            atual.clear();
        }
    }
    if (!atual.isEmpty())
        palavras.append(atual);
    return palavras;
}

} // namespace

std::optional<QString> ContextoDosComandos::nome() const
{
    if (etiquetaDaJanela)
        return QStringLiteral("#") + *etiquetaDaJanela;
    return projetoEmFoco;
}

ContextoDosComandos ContextoDosComandos::de(DemandsModel &m)
{
    ContextoDosComandos c;
    c.filtroProjeto = m.filtroProjeto();
    c.threadFixa = m.threadFixa();
    c.somenteTarefas = m.somenteTarefas();
    c.etiquetaDaJanela = m.etiquetaDaJanela();
    c.atual = m.atual();
    c.projetoEmFoco = m.projetoEmFoco();
    c.diaDaThread = m.diaDaThread();
    c.noEditavelEmFoco = c.atual && m.daThread().noEditavelEmFoco();
    c.temDemandaAtual = c.atual && m.demandaAtual().has_value();
    c.pastaComSessaoSemCanal = m.pastaComSessaoSemCanal();
    c.revisando = m.revisando();
    c.revisaoIncluiEmDia = m.revisaoIncluiEmDia();
    c.mostrarEncerradas = m.mostrarEncerradas();
    c.tarefasRecolhidas = m.tarefasRecolhidas();
    c.tarefasCarregadas = m.colunaDeTarefas().tarefasCarregadas();

    if (const std::optional<QString> nome = c.nome()) {
        c.projetoUsaIA = m.doProjeto().projetoUsaIA();
        c.arquivado = MarcaDoProjeto::estaArquivado(*nome);
        c.registro = ListaDeProjetos::registro(*nome);
        // "Sem projeto" is a list of its own: no metadata file decides its rows.
        if (c.registro && *nome != ListasDeTarefas::kSemProjeto)
            c.marca = MarcaDoProjeto::ler(c.registro->pasta);
        if (c.registro && c.pastaComSessaoSemCanal == c.registro->pasta)
            c.canalDisponivel = Config::load().entregarPorCanal && Canal::instalado();
    }

    c.acordadoAte = TabelaDeComandos::acordado().manualAte();
    c.agora = m.ambiente().agora();
    c.inboxConfigurado = PonteDoInbox::configurado();
    if (c.inboxConfigurado)
        c.atalhoDaCaptura = PonteDoInbox::atalhoDaCaptura();
    return c;
}

namespace TabelaDeComandos {

Acordado &acordado()
{
    return g_acordadoDosComandos ? *g_acordadoDosComandos : Acordado::shared();
}

void definirAcordadoParaTeste(Acordado *acordado)
{
    g_acordadoDosComandos = acordado;
}

QList<Comando> montar(const ContextoDosComandos &c, DemandsModel &modelo)
{
    QList<Comando> t;
    t.reserve(72);
    const auto linha = [&](const QString &id,
                           const QString &titulo,
                           const QString &grupo,
                           const QString &simbolo,
                           const std::optional<QString> &atalho,
                           const QString &apelidos,
                           std::function<void(DemandsModel &)> acao) {
        t.append(Comando{id,
                         titulo,
                         grupo,
                         simbolo,
                         atalho,
                         apelidos,
                         naJanelaDosComandos(modelo, std::move(acao))});
    };
    const QString navegar = QStringLiteral("Navegar");
    const QString projeto = QStringLiteral("Projeto");
    const QString nestaThread = QStringLiteral("Nesta thread");
    const QString criar = QStringLiteral("Criar");
    const std::optional<QString> semAtalho;
    const std::optional<QString> nome = c.nome();

    linha(QStringLiteral("thread.ir"),
          QStringLiteral("Ir para uma thread pelo nome…"),
          navegar,
          QStringLiteral("arrow.right.circle"),
          QStringLiteral("⌘K"),
          QStringLiteral("abrir assunto pular trocar buscar"),
          [](DemandsModel &m) { m.daLista().abrirPaleta(); });
    linha(QStringLiteral("projeto.visao"),
          QStringLiteral("Projetos: visão geral"),
          navegar,
          QStringLiteral("square.grid.2x2"),
          semAtalho,
          QStringLiteral("projetos todos organizar visão geral painel grade lista pendências"),
          [](DemandsModel &m) { m.dosComandos().abrirVisaoDosProjetos(); });
    linha(QStringLiteral("projeto.filtrar"),
          QStringLiteral("Filtrar por projeto…"),
          navegar,
          QStringLiteral("line.3.horizontal.decrease"),
          QStringLiteral("p"),
          QStringLiteral("trocar mudar escolher projeto"),
          [](DemandsModel &m) { m.daLista().abrirSeletorDeProjeto(); });
    linha(QStringLiteral("agentes.abrir"),
          QStringLiteral("Agentes…"),
          navegar,
          QStringLiteral("person.2"),
          semAtalho,
          QStringLiteral("cadastro cadastrar global globais função funcao subagente agente novo"),
          [](DemandsModel &m) { m.dosComandos().abrirAgentes(std::nullopt); });

    if (c.filtroProjeto) {
        linha(QStringLiteral("projeto.limpar"),
              QStringLiteral("Limpar o filtro de projeto"),
              navegar,
              QStringLiteral("xmark.circle"),
              QStringLiteral("⌫"),
              QStringLiteral("todos os projetos tirar remover filtro"),
              [](DemandsModel &m) {
                  m.setFiltroProjeto(std::nullopt);
                  m.setAviso(::traduzido(QStringLiteral("Filtro limpo.")));
              });
    }

    if (!c.threadFixa && !c.somenteTarefas) {
        if (c.atual) {
            const QString chave = c.atual->chave;
            linha(QStringLiteral("foco.thread"),
                  QStringLiteral("Modo de foco: thread"),
                  navegar,
                  QStringLiteral("rectangle.center.inset.filled"),
                  semAtalho,
                  QStringLiteral("foco concentrar janela separada sozinha zen thread conversa"),
                  [chave](DemandsModel &m) { m.portas().janelas.aoAbrirThreadEmFoco(chave); });
        }
        const QString apelidosDoFoco
            = QStringLiteral("foco concentrar janela separada sozinha zen tarefas checklist");
        const auto focoDasTarefas
            = [&](const QString &apelidos, std::function<void(DemandsModel &)> acao) {
                  linha(QStringLiteral("foco.tarefas"),
                        QStringLiteral("Modo de foco: tarefas"),
                        navegar,
                        QStringLiteral("checklist"),
                        semAtalho,
                        apelidos,
                        std::move(acao));
              };
        if (c.etiquetaDaJanela) {
            const QString etiqueta = *c.etiquetaDaJanela;
            focoDasTarefas(apelidosDoFoco, [etiqueta](DemandsModel &m) {
                m.portas().janelas.aoAbrirEtiqueta(etiqueta);
            });
        } else if (c.projetoEmFoco == ListasDeTarefas::kDiario && c.diaDaThread) {
            const QDateTime dia = c.diaDaThread->startOfDay();
            focoDasTarefas(apelidosDoFoco + QStringLiteral(" dia diario"),
                           [dia](DemandsModel &m) { m.portas().janelas.aoAbrirDiaEmFoco(dia); });
        } else if (c.projetoEmFoco) {
            const QString lista = *c.projetoEmFoco;
            focoDasTarefas(apelidosDoFoco, [lista](DemandsModel &m) {
                m.portas().janelas.aoAbrirChecklist(lista);
            });
        }
    }

    linha(QStringLiteral("busca.geral"),
          QStringLiteral("Buscar em tarefas e threads"),
          navegar,
          QStringLiteral("magnifyingglass"),
          QStringLiteral("⌘F"),
          QStringLiteral("procurar pesquisar achar conteudo relato tudo"),
          [](DemandsModel &m) { m.daBusca().abrirBuscaGeral(); });
    linha(QStringLiteral("historico.voltar"),
          QStringLiteral("Voltar ao projeto anterior"),
          navegar,
          QStringLiteral("chevron.left"),
          QStringLiteral("{"),
          QStringLiteral("historico anterior tras back"),
          [](DemandsModel &m) { m.daNavegacao().andarNoHistorico(true); });
    linha(QStringLiteral("historico.avancar"),
          QStringLiteral("Avançar para o próximo projeto"),
          navegar,
          QStringLiteral("chevron.right"),
          QStringLiteral("}"),
          QStringLiteral("historico proximo frente forward"),
          [](DemandsModel &m) { m.daNavegacao().andarNoHistorico(false); });

    if (nome && c.registro && c.canalDisponivel && c.pastaComSessaoSemCanal == c.registro->pasta) {
        const QString pasta = c.registro->pasta;
        linha(QStringLiteral("canal.reabrir"),
              ::tr(QStringLiteral("Reabrir a sessão de %@ com o canal"), *nome),
              projeto,
              QStringLiteral("antenna.radiowaves.left.and.right"),
              semAtalho,
              QStringLiteral("migrar canal reiniciar sessao rapido"),
              [pasta](DemandsModel &m) {
                  // The flags go to tmux inside the command's argument list, never through a
                  // shell line built here.
                  m.setAviso(Canal::reabrirComCanal(pasta, Projetos::flagsDoProjeto(pasta)));
              });
    }

    const bool revisando = c.revisando;
    linha(QStringLiteral("revisao.alternar"),
          revisando ? QStringLiteral("Sair do modo de revisão")
                    : QStringLiteral("Modo de revisão dos projetos"),
          navegar,
          QStringLiteral("checkmark.seal"),
          QStringLiteral("⌘R"),
          QStringLiteral("revisar revisão review semanal projetos vencidos"),
          [revisando](DemandsModel &m) {
              if (revisando)
                  m.revisao().sairDaRevisao();
              else
                  m.revisao().entrarNaRevisao();
          });
    linha(QStringLiteral("revisao.incluirEmDia"),
          c.revisaoIncluiEmDia ? QStringLiteral("Revisão: só os projetos vencidos")
                               : QStringLiteral("Revisão: incluir projetos em dia"),
          navegar,
          c.revisaoIncluiEmDia ? QStringLiteral("checkmark.square") : QStringLiteral("square"),
          semAtalho,
          QStringLiteral("revisão revisados em dia todos vencidos filtro fila"),
          [](DemandsModel &m) { m.setRevisaoIncluiEmDia(!m.revisaoIncluiEmDia()); });
    linha(QStringLiteral("anexos.thread"),
          QStringLiteral("Anexos (todos os projetos)…"),
          navegar,
          QStringLiteral("paperclip"),
          QStringLiteral("i"),
          QStringLiteral("anexos arquivos anexo prévia navegar arquivos da thread"),
          [](DemandsModel &m) { m.dosComandos().abrirAnexos(std::nullopt); });
    linha(QStringLiteral("flags.gerir"),
          QStringLiteral("Flags…"),
          QStringLiteral("App"),
          QStringLiteral("flag"),
          semAtalho,
          QStringLiteral("flag selo marcador bandeira gerenciar cores"),
          [](DemandsModel &) { Flags::shared().abrir(std::nullopt); });
    linha(QStringLiteral("contatos.abrir"),
          QStringLiteral("Contatos"),
          navegar,
          QStringLiteral("person.crop.circle"),
          QStringLiteral("⌘J"),
          QStringLiteral("telefone whatsapp pessoa agenda numero"),
          [](DemandsModel &m) { m.dosContatos().abrirContatos(); });
    linha(QStringLiteral("lista.buscar"),
          QStringLiteral("Filtrar a lista"),
          navegar,
          QStringLiteral("line.3.horizontal.decrease"),
          QStringLiteral("/"),
          QStringLiteral("procurar pesquisar achar filtrar buscar"),
          [](DemandsModel &m) { m.dosComandos().focarFiltro(); });
    linha(QStringLiteral("lista.abas"),
          ::traduzido(c.mostrarEncerradas ? QStringLiteral("Mostrar as threads abertas")
                                          : QStringLiteral("Mostrar as threads arquivadas")),
          navegar,
          QStringLiteral("archivebox"),
          QStringLiteral("⇧A"),
          QString(),
          [](DemandsModel &m) { m.daLista().mostrarThreads(!m.mostrarEncerradas()); });

    if (nome) {
        linha(QStringLiteral("tarefas.ir"),
              QStringLiteral("Ir para as tarefas do projeto"),
              navegar,
              QStringLiteral("checklist"),
              QStringLiteral("t"),
              QStringLiteral("todo afazeres lista"),
              [](DemandsModel &m) {
                  m.setMostrarTarefas(true);
                  m.colunaDeTarefas().entrarNasTarefas();
              });
    }

    linha(QStringLiteral("diario.abrir"),
          QStringLiteral("Abrir o Diário (todos os dias)"),
          navegar,
          QStringLiteral("book"),
          semAtalho,
          QStringLiteral("diario dias registros historico passado"),
          [](DemandsModel &m) {
              m.setFiltro(QString());
              m.setMostrarEncerradas(false);
              m.setFiltroProjeto(ListasDeTarefas::kDiario);
              m.setAviso(::traduzido(QStringLiteral(
                  "Diário: um assunto por dia, do mais recente para o mais antigo.")));
          });
    // Today first; the enumeration itself runs yesterday, today, tomorrow.
    for (const Agenda dia : {Agenda(Agenda::hoje), Agenda(Agenda::amanha), Agenda(Agenda::ontem)}) {
        linha(QStringLiteral("agenda.") + dia.rawValue(),
              ::tr(QStringLiteral("Tarefas de %@"), dia.rotulo().toLower()),
              navegar,
              QStringLiteral("calendar"),
              semAtalho,
              QStringLiteral("agenda vencimento prazo data diário registro"),
              [dia](DemandsModel &m) { m.daNavegacao().abrirDia(dia); });
    }

    if (c.atual && c.noEditavelEmFoco && c.temDemandaAtual) {
        linha(QStringLiteral("no.vim"),
              QStringLiteral("Editar o nó no Vim (terminal)"),
              nestaThread,
              QStringLiteral("terminal"),
              QStringLiteral("V"),
              QStringLiteral("vim editor reescrever texto registro"),
              [](DemandsModel &m) { m.daThread().editarNoNoVim(); });
    }

    if (c.atual) {
        const ThreadDeDemandas &thread = *c.atual;
        const QString chave = thread.chave;
        const bool manual = thread.origem == QLatin1String("manual");
        linha(QStringLiteral("thread.renomear"),
              QStringLiteral("Renomear a thread"),
              nestaThread,
              QStringLiteral("pencil"),
              QStringLiteral("c"),
              QStringLiteral("titulo nome mudar editar"),
              [chave](DemandsModel &m) { m.daThread().iniciarRenome(chave); });
        if (thread.estado == EstadoDaThread::encerrada) {
            linha(
                QStringLiteral("thread.reabrir"),
                QStringLiteral("Reabrir a thread"),
                nestaThread,
                QStringLiteral("tray.and.arrow.up"),
                QStringLiteral("⇧E"),
                QStringLiteral("desarquivar abrir voltar"),
                [chave](DemandsModel &m) { m.daThread().decisoes().alternarEncerramento(chave); });
        } else {
            linha(QStringLiteral("thread.arquivar"),
                  ::traduzido(c.filtroProjeto ? QStringLiteral("Arquivar a thread no projeto")
                                              : QStringLiteral("Tirar a thread da visão geral")),
                  nestaThread,
                  QStringLiteral("archivebox"),
                  QStringLiteral("⇧E"),
                  QStringLiteral("encerrar fechar guardar concluir arquivar caixa"),
                  [chave](DemandsModel &m) { m.setConfirmandoEncerramento(chave); });
        }
        if (manual && thread.projeto != ListasDeTarefas::kDiario) {
            linha(QStringLiteral("thread.ia"),
                  QStringLiteral("Transformar em thread de IA"),
                  nestaThread,
                  QStringLiteral("sparkles"),
                  semAtalho,
                  QStringLiteral("agente ia ai converter manual pedido executar"),
                  [chave](DemandsModel &m) { m.daThread().decisoes().converterParaIA(chave); });
        }
        linha(QStringLiteral("thread.apagar"),
              QStringLiteral("Apagar a thread"),
              nestaThread,
              QStringLiteral("trash"),
              QStringLiteral("d d"),
              QStringLiteral("excluir deletar remover"),
              [chave](DemandsModel &m) { m.setConfirmandoExclusao(chave); });
        linha(QStringLiteral("thread.link"),
              QStringLiteral("Copiar o link da thread"),
              nestaThread,
              QStringLiteral("link"),
              QStringLiteral("y"),
              QStringLiteral("url endereco copiar"),
              [](DemandsModel &m) { m.daNavegacao().copiarLink(); });
        if (!manual) {
            linha(QStringLiteral("thread.acompanhar"),
                  QStringLiteral("Acompanhar o agente"),
                  nestaThread,
                  QStringLiteral("waveform"),
                  QStringLiteral("w"),
                  QStringLiteral("seguir ver stream saida"),
                  [](DemandsModel &m) {
                      m.daThread().acompanhar(std::nullopt, QStringLiteral("botão"));
                  });
            linha(QStringLiteral("thread.ditar"),
                  QStringLiteral("Ditar uma demanda nesta thread"),
                  nestaThread,
                  QStringLiteral("mic"),
                  QStringLiteral("v"),
                  QStringLiteral("gravar voz audio falar"),
                  [](DemandsModel &m) { m.daThread().gravarNaThread(); });
        }
    }

    linha(QStringLiteral("criar.thread"),
          QStringLiteral("Assunto novo"),
          criar,
          QStringLiteral("plus.bubble"),
          QStringLiteral("n"),
          QStringLiteral("nova thread demanda pedido novo"),
          [](DemandsModel &m) { m.portas().janelas.aoNovaDemanda(m.projetoEmFoco()); });
    linha(QStringLiteral("criar.grande"),
          QStringLiteral("Assunto novo no compositor grande"),
          criar,
          QStringLiteral("rectangle.expand.vertical"),
          semAtalho,
          QStringLiteral("nova thread janela grande escrever"),
          [](DemandsModel &m) { m.portas().janelas.aoNovaDemandaGrande(m.projetoEmFoco()); });
    linha(QStringLiteral("dia.planejar"),
          c.diaDaThread ? ::tr(
              QStringLiteral("Planejar %@"),
              Diario::tituloDoDia(*c.diaDaThread))
                        : ::traduzido(QStringLiteral("Planejar o dia de hoje")),
          navegar,
          QStringLiteral("calendar.day.timeline.left"),
          semAtalho,
          QStringLiteral("planejamento grade horarios horários blocos agenda timeblock time "
                         "blocking plano"),
          [](DemandsModel &m) {
              const std::optional<QDate> dia = m.diaDaThread();
              m.portas().janelas.aoAbrirPlanejamento(
                  m,
                  dia ? dia->startOfDay() : m.ambiente().agora().toLocalTime().date().startOfDay());
          });
    linha(QStringLiteral("criar.projeto"),
          QStringLiteral("Projeto novo…"),
          criar,
          QStringLiteral("folder.badge.plus"),
          QStringLiteral("⌘⇧N"),
          QStringLiteral("novo projeto adicionar criar"),
          [](DemandsModel &m) { m.portas().janelas.aoNovoProjeto(QString()); });

    if (nome) {
        const QString n = *nome;
        linha(QStringLiteral("criar.tarefa"),
              QStringLiteral("Tarefa nova"),
              criar,
              QStringLiteral("checkmark.circle"),
              QStringLiteral("o"),
              QStringLiteral("todo afazer nova"),
              [](DemandsModel &m) {
                  m.setMostrarTarefas(true);
                  m.colunaDeTarefas().abrirCriacaoDeTarefa(false);
              });
        linha(QStringLiteral("criar.secao"),
              QStringLiteral("Seção nova na lista de tarefas"),
              criar,
              QStringLiteral("text.append"),
              semAtalho,
              QStringLiteral("cabecalho grupo titulo"),
              [](DemandsModel &m) {
                  m.setMostrarTarefas(true);
                  m.colunaDeTarefas().abrirCriacaoDeTarefa(true);
              });
        linha(QStringLiteral("projeto.editar"),
              ::tr(QStringLiteral("Editar o projeto %@…"), n),
              projeto,
              QStringLiteral("slider.horizontal.3"),
              QStringLiteral("⌘E"),
              QStringLiteral("ajustes configurar renomear icone revisao repositorio git"),
              [](DemandsModel &m) { m.doProjeto().abrirEdicaoDoProjeto(); });
        linha(QStringLiteral("projeto.ia"),
              ::traduzido(c.projetoUsaIA ? QStringLiteral("Desligar a IA neste projeto")
                                         : QStringLiteral("Ligar a IA neste projeto")),
              projeto,
              QStringLiteral("cpu"),
              semAtalho,
              QStringLiteral("agente manual timeline automatico"),
              [](DemandsModel &m) { m.doProjeto().alternarIADoProjeto(); });
        if (!n.startsWith(QLatin1Char('#'))) {
            linha(QStringLiteral("projeto.evento"),
                  QStringLiteral("Associar evento da agenda…"),
                  projeto,
                  QStringLiteral("calendar.badge.plus"),
                  semAtalho,
                  QStringLiteral("ligar vincular evento agenda reuniao reunião calendario "
                                 "calendário compromisso"),
                  [n](DemandsModel &m) { m.dosComandos().associarEvento(n); });
        }
        if (n != ListasDeTarefas::kSemProjeto && c.marca
            && c.marca->tipo == MarcaDoProjeto::Tipo::checklist) {
            linha(QStringLiteral("projeto.imprimir"),
                  QStringLiteral("Imprimir o checklist (A4)…"),
                  projeto,
                  QStringLiteral("printer"),
                  semAtalho,
                  QStringLiteral("imprimir impressora papel print pdf a4 folha"),
                  [n](DemandsModel &m) { m.dosComandos().imprimirChecklist(n); });
        }
        linha(QStringLiteral("projeto.mapa"),
              QStringLiteral("Abrir as tarefas como mapa mental"),
              projeto,
              QStringLiteral("point.3.connected.trianglepath.dotted"),
              semAtalho,
              QStringLiteral("mindmap mapa mental arvore árvore nos nós janela"),
              [](DemandsModel &m) { m.doProjeto().abrirMapaMental(); });
        std::optional<LugarDoAgente> lugar;
        if (c.registro)
            lugar = LugarDoAgente::projeto(c.registro->nome, c.registro->pasta);
        linha(QStringLiteral("projeto.agentes"),
              ::tr(QStringLiteral("Agentes de %@…"), n),
              projeto,
              QStringLiteral("person.2"),
              semAtalho,
              QStringLiteral("cadastro cadastrar função funcao subagente agente novo"),
              [lugar](DemandsModel &m) { m.dosComandos().abrirAgentes(lugar); });
        linha(QStringLiteral("projeto.kanban"),
              QStringLiteral("Abrir as threads como Kanban"),
              projeto,
              QStringLiteral("rectangle.split.3x1"),
              QStringLiteral("b"),
              QStringLiteral("kanban quadro board colunas cartao cartão cartoes cartões janela"),
              [](DemandsModel &m) { m.colunaDeTarefas().abrirKanban(); });
        linha(QStringLiteral("projeto.arquivar"),
              ::traduzido(c.arquivado ? QStringLiteral("Desarquivar o projeto")
                                      : QStringLiteral("Arquivar o projeto")),
              projeto,
              QStringLiteral("archivebox"),
              semAtalho,
              QStringLiteral("arquivo esconder inativo encerrar desarquivar ativo"),
              [](DemandsModel &m) { m.doProjeto().alternarArquivamentoDoProjeto(); });
        linha(QStringLiteral("projeto.pasta"),
              QStringLiteral("Abrir a pasta do projeto"),
              projeto,
              QStringLiteral("folder"),
              semAtalho,
              QStringLiteral("finder diretorio abrir"),
              [](DemandsModel &m) { m.doProjeto().abrirPastaDoProjeto(); });
        linha(QStringLiteral("projeto.caminho"),
              QStringLiteral("Copiar o caminho do projeto"),
              projeto,
              QStringLiteral("doc.on.clipboard"),
              semAtalho,
              QStringLiteral("path caminho pasta diretorio copiar clipboard terminal"),
              [](DemandsModel &m) { m.doProjeto().copiarCaminhoDoProjeto(); });
        linha(QStringLiteral("projeto.referencias"),
              QStringLiteral("Abrir a pasta de referências"),
              projeto,
              QStringLiteral("paperclip"),
              semAtalho,
              QStringLiteral("anexos arquivos finder"),
              [](DemandsModel &m) { m.dasReferencias().abrirPastaDeReferencias(); });
        linha(QStringLiteral("projeto.anexos"),
              QStringLiteral("Anexos do projeto…"),
              projeto,
              QStringLiteral("paperclip"),
              QStringLiteral("⇧I"),
              QStringLiteral("anexos arquivos links contatos material"),
              [n](DemandsModel &m) { m.dosComandos().abrirAnexos(n); });
        linha(QStringLiteral("projeto.adicionar"),
              QStringLiteral("Adicionar link, contato ou arquivo ao projeto…"),
              projeto,
              QStringLiteral("plus"),
              semAtalho,
              QStringLiteral("anexos cadastrar novo link contato arquivo colar referencia"),
              [n](DemandsModel &m) {
                  m.dosComandos().abrirAnexos(n);
                  AnexosDaThread::shared().abrirCadastro(CadastroDeAnexo::Tipo::link, QString());
              });
        linha(QStringLiteral("projeto.excluir"),
              ::tr(QStringLiteral("Excluir o projeto %@…"), n),
              projeto,
              QStringLiteral("trash"),
              semAtalho,
              QStringLiteral("deletar apagar remover tirar da lista"),
              [n](DemandsModel &m) { m.doProjeto().pedirExclusaoDoProjeto(n); });
        if (const int concluidas = concluidasNaTabela(c.tarefasCarregadas); concluidas > 0) {
            linha(
                QStringLiteral("tarefas.desmarcar"),
                ::tr(QStringLiteral("Desmarcar as tarefas concluídas (%@)"),
                     QString::number(concluidas)),
                QStringLiteral("Tarefas"),
                QStringLiteral("arrow.uturn.backward.circle"),
                semAtalho,
                QStringLiteral("desfazer concluidas reabrir todas recomecar zerar limpar marcadas"),
                [](DemandsModel &m) {
                    m.colunaDeTarefas().desmarcarConcluidas(QStringLiteral("paleta"));
                });
        }
        if (n == ListasDeTarefas::kSemProjeto
            || (c.marca && c.marca->tipo != MarcaDoProjeto::Tipo::projeto)) {
            linha(QStringLiteral("checklist.abrir"),
                  ::tr(QStringLiteral("Abrir %@ na janela dele"), n),
                  projeto,
                  QStringLiteral("checklist"),
                  QStringLiteral("⇧L"),
                  QStringLiteral("rotina lista grande janela"),
                  [n](DemandsModel &m) { m.portas().janelas.aoAbrirChecklist(n); });
        }
    }

    const QString app = QStringLiteral("App");
    linha(QStringLiteral("app.etiquetas"),
          QStringLiteral("Etiquetas…"),
          app,
          QStringLiteral("tag"),
          semAtalho,
          QStringLiteral("tags gerenciar renomear apagar criar marcadores"),
          [](DemandsModel &m) { m.dasEtiquetas().abrirEtiquetas(); });
    linha(QStringLiteral("app.processos"),
          QStringLiteral("Processos dos agentes…"),
          app,
          QStringLiteral("cpu"),
          semAtalho,
          QStringLiteral("processos servidores portas rodando encerrar matar kill ps monitorar"),
          [](DemandsModel &m) { m.portas().janelas.aoAbrirProcessos(); });
    // What the tray icon's menu opens, for a desktop that shows no tray.
    linha(QStringLiteral("app.lancador"),
          QStringLiteral("Lançador…"),
          app,
          QStringLiteral("command"),
          semAtalho,
          QStringLiteral("lancador launcher abrir projetos links favoritos bandeja"),
          [](DemandsModel &m) { m.portas().janelas.aoAbrirLancador(); });
    linha(QStringLiteral("app.capturaDeTela"),
          QStringLiteral("Capturar a tela e anotar…"),
          app,
          QStringLiteral("photo"),
          semAtalho,
          QStringLiteral("captura screenshot print tela imagem anotar bandeja"),
          [](DemandsModel &m) { m.portas().janelas.aoCapturarTela(); });
    linha(QStringLiteral("app.painelDeTexto"),
          QStringLiteral("Comando por texto…"),
          app,
          QStringLiteral("text.bubble"),
          semAtalho,
          QStringLiteral("painel texto digitar pedido comando bandeja"),
          [](DemandsModel &m) { m.portas().janelas.aoNovaDemanda(std::nullopt); });
    linha(QStringLiteral("app.ajustes"),
          QStringLiteral("Ajustes…"),
          app,
          QStringLiteral("slider.horizontal.3"),
          QStringLiteral("⌘,"),
          QStringLiteral("configuracao preferencias vim modo microfone ditado login"),
          [](DemandsModel &m) { m.portas().janelas.aoAbrirAjustes(); });
    linha(QStringLiteral("app.assistente"),
          QStringLiteral("Abrir o assistente da primeira abertura"),
          app,
          QStringLiteral("wand.and.stars"),
          semAtalho,
          QStringLiteral("setup configurar conta claude code instalar boas-vindas wizard"),
          [](DemandsModel &m) { m.portas().janelas.aoAbrirAssistente(); });
    linha(QStringLiteral("tarefas.recolher"),
          c.tarefasRecolhidas ? QStringLiteral("Abrir a coluna de tarefas")
                              : QStringLiteral("Recolher a coluna de tarefas"),
          navegar,
          QStringLiteral("sidebar.right"),
          QStringLiteral("⌥⌘T"),
          QStringLiteral("coluna 3 tarefas lateral esconder mostrar recolher expandir"),
          [](DemandsModel &m) { m.alternarColunaDeTarefas(); });
    linha(
        QStringLiteral("sem-projeto.abrir"),
        QStringLiteral("Ver as tarefas sem projeto"),
        navegar,
        QStringLiteral("tray"),
        semAtalho,
        QStringLiteral("sem projeto soltas orfas caixa entrada triagem"),
        [](DemandsModel &m) { m.portas().janelas.aoAbrirChecklist(ListasDeTarefas::kSemProjeto); });

    const QString mac = QStringLiteral("Computador");
    const struct
    {
        const char *id;
        const char *titulo;
        double segundos;
    } periodos[] = {
        {"acordado.30", "Manter acordado por 30 minutos", 1800},
        {"acordado.1h", "Manter acordado por 1 hora", 3600},
        {"acordado.2h", "Manter acordado por 2 horas", 7200},
        {"acordado.4h", "Manter acordado por 4 horas", 14400},
        {"acordado.sempre",
         "Manter acordado até eu desligar",
         std::numeric_limits<double>::infinity()},
    };
    for (const auto &p : periodos) {
        const double segundos = p.segundos;
        linha(QString::fromUtf8(p.id),
              QString::fromUtf8(p.titulo),
              mac,
              QStringLiteral("cup.and.saucer"),
              semAtalho,
              QStringLiteral("cafe cafeina caffeine ativo dormir tela sempre ativo"),
              [segundos](DemandsModel &m) { manterAcordadoPelaPaleta(m, segundos); });
    }
    if (c.acordadoAte && *c.acordadoAte > c.agora) {
        linha(QStringLiteral("acordado.desligar"),
              QStringLiteral("Desligar o manter acordado"),
              mac,
              QStringLiteral("moon.zzz"),
              semAtalho,
              QStringLiteral("cafe cafeina caffeine dormir parar"),
              [](DemandsModel &m) { manterAcordadoPelaPaleta(m, std::nullopt); });
    }

    if (c.inboxConfigurado) {
        const QString inbox = QStringLiteral("Inbox");
        linha(QStringLiteral("inbox.capturar"),
              QStringLiteral("Capturar no inbox…"),
              inbox,
              QStringLiteral("tray.and.arrow.down"),
              c.atalhoDaCaptura.isEmpty() ? semAtalho : std::optional<QString>(c.atalhoDaCaptura),
              QStringLiteral("capturar anotar nota rápida guardar"),
              [](DemandsModel &m) {
                  if (!PonteDoInbox::abrirCaptura())
                      m.indisponivel(QStringLiteral("Captura do inbox"));
              });
        linha(QStringLiteral("inbox.abrir"),
              QStringLiteral("Abrir o inbox"),
              inbox,
              QStringLiteral("tray.full"),
              QStringLiteral("⌘I"),
              QStringLiteral("triagem caixa itens processar"),
              [](DemandsModel &m) {
                  if (!PonteDoInbox::abrirInbox())
                      m.indisponivel(QStringLiteral("Inbox"));
              });
    }

    linha(QStringLiteral("agente.pedidos"),
          QStringLiteral("Abrir o log de pedidos de permissão"),
          QStringLiteral("Agente"),
          QStringLiteral("list.bullet.rectangle"),
          semAtalho,
          QStringLiteral("permissao permissoes automode auto mode bloqueio pedidos"),
          [](DemandsModel &m) {
              const QString arquivo = LogDePedidos::caminho();
              const DesktopOpener::Outcome aberto
                  = DesktopOpener::open(QUrl::fromLocalFile(arquivo));
              if (aberto == DesktopOpener::Outcome::refused
                  || aberto == DesktopOpener::Outcome::failed) {
                  Bipe::tocar();
                  m.setAviso(::tr(QStringLiteral("Não consegui abrir %@."),
                                  QStringLiteral("pedidos-do-agente.jsonl")));
              }
          });
    const QString editar = QStringLiteral("Editar");
    linha(QStringLiteral("painel.desfazer"),
          QStringLiteral("Desfazer"),
          editar,
          QStringLiteral("arrow.uturn.backward"),
          QStringLiteral("⌘Z"),
          QStringLiteral("voltar atras"),
          [](DemandsModel &m) { m.desfazer().desfazerNoPainel(); });
    linha(QStringLiteral("painel.refazer"),
          QStringLiteral("Refazer"),
          editar,
          QStringLiteral("arrow.uturn.forward"),
          QStringLiteral("⇧⌘Z"),
          QStringLiteral("repetir"),
          [](DemandsModel &m) { m.desfazer().refazerNoPainel(); });
    linha(QStringLiteral("ajuda.atalhos"),
          QStringLiteral("Ver os atalhos do teclado"),
          QStringLiteral("Ajuda"),
          QStringLiteral("keyboard"),
          QStringLiteral("?"),
          QStringLiteral("ajuda teclas comandos"),
          [](DemandsModel &m) { m.setAtalhosAbertos(true); });
    return t;
}

QString normalizar(const QString &busca)
{
    const QString dobrada = dobrarComando(busca);
    qsizetype inicio = 0;
    qsizetype fim = dobrada.size();
    const auto branco = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (inicio < fim && branco(dobrada.at(inicio)))
        ++inicio;
    while (fim > inicio && branco(dobrada.at(fim - 1)))
        --fim;
    return dobrada.mid(inicio, fim - inicio);
}

std::optional<int> pontuar(const Comando &comando, const QString &consulta)
{
    const QStringList palavras = consulta.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString titulo = dobrarComando(comando.titulo);
    const QString onde = titulo + QLatin1Char(' ') + dobrarComando(::traduzido(comando.titulo))
                         + QLatin1Char(' ') + dobrarComando(comando.grupo) + QLatin1Char(' ')
                         + dobrarComando(comando.apelidos);
    for (const QString &p : palavras) {
        if (!onde.contains(p))
            return std::nullopt;
    }
    if (titulo.startsWith(consulta))
        return 0;
    const QStringList doTitulo = palavrasDoTitulo(titulo);
    const bool comecaPalavras
        = std::all_of(palavras.begin(), palavras.end(), [&](const QString &p) {
              return std::any_of(doTitulo.begin(), doTitulo.end(), [&](const QString &w) {
                  return w.startsWith(p);
              });
          });
    if (comecaPalavras)
        return 1;
    const bool noTitulo = std::all_of(
        palavras.begin(), palavras.end(), [&](const QString &p) { return titulo.contains(p); });
    return noTitulo ? 2 : 3;
}

QList<Comando> ranquear(const QList<Comando> &tabela, const QString &consulta)
{
    QList<QList<Comando>> porPonto(4);
    for (const Comando &c : tabela) {
        if (const std::optional<int> ponto = pontuar(c, consulta))
            porPonto[*ponto].append(c);
    }
    QList<Comando> lista;
    for (const QList<Comando> &grupo : std::as_const(porPonto))
        lista.append(grupo);
    return lista;
}

} // namespace TabelaDeComandos
