#include "base/mainwindow/VistaDasPecas.h"

#include <algorithm>
#include <array>

#include <QRegularExpression>

#include "base/agents/AgentesComFuncao.h"
#include "base/config/Traducao.h"
#include "base/history/RegistroManual.h"
#include "base/history/Texto.h"
#include "base/mainwindow/thread/ModeloDaThread.h"

namespace VistaDasPecas {

namespace {

using Acao = Botao::Acao;
using TipoDeEscrita = TiposDaJanela::TipoDeEscrita;

constexpr double kPasso = 18.0;
constexpr std::array<double, kBarras> kPerfil
    = {0.35, 0.6, 0.85, 0.5, 1.0, 0.7, 0.45, 0.9, 0.55, 0.8, 0.4, 0.95, 0.6, 0.3};

Botao botao(Acao acao, const char *titulo, const char *simbolo, const char *dica)
{
    Botao b;
    b.acao = acao;
    b.titulo = traduzido(QString::fromUtf8(titulo));
    b.simbolo = QString::fromUtf8(simbolo);
    b.dica = traduzido(QString::fromUtf8(dica));
    return b;
}

Botao arquivar()
{
    return botao(Acao::arquivar, "Arquivar", "archivebox", "Tira da vista sem apagar (e)");
}

Botao parar(bool armada, bool parando)
{
    Botao b = botao(Acao::parar,
                    "Parar",
                    "stop.circle",
                    "Interromper o agente (Esc na sessão) e relatar o que ele fez até aqui (⌘. "
                    "duas vezes)");
    if (parando) {
        b.titulo = traduzido(QStringLiteral("Parando…"));
        b.simbolo = QStringLiteral("hourglass");
        b.habilitado = false;
    } else if (armada) {
        b.titulo = traduzido(QStringLiteral("Parar mesmo?"));
        b.vermelho = true;
    }
    return b;
}

} // namespace

QList<Botao> botoesDoRegistro()
{
    return {botao(Acao::editar, "Editar", "pencil", "Reescrever este registro (c)"),
            arquivar(),
            botao(Acao::apagar, "Apagar", "trash", "Apaga este registro e o que desce dele (dd)")};
}

QList<Botao> botoesDoAgente(EstadoDemanda estado, bool paradaArmada, bool parando)
{
    const bool emRevisao = estado == EstadoDemanda::emRevisao;
    const bool aguardando = estado == EstadoDemanda::aguardando;
    QList<Botao> lista;
    if (emRevisao) {
        Botao aprovar = botao(Acao::aprovar, "Aprovar", "checkmark", "Aprovar (a)");
        aprovar.proeminente = true;
        lista.append(aprovar);
        // The rework button's title is English in the original interface too.
        lista.append(botao(Acao::retrabalho,
                           "Reply",
                           "arrowshape.turn.up.left",
                           "Responder ao agente, dizendo o que faltou (r)"));
    }
    lista.append(
        botao(Acao::adendo, "Adendo", "plus.bubble", "Acrescentar sem substituir o pedido (O)"));
    if (aguardando)
        lista.append(parar(paradaArmada, parando));
    else
        lista.append(botao(Acao::acompanhar,
                           "Acompanhar",
                           "terminal",
                           "Abrir a sessão do agente no terminal (w ou espaço)"));
    lista.append(arquivar());
    if (!emRevisao)
        lista.append(botao(
            Acao::reenviar, "Reenviar", "arrow.clockwise", "Mandar o mesmo pedido outra vez"));
    return lista;
}

bool rotulosNaBarraDoRegistro(double larguraDaThread, int nivel)
{
    return larguraDaThread - kPasso * nivel >= 700;
}

bool rotulosNaBarraDoAgente(double larguraDaThread, int nivel)
{
    return larguraDaThread - kPasso * nivel >= 900;
}

QString perguntaDaEscrita(bool threadManual, TipoDeEscrita tipo, const QString &referencia)
{
    if (threadManual)
        return tr(QStringLiteral("O que anotar embaixo de %@"), referencia);
    if (tipo == TipoDeEscrita::adendo)
        return tr(QStringLiteral("O que acrescentar à demanda %@"), referencia);
    return tr(QStringLiteral("O que precisa ser refeito na demanda %@"), referencia);
}

QString envioDaEscrita(TipoDeEscrita tipo)
{
    return traduzido(tipo == TipoDeEscrita::adendo ? QStringLiteral("Enviar adendo")
                                                   : QStringLiteral("Enviar retrabalho"));
}

QString destinoDaEscrita(TipoDeEscrita tipo, const QString &referencia)
{
    return tipo == TipoDeEscrita::adendo ? tr(QStringLiteral("adendo de %@"), referencia)
                                         : tr(QStringLiteral("retrabalho de %@"), referencia);
}

namespace {

bool vozPara(const ModeloDaThread &modelo,
             TiposDaJanela::DestinoDaVoz::Tipo tipo,
             const QString &chave)
{
    const auto &destino = modelo.destinoDaVoz();
    return destino && destino->tipo == tipo && destino->chave == chave;
}

} // namespace

bool vozDaEscrita(const ModeloDaThread &modelo, const QString &chave)
{
    return vozPara(modelo, TiposDaJanela::DestinoDaVoz::Tipo::escrita, chave);
}

bool vozNaThread(const ModeloDaThread &modelo, const QString &chave)
{
    return vozPara(modelo, TiposDaJanela::DestinoDaVoz::Tipo::thread, chave);
}

double alturaDaBarra(int i, double nivel)
{
    const double l = nivel >= 1 ? 1.0 : std::max(nivel, 0.12);
    const double fator = kPerfil[std::size_t(((i % kBarras) + kBarras) % kBarras)];
    return std::max(4.0, l * 28.0 * fator);
}

QString tempoDaGravacao(int segundos)
{
    const int s = std::max(segundos, 0);
    return QStringLiteral("%1:%2").arg(QString::number(s / 60),
                                       QString::number(s % 60).rightJustified(2, u'0'));
}

ModoDoCompositor
modoDoCompositor(const ThreadDeDemandas &thread, bool comentario, const QString &texto)
{
    if (thread.manual())
        return ModoDoCompositor::registro;
    if (comentario || RegistroManual::comecaComMarca(texto.trimmed()))
        return ModoDoCompositor::comentario;
    return ModoDoCompositor::pedido;
}

QString marcadorDoCompositor(const ThreadDeDemandas &thread, bool comentario)
{
    if (thread.manual())
        return traduzido(QStringLiteral("Escreva um registro…"));
    if (comentario)
        return traduzido(
            QStringLiteral("Escreva um comentário (fica só aqui, não vai ao agente)…"));
    return tr(QStringLiteral("Escreva para o agente de %@…"), thread.projeto);
}

QString envioDoCompositor(ModoDoCompositor modo)
{
    return traduzido(modo == ModoDoCompositor::comentario ? QStringLiteral("Comentar")
                                                          : QStringLiteral("Enviar"));
}

bool podeEnviarNoCompositor(const QString &texto, bool comAnexos)
{
    return comAnexos || Texto::caracteres(Texto::aparaEspacos(texto)) > 1;
}

QString dicaDaVozNaThread(const ThreadDeDemandas &thread)
{
    return tr(QStringLiteral("Ditar uma demanda nesta thread (v) — vai direto para %@"),
              thread.projeto);
}

int alturaDasMencoes(int sugestoes)
{
    return std::min(sugestoes, 5) * 28;
}

QString arrobaDe(const AgenteComFuncao &agente)
{
    return QStringLiteral("@") + AgentesComFuncao::limparNome(agente.nome);
}

QString primeiraLinha(const QString &descricao)
{
    static const QRegularExpression quebra(
        QStringLiteral("[\\n\\r\\x{2028}\\x{2029}\\v\\f\\x{85}]"));
    const QStringList linhas = descricao.split(quebra);
    for (const QString &l : linhas) {
        if (!l.trimmed().isEmpty())
            return l.trimmed();
    }
    return {};
}

} // namespace VistaDasPecas
