#pragma once

#include <QList>
#include <QString>

#include "base/history/ThreadDeDemandas.h"
#include "base/mainwindow/TiposDaJanela.h"

class ModeloDaThread;

// What the bars, editors and composer of the thread column show, decided without widgets:
// the buttons per record state, when their titles fit, the prompts and titles of the
// editors, the composer's mode, and the recording strip's bars and clock.
namespace VistaDasPecas {

// --- the bars under and beside records

struct Botao
{
    enum class Acao {
        editar,
        arquivar,
        apagar,
        aprovar,
        retrabalho,
        adendo,
        parar,
        acompanhar,
        reenviar
    };
    Acao acao = Acao::editar;
    QString titulo;
    QString simbolo;
    QString dica;
    bool proeminente = false;
    bool habilitado = true;
    bool vermelho = false;
    bool operator==(const Botao &) const = default;
};

// Rewrite, archive and delete of a hand-written record.
QList<Botao> botoesDoRegistro();
// The agent bar's buttons for the record's state; the stop button follows the two stop
// fields (armed, stopping).
QList<Botao> botoesDoAgente(EstadoDemanda estado, bool paradaArmada, bool parando);

// Titles show when the column, less the record's indentation, leaves room for them.
bool rotulosNaBarraDoRegistro(double larguraDaThread, int nivel);
bool rotulosNaBarraDoAgente(double larguraDaThread, int nivel);

// --- the rework and addendum editor

QString
perguntaDaEscrita(bool threadManual, TiposDaJanela::TipoDeEscrita tipo, const QString &referencia);
QString envioDaEscrita(TiposDaJanela::TipoDeEscrita tipo);
// Where a dictation from the editor goes, for the voice strip.
QString destinoDaEscrita(TiposDaJanela::TipoDeEscrita tipo, const QString &referencia);
// The dictation runs for this editor's record (or, with `thread`, for this thread's composer).
bool vozDaEscrita(const ModeloDaThread &modelo, const QString &chave);
bool vozNaThread(const ModeloDaThread &modelo, const QString &chave);

// --- the recording strip

inline constexpr int kBarras = 14;
// The height of bar `i` in points for an input level (1 is full scale).
double alturaDaBarra(int i, double nivel);
// "1:15" for 75 seconds.
QString tempoDaGravacao(int segundos);

// --- the composer

enum class ModoDoCompositor { registro, comentario, pedido };
ModoDoCompositor
modoDoCompositor(const ThreadDeDemandas &thread, bool comentario, const QString &texto);
QString marcadorDoCompositor(const ThreadDeDemandas &thread, bool comentario);
QString envioDoCompositor(ModoDoCompositor modo);
// Two characters, not one, unless a file goes with it.
bool podeEnviarNoCompositor(const QString &texto, bool comAnexos);
QString dicaDaVozNaThread(const ThreadDeDemandas &thread);

// --- the mention list

// Five rows show at once; more scroll.
int alturaDasMencoes(int sugestoes);
QString arrobaDe(const AgenteComFuncao &agente);
// The first line with something in it.
QString primeiraLinha(const QString &descricao);

} // namespace VistaDasPecas
