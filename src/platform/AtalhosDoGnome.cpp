#include "platform/AtalhosDoGnome.h"

#include <QProcess>
#include <QStandardPaths>

namespace Platform::AtalhosDoGnome {

namespace {

const QString kEsquema = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
const QString kChaveDaLista = QStringLiteral("custom-keybindings");
const QString kPasta
    = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/");
constexpr int kPrazoMs = 10'000;

QString programa(const QString &gsettings)
{
    return gsettings.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("gsettings"))
                               : gsettings;
}

struct Saida
{
    bool ok = false;
    QString texto;
    QString erro;
};

Saida rodar(const QString &gsettings, const QStringList &argumentos)
{
    QProcess processo;
    processo.start(gsettings, argumentos);
    Saida saida;
    if (!processo.waitForStarted(kPrazoMs)) {
        saida.erro = processo.errorString();
        return saida;
    }
    if (!processo.waitForFinished(kPrazoMs)) {
        processo.kill();
        processo.waitForFinished();
        saida.erro = QStringLiteral("gsettings não terminou");
        return saida;
    }
    saida.texto = QString::fromUtf8(processo.readAllStandardOutput()).trimmed();
    saida.ok = processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
    if (!saida.ok)
        saida.erro = QString::fromUtf8(processo.readAllStandardError()).trimmed();
    return saida;
}

} // namespace

QString comoTextoDoGVariant(const QString &texto)
{
    QString citado = QStringLiteral("'");
    for (const QChar c : texto) {
        if (c == u'\'' || c == u'\\')
            citado += u'\\';
        citado += c;
    }
    return citado + u'\'';
}

QList<QString> lerListaDoGVariant(const QString &texto)
{
    QList<QString> itens;
    QString atual;
    bool dentro = false;
    QChar aspa;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (!dentro) {
            if (c == u'\'' || c == u'"') {
                dentro = true;
                aspa = c;
                atual.clear();
            }
            continue;
        }
        if (c == u'\\' && i + 1 < texto.size()) {
            atual += texto.at(++i);
            continue;
        }
        if (c == aspa) {
            dentro = false;
            itens << atual;
            continue;
        }
        atual += c;
    }
    return itens;
}

bool disponivel(const QString &gsettings)
{
    if (!qEnvironmentVariable("XDG_CURRENT_DESKTOP")
             .contains(QLatin1String("GNOME"), Qt::CaseInsensitive))
        return false;
    const QString executavel = programa(gsettings);
    if (executavel.isEmpty())
        return false;
    return rodar(executavel, {QStringLiteral("get"), kEsquema, kChaveDaLista}).ok;
}

std::optional<QString> gravar(const QList<Atalho> &atalhos, const QString &gsettings)
{
    const QString executavel = programa(gsettings);
    if (executavel.isEmpty())
        return QStringLiteral("gsettings não está instalado");
    const Saida lida = rodar(executavel, {QStringLiteral("get"), kEsquema, kChaveDaLista});
    if (!lida.ok)
        return QStringLiteral("gsettings não leu os atalhos: ") + lida.erro;
    QList<QString> lista = lerListaDoGVariant(lida.texto);
    for (const Atalho &atalho : atalhos) {
        const QString caminho = kPasta + QStringLiteral("quenvar-") + atalho.id + u'/';
        const QString esquema = kEsquema + QStringLiteral(".custom-keybinding:") + caminho;
        const std::pair<QString, QString> valores[] = {
            {QStringLiteral("name"), atalho.nome},
            {QStringLiteral("command"), atalho.comando},
            {QStringLiteral("binding"), atalho.teclas},
        };
        for (const auto &[chave, valor] : valores) {
            const Saida escrita = rodar(
                executavel, {QStringLiteral("set"), esquema, chave, comoTextoDoGVariant(valor)});
            if (!escrita.ok)
                return QStringLiteral("gsettings não gravou %1: %2").arg(chave, escrita.erro);
        }
        if (!lista.contains(caminho))
            lista << caminho;
    }
    QStringList citados;
    for (const QString &caminho : std::as_const(lista))
        citados << comoTextoDoGVariant(caminho);
    const Saida escrita = rodar(executavel,
                                {QStringLiteral("set"),
                                 kEsquema,
                                 kChaveDaLista,
                                 u'[' + citados.join(QStringLiteral(", ")) + u']'});
    if (!escrita.ok)
        return QStringLiteral("gsettings não gravou a lista dos atalhos: ") + escrita.erro;
    return std::nullopt;
}

} // namespace Platform::AtalhosDoGnome
