#include "base/agents/SessaoInvisivel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringDecoder>
#include <QThreadPool>

#include "base/agents/Runner.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Strings.h"
#include "base/history/Texto.h"

namespace {

void noPrincipalDaSessao(std::function<void()> fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

bool ehCerca(const QString &linha)
{
    return Utils::Strings::trimmedSpacesAndTabs(linha).startsWith(QLatin1String("```"));
}

} // namespace

namespace SessaoInvisivel {

QString promptDaConversa()
{
    return QStringLiteral(
        "Você está conversando dentro de um app, com uma pessoa que não programa e não vê o "
        "terminal. Responda em português do Brasil, em no máximo dois parágrafos curtos, dizendo "
        "o que você fez, o que descobriu e o que falta. Fale de efeitos práticos, não de "
        "implementação: nada de nomes de arquivo, caminhos, comandos ou jargão, a menos que "
        "peçam. Se precisar mostrar código, coloque-o em bloco de código — o app o esconde num "
        "\"detalhe técnico\" e mostra só o seu texto. Nunca peça para a pessoa rodar comandos: "
        "você tem as ferramentas, faça você mesmo.");
}

QStringList
argumentos(const QString &texto, const QString &modelo, const std::optional<QString> &sessionId)
{
    // The message comes from outside (the conversation route): a leading "-" must not make
    // it one of the command line's options.
    QStringList args{QStringLiteral("-p"),
                     Runner::textoDoPrompt(texto),
                     QStringLiteral("--model"),
                     modelo,
                     QStringLiteral("--output-format"),
                     QStringLiteral("stream-json"),
                     QStringLiteral("--verbose"),
                     QStringLiteral("--append-system-prompt"),
                     promptDaConversa(),
                     QStringLiteral("--permission-mode"),
                     QStringLiteral("bypassPermissions")};
    if (sessionId)
        args << QStringLiteral("--resume") << *sessionId;
    return args;
}

QList<QJsonObject> Fluxo::consumir(const QByteArray &pedaco)
{
    QList<QJsonObject> registros;
    m_buffer.append(pedaco);
    qsizetype inicio = 0;
    for (qsizetype fim = m_buffer.indexOf('\n'); fim >= 0; fim = m_buffer.indexOf('\n', inicio)) {
        const QByteArray linha = m_buffer.mid(inicio, fim - inicio);
        inicio = fim + 1;
        if (linha.isEmpty())
            continue;
        QJsonParseError erro{};
        const QJsonDocument doc = QJsonDocument::fromJson(linha, &erro);
        if (erro.error != QJsonParseError::NoError || !doc.isObject())
            continue;
        const QJsonObject registro = doc.object();
        if (registro.value(QLatin1String("type")) == QLatin1String("result"))
            m_resultado = registro;
        registros.append(registro);
    }
    m_buffer.remove(0, inicio);
    return registros;
}

void enviar(const QString &texto,
            const QString &pasta,
            const std::optional<QString> &sessionId,
            AoEvento aoEvento,
            Completion completion)
{
    const Config config = Config::load();
    const QStringList args = argumentos(texto, config.model, sessionId);
    QElapsedTimer relogio;
    relogio.start();
    const QString programa = config.claudePath;
    // The worker alone owns the run's line buffer and result record: it is the run's serial
    // stream queue.
    QThreadPool::globalInstance()->start([programa, args, pasta, aoEvento, completion, relogio] {
        const auto responder = [completion](const Resposta &resposta) {
            noPrincipalDaSessao([completion, resposta] { completion(resposta); });
        };
        const auto entregar = [aoEvento](const QList<QJsonObject> &registros) {
            for (const QJsonObject &registro : registros)
                noPrincipalDaSessao([aoEvento, registro] { aoEvento(registro); });
        };

        QProcess processo;
        processo.setProgram(programa);
        processo.setArguments(args);
        processo.setWorkingDirectory(pasta);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("CLAUDE_CODE_ENABLE_TODO_TOOLS"), QStringLiteral("1"));
        processo.setProcessEnvironment(ambiente);
        processo.setStandardInputFile(QProcess::nullDevice());
        processo.start();
        if (!processo.waitForStarted(-1)) {
            responder(
                {tr(QStringLiteral("Não consegui falar com o agente: %@"), processo.errorString()),
                 std::nullopt,
                 0,
                 true});
            return;
        }

        Fluxo fluxo;
        // Standard output is drained chunk by chunk while the agent works; standard error
        // collects in the process object meanwhile, so neither pipe fills up.
        while (processo.waitForReadyRead(-1))
            entregar(fluxo.consumir(processo.readAllStandardOutput()));
        processo.waitForFinished(-1);
        // The final line feed lets a last line without one through.
        entregar(fluxo.consumir(processo.readAllStandardOutput() + '\n'));
        const double segundos = double(relogio.nsecsElapsed()) / 1e9;

        if (const auto &resultado = fluxo.resultado();
            resultado && resultado->value(QLatin1String("result")).isString()) {
            const QJsonValue sessao = resultado->value(QLatin1String("session_id"));
            const QJsonValue erro = resultado->value(QLatin1String("is_error"));
            responder({resultado->value(QLatin1String("result")).toString(),
                       sessao.isString() ? std::optional(sessao.toString()) : std::nullopt,
                       segundos,
                       erro.isBool() && erro.toBool()});
            return;
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString erro = utf8(processo.readAllStandardError());
        if (utf8.hasError())
            erro.clear();
        erro = erro.trimmed();
        Log::write(QStringLiteral("conversa: stream sem resultado (exit=")
                   + QString::number(processo.exitCode()) + QStringLiteral(") ")
                   + Texto::primeiros(erro, 300));
        responder({erro.isEmpty() ? ::traduzido(QStringLiteral("O agente não respondeu.")) : erro,
                   std::nullopt,
                   segundos,
                   true});
    });
}

Separado separar(const QString &texto)
{
    QStringList prosa;
    QStringList bloco;
    Separado separado;
    bool dentro = false;
    for (const QString &linha : texto.split(QLatin1Char('\n'))) {
        if (ehCerca(linha)) {
            if (dentro) {
                separado.detalhes.append(bloco.join(QLatin1Char('\n')));
                bloco.clear();
            }
            dentro = !dentro;
        } else if (dentro) {
            bloco.append(linha);
        } else {
            prosa.append(linha);
        }
    }
    if (dentro && !bloco.isEmpty())
        separado.detalhes.append(bloco.join(QLatin1Char('\n')));
    separado.prosa = prosa.join(QLatin1Char('\n')).trimmed();
    return separado;
}

} // namespace SessaoInvisivel
