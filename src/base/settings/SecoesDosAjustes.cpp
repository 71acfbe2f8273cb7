#include "base/settings/SecoesDosAjustes.h"

#include "base/config/Config.h"
#include "base/config/Traducao.h"
#include "base/core/Dobra.h"
#include "base/core/Strings.h"
#include "platform/UserDefaults.h"

namespace SecoesDosAjustes {

namespace {

// Fixed sRGB values for the named colours of the section tiles.
namespace Cores {
const QColor verde(52, 199, 89);
const QColor vermelho(255, 59, 48);
const QColor azul(0, 122, 255);
const QColor indigo(88, 86, 214);
const QColor laranja(255, 149, 0);
const QColor azulPiscina(48, 176, 199);
const QColor marrom(162, 132, 94);
const QColor cinza(142, 142, 147);
const QColor roxo(175, 82, 222);
QColor cinzaDeBranco(qreal nivel)
{
    const int v = qRound(nivel * 255);
    return QColor(v, v, v);
}
} // namespace Cores

const QList<Info> &tabela()
{
    static const QList<Info> linhas = {
        {Secao::conta,
         QStringLiteral("conta"),
         QStringLiteral("Conta"),
         QStringLiteral("person.crop.circle.fill"),
         Cores::verde,
         QStringLiteral("Sua conta Tarvix: é ela que guarda e sincroniza os seus dados."),
         QStringLiteral("conta login entrar sair criar cadastro google apple email tarvix")},
        {Secao::ditado,
         QStringLiteral("ditado"),
         QStringLiteral("Ditado"),
         QStringLiteral("mic.fill"),
         Cores::vermelho,
         QStringLiteral("Como o Tarvix ouve e transcreve o que você fala."),
         QStringLiteral("microfone transcrição transcritor apple local modelo whisper gpt áudio "
                        "mínimo atalho iphone caixa inbox vocabulário")},
        {Secao::destino,
         QStringLiteral("destino"),
         QStringLiteral("Destino"),
         QStringLiteral("arrow.triangle.branch"),
         Cores::azul,
         QStringLiteral("Para onde vai um ditado sem projeto marcado."),
         QStringLiteral("roteamento ia haiku sonnet opus regras prompt destino fixo testar")},
        {Secao::agentes,
         QStringLiteral("agentes"),
         QStringLiteral("Agentes"),
         QStringLiteral("terminal.fill"),
         Cores::cinzaDeBranco(0.25),
         QStringLiteral("Onde os agentes rodam e como os pedidos chegam a eles."),
         QStringLiteral("tmux canal terminal janela espaço kitty ghostty sessão")},
        {Secao::hospedagem,
         QStringLiteral("hospedagem"),
         QStringLiteral("Hospedagem"),
         QStringLiteral("server.rack"),
         Cores::indigo,
         QStringLiteral("O servidor onde os agentes publicam o que precisa estar na web."),
         QStringLiteral("vps servidor hospedagem host ip ssh chave senha deploy publicar site "
                        "domínio")},
        {Secao::avisos,
         QStringLiteral("avisos"),
         QStringLiteral("Avisos"),
         QStringLiteral("bell.fill"),
         Cores::laranja,
         QStringLiteral("O que o Tarvix avisa enquanto o pedido anda."),
         QStringLiteral("notificação avisar chegar concluir")},
        {Secao::inbox,
         QStringLiteral("inbox"),
         QStringLiteral("Inbox"),
         QStringLiteral("tray.and.arrow.down.fill"),
         Cores::azulPiscina,
         QStringLiteral("A captura rápida, a caixa de itens e a pasta monitorada."),
         QStringLiteral("inbox captura capturar triagem pasta monitorada token servidor itens "
                        "compartilhar")},
        {Secao::contatos,
         QStringLiteral("contatos"),
         QStringLiteral("Contatos"),
         QStringLiteral("person.2.fill"),
         Cores::marrom,
         QStringLiteral("O que vai dos seus contatos para os contatos do sistema."),
         QStringLiteral("contatos contacts agenda app contatos icloud iphone sincronizar telefone "
                        "email")},
        {Secao::lancador,
         QStringLiteral("lancador"),
         QStringLiteral("Lançador"),
         QStringLiteral("bolt.fill"),
         Cores::laranja,
         QStringLiteral("Um atalho de qualquer app para abrir projetos e links."),
         QStringLiteral("lançador launcher corvel raycast spotlight atalho global links favoritos "
                        "endereço url site abrir projeto")},
        {Secao::teclado,
         QStringLiteral("teclado"),
         QStringLiteral("Teclado"),
         QStringLiteral("keyboard.fill"),
         Cores::cinza,
         QStringLiteral("Atalhos e o modo vim dos campos de texto."),
         QStringLiteral("vim atalho texto comando tecla")},
        {Secao::aparencia,
         QStringLiteral("aparencia"),
         QStringLiteral("Aparência"),
         QStringLiteral("paintbrush.fill"),
         Cores::roxo,
         QStringLiteral("Ajustes visuais da janela de demandas."),
         QStringLiteral("moldura foco espessura opacidade cantos recuo")},
        {Secao::sistema,
         QStringLiteral("sistema"),
         QStringLiteral("Sistema"),
         QStringLiteral("gearshape.fill"),
         Cores::cinzaDeBranco(0.55),
         QStringLiteral("Idioma, formato da data, abertura no login e o que fica no arquivo."),
         QStringLiteral("idioma língua inglês português data date formato format dia mês day "
                        "month login porta debug config json sincronia cifrada chave "
                        "criptografia recuperação")},
    };
    return linhas;
}

} // namespace

QList<Secao> todas()
{
    QList<Secao> out;
    for (const Info &i : tabela())
        out.append(i.secao);
    return out;
}

const Info &info(Secao secao)
{
    return tabela().at(int(secao));
}

std::optional<Secao> deId(const QString &id)
{
    for (const Info &i : tabela()) {
        if (i.id == id)
            return i.secao;
    }
    return std::nullopt;
}

QList<Secao> visiveis(const QString &busca)
{
    const QString aparada = Utils::Strings::trimmedSpacesAndTabs(busca);
    if (aparada.isEmpty())
        return todas();
    const QString termo = Dobra::simples(aparada);
    QList<Secao> out;
    for (const Info &i : tabela()) {
        // What the person reads: the name and words of the interface's language.
        const QString texto = traduzido(i.nome) + u' ' + traduzido(i.palavras);
        if (Dobra::simples(texto).contains(termo))
            out.append(i.secao);
    }
    return out;
}

Secao selecionada()
{
    return deId(UserDefaults::string(QLatin1String(kChaveDaSecao)).value_or(QString()))
        .value_or(Secao::ditado);
}

void selecionar(Secao secao)
{
    UserDefaults::setValueSemEsperar(QLatin1String(kChaveDaSecao), info(secao).id);
}

std::optional<QString> resumo(Secao secao, const Config &config)
{
    switch (secao) {
    case Secao::destino:
        return config.autoRoute ? traduzido(QStringLiteral("IA"))
                                : traduzido(QStringLiteral("fixo"));
    case Secao::agentes:
        // What delivers the requests: the application's own agents, tmux sessions or Relvo.
        if (config.agentesNativos)
            return traduzido(QStringLiteral("nativos"));
        return config.agentesNoTmux ? QStringLiteral("tmux") : QStringLiteral("Relvo");
    case Secao::teclado:
        if (config.vimMode)
            return QStringLiteral("vim");
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace SecoesDosAjustes
