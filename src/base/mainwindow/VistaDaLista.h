#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include "base/mainwindow/TiposDaJanela.h"

class ModeloDaColunaDaLista;
class ModeloDaThread;

// What the list column of the main window shows, decided from the model: texts, symbols,
// colours, counts and which controls and confirmations appear. The widgets only draw it.
namespace VistaDaLista {

// The colours the list names; the views pick the actual tones.
enum class Cor { primaria, secundaria, terciaria, destaque, verde, laranja, vermelho, petroleo };

// --- header

// The stop button of a dictation: only for a new request being recorded.
bool mostrarParar(const ModeloDaColunaDaLista &modelo);
// The voice strip's destination text, while a new request is recorded or transcribed.
std::optional<QString> faixaDeVoz(const ModeloDaColunaDaLista &modelo);
// The project filter button's text: the filtered project's display name, or "Todos os
// projetos".
QString textoDoFiltroDeProjeto(const ModeloDaColunaDaLista &modelo);
// "Tarefa" of the "Novo" menu needs a tag window or a project in focus.
bool tarefaHabilitada(ModeloDaColunaDaLista &modelo);

struct ItemDoNovo
{
    enum class Acao { pedidoEscrito, pedidoPorVoz, registroNoDia, tarefa, projeto, divisor };
    Acao acao = Acao::divisor;
    QString titulo;
};
QList<ItemDoNovo> itensDoNovo();

// --- tabs

struct Aba
{
    QString titulo;
    int contagem = 0;
    bool ativa = false;
    // The tab shows the archived threads.
    bool arquivadas = false;
    QString acessibilidade;
};
QList<Aba> abas(ModeloDaColunaDaLista &modelo);

// --- rows

struct Vazio
{
    QString simbolo;
    QString texto;
};
Vazio vazio(bool arquivadas);

QString rotulo(const TiposDaJanela::EmTriagem &triagem);
QString detalhe(const TiposDaJanela::EmTriagem &triagem);
// The title is in the primary style once there is a transcript past transcribing.
bool triagemComTexto(const TiposDaJanela::EmTriagem &triagem);
QString chegada(const TiposDaJanela::EmTriagem &triagem);

QString resumoDoGrupo(const TiposDaJanela::GrupoDeProjeto &grupo);
// The group header's title: the project's display name in capitals.
QString tituloDoGrupo(const TiposDaJanela::GrupoDeProjeto &grupo);
bool mostrarResumo(const TiposDaJanela::GrupoDeProjeto &grupo);

// The empty Diary-day row's title.
QString tituloDoDia(const Agenda &dia, const QDateTime &agora);

// The timeline margin's short day label; nothing for today.
std::optional<QString> diaNaMargem(const QDateTime &data, const QDateTime &agora);

// --- thread row

QString simboloDaThread(const ThreadDeDemandas &thread);
Cor corDaThread(const ThreadDeDemandas &thread);
// The symbol and colour of a thread's overall state alone.
QString simboloDaSituacao(EstadoDemanda situacao);
Cor corDaSituacao(EstadoDemanda situacao);
bool tituloEmNegrito(const ThreadDeDemandas &thread, bool selecionada);
bool tituloSecundario(const ThreadDeDemandas &thread, bool selecionada);
// The time of the latest activity: "HH:mm" today, "ontem", else day and month.
QString quando(const QDateTime &data, const QDateTime &agora);

struct ParteDaMeta
{
    QString texto;
    Cor cor = Cor::terciaria;
    bool negrito = false;
    // The agent-prompt badge of the thread's project follows this part.
    bool seloDoPedido = false;
};
QList<ParteDaMeta> linhaDeMeta(const ThreadDeDemandas &thread);

struct Confirmacao
{
    enum class Tipo { encerramento, exclusao };
    Tipo tipo = Tipo::encerramento;
    QString pergunta;
    QString simbolo;
    QString botao;
    QString dica;
    Cor cor = Cor::verde;
};
// The confirmation open under a thread row, if any; archiving wins over deleting.
std::optional<Confirmacao> confirmacaoDaLinha(const ModeloDaColunaDaLista &modelo,
                                              const ThreadDeDemandas &thread);

struct Pergunta
{
    QString titulo;
    std::optional<QString> subtitulo;
};
// The question split at its first "? " into a title and what follows.
Pergunta dividirPergunta(const QString &pergunta);

struct ItemDoMenu
{
    enum class Acao {
        renomear,
        desarquivar,
        arquivar,
        apagar,
        converterParaIA,
        divisor,
        flags,
        copiarLink
    };
    Acao acao = Acao::divisor;
    QString titulo;
    bool destrutivo = false;
};
// `arquivada`: whether the list shows the thread as archived.
QList<ItemDoMenu> itensDeLink(const ThreadDeDemandas &thread, bool arquivada);

// --- records of the timeline

bool emFoco(const ModeloDaThread &modelo, const Demanda &demanda);
bool confirmando(const ModeloDaThread &modelo, const Demanda &demanda);
bool podeAgir(const ModeloDaThread &modelo, const Demanda &demanda);

// --- keyboard shortcuts

struct Secao
{
    QString titulo;
    QList<QPair<QString, QString>> linhas;
};
const QList<Secao> &mapaDeAtalhos();
// The sections that apply with vim mode on or off.
QList<Secao> mapaVisivel(bool vimMode);
// The same for the vim-mode setting as it is saved now.
QList<Secao> mapaVisivel();

} // namespace VistaDaLista
