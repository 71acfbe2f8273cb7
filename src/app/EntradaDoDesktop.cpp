#include "app/EntradaDoDesktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "base/config/Log.h"
#include "base/core/FileIO.h"
#include "inbox/facade/InboxEmbutido.h"

namespace EntradaDoDesktop {

namespace {

// The key that tells an entry this application wrote from one the person wrote.
constexpr char kMarca[] = "X-Quenvar-Gerada=true";

QStringList tiposDosEsquemas()
{
    QStringList tipos;
    for (const QString &esquema : esquemas())
        tipos << QStringLiteral("x-scheme-handler/") + esquema;
    return tipos;
}

void registrarComXdgMime(const QString &arquivo, const QStringList &tipos)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) {
        Log::write(
            QStringLiteral("links: sem xdg-mime; a entrada %1 fica só declarada").arg(arquivo));
        return;
    }
    QStringList argumentos{QStringLiteral("default"), QFileInfo(arquivo).fileName()};
    argumentos << tipos;
    if (!QProcess::startDetached(xdgMime, argumentos))
        Log::write(QStringLiteral("links: xdg-mime não rodou"));
}

} // namespace

QStringList esquemas()
{
    return {QStringLiteral("quenvar"),
            InboxEmbutido::esquemaDoCompartilhamento,
            QStringLiteral("com.halvorn.quenvar")};
}

QString caminho()
{
    QString dados = qEnvironmentVariable("XDG_DATA_HOME");
    if (dados.isEmpty() || !QDir::isAbsolutePath(dados))
        dados = QDir::homePath() + QStringLiteral("/.local/share");
    return dados + QStringLiteral("/applications/quenvar.desktop");
}

QString argumentoDoExec(const QString &texto)
{
    static const QString reservados = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString escapado;
    bool aspas = texto.isEmpty();
    for (const QChar c : texto) {
        if (reservados.contains(c))
            aspas = true;
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            escapado += u'\\';
        escapado += c;
    }
    escapado.replace(QStringLiteral("%"), QStringLiteral("%%"));
    if (!aspas)
        return escapado;
    return u'"' + escapado + u'"';
}

QByteArray conteudo(const QString &executavel)
{
    QString texto;
    texto += QStringLiteral("[Desktop Entry]\n");
    texto += QStringLiteral("Type=Application\n");
    texto += QStringLiteral("Name=Tarvix\n");
    texto += QStringLiteral("Comment=Pedidos, relatos e tarefas dos seus agentes\n");
    texto += QStringLiteral("Exec=") + argumentoDoExec(executavel) + QStringLiteral(" %U\n");
    texto += QStringLiteral("Terminal=false\n");
    texto += QStringLiteral("Categories=Development;Utility;\n");
    texto += QStringLiteral("MimeType=") + tiposDosEsquemas().join(u';') + QStringLiteral(";\n");
    texto += QStringLiteral("StartupNotify=false\n");
    texto += QLatin1String(kMarca) + QStringLiteral("\n");
    // The main hot keys' actions, for the desktop's menus and a desktop without a tray.
    const std::pair<QString, QString> acoes[] = {
        {QStringLiteral("ditar"), QStringLiteral("Ditar")},
        {QStringLiteral("digitar"), QStringLiteral("Comando por texto")},
        {QStringLiteral("capturar-tela"), QStringLiteral("Capturar a tela e anotar")},
        {QStringLiteral("lancador"), QStringLiteral("Lançador")},
    };
    texto += QStringLiteral("Actions=");
    for (const auto &[acao, nome] : acoes)
        texto += acao + u';';
    texto += u'\n';
    for (const auto &[acao, nome] : acoes) {
        texto += QStringLiteral("\n[Desktop Action ") + acao + QStringLiteral("]\n");
        texto += QStringLiteral("Name=") + nome + u'\n';
        texto += QStringLiteral("Exec=") + argumentoDoExec(executavel) + QStringLiteral(" --")
                 + acao + u'\n';
    }
    return texto.toUtf8();
}

bool escritaPeloAplicativo(const QByteArray &texto)
{
    const QList<QByteArray> linhas = texto.split('\n');
    bool grupoPrincipal = false;
    for (const QByteArray &linha : linhas) {
        QByteArray lida = linha.trimmed();
        if (lida.startsWith('['))
            grupoPrincipal = lida == "[Desktop Entry]";
        else if (grupoPrincipal && lida.replace(' ', QByteArray()) == kMarca)
            return true;
    }
    // Copies before the mark wrote exactly this, with their own executable.
    static const QByteArray antes = "[Desktop Entry]\n"
                                    "Type=Application\n"
                                    "Name=Tarvix\n"
                                    "Comment=Pedidos, relatos e tarefas dos seus agentes\n";
    static const QByteArray depois = "Terminal=false\n"
                                     "Categories=Development;Utility;\n"
                                     "MimeType=x-scheme-handler/quenvar;x-scheme-handler/"
                                     "tvxinboxmac;x-scheme-handler/com.halvorn.quenvar;\n"
                                     "StartupNotify=false\n";
    if (!texto.startsWith(antes + "Exec=") || !texto.endsWith(" %U\n" + depois))
        return false;
    const QByteArray exec = texto.mid(antes.size(), texto.size() - antes.size() - depois.size());
    return exec.count('\n') == 1;
}

QString nomeDaEntradaInstalada()
{
    return QStringLiteral("com.halvorn.quenvar.desktop");
}

QString daCopiaInstalada(const QString &executavel)
{
    const QString pasta = QDir::cleanPath(QFileInfo(executavel).absolutePath()
                                          + QStringLiteral("/../share/applications"));
    const QFileInfo entrada(pasta + u'/' + nomeDaEntradaInstalada());
    if (!entrada.isFile())
        return {};
    const QString real = QFileInfo(pasta).canonicalFilePath();
    for (const QString &lida :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        if (QFileInfo(lida).canonicalFilePath() == real)
            return entrada.absoluteFilePath();
    }
    return {};
}

bool instalar(const QString &executavel, const Registrar &registrar)
{
    const QString programa
        = executavel.isEmpty() ? QCoreApplication::applicationFilePath() : executavel;
    const QString arquivo = caminho();
    const QByteArray novo = conteudo(programa);
    const Result<QByteArray> atual = Utils::IO::readFile(arquivo);
    const Registrar registrarComo = registrar ? registrar : Registrar(&registrarComXdgMime);
    // Only an entry the application wrote is removed or rewritten: any copy's, from any
    // folder, so the menu does not keep one pointing at a build folder. The person's own stays.
    const bool nossa = atual.ok() && escritaPeloAplicativo(atual.value());
    if (const QString instalada = daCopiaInstalada(programa); !instalada.isEmpty()) {
        if (nossa) {
            if (QFile::remove(arquivo)) {
                Log::write(QStringLiteral("links: %1 saiu; vale a entrada instalada %2")
                               .arg(arquivo, instalada));
                registrarComo(instalada, tiposDosEsquemas());
            } else {
                Log::write(QStringLiteral("links: não consegui remover %1").arg(arquivo));
            }
        }
        return false;
    }
    if (atual.ok() && atual.value() == novo)
        return false;
    if (QFileInfo::exists(arquivo) && !nossa) {
        Log::write(QStringLiteral("links: %1 não foi escrita pelo Tarvix; fica como está")
                       .arg(arquivo));
        return false;
    }
    constexpr auto kPasta = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                            | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (!Utils::IO::ensureFolder(QFileInfo(arquivo).absolutePath(), kPasta)) {
        Log::write(QStringLiteral("links: não consegui criar a pasta de %1").arg(arquivo));
        return false;
    }
    const Result<void> gravado = Utils::IO::saveToFile(arquivo, novo);
    if (!gravado.ok()) {
        Log::write(
            QStringLiteral("links: não consegui gravar %1 — %2").arg(arquivo, gravado.message()));
        return false;
    }
    Log::write(QStringLiteral("links: entrada do desktop em ") + arquivo);
    registrarComo(arquivo, tiposDosEsquemas());
    return true;
}

} // namespace EntradaDoDesktop
