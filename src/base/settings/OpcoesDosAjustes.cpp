#include "base/settings/OpcoesDosAjustes.h"

#include <QFileInfo>

#include "base/config/Config.h"
#include "base/config/Traducao.h"

namespace {

const QString kApple = QStringLiteral("apple");
const QString kOpenAI = QStringLiteral("openai");

QString padraoDoSistema(const std::optional<QString> &nome)
{
    const QString rotulo = traduzido(QStringLiteral("Padrão do sistema"));
    if (!nome || nome->isEmpty())
        return rotulo;
    return rotulo + QStringLiteral(" (") + *nome + u')';
}

} // namespace

namespace OpcoesDosAjustes {

Opcoes microfones(const QList<AudioInputDevice> &entradas,
                  const std::optional<AudioInputDevice> &padrao)
{
    Opcoes out{{padraoDoSistema(padrao ? std::optional(padrao->name) : std::nullopt), QString()}};
    for (const AudioInputDevice &d : entradas)
        out.append({d.name, d.uid});
    return out;
}

Opcoes microfones()
{
    return microfones(AudioDevices::inputDevices(), AudioDevices::defaultInput());
}

QList<Transcritor> transcritores(const Config &config, const std::optional<QString> &impedimento)
{
    return {
        {traduzido(QStringLiteral("Neste computador")),
         impedimento.value_or(
             traduzido(QStringLiteral("Grátis e privado: o áudio não sai deste computador."))),
         kApple,
         !impedimento},
        {QStringLiteral("GPT-4o Transcribe"),
         config.chavePropria
             ? std::optional(traduzido(QStringLiteral("Com a sua chave da OpenAI.")))
             : std::nullopt,
         kOpenAI,
         true},
    };
}

std::optional<QString> notaDaNuvem(const Config &config)
{
    if (config.transcritor == kApple)
        return std::nullopt;
    if (config.chavePropria)
        return traduzido(
            QStringLiteral("O áudio vai direto deste computador para a OpenAI, cobrado na sua conta de lá."));
    return traduzido(QStringLiteral(
        "O áudio passa pelo servidor do Tarvix, que o envia à OpenAI e o guarda por 30 dias — "
        "para dar para reprocessar um ditado que saiu mal. Depois disso, é apagado."));
}

QString ajudaDaBusca(int inboxPollSeconds)
{
    if (inboxPollSeconds > 0)
        return tr(QStringLiteral("A caixa do TVX Inbox, a cada %@ s."),
                  QString::number(inboxPollSeconds));
    return traduzido(QStringLiteral("A caixa do TVX Inbox fica sem buscar."));
}

QString ajudaDoVocabulario(qsizetype nomes)
{
    if (nomes > 0)
        return tr(
            QStringLiteral(
                "%@ nomes de projetos e termos, mandados ao transcritor para acertar a grafia."),
            QString::number(nomes));
    return traduzido(
        QStringLiteral("Nomes de projetos mandados ao transcritor para acertar a grafia."));
}

QStringList modelos()
{
    return {QStringLiteral("haiku"), QStringLiteral("sonnet"), QStringLiteral("opus")};
}

QString ajudaDoTmux(bool achado)
{
    if (achado)
        return traduzido(
            QStringLiteral("Sem janela enquanto trabalham; o espaço traz a janela "
                           "quando você quiser falar. Desligado, quem sobe é o Relvo."));
    return traduzido(QStringLiteral("Precisa do tmux instalado (sudo apt install tmux)."));
}

QString ajudaDoCanal(bool instalado)
{
    if (instalado)
        return traduzido(QStringLiteral(
            "As sessões do tmux sobem com o canal do Tarvix e os pedidos chegam nelas na hora, "
            "sem claude -p. Vale para sessões abertas daqui em diante. Desligado, volta tudo ao "
            "claude -p."));
    return traduzido(QStringLiteral("O canal não veio neste build do app."));
}

Opcoes terminais(const std::optional<QString> &doSistema,
                 const QList<Sessoes::Terminal> &instalados)
{
    Opcoes out{{padraoDoSistema(doSistema ? std::optional(QFileInfo(*doSistema).completeBaseName())
                                          : std::nullopt),
                QString()}};
    for (const Sessoes::Terminal &t : instalados)
        out.append({t.nome, t.caminho});
    return out;
}

Opcoes terminais()
{
    return terminais(Sessoes::terminalDoSistema(std::nullopt), Sessoes::terminaisInstalados());
}

} // namespace OpcoesDosAjustes
