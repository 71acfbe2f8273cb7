#include "base/agents/Interrupcao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <QStringList>

#include "base/agents/Sessoes.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/history/Texto.h"

namespace {

constexpr int kArquivosNoRelato = 20;
constexpr int kComandosNoRelato = 8;
constexpr int kTamanhoDoComando = 140;
constexpr int kTamanhoDaFala = 300;
constexpr int kMudancasNoRelato = 15;
constexpr int kCommitsNoRelato = 8;

QString hora(const QDateTime &momento)
{
    return momento.toLocalTime().toString(QStringLiteral("HH:mm"));
}

// "~" expanded, dot segments resolved, no trailing slash.
QString padronizada(const QString &pasta)
{
    QString caminho = pasta;
    if (caminho == QLatin1String("~") || caminho.startsWith(QLatin1String("~/")))
        caminho = QDir::homePath() + caminho.mid(1);
    caminho = QDir::cleanPath(caminho);
    while (caminho.size() > 1 && caminho.endsWith(QLatin1Char('/')))
        caminho.chop(1);
    return caminho;
}

std::optional<QDateTime> lerMomento(const QString &texto)
{
    QDateTime d = QDateTime::fromString(texto, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(texto, Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QString> git(const QStringList &argumentos, const QString &pasta)
{
    QProcess processo;
    processo.setProgram(QStringLiteral("/usr/bin/git"));
    processo.setArguments(QStringList{QStringLiteral("-C"), pasta} + argumentos);
    processo.start();
    if (!processo.waitForStarted())
        return std::nullopt;
    processo.closeWriteChannel();
    processo.waitForFinished(-1);
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString saida = utf8(processo.readAllStandardOutput());
    if (utf8.hasError())
        return std::nullopt;
    return saida;
}

QStringList linhasNaoVazias(const QString &texto)
{
    return texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// git writes a name with blanks, quotes or non-ASCII bytes as a C string: "a b.txt",
// "a\303\247\303\243o.md". A name git left bare comes back unchanged.
QString semAspas(const QString &nome)
{
    if (nome.size() < 2 || !nome.startsWith(QLatin1Char('"')) || !nome.endsWith(QLatin1Char('"')))
        return nome;
    const QByteArray bruto = nome.mid(1, nome.size() - 2).toUtf8();
    QByteArray bytes;
    for (qsizetype i = 0; i < bruto.size(); ++i) {
        const char c = bruto.at(i);
        if (c != '\\' || i + 1 >= bruto.size()) {
            bytes.append(c);
            continue;
        }
        const char e = bruto.at(++i);
        if (e >= '0' && e <= '7') {
            int valor = 0;
            int digitos = 0;
            for (; digitos < 3 && i < bruto.size() && bruto.at(i) >= '0' && bruto.at(i) <= '7';
                 ++digitos, ++i)
                valor = valor * 8 + (bruto.at(i) - '0');
            --i;
            bytes.append(char(valor));
            continue;
        }
        switch (e) {
        case 'a':
            bytes.append('\a');
            break;
        case 'b':
            bytes.append('\b');
            break;
        case 't':
            bytes.append('\t');
            break;
        case 'n':
            bytes.append('\n');
            break;
        case 'v':
            bytes.append('\v');
            break;
        case 'f':
            bytes.append('\f');
            break;
        case 'r':
            bytes.append('\r');
            break;
        default:
            bytes.append(e);
            break;
        }
    }
    return QString::fromUtf8(bytes);
}

// The file a status line names: after the two status letters and a blank; for a rename, the
// new name after the arrow.
QString nomeDaLinhaDeEstado(const QString &linha)
{
    const QString nome = linha.mid(3);
    const QLatin1String seta(" -> ");
    if (nome.startsWith(QLatin1Char('"'))) {
        // A quoted old name may itself hold an arrow: skip it whole.
        qsizetype fim = 1;
        while (fim < nome.size() && nome.at(fim) != QLatin1Char('"'))
            fim += nome.at(fim) == QLatin1Char('\\') ? 2 : 1;
        if (fim < nome.size() && nome.mid(fim + 1).startsWith(seta))
            return semAspas(nome.mid(fim + 1 + seta.size()));
        return semAspas(nome);
    }
    if (const qsizetype emSeta = nome.lastIndexOf(seta); emSeta >= 0)
        return semAspas(nome.mid(emSeta + seta.size()));
    return nome;
}

} // namespace

namespace Interrupcao {

std::optional<QString> interromper(const QString &pasta)
{
    const QString nome = Sessoes::nome(pasta);
    // The "=" asks tmux for that exact session, never a prefix of another.
    if (Sessoes::rodar(
            {QStringLiteral("has-session"), QStringLiteral("-t"), QLatin1Char('=') + nome})
            .saiu
        != 0)
        return std::nullopt;
    Sessoes::rodar({QStringLiteral("send-keys"),
                    QStringLiteral("-t"),
                    QLatin1Char('=') + nome + QLatin1Char(':'),
                    QStringLiteral("Escape")});
    Log::write(QStringLiteral("interrupção: Esc enviado a ") + nome);
    return nome;
}

std::optional<QString> transcrito(const QString &pasta)
{
    QString codificada = padronizada(pasta);
    for (QChar &c : codificada) {
        if (!c.isLetterOrNumber())
            c = QLatin1Char('-');
    }
    const QDir dir(QDir::homePath() + QStringLiteral("/.claude/projects/") + codificada);
    std::optional<QString> melhor;
    QDateTime quando;
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files, QDir::NoSort)) {
        if (f.suffix() != QLatin1String("jsonl"))
            continue;
        const QDateTime data = f.lastModified();
        if (!melhor || (data.isValid() && (!quando.isValid() || data > quando))) {
            melhor = f.absoluteFilePath();
            quando = data;
        }
    }
    return melhor;
}

Rastro rastro(const QString &arquivo, const QDateTime &desde)
{
    Rastro r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(f.readAll());
    if (utf8.hasError())
        return r;
    static const QStringList editores{QStringLiteral("Edit"),
                                      QStringLiteral("Write"),
                                      QStringLiteral("MultiEdit"),
                                      QStringLiteral("NotebookEdit")};
    for (const QString &linha : linhasNaoVazias(texto)) {
        const QJsonObject o = QJsonDocument::fromJson(linha.toUtf8()).object();
        if (o.value(QStringLiteral("type")).toString() != QLatin1String("assistant"))
            continue;
        const QJsonValue carimbo = o.value(QStringLiteral("timestamp"));
        if (!carimbo.isString())
            continue;
        const std::optional<QDateTime> em = lerMomento(carimbo.toString());
        if (!em || *em < desde)
            continue;
        const QJsonValue mensagem = o.value(QStringLiteral("message"));
        const QJsonValue conteudo = mensagem.toObject().value(QStringLiteral("content"));
        if (!mensagem.isObject() || !conteudo.isArray())
            continue;
        for (const QJsonValue &v : conteudo.toArray()) {
            const QJsonObject item = v.toObject();
            const QString tipo = item.value(QStringLiteral("type")).toString();
            if (tipo == QLatin1String("tool_use")) {
                ++r.usos;
                const QString nome = item.value(QStringLiteral("name")).toString();
                const QJsonObject entrada = item.value(QStringLiteral("input")).toObject();
                if (editores.contains(nome)) {
                    const QJsonValue caminho = entrada.contains(QStringLiteral("file_path"))
                                                   ? entrada.value(QStringLiteral("file_path"))
                                                   : entrada.value(QStringLiteral("notebook_path"));
                    if (caminho.isString() && !r.arquivos.contains(caminho.toString()))
                        r.arquivos.append(caminho.toString());
                }
                if (nome == QLatin1String("Bash")
                    && entrada.value(QStringLiteral("command")).isString()) {
                    const QString comando = entrada.value(QStringLiteral("command")).toString();
                    const QStringList linhas = linhasNaoVazias(comando);
                    const QString primeira = linhas.isEmpty() ? comando : linhas.first();
                    r.comandos.append(Texto::primeiros(primeira, kTamanhoDoComando));
                }
            } else if (tipo == QLatin1String("text")) {
                const QString fala = item.value(QStringLiteral("text")).toString().trimmed();
                if (!fala.isEmpty())
                    r.ultimaFala = Texto::primeiros(fala, kTamanhoDaFala);
            }
        }
    }
    return r;
}

QString relato(const QString &pasta, const QString &sessao, const QDateTime &pedidoEm)
{
    QStringList linhas;
    linhas.append(
        tr(QStringLiteral("**Interrompido às %@** pelo Tarvix — Esc na sessão `%@`. O que "
                          "aconteceu desde o pedido (%@):"),
           hora(QDateTime::currentDateTime()),
           sessao,
           hora(pedidoEm)));

    const QString raiz = padronizada(pasta);
    if (const std::optional<QString> arquivo = transcrito(pasta)) {
        const Rastro r = rastro(*arquivo, pedidoEm);
        linhas.append(tr(QStringLiteral("- **Ferramentas usadas:** %@"), QString::number(r.usos)));
        if (r.arquivos.isEmpty()) {
            linhas.append(::traduzido(QStringLiteral("- **Arquivos editados:** nenhum")));
        } else {
            QStringList mostrados;
            for (const QString &a : r.arquivos.mid(0, kArquivosNoRelato)) {
                const QString relativo
                    = a.startsWith(raiz + QLatin1Char('/')) ? a.mid(raiz.size() + 1) : a;
                mostrados.append(QLatin1Char('`') + relativo + QLatin1Char('`'));
            }
            QString lista = mostrados.join(QStringLiteral(", "));
            if (r.arquivos.size() > kArquivosNoRelato)
                lista += QStringLiteral("…");
            linhas.append(tr(QStringLiteral("- **Arquivos editados (%@):** %@"),
                             QString::number(r.arquivos.size()),
                             lista));
        }
        if (!r.comandos.isEmpty()) {
            linhas.append(tr(QStringLiteral("- **Últimos comandos (%@ no total):**"),
                             QString::number(r.comandos.size())));
            for (QString c :
                 r.comandos.mid(qMax<qsizetype>(0, r.comandos.size() - kComandosNoRelato))) {
                c.replace(QLatin1Char('`'), QLatin1Char('\''));
                linhas.append(QStringLiteral("  - `") + c + QLatin1Char('`'));
            }
        }
        if (r.ultimaFala) {
            QString fala = *r.ultimaFala;
            fala.replace(QLatin1Char('\n'), QLatin1Char(' '));
            linhas.append(tr(QStringLiteral("- **Última fala do agente:** “%@”"), fala));
        }
    } else {
        linhas.append(::traduzido(
            QStringLiteral("- Não achei o transcrito da sessão para ver as ferramentas usadas.")));
    }

    if (git({QStringLiteral("rev-parse"), QStringLiteral("--is-inside-work-tree")}, pasta)) {
        const QStringList estado
            = linhasNaoVazias(git({QStringLiteral("status"), QStringLiteral("--porcelain")}, pasta)
                                  .value_or(QString()));
        const QString topo
            = git({QStringLiteral("rev-parse"), QStringLiteral("--show-toplevel")}, pasta)
                  .value_or(pasta)
                  .trimmed();
        QStringList mudadas;
        for (const QString &linha : estado) {
            const QFileInfo info(topo + QLatin1Char('/') + nomeDaLinhaDeEstado(linha));
            // A file that is gone counts as changed long ago.
            if (info.exists() && info.lastModified() >= pedidoEm)
                mudadas.append(linha);
        }
        if (!mudadas.isEmpty()) {
            linhas.append(tr(QStringLiteral("- **Git — mudou desde o pedido, sem commit (%@):**"),
                             QString::number(mudadas.size())));
            for (const QString &m : mudadas.mid(0, kMudancasNoRelato))
                linhas.append(QStringLiteral("  - `") + m.trimmed() + QLatin1Char('`'));
            if (mudadas.size() > kMudancasNoRelato)
                linhas.append(QStringLiteral("  - …"));
            if (estado.size() > mudadas.size())
                linhas.append(trPlural(int(estado.size() - mudadas.size()),
                                       QStringLiteral("  - e mais %@ mudança antiga sem commit"),
                                       QStringLiteral("  - e mais %@ mudanças antigas sem commit"),
                                       QString::number(estado.size() - mudadas.size())));
        } else if (!estado.isEmpty()) {
            linhas.append(trPlural(int(estado.size()),
                                   QStringLiteral("- **Git:** nenhum arquivo mudou desde o pedido "
                                                  "(%@ mudança antiga sem commit)"),
                                   QStringLiteral("- **Git:** nenhum arquivo mudou desde o pedido "
                                                  "(%@ mudanças antigas sem commit)"),
                                   QString::number(estado.size())));
        } else {
            linhas.append(
                ::traduzido(QStringLiteral("- **Git:** nenhum arquivo mudou desde o pedido")));
        }
        const QStringList commits = linhasNaoVazias(
            git({QStringLiteral("log"),
                 QStringLiteral("--since=") + pedidoEm.toUTC().toString(Qt::ISODate),
                 QStringLiteral("--oneline")},
                pasta)
                .value_or(QString()));
        if (!commits.isEmpty()) {
            linhas.append(tr(QStringLiteral("- **Commits desde o pedido (%@):**"),
                             QString::number(commits.size())));
            for (const QString &c : commits.mid(0, kCommitsNoRelato))
                linhas.append(QStringLiteral("  - `") + c + QLatin1Char('`'));
        }
    } else {
        linhas.append(
            ::traduzido(QStringLiteral("- A pasta do projeto não é um repositório git.")));
    }

    linhas.append(QString());
    linhas.append(::traduzido(
        QStringLiteral("Para seguir: `r` diz o que corrigir, `O` acrescenta ao pedido.")));
    return linhas.join(QLatin1Char('\n'));
}

} // namespace Interrupcao
