#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "base/history/ThreadDeDemandas.h"
#include "base/intake/SugestaoDeProjeto.h"

class ModeloDaThread;

// What the thread column of the main window shows, decided from the model and the thread:
// which conversations are drawn, the counts, the change signature, the scroll targets, the
// texts of the header, the search bar, the waiting line and the record menu. The widgets
// only draw it.
namespace VistaDaThread {

// --- the timeline

// The conversations left once fully archived ones are hidden (all of them while archived
// records are shown), in the thread's order.
QList<Demanda> visiveis(const ThreadDeDemandas &thread, bool mostrarArquivadas);

struct Pagina
{
    QList<Demanda> desenhadas;
    // Visible conversations not drawn, above (oldest first) or below (newest first).
    int acima = 0;
    int abaixo = 0;
};
// Until the panel is complete only the two most recent visible conversations are drawn.
Pagina pagina(const ThreadDeDemandas &thread, bool mostrarArquivadas, bool painelCompleto);
// "+ 3 conversas acima" and the like; empty when nothing is hidden on that side.
QString textoDasOcultas(int quantas, bool acima);
// The button under the timeline that shows the archived records; nothing while they are
// shown or when there are none.
std::optional<QString> contagemDeArquivados(const ThreadDeDemandas &thread, bool mostrarArquivadas);

// Records, reported ones and acknowledged ones, joined by "·": a change scrolls to the end.
QString assinaturaDaThread(const ThreadDeDemandas &thread);

// A thread that reads as before draws as before. The history's reader hands a thread no line
// changed its records as the same shared list, which is all that is looked at of them; records
// read anew count as changed. Every other field of the thread is compared.
bool mesmaThread(const ThreadDeDemandas &a, const ThreadDeDemandas &b);

struct Rolagem
{
    enum class Ancora { nenhuma, topo, fundo };
    QString id;
    Ancora ancora = Ancora::nenhuma;
    bool operator==(const Rolagem &) const = default;
};
// The end of the timeline: the first conversation of a newest-first thread, else the part
// under the last visible record.
std::optional<Rolagem> paraOFim(const ThreadDeDemandas &thread, bool mostrarArquivadas);

// The project suggestion a record's text carries, if it decodes.
std::optional<ProjetoSugerido> sugestaoDe(const Demanda &demanda);

// One line of a conversation block: a record at its depth, and what goes under it.
struct Linha
{
    Demanda demanda;
    int profundidade = 0;
    // The first child carrying a project suggestion: its card goes under the record.
    std::optional<Demanda> portadorDaSugestao;
    std::optional<ProjetoSugerido> sugestao;
};
// The conversation's records depth first; archived ones dropped unless shown (never the
// request itself), and records carrying a suggestion dropped (their card shows under the
// parent).
QList<Linha> linhasDaConversa(const Demanda &conversa, bool mostrarArquivadas);

// --- one record

// The waiting line of a request the agent works on.
QString esperando(const Demanda &demanda, const QString &projeto);

struct ItemDoRegistro
{
    enum class Acao {
        editar,
        editarNoVim,
        mudarData,
        notaEmbaixo,
        flags,
        arquivar,
        divisor,
        apagar
    };
    Acao acao = Acao::divisor;
    QString titulo;
    bool destrutivo = false;
};
// The "…" menu and the context menu of a record row of a manual thread.
QList<ItemDoRegistro> itensDoRegistro();

// Whether reviews.json gives the record a changed date; unreadable counts as no.
bool dataMudada(const QString &chave);

// --- the search bar

struct BarraDeBusca
{
    bool digitando = false;
    QString termo;
    QString status;
    bool setasHabilitadas = false;
};
BarraDeBusca barraDeBusca(ModeloDaThread &thread);

// --- the header

// The project chip: the project's display name.
QString chipDoProjeto(const ThreadDeDemandas &thread);
bool seloManual(const ThreadDeDemandas &thread);
// `temCanal` answers for the thread's project; never for a manual thread.
bool seloDoCanal(const ThreadDeDemandas &thread,
                 const std::function<bool(const QString &)> &temCanal);

struct Botao
{
    QString titulo;
    QString simbolo;
    QString dica;
};
// "Arquivar" asks first; "Desarquivar" brings the thread back at once.
Botao botaoDeArquivo(bool arquivadaNaVista);
Botao botaoDosArquivados(bool mostrarArquivadas);

// --- Diary days

// The day of a journal thread's key, when it reads as one.
std::optional<QDate> diaDoDiario(const QString &chave);
// The key is today's journal thread.
bool hojeNoDiario(const QString &chave, const QDateTime &agora);
// "Registrar" takes a text with something besides spaces and tabs.
bool podeRegistrar(const QString &rascunho);

} // namespace VistaDaThread
