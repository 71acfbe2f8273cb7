#include "app/ModosDaLinhaDeComando.h"

#include <optional>

#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <QtConcurrent>

#include "base/config/Config.h"
#include "base/intake/AppleTranscriber.h"
#include "base/sync/ChaveDaSincronia.h"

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

} // namespace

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
