#include "app/ModosDaLinhaDeComando.h"

#include <algorithm>
#include <optional>

#include <QCommandLineParser>
#include <QEventLoop>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <QtConcurrent>

#include "app/InstanciaUnica.h"
#include "base/config/Config.h"
#include "base/config/Traducao.h"
#include "base/intake/AppleTranscriber.h"
#include "base/sync/ChaveDaSincronia.h"
#include "base/sync/Instalacao.h"

namespace ModosDaLinhaDeComando {

namespace {

QString absoluto(const QString &caminho)
{
    return QFileInfo(caminho).absoluteFilePath();
}

// The arguments that follow the first occurrence of the flag, when there are at least `n`.
std::optional<QStringList> seguintes(const QStringList &argumentos, ModoDaLinha::Tipo tipo, int n)
{
    const qsizetype i = argumentos.indexOf(flag(tipo));
    if (i < 0 || argumentos.size() - i - 1 < n)
        return std::nullopt;
    QStringList depois;
    for (int k = 1; k <= n; ++k)
        depois << absoluto(argumentos.at(i + k));
    return depois;
}

// Qt's own options, which QApplication takes off the command line; the first ones take a value.
const QStringList kOpcoesDoQtComValor{
    QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("geometry"),
    QStringLiteral("qwindowtitle"), QStringLiteral("title"),
    QStringLiteral("qwindowicon"), QStringLiteral("icon"),
    QStringLiteral("session"), QStringLiteral("display"),
    QStringLiteral("name"), QStringLiteral("style"),
    QStringLiteral("stylesheet"),
};
const QStringList kOpcoesDoQtSemValor{
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"), QStringLiteral("sync"), QStringLiteral("testability"),
};

const QStringList kAjuda{QStringLiteral("h"), QStringLiteral("help")};
const QStringList kVersao{QStringLiteral("v"), QStringLiteral("version")};

constexpr qsizetype kLargura = 79;

// The option's name as the parser keys it: no leading dashes, no "=value".
QString nomeDaOpcao(const QString &argumento)
{
    qsizetype i = 0;
    while (i < argumento.size() && argumento.at(i) == u'-')
        ++i;
    return argumento.mid(i).section(u'=', 0, 0);
}

// The arguments that the parser reads as options, as typed: up to "--".
QStringList opcoesDigitadas(const QStringList &argumentos)
{
    QStringList opcoes;
    for (const QString &argumento : argumentos.mid(1)) {
        if (argumento == QLatin1String("--"))
            break;
        if (argumento.size() > 1 && argumento.startsWith(u'-'))
            opcoes << argumento;
    }
    return opcoes;
}

// Words laid out from column `recuo` up to kLargura; `linha` already holds what precedes them.
QString quebrar(QString linha, const QString &texto, qsizetype recuo)
{
    QString saida;
    bool vazia = true;
    for (const QString &palavra : texto.split(u' ', Qt::SkipEmptyParts)) {
        if (!vazia && linha.size() + 1 + palavra.size() > kLargura) {
            saida += linha + u'\n';
            linha = QString(recuo, u' ');
            vazia = true;
        }
        if (!vazia)
            linha += u' ';
        linha += palavra;
        vazia = false;
    }
    return saida + linha + u'\n';
}

// Rows of the help: an option and what it does, the descriptions aligned in one column. An
// option too wide for that column has its own line.
QString tabela(const QList<std::pair<QString, QString>> &linhas)
{
    constexpr qsizetype kMaiorColuna = 30;
    qsizetype coluna = 0;
    for (const auto &[opcao, descricao] : linhas)
        coluna = std::max(coluna, opcao.size() + 4);
    coluna = std::min(coluna, kMaiorColuna);
    QString saida;
    for (const auto &[opcao, descricao] : linhas) {
        QString linha = QStringLiteral("  ") + opcao;
        if (linha.size() + 2 > coluna) {
            saida += linha + u'\n';
            linha.clear();
        }
        saida += quebrar(linha.leftJustified(coluna, u' '), descricao, coluna);
    }
    return saida;
}

} // namespace

const QList<AcaoDaLinha> &acoes()
{
    static const QList<AcaoDaLinha> lista{
        {QStringLiteral("ditar"), AlvoDoAtalho::ditado},
        {QStringLiteral("digitar"), AlvoDoAtalho::texto},
        {QStringLiteral("capturar"), AlvoDoAtalho::captura},
        {QStringLiteral("capturar-tela"), AlvoDoAtalho::anotacao},
        {QStringLiteral("lancador"), AlvoDoAtalho::lancador},
    };
    return lista;
}

QString comandoDaAcao(AlvoDoAtalho alvo, const QString &executavel)
{
    QString nome;
    for (const AcaoDaLinha &acao : acoes())
        if (acao.alvo == alvo)
            nome = acao.nome;
    const QString noPath = QStandardPaths::findExecutable(QStringLiteral("quenvar"));
    const bool achado
        = !noPath.isEmpty()
          && QFileInfo(noPath).canonicalFilePath() == QFileInfo(executavel).canonicalFilePath();
    QString programa = QStringLiteral("quenvar");
    if (!achado) {
        // Quoted the way a desktop's shortcut settings split a command line.
        static const QString especiais = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`%");
        programa = executavel;
        if (std::any_of(
                programa.cbegin(), programa.cend(), [](QChar c) { return especiais.contains(c); }))
            programa = u'\'' + programa.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    }
    return programa + QStringLiteral(" --") + nome;
}

QString flag(ModoDaLinha::Tipo tipo)
{
    switch (tipo) {
    case ModoDaLinha::Tipo::checarChave:
        return QStringLiteral("--checar-chave");
    case ModoDaLinha::Tipo::checarInbox:
        return QStringLiteral("--checar-inbox");
    case ModoDaLinha::Tipo::transcreverLocal:
        return QStringLiteral("--transcrever-local");
    case ModoDaLinha::Tipo::testarJanelaDeImagem:
        return QStringLiteral("--testar-janela-de-imagem");
    case ModoDaLinha::Tipo::testarAgente:
        return QStringLiteral("--testar-agente");
    case ModoDaLinha::Tipo::aplicativo:
        break;
    }
    return {};
}

ModoDaLinha escolher(const QStringList &argumentos)
{
    using Tipo = ModoDaLinha::Tipo;
    if (argumentos.contains(flag(Tipo::checarChave)))
        return {Tipo::checarChave, {}};
    if (argumentos.contains(flag(Tipo::checarInbox)))
        return {Tipo::checarInbox, {}};
    const std::pair<Tipo, int> comArgumentos[] = {
        {Tipo::transcreverLocal, 1},
        {Tipo::testarJanelaDeImagem, 2},
        {Tipo::testarAgente, 1},
    };
    for (const auto &[tipo, n] : comArgumentos)
        if (const auto depois = seguintes(argumentos, tipo, n))
            return {tipo, *depois};
    return {};
}

PedidoDaLinha analisar(const QStringList &argumentos)
{
    QCommandLineParser leitor;
    // Qt's options are words after one dash (-platform), and so may ours be (-help).
    leitor.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    leitor.addOption(QCommandLineOption(kAjuda));
    leitor.addOption(QCommandLineOption(kVersao));
    QSet<QString> semValor;
    for (const QString &nome : kAjuda + kVersao)
        semValor << nome;
    using Tipo = ModoDaLinha::Tipo;
    for (const Tipo tipo : {Tipo::checarChave,
                            Tipo::checarInbox,
                            Tipo::transcreverLocal,
                            Tipo::testarJanelaDeImagem,
                            Tipo::testarAgente}) {
        const QString nome = nomeDaOpcao(flag(tipo));
        leitor.addOption(QCommandLineOption(nome));
        semValor << nome;
    }
    for (const AcaoDaLinha &acao : acoes()) {
        leitor.addOption(QCommandLineOption(acao.nome));
        semValor << acao.nome;
    }
    for (const QString &nome : kOpcoesDoQtComValor)
        leitor.addOption(QCommandLineOption(nome, {}, QStringLiteral("valor")));
    for (const QString &nome : kOpcoesDoQtSemValor) {
        leitor.addOption(QCommandLineOption(nome));
        semValor << nome;
    }

    PedidoDaLinha pedido;
    if (!leitor.parse(argumentos)) {
        pedido.tipo = PedidoDaLinha::Tipo::erro;
        const QStringList digitadas = opcoesDigitadas(argumentos);
        const QStringList desconhecidas = leitor.unknownOptionNames();
        if (!desconhecidas.isEmpty()) {
            QString nome = desconhecidas.first();
            for (const QString &digitada : digitadas) {
                if (nomeDaOpcao(digitada) == nome) {
                    nome = digitada.section(u'=', 0, 0);
                    break;
                }
            }
            pedido.erro = tr("quenvar: opção desconhecida: %@", nome);
            return pedido;
        }
        for (const QString &digitada : digitadas) {
            if (digitada.contains(u'=') && semValor.contains(nomeDaOpcao(digitada))) {
                pedido.erro = tr("quenvar: %@ não leva valor", digitada.section(u'=', 0, 0));
                return pedido;
            }
        }
        if (!digitadas.isEmpty() && digitadas.last() == argumentos.last()
            && kOpcoesDoQtComValor.contains(nomeDaOpcao(digitadas.last()))) {
            pedido.erro = tr("quenvar: falta o valor de %@", digitadas.last());
            return pedido;
        }
        pedido.erro = tr("quenvar: %@", leitor.errorText());
        return pedido;
    }
    if (leitor.isSet(kAjuda.first())) {
        pedido.tipo = PedidoDaLinha::Tipo::ajuda;
        return pedido;
    }
    if (leitor.isSet(kVersao.first())) {
        pedido.tipo = PedidoDaLinha::Tipo::versao;
        return pedido;
    }
    QStringList pedidas;
    for (const AcaoDaLinha &acao : acoes())
        if (leitor.isSet(acao.nome))
            pedidas << acao.nome;
    if (pedidas.size() > 1) {
        pedido.tipo = PedidoDaLinha::Tipo::erro;
        pedido.erro
            = tr("quenvar: uma ação de cada vez: --%@", pedidas.join(QStringLiteral(", --")));
        return pedido;
    }
    if (!pedidas.isEmpty())
        pedido.acao = pedidas.first();
    QStringList abrir;
    for (const QString &argumento : leitor.positionalArguments()) {
        // Only after "--" may a file's name start with a dash; as a path it is not an option.
        abrir << (argumento.startsWith(u'-') ? absoluto(argumento) : argumento);
    }
    pedido.abrir = InstanciaUnica::urlsDosArgumentos(abrir);
    return pedido;
}

QString ajuda()
{
    const QString pasta = traduzido(QStringLiteral("PASTA"));
    const QString arquivo = traduzido(QStringLiteral("ARQUIVO"));
    using Tipo = ModoDaLinha::Tipo;
    QString texto = traduzido(QStringLiteral("Uso: quenvar [OPÇÃO] [LINK | ARQUIVO...]")) + u'\n';
    texto += u'\n';
    texto += quebrar({},
                     traduzido(QStringLiteral(
                         "Tarvix guarda seus projetos, os pedidos aos seus agentes de código e "
                         "os relatos deles, as tarefas e o diário, e fica na bandeja do sistema. "
                         "Só um quenvar roda por usuário: um segundo entrega os seus links e "
                         "arquivos ao que já roda e termina; sem argumentos, traz a janela "
                         "principal.")),
                     0);
    texto += u'\n';
    texto += traduzido(QStringLiteral("Links e arquivos:")) + u'\n';
    texto += tabela({
        {QStringLiteral("LINK"),
         traduzido(QStringLiteral("um link quenvar:// (como quenvar://thread/CHAVE), "
                                  "tvxinboxmac: ou com.halvorn.quenvar:, entregue ao quenvar "
                                  "que está rodando"))},
        {arquivo + QStringLiteral("..."),
         traduzido(QStringLiteral("os arquivos viram anexos de um pedido digitado"))},
    });
    texto += u'\n';
    texto += quebrar({},
                     traduzido(QStringLiteral("Ações (as dos atalhos globais; o quenvar que está "
                                              "rodando as faz, ou este, depois de abrir):")),
                     0);
    const auto descricaoDaAcao = [](AlvoDoAtalho alvo) {
        switch (alvo) {
        case AlvoDoAtalho::ditado:
            return traduzido(QStringLiteral("começa um ditado, ou termina e envia o que grava"));
        case AlvoDoAtalho::texto:
            return traduzido(QStringLiteral("abre o painel de texto, ou o fecha"));
        case AlvoDoAtalho::captura:
            return traduzido(QStringLiteral("abre a captura do inbox, ou a fecha"));
        case AlvoDoAtalho::anotacao:
            return traduzido(QStringLiteral("captura a tela para anotar"));
        case AlvoDoAtalho::lancador:
            return traduzido(QStringLiteral("abre o lançador, ou o fecha"));
        }
        return QString();
    };
    QList<std::pair<QString, QString>> linhasDasAcoes;
    for (const AcaoDaLinha &acao : acoes())
        linhasDasAcoes.append({QStringLiteral("--") + acao.nome, descricaoDaAcao(acao.alvo)});
    texto += tabela(linhasDasAcoes);
    texto += u'\n';
    texto += traduzido(QStringLiteral("Diagnóstico (imprime e termina; o aplicativo não abre):"))
             + u'\n';
    texto += tabela({
        {flag(Tipo::checarChave),
         traduzido(QStringLiteral("uma linha sobre a chave da sincronia criptografada"))},
        {flag(Tipo::checarInbox),
         traduzido(QStringLiteral("uma linha sobre a configuração do inbox embutido"))},
        {flag(Tipo::transcreverLocal) + u' ' + arquivo,
         traduzido(QStringLiteral("a transcrição de ARQUIVO, feita nesta máquina no idioma "
                                  "\"locale\" dos ajustes; sai com 1 quando vazia ou quando "
                                  "falha"))},
        {flag(Tipo::testarJanelaDeImagem) + u' ' + traduzido(QStringLiteral("IMAGEM SAÍDA")),
         traduzido(QStringLiteral("o autoteste da janela de imagem sobre IMAGEM, desenhada fora "
                                  "da tela: uma linha por verificação e retratos PNG em SAÍDA; "
                                  "sai com o número de verificações que falharam (1: IMAGEM "
                                  "não abriu)"))},
        {flag(Tipo::testarAgente) + u' ' + pasta,
         traduzido(QStringLiteral("o autoteste da integração com os agentes em PASTA, que é "
                                  "esvaziada antes (nunca a pasta pessoal nem uma pasta de "
                                  "arquivos seus); uma linha por verificação; sai com 0 quando "
                                  "todas passam, senão 1"))},
    });
    texto += u'\n';
    texto += traduzido(QStringLiteral("Opções:")) + u'\n';
    texto += tabela({
        {QStringLiteral("-h, --help"), traduzido(QStringLiteral("mostra esta ajuda e termina"))},
        {QStringLiteral("-v, --version"),
         traduzido(QStringLiteral("mostra o nome e a versão e termina"))},
    });
    texto += u'\n';
    texto += quebrar({},
                     traduzido(QStringLiteral("As opções do Qt, como -platform NOME, também "
                                              "valem.")),
                     0);
    return texto;
}

QString versao()
{
    return QStringLiteral("Tarvix ") + Instalacao::versao() + u'\n';
}

QString dicaDeUso()
{
    return traduzido(QStringLiteral("Para ver as opções: quenvar --help")) + u'\n';
}

int transcreverLocal(const QString &audio,
                     QTextStream &saida,
                     QTextStream &erro,
                     const Transcritor &transcritor)
{
    const Config config = Config::load();
    const Transcritor motor
        = transcritor ? transcritor : Transcritor(&AppleTranscriber::transcribe);
    std::optional<Result<QString>> resultado;
    QEventLoop laco;
    motor(audio, config.locale, {}, [&](Result<QString> r) {
        if (resultado)
            return;
        resultado = std::move(r);
        laco.quit();
    });
    // The engine answers on this thread's loop, so the wait runs that loop, with no limit.
    if (!resultado)
        laco.exec();
    if (!resultado->ok()) {
        erro << resultado->error().message << '\n';
        erro.flush();
        return 1;
    }
    const QString texto = resultado->value();
    saida << texto << '\n';
    saida.flush();
    return texto.isEmpty() ? 1 : 0;
}

int checarChave(QTextStream &saida, const std::function<QString()> &diagnostico)
{
    const std::function<QString()> ler
        = diagnostico ? diagnostico : std::function<QString()>(&ChaveDaSincronia::diagnostico);
    saida << QtConcurrent::run(ler).result() << '\n';
    saida.flush();
    return 0;
}

} // namespace ModosDaLinhaDeComando
