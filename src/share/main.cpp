#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

#include "platform/ContainerDoGrupo.h"
#include "share/Drophatch.h"

// drophatch [OPTION]... [FILE | URL]...
// Each argument is one shared file or link; --text TEXT shares a text and --image the image
// bytes read from standard input. It links Qt Core alone, without the application's
// translation table: its few lines are here in both of the application's languages, picked
// by the system's language.
namespace {

bool emPortugues()
{
    const QStringList idiomas = QLocale::system().uiLanguages();
    return !idiomas.isEmpty() && idiomas.first().startsWith(QLatin1String("pt"));
}

QString texto(const char *ingles, const char *portugues)
{
    return QString::fromUtf8(emPortugues() ? portugues : ingles);
}

QString ajuda()
{
    return texto(
        "Usage: drophatch [OPTION]... [FILE | URL]...\n"
        "\n"
        "Sends files, folders, links and text to the inbox of Tarvix: they are staged in the\n"
        "folder drophatch shares with quenvar, which shows them in the inbox's capture panel.\n"
        "A FILE is a path or a file: URL; a URL with another scheme is shared as a web address.\n"
        "\n"
        "Options:\n"
        "  --text TEXT     shares TEXT as typed; may be given more than once\n"
        "  --image         shares the image read from standard input\n"
        "  --              what follows is a FILE or URL even when it starts with a dash\n"
        "  -h, --help      shows this help and exits\n"
        "  -v, --version   shows the name and version and exits\n",
        "Uso: drophatch [OPÇÃO]... [ARQUIVO | URL]...\n"
        "\n"
        "Envia arquivos, pastas, links e textos ao inbox do Tarvix: eles ficam na pasta que o\n"
        "drophatch divide com o quenvar, que os mostra no painel de captura do inbox.\n"
        "ARQUIVO é um caminho ou uma URL file:; uma URL de outro esquema vai como endereço web.\n"
        "\n"
        "Opções:\n"
        "  --text TEXTO    envia TEXTO como foi digitado; pode vir mais de uma vez\n"
        "  --image         envia a imagem lida da entrada padrão\n"
        "  --              o que vem depois é ARQUIVO ou URL mesmo começando com hífen\n"
        "  -h, --help      mostra esta ajuda e termina\n"
        "  -v, --version   mostra o nome e a versão e termina\n");
}

// A fault of the command line: its line and the hint, on standard error; nothing is shared.
int recusar(const QString &linha)
{
    QTextStream erro(stderr);
    erro << linha << '\n'
         << texto("To see the options: drophatch --help\n",
                  "Para ver as opções: drophatch --help\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    const QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    // The whole line is read first, as quenvar reads its own: a fault anywhere wins over
    // --help, and --help over --version.
    QList<Drophatch::Item> itens;
    QString falha;
    bool ajudaPedida = false;
    bool versaoPedida = false;
    bool imagem = false;
    bool opcoes = true;
    for (qsizetype i = 0; i < argumentos.size() && falha.isEmpty(); ++i) {
        const QString &argumento = argumentos.at(i);
        if (!opcoes || !argumento.startsWith(u'-') || argumento == QLatin1String("-")) {
            if (!argumento.isEmpty())
                itens.append(Drophatch::itemDoArgumento(argumento));
        } else if (argumento == QLatin1String("--")) {
            opcoes = false;
        } else if (argumento == QLatin1String("-h") || argumento == QLatin1String("--help")) {
            ajudaPedida = true;
        } else if (argumento == QLatin1String("-v") || argumento == QLatin1String("--version")) {
            versaoPedida = true;
        } else if (argumento == QLatin1String("--image")) {
            imagem = true;
        } else if (argumento == QLatin1String("--text")) {
            if (i + 1 < argumentos.size())
                itens.append({Drophatch::Item::Tipo::texto, argumentos.at(++i), {}});
            else
                falha = texto("drophatch: --text needs a text", "drophatch: falta o texto de --text");
        } else if (argumento.startsWith(QLatin1String("--text="))) {
            itens.append({Drophatch::Item::Tipo::texto, argumento.mid(7), {}});
        } else {
            falha = texto("drophatch: unknown option: ", "drophatch: opção desconhecida: ")
                    + argumento.section(u'=', 0, 0);
        }
    }
    if (!falha.isEmpty())
        return recusar(falha);
    if (ajudaPedida || versaoPedida) {
        QTextStream(stdout) << (ajudaPedida
                                    ? ajuda()
                                    : QStringLiteral("drophatch (Tarvix) " QUENVAR_VERSAO "\n"));
        return 0;
    }
    if (imagem) {
        QFile entrada;
        if (entrada.open(stdin, QIODevice::ReadOnly))
            itens.append({Drophatch::Item::Tipo::imagem, {}, entrada.readAll()});
    }
    if (!Drophatch::compartilhar(itens, ContainerDoGrupo::localizar())) {
        QTextStream(stderr) << texto("drophatch: the folder shared with Tarvix could not be made "
                                     "in the data folder (XDG_DATA_HOME); nothing was shared\n",
                                     "drophatch: a pasta dividida com o Tarvix não pôde ser "
                                     "criada na pasta de dados (XDG_DATA_HOME); nada foi "
                                     "enviado\n");
        return 1;
    }
    return 0;
}
