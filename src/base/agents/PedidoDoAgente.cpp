#include "base/agents/PedidoDoAgente.h"

#include <algorithm>

#include "base/core/Strings.h"
#include "base/history/Texto.h"

namespace {

constexpr int kLinhasDeOpcoes = 38;
constexpr int kLinhasDeDetalhe = 59;
constexpr int kMaximoDeDetalhes = 12;
constexpr int kTamanhoDoDetalhe = 240;

const QChar kCursor(0x276F);    // ❯
const QChar kTraco(0x2500);     // ─
const QChar kTracejado(0x254C); // ╌

struct LinhaDeOpcao
{
    int numero = 0;
    QString texto;
    bool cursor = false;
};

QString semEspacoNoFim(const QString &linha)
{
    qsizetype fim = linha.size();
    while (fim > 0 && linha.at(fim - 1).isSpace())
        --fim;
    return linha.left(fim);
}

QString apararLinha(const QString &linha)
{
    return Utils::Strings::trimmedSpacesAndTabs(linha);
}

std::optional<LinhaDeOpcao> opcao(const QString &linhaDaTela)
{
    QString linha = apararLinha(linhaDaTela);
    LinhaDeOpcao lida;
    if (linha.startsWith(kCursor)) {
        lida.cursor = true;
        qsizetype i = 1;
        while (i < linha.size() && linha.at(i) == QLatin1Char(' '))
            ++i;
        linha = linha.mid(i);
    }
    qsizetype digitos = 0;
    while (digitos < linha.size() && linha.at(digitos).isNumber())
        ++digitos;
    if (digitos == 0)
        return std::nullopt;
    // Only plain decimal digits read as a number; other numeric characters do not.
    const QString run = linha.left(digitos);
    if (std::any_of(run.begin(), run.end(), [](QChar c) { return c < u'0' || c > u'9'; }))
        return std::nullopt;
    bool ok = false;
    lida.numero = run.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    if (!QStringView(linha).mid(digitos).startsWith(QLatin1String(". ")))
        return std::nullopt;
    lida.texto = apararLinha(linha.mid(digitos + 2));
    if (lida.texto.isEmpty())
        return std::nullopt;
    return lida;
}

bool soDe(const QString &linha, std::initializer_list<QChar> permitidos)
{
    for (const QChar c : linha) {
        if (std::find(permitidos.begin(), permitidos.end(), c) == permitidos.end())
            return false;
    }
    return true;
}

bool ehRuido(const QString &linha)
{
    static const QString dica = QStringLiteral(
        "Tip: auto mode handles these prompts for you \u2014 choose \"switch to auto mode\" below");
    if (linha.startsWith(QLatin1String("Tip:")))
        return true;
    if (dica.endsWith(linha))
        return true;
    if (linha == QLatin1String("This command requires approval"))
        return true;
    if (linha.contains(QLatin1String("will automatically block this request")))
        return true;
    return soDe(linha, {kTraco, kTracejado});
}

bool ehRegua(const QString &linha)
{
    return linha.size() >= 8 && soDe(linha, {kTraco});
}

PedidoDoAgente::Opcao opcaoDePermissao(int numero, const QString &texto)
{
    PedidoDoAgente::Opcao o;
    o.tecla = QString::number(numero);
    const QString t = QString(texto).replace(QChar(0x2019), QLatin1Char('\''));
    if (t == QLatin1String("Yes")) {
        o.rotulo = QStringLiteral("Permitir");
    } else if (t == QLatin1String("No") || t.startsWith(QLatin1String("No,"))) {
        o.rotulo = QStringLiteral("Negar");
        o.nega = true;
    } else if (t.startsWith(QLatin1String("Yes, and don't ask again"))) {
        o.rotulo = QStringLiteral("Permitir sempre");
        const qsizetype em = t.indexOf(QLatin1String("for:"));
        if (em >= 0)
            o.complemento = Utils::Strings::nilSeVazio(apararLinha(t.mid(em + 4)));
    } else {
        o.rotulo = texto;
    }
    return o;
}

bool semOferta(const QString &texto)
{
    return texto == QLatin1String("Type something.") || texto == QLatin1String("Chat about this")
           || texto.startsWith(QLatin1String("Yes, and switch to"));
}

} // namespace

QString PedidoDoAgente::id() const
{
    QStringList partes{pergunta};
    partes += detalhe;
    for (const Opcao &o : opcoes)
        partes.append(o.tecla);
    return partes.join(QLatin1Char('\n'));
}

std::optional<PedidoDoAgente> PedidoDoAgente::ler(const QString &tela)
{
    QStringList linhas = tela.split(QLatin1Char('\n'));
    for (QString &linha : linhas)
        linha = semEspacoNoFim(linha);
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    if (linhas.isEmpty() || !linhas.last().contains(QLatin1String("Esc to cancel")))
        return std::nullopt;

    const qsizetype ultima = linhas.size() - 1;
    QList<LinhaDeOpcao> achadas;
    bool comCursor = false;
    qsizetype topo = -1;
    for (qsizetype i = ultima - 1; i >= 0 && i >= ultima - kLinhasDeOpcoes; --i) {
        const auto lida = opcao(linhas.at(i));
        if (!lida)
            continue;
        achadas.prepend(*lida);
        comCursor = comCursor || lida->cursor;
        if (lida->numero == 1) {
            topo = i;
            break;
        }
    }
    if (achadas.size() < 2 || achadas.first().numero != 1 || !comCursor)
        return std::nullopt;

    qsizetype linhaDaPergunta = topo - 1;
    while (linhaDaPergunta >= 0 && linhas.at(linhaDaPergunta).isEmpty())
        --linhaDaPergunta;
    if (linhaDaPergunta < 0)
        return std::nullopt;

    PedidoDoAgente pedido;
    pedido.pergunta = apararLinha(linhas.at(linhaDaPergunta));
    QStringList detalhe;
    for (qsizetype i = linhaDaPergunta - 1; i >= 0 && i >= linhaDaPergunta - kLinhasDeDetalhe;
         --i) {
        if (ehRegua(linhas.at(i)))
            break;
        const QString linha = apararLinha(linhas.at(i));
        if (linha.isEmpty() || ehRuido(linha))
            continue;
        detalhe.prepend(linha);
    }

    pedido.tipo = pedido.pergunta.startsWith(QLatin1String("Do you want")) ? Tipo::permissao
                                                                           : Tipo::pergunta;
    const QString primeira = detalhe.value(0);
    if (pedido.tipo == Tipo::permissao) {
        if (primeira == QLatin1String("Bash command"))
            pedido.assunto = QStringLiteral("Comando no terminal");
        else if (primeira == QLatin1String("Create file"))
            pedido.assunto = QStringLiteral("Criar arquivo");
        else if (primeira == QLatin1String("Edit file"))
            pedido.assunto = QStringLiteral("Editar arquivo");
        else
            pedido.assunto = primeira;
    } else {
        pedido.assunto = QString(primeira).remove(QStringLiteral("\u2610 "));
    }
    for (qsizetype i = 0; i < detalhe.size() && i < kMaximoDeDetalhes; ++i)
        pedido.detalhe.append(Texto::primeiros(detalhe.at(i), kTamanhoDoDetalhe));

    for (const LinhaDeOpcao &o : std::as_const(achadas)) {
        if (semOferta(o.texto))
            continue;
        if (pedido.tipo == Tipo::permissao) {
            pedido.opcoes.append(opcaoDePermissao(o.numero, o.texto));
        } else {
            pedido.opcoes.append(Opcao{QString::number(o.numero), o.texto, std::nullopt, false});
        }
    }
    return pedido;
}
