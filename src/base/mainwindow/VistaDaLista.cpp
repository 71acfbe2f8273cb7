#include "base/mainwindow/VistaDaLista.h"

#include "base/config/Config.h"
#include "base/config/DateFormatter.h"
#include "base/config/Idioma.h"
#include "base/config/OrdemDaData.h"
#include "base/config/Traducao.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/core/Strings.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace VistaDaLista {

namespace {

using ListasDeTarefas::kDiario;

bool vozNova(const ModeloDaColunaDaLista &m)
{
    return m.destinoDaVoz() && m.destinoDaVoz()->tipo == TiposDaJanela::DestinoDaVoz::Tipo::nova;
}

QString entregandoA(const TiposDaJanela::EmTriagem &t)
{
    return tr(QStringLiteral("entregando a %@…"), t.fase.destino);
}

// Whether any record of a thread that is not archived waits for the person (a report not
// seen) or for its agent, as `aguardandoVoce` and `emExecucao` count them. Walked in place:
// a reload sums this over every thread shown, and copying each thread's records into lists
// to count them made most of a reload's time.
struct Situacoes
{
    bool comVoce = false;
    bool rodando = false;
};

void somarSituacoes(const QList<Demanda> &demandas, Situacoes &s)
{
    for (const Demanda &d : demandas) {
        if (!d.arquivada) {
            if (d.estado == EstadoDemanda::emRevisao && !d.vista)
                s.comVoce = true;
            else if (d.estado == EstadoDemanda::aguardando)
                s.rodando = true;
        }
        if (s.comVoce && s.rodando)
            return;
        somarSituacoes(d.filhos, s);
    }
}

Situacoes situacoesDe(const ThreadDeDemandas &thread)
{
    Situacoes s;
    somarSituacoes(thread.demandas, s);
    return s;
}

} // namespace

bool mostrarParar(const ModeloDaColunaDaLista &modelo)
{
    return modelo.gravando() && vozNova(modelo);
}

std::optional<QString> faixaDeVoz(const ModeloDaColunaDaLista &modelo)
{
    if (!vozNova(modelo) || !(modelo.gravando() || modelo.transcrevendo()))
        return std::nullopt;
    if (const std::optional<QString> &p = modelo.filtroProjeto())
        return tr(QStringLiteral("direto para %@"), *p);
    return traduzido(QStringLiteral("pelo orquestrador"));
}

QString textoDoFiltroDeProjeto(const ModeloDaColunaDaLista &modelo)
{
    if (const std::optional<QString> &p = modelo.filtroProjeto())
        return CaixaDeTarefas::nomeNaTela(*p);
    return traduzido(QStringLiteral("Todos os projetos"));
}

bool tarefaHabilitada(ModeloDaColunaDaLista &modelo)
{
    return modelo.etiquetaDaJanela() || modelo.projetoEmFoco();
}

QList<ItemDoNovo> itensDoNovo()
{
    using A = ItemDoNovo::Acao;
    return {
        {A::pedidoEscrito, traduzido(QStringLiteral("Pedido escrito…"))},
        {A::pedidoPorVoz, traduzido(QStringLiteral("Pedido por voz"))},
        {A::divisor, {}},
        {A::registroNoDia, traduzido(QStringLiteral("Registro no Diário de hoje"))},
        {A::tarefa, traduzido(QStringLiteral("Tarefa"))},
        {A::divisor, {}},
        {A::projeto, traduzido(QStringLiteral("Projeto…"))},
    };
}

QList<Aba> abas(ModeloDaColunaDaLista &modelo)
{
    QList<Aba> lista;
    for (const bool arquivadas : {false, true}) {
        Aba aba;
        aba.titulo
            = traduzido(arquivadas ? QStringLiteral("Arquivadas") : QStringLiteral("Abertas"));
        aba.contagem = modelo.contagem(arquivadas);
        aba.ativa = modelo.mostrarEncerradas() == arquivadas;
        aba.arquivadas = arquivadas;
        aba.acessibilidade
            = tr(QStringLiteral("%@, %@ threads"), aba.titulo, QString::number(aba.contagem));
        lista.append(aba);
    }
    return lista;
}

Vazio vazio(bool arquivadas)
{
    if (arquivadas)
        return {QStringLiteral("archivebox"),
                traduzido(QStringLiteral("Nenhuma thread arquivada."))};
    return {QStringLiteral("tray"), traduzido(QStringLiteral("Nenhuma thread aberta."))};
}

QString rotulo(const TiposDaJanela::EmTriagem &t)
{
    using Tipo = TiposDaJanela::EmTriagem::Fase::Tipo;
    switch (t.fase.tipo) {
    case Tipo::transcrevendo:
        return traduzido(QStringLiteral("transcrevendo o áudio…"));
    case Tipo::roteando:
        return t.texto.isEmpty() ? traduzido(QStringLiteral("escolhendo o destino…")) : t.texto;
    case Tipo::entregando:
        return t.texto.isEmpty() ? entregandoA(t) : t.texto;
    }
    return t.texto;
}

QString detalhe(const TiposDaJanela::EmTriagem &t)
{
    using Tipo = TiposDaJanela::EmTriagem::Fase::Tipo;
    if (t.texto.isEmpty() || t.fase.tipo == Tipo::transcrevendo)
        return t.origem;
    if (t.fase.tipo == Tipo::roteando)
        return traduzido(QStringLiteral("escolhendo o destino…"));
    return entregandoA(t);
}

bool triagemComTexto(const TiposDaJanela::EmTriagem &t)
{
    return t.fase.tipo != TiposDaJanela::EmTriagem::Fase::Tipo::transcrevendo && !t.texto.isEmpty();
}

QString chegada(const TiposDaJanela::EmTriagem &t)
{
    return tr(QStringLiteral("· chegou %@"), t.em.toLocalTime().toString(QStringLiteral("HH:mm")));
}

QString resumoDoGrupo(const TiposDaJanela::GrupoDeProjeto &grupo)
{
    int comVoce = 0;
    int rodando = 0;
    for (const ThreadDeDemandas &t : grupo.threads) {
        const Situacoes s = situacoesDe(t);
        if (s.comVoce)
            ++comVoce;
        if (s.rodando)
            ++rodando;
    }
    QStringList partes;
    if (comVoce >= 1)
        partes.append(tr(QStringLiteral("%@ com você"), QString::number(comVoce)));
    if (rodando >= 1)
        partes.append(tr(QStringLiteral("%@ em execução"), QString::number(rodando)));
    if (!partes.isEmpty())
        return partes.join(QStringLiteral(" · "));
    const int n = int(grupo.threads.size());
    return trPlural(
        n, QStringLiteral("%@ thread"), QStringLiteral("%@ threads"), QString::number(n));
}

QString tituloDoGrupo(const TiposDaJanela::GrupoDeProjeto &grupo)
{
    return CaixaDeTarefas::nomeNaTela(grupo.projeto).toUpper();
}

bool mostrarResumo(const TiposDaJanela::GrupoDeProjeto &grupo)
{
    return !(grupo.fixado && grupo.threads.isEmpty());
}

QString tituloDoDia(const Agenda &dia, const QDateTime &agora)
{
    return Diario::tituloDoDia(dia.data(agora));
}

std::optional<QString> diaNaMargem(const QDateTime &data, const QDateTime &agora)
{
    const QDate dia = data.toLocalTime().date();
    const QDate hoje = agora.toLocalTime().date();
    if (dia == hoje)
        return std::nullopt;
    const QString padrao = dia.year() == hoje.year() ? QStringLiteral("EEE, dd/MM")
                                                     : QStringLiteral("EEE, dd/MM/yy");
    const DateFormatter formato(Idioma::localeDaInterface(), OrdemDaData::naOrdem(padrao));
    return formato.string(dia).remove(QLatin1Char('.'));
}

QString simboloDaThread(const ThreadDeDemandas &thread)
{
    if (thread.estado == EstadoDaThread::encerrada)
        return QStringLiteral("archivebox.fill");
    if (thread.foraDoGeral)
        return QStringLiteral("tray.and.arrow.down");
    if (thread.manual())
        return QStringLiteral("note.text");
    return simboloDaSituacao(thread.situacao());
}

QString simboloDaSituacao(EstadoDemanda situacao)
{
    switch (situacao) {
    case EstadoDemanda::aguardando:
        return QStringLiteral("gearshape.2.fill");
    case EstadoDemanda::emRevisao:
        return QStringLiteral("eye.circle.fill");
    case EstadoDemanda::aprovado:
        return QStringLiteral("checkmark.circle.fill");
    case EstadoDemanda::reprovado:
        return QStringLiteral("arrow.uturn.backward.circle.fill");
    case EstadoDemanda::naoEntregue:
        return QStringLiteral("exclamationmark.triangle.fill");
    }
    return QStringLiteral("gearshape.2.fill");
}

Cor corDaThread(const ThreadDeDemandas &thread)
{
    if (thread.estado == EstadoDaThread::encerrada)
        return Cor::secundaria;
    if (thread.manual())
        return Cor::petroleo;
    return corDaSituacao(thread.situacao());
}

Cor corDaSituacao(EstadoDemanda situacao)
{
    switch (situacao) {
    case EstadoDemanda::aguardando:
        return Cor::secundaria;
    case EstadoDemanda::emRevisao:
        return Cor::destaque;
    case EstadoDemanda::aprovado:
        return Cor::verde;
    case EstadoDemanda::reprovado:
        return Cor::laranja;
    case EstadoDemanda::naoEntregue:
        return Cor::vermelho;
    }
    return Cor::secundaria;
}

bool tituloEmNegrito(const ThreadDeDemandas &thread, bool selecionada)
{
    return selecionada || thread.aguardandoVoce() > 0;
}

bool tituloSecundario(const ThreadDeDemandas &thread, bool selecionada)
{
    return thread.situacao() == EstadoDemanda::aprovado && !selecionada;
}

QString quando(const QDateTime &data, const QDateTime &agora)
{
    const QDateTime local = data.toLocalTime();
    const QDate hoje = agora.toLocalTime().date();
    if (local.date() == hoje)
        return local.toString(QStringLiteral("HH:mm"));
    if (local.date() == hoje.addDays(-1))
        return traduzido(QStringLiteral("ontem"));
    return DateFormatter::diaNoAno(local.date(), hoje);
}

QList<ParteDaMeta> linhaDeMeta(const ThreadDeDemandas &thread)
{
    QList<ParteDaMeta> partes;
    const qsizetype ativas = thread.ativas().size();
    const int n = int(ativas > 0 ? ativas : thread.todas().size());
    partes.append(
        {trPlural(
             n, QStringLiteral("%@ demanda"), QStringLiteral("%@ demandas"), QString::number(n)),
         Cor::terciaria,
         false,
         false});
    const int comVoce = thread.aguardandoVoce();
    const int rodando = thread.emExecucao();
    if (comVoce > 0)
        partes.append({tr(QStringLiteral("· %@ aguardando você"), QString::number(comVoce)),
                       Cor::destaque,
                       true,
                       false});
    if (rodando > 0)
        partes.append({tr(QStringLiteral("· %@ em execução"), QString::number(rodando)),
                       Cor::secundaria,
                       false,
                       true});
    // A request that never reached its agent is not reviewed.
    if (comVoce == 0 && rodando == 0 && thread.estado == EstadoDaThread::aberta
        && thread.situacao() != EstadoDemanda::naoEntregue)
        partes.append({traduzido(QStringLiteral("· tudo revisado")), Cor::terciaria, false, false});
    return partes;
}

std::optional<Confirmacao> confirmacaoDaLinha(const ModeloDaColunaDaLista &modelo,
                                              const ThreadDeDemandas &thread)
{
    if (modelo.confirmandoEncerramento() == thread.chave) {
        Confirmacao c;
        c.tipo = Confirmacao::Tipo::encerramento;
        c.cor = Cor::verde;
        c.dica = traduzido(QStringLiteral("e e ou ⏎"));
        if (modelo.arquivadaNaVista(thread)) {
            c.pergunta = traduzido(QStringLiteral("Desarquivar? Volta para as abertas."));
            c.botao = traduzido(QStringLiteral("Desarquivar"));
            c.simbolo = QStringLiteral("tray.and.arrow.up");
        } else {
            c.pergunta = traduzido(
                modelo.filtroProjeto()
                    ? QStringLiteral("Arquivar no projeto? Sai das duas listas.")
                    : QStringLiteral("Tirar da visão geral? Continua na lista do projeto."));
            c.botao = traduzido(QStringLiteral("Arquivar"));
            c.simbolo = QStringLiteral("archivebox");
        }
        return c;
    }
    if (modelo.confirmandoExclusao() == thread.chave) {
        Confirmacao c;
        c.tipo = Confirmacao::Tipo::exclusao;
        c.cor = Cor::vermelho;
        c.pergunta = traduzido(QStringLiteral("Apagar esta thread?"));
        c.botao = traduzido(QStringLiteral("Apagar"));
        c.simbolo = QStringLiteral("trash");
        c.dica = traduzido(QStringLiteral("d ou ⏎"));
        return c;
    }
    return std::nullopt;
}

Pergunta dividirPergunta(const QString &pergunta)
{
    const QString texto = traduzido(pergunta);
    const qsizetype i = texto.indexOf(QStringLiteral("? "));
    if (i < 0)
        return {texto, std::nullopt};
    return {texto.left(i) + QLatin1Char('?'), texto.mid(i + 2)};
}

QList<ItemDoMenu> itensDeLink(const ThreadDeDemandas &thread, bool arquivada)
{
    using A = ItemDoMenu::Acao;
    QList<ItemDoMenu> itens;
    itens.append({A::renomear, traduzido(QStringLiteral("Renomear…")), false});
    if (arquivada)
        itens.append({A::desarquivar, traduzido(QStringLiteral("Desarquivar")), false});
    else
        itens.append({A::arquivar, traduzido(QStringLiteral("Arquivar")), false});
    itens.append({A::apagar, traduzido(QStringLiteral("Apagar…")), true});
    if (thread.manual() && thread.projeto != kDiario)
        itens.append(
            {A::converterParaIA, traduzido(QStringLiteral("Transformar em thread de IA")), false});
    itens.append({A::divisor, {}, false});
    itens.append({A::flags, traduzido(QStringLiteral("Flags da thread…")), false});
    itens.append({A::copiarLink, traduzido(QStringLiteral("Copiar link da thread")), false});
    return itens;
}

bool emFoco(const ModeloDaThread &modelo, const Demanda &demanda)
{
    return modelo.foco() == TiposDaJanela::Foco::demandas
           && modelo.demandaEmFoco() == demanda.chave;
}

bool confirmando(const ModeloDaThread &modelo, const Demanda &demanda)
{
    return modelo.confirmandoAprovacao() == demanda.chave
           || modelo.confirmandoArquivamento() == demanda.chave;
}

bool podeAgir(const ModeloDaThread &modelo, const Demanda &demanda)
{
    if (!emFoco(modelo, demanda) && (demanda.estado != EstadoDemanda::emRevisao || demanda.vista))
        return false;
    if (confirmando(modelo, demanda))
        return false;
    return modelo.escrevendoEm() != demanda.chave;
}

const QList<Secao> &mapaDeAtalhos()
{
    using L = QPair<QString, QString>;
    static const QList<Secao> mapa{
        {QStringLiteral("Navegar"),
         {
             L{QStringLiteral("j k"), QStringLiteral("demanda ou thread seguinte / anterior")},
             L{QStringLiteral("⏎ ⇥"), QStringLiteral("entrar na thread")},
             L{QStringLiteral("⇧⇥"), QStringLiteral("voltar um nível")},
             L{QStringLiteral("⌘L"), QStringLiteral("voltar à lista")},
             L{QStringLiteral("⌘K"), QStringLiteral("ir para uma thread pelo nome")},
             L{QStringLiteral("b"), QStringLiteral("abrir as threads do projeto como Kanban")},
             L{QStringLiteral("⌘P ."), QStringLiteral("paleta de comandos")},
             L{QStringLiteral("/"), QStringLiteral("filtrar a lista")},
             L{QStringLiteral("/  n ⇧N"),
               QStringLiteral("dentro da thread: buscar nos nós, seguinte / anterior")},
             L{QStringLiteral("g"),
               QStringLiteral("numerar os links da thread; o número abre (g g vai ao topo)")},
             L{QStringLiteral("i"),
               QStringLiteral(
                   "anexos: material de referência de todos os projetos, com busca e prévia do "
                   "texto")},
             L{QStringLiteral("⇧I"),
               QStringLiteral("anexos só do projeto em foco; lá, ⌘N cadastra link, contato ou "
                              "arquivo e ⌘V cola arquivo")},
             L{QStringLiteral("⌘F"), QStringLiteral("buscar em tarefas e threads")},
             L{QStringLiteral("⌘J"), QStringLiteral("contatos")},
             L{QStringLiteral("⌘1 ⌘2"), QStringLiteral("threads abertas / arquivadas")},
             L{QStringLiteral("⌘R"),
               QStringLiteral("modo de revisão: h l andam pelos projetos, r marca revisado")},
             L{QStringLiteral("⌘I"), QStringLiteral("abrir o inbox")},
             L{QStringLiteral("⌥⌘T"), QStringLiteral("recolher ou abrir a coluna de tarefas")},
             L{QStringLiteral("⌘Z ⌘⇧Z"),
               QStringLiteral("desfaz / refaz o último passo da coluna em foco")},
             L{QStringLiteral("f"),
               QStringLiteral("flag na thread (na lista) ou no nó (dentro dela)")},
             L{QStringLiteral("{ }  ⌘[ ⌘]"), QStringLiteral("voltar / avançar entre projetos")},
             L{QStringLiteral("p ⌘O"), QStringLiteral("filtrar por projeto")},
             L{QStringLiteral("l"), QStringLiteral("na lista: abrir o projeto da thread em foco")},
             L{QStringLiteral("c ⇧C"), QStringLiteral("renomear a thread")},
             L{QStringLiteral("e e"), QStringLiteral("arquivar a thread (como o d d apaga)")},
             L{QStringLiteral("e c"), QStringLiteral("na timeline manual: reescrever o registro")},
             L{QStringLiteral("⇧A"), QStringLiteral("alternar abertas e arquivadas")},
             L{QStringLiteral("e e ⇧E"),
               QStringLiteral("sem filtro tira da visão geral; no projeto arquiva de vez")},
             L{QStringLiteral("c"), QStringLiteral("na thread: ver as demandas arquivadas")},
         }},
        {QStringLiteral("Agir na demanda"),
         {
             L{QStringLiteral("a"), QStringLiteral("aprovar")},
             L{QStringLiteral("r"),
               QStringLiteral("reply: pedir de novo, dizendo o que faltou (em execução: adendo)")},
             L{QStringLiteral("O"), QStringLiteral("adendo")},
             L{QStringLiteral("v"), QStringLiteral("ditar")},
             L{QStringLiteral("w"), QStringLiteral("acompanhar o agente")},
             L{QStringLiteral("espaço"), QStringLiteral("abrir a janela do agente (tmux)")},
             L{QStringLiteral("⇧L"), QStringLiteral("abrir o checklist do projeto")},
             L{QStringLiteral("⇧E"), QStringLiteral("arquivar")},
             L{QStringLiteral("d d"), QStringLiteral("apagar (thread, ou o registro na timeline)")},
             L{QStringLiteral("y"), QStringLiteral("copiar o texto do nó (na lista, o link)")},
             L{QStringLiteral("⇧Y"), QStringLiteral("copiar o link")},
             L{QStringLiteral("⇧U"), QStringLiteral("abrir o primeiro resultado")},
         }},
        {QStringLiteral("Criar"),
         {
             L{QStringLiteral("n"), QStringLiteral("thread nova")},
             L{QStringLiteral("o"), QStringLiteral("demanda nova na thread")},
             L{QStringLiteral("⌘N"), QStringLiteral("nova no contexto")},
             L{QStringLiteral("⌘E"), QStringLiteral("editar o projeto")},
             L{QStringLiteral("⌘⇧N"), QStringLiteral("projeto novo")},
             L{QStringLiteral("/"),
               QStringLiteral("registro manual no painel de texto; comentário no campo da thread")},
             L{QStringLiteral("?"), QStringLiteral("esta tela")},
             L{QStringLiteral("esc"), QStringLiteral("fechar")},
         }},
        {QStringLiteral("Tarefas do projeto"),
         {
             L{QStringLiteral("t"), QStringLiteral("ir para a lista de tarefas")},
             L{QStringLiteral("⇥"), QStringLiteral("das demandas para as tarefas")},
             L{QStringLiteral("j k"), QStringLiteral("andar na lista")},
             L{QStringLiteral("g g  ⇧G"), QStringLiteral("primeira e última tarefa")},
             L{QStringLiteral("o ⌘N"), QStringLiteral("tarefa nova")},
             L{QStringLiteral("⇧↑ ⇧↓ ⇧J ⇧K"), QStringLiteral("mover na lista (ou arrastar)")},
             L{QStringLiteral("→ ← > <"),
               QStringLiteral("recuar a tarefa (vira sub-item da de cima)")},
             L{QStringLiteral("⇥ ⇧⇥"),
               QStringLiteral("no checklist: recuar; escrevendo item novo: o degrau dele")},
             L{QStringLiteral("/"), QStringLiteral("buscar na lista")},
             L{QStringLiteral("x"), QStringLiteral("marcar como feita")},
             L{QStringLiteral("t"),
               QStringLiteral("etiquetas da tarefa: buscar, pôr, tirar, criar")},
             L{QStringLiteral("p"), QStringLiteral("adiar: 3h · hoje · sex · 2d · 25/03")},
             L{QStringLiteral("r r"),
               QStringLiteral("em checklist: desmarca tudo para rodar de novo")},
             L{QStringLiteral("⇧R ⇧R"),
               QStringLiteral("em checklist: desmarca tudo para rodar de novo")},
             L{QStringLiteral("u r"), QStringLiteral("desfazer e refazer (como ⌘Z e ⌘⇧Z)")},
             L{QStringLiteral("l ⇧U"), QStringLiteral("abrir o link da tarefa")},
             L{QStringLiteral("g"), QStringLiteral("ir para o projeto da tarefa")},
             L{QStringLiteral("e"), QStringLiteral("editar (data, repetição, tags…)")},
             L{QStringLiteral("⇥"),
               QStringLiteral(
                   "no modal: anda pelas fichas (data, repetição, tags, link, nota, anexos)")},
             L{QStringLiteral("m"), QStringLiteral("migrar para uma thread")},
             L{QStringLiteral("d d"), QStringLiteral("apagar a tarefa")},
             L{QStringLiteral("."), QStringLiteral("paleta de comandos (como o ⌘P)")},
         }},
        {QStringLiteral("Escrever a tarefa numa linha"),
         {
             L{QStringLiteral("amanhã"), QStringLiteral("hoje · amanhã · sexta · sexta que vem")},
             L{QStringLiteral("dia 5"), QStringLiteral("a próxima vez que o mês tiver esse dia")},
             L{QStringLiteral("12/10"), QStringLiteral("12/10/27 · 2027-01-09 · 3 out")},
             L{QStringLiteral("em 3 dias"), QStringLiteral("em 2 semanas · em 1 mês")},
             L{QStringLiteral("9h"), QStringLiteral("14:30 · 9am · 9:05pm — sem data, é hoje")},
             L{QStringLiteral("*semanal"),
               QStringLiteral("*diario *quinzenal *mensal *anual *uteis")},
             L{QStringLiteral("*3d"), QStringLiteral("*2w — a cada N dias ou semanas")},
             L{QStringLiteral("#tag"),
               QStringLiteral("@tag faz o mesmo · o # abre a lista das que existem")},
             L{QStringLiteral("!"), QStringLiteral("ao criar tarefa: abre a lista de datas")},
             L{QStringLiteral("*"), QStringLiteral("ao criar tarefa: abre a lista de repetições")},
             L{QStringLiteral("2w"), QStringLiteral("3d · 2s · 1m · 1y — atalho, sem lista")},
             L{QStringLiteral("próxima semana"),
               QStringLiteral("a segunda que vem · próximo mês é o dia 1º")},
             L{QStringLiteral("://"), QStringLiteral("o que tiver :// vira link")},
             L{QStringLiteral("//"), QStringLiteral("e o resto da linha vira nota")},
         }},
        {QStringLiteral("Mapa mental das tarefas"),
         {
             L{QStringLiteral("↑ ↓ ← →"), QStringLiteral("andar entre os nós")},
             L{QStringLiteral("⇥"), QStringLiteral("filho novo")},
             L{QStringLiteral("⏎"), QStringLiteral("irmão novo")},
             L{QStringLiteral("⇧⌥⏎"), QStringLiteral("pai novo acima do nó")},
             L{QStringLiteral("espaço"),
               QStringLiteral(
                   "editar o título; uma letra já começa a edição, ⏎ guarda, esc desfaz")},
             L{QStringLiteral("⌘W esc"), QStringLiteral("fechar o mapa")},
         }},
        {QStringLiteral("Todas as janelas"),
         {
             L{QStringLiteral("⌘W"), QStringLiteral("fechar a janela")},
         }},
        {QStringLiteral("Campo de texto (modo vim)"),
         {
             L{QStringLiteral("⌘,"), QStringLiteral("ajustes — é lá que se liga o modo vim")},
             L{QStringLiteral("h l j k"), QStringLiteral("andar no texto sem as setas")},
             L{QStringLiteral("i I"), QStringLiteral("escrever aqui; no começo do texto da linha")},
             L{QStringLiteral("A"), QStringLiteral("escrever no fim da linha")},
             L{QStringLiteral("o O"), QStringLiteral("linha nova abaixo, acima")},
             L{QStringLiteral("d d"), QStringLiteral("apaga a linha")},
             L{QStringLiteral("c i w"), QStringLiteral("troca a palavra sob o cursor")},
             L{QStringLiteral("esc"), QStringLiteral("volta a navegar; navegando, fecha")},
         }},
    };
    return mapa;
}

QList<Secao> mapaVisivel(bool vimMode)
{
    const QString secaoDoVim = QStringLiteral("Campo de texto (modo vim)");
    const QStringList semVim{QStringLiteral("⇧R ⇧R"), QStringLiteral("u r"), QStringLiteral("l")};
    const QStringList comVim{QStringLiteral("r r")};
    QList<Secao> visivel;
    for (const Secao &secao : mapaDeAtalhos()) {
        if (secao.titulo == secaoDoVim) {
            if (vimMode)
                visivel.append(secao);
            continue;
        }
        const QStringList &fora = vimMode ? comVim : semVim;
        Secao copia{secao.titulo, {}};
        for (const auto &linha : secao.linhas) {
            if (!fora.contains(linha.first))
                copia.linhas.append(linha);
        }
        visivel.append(copia);
    }
    return visivel;
}

QList<Secao> mapaVisivel()
{
    return mapaVisivel(Config::load().vimMode);
}

} // namespace VistaDaLista
