#include "base/references/PastaDeReferencias.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/config/Log.h"
#include "base/core/Collation.h"
#include "base/core/Datas.h"
#include "base/core/Dobra.h"
#include "base/core/FileIO.h"
#include "base/core/Strings.h"
#include "base/history/Texto.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/references/AnexosDaThread.h"

namespace PastaDeReferencias {

namespace {

QByteArray nativo(const QString &caminho)
{
    return QFile::encodeName(caminho);
}

Result<void> falhaDoSistema(int numero)
{
    return Result<void>::failure(QString::fromLocal8Bit(std::strerror(numero)), numero);
}

// Anything at the path, a dangling symbolic link included.
bool existe(const QString &caminho)
{
    struct stat st;
    return ::lstat(nativo(caminho).constData(), &st) == 0;
}

Result<void> copiarArquivo(const QByteArray &de, const QByteArray &para, const struct stat &st)
{
    const int origem = ::open(de.constData(), O_RDONLY | O_CLOEXEC);
    if (origem < 0)
        return falhaDoSistema(errno);
    // O_EXCL: a file that appeared meanwhile is never written over.
    const int destino
        = ::open(para.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (destino < 0) {
        const int e = errno;
        ::close(origem);
        return falhaDoSistema(e);
    }
    int falha = 0;
    char bloco[65536];
    while (!falha) {
        const ssize_t lidos = ::read(origem, bloco, sizeof bloco);
        if (lidos < 0) {
            if (errno != EINTR)
                falha = errno;
            continue;
        }
        if (lidos == 0)
            break;
        ssize_t escritos = 0;
        while (escritos < lidos) {
            const ssize_t n = ::write(destino, bloco + escritos, size_t(lidos - escritos));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                falha = errno;
                break;
            }
            escritos += n;
        }
    }
    if (!falha) {
        const struct timespec tempos[2] = {st.st_atim, st.st_mtim};
        ::futimens(destino, tempos);
    }
    if (::close(destino) != 0 && !falha)
        falha = errno;
    ::close(origem);
    if (falha) {
        ::unlink(para.constData());
        return falhaDoSistema(falha);
    }
    return {};
}

// Copies one entry; a folder with everything in it. Symbolic links are copied as links and
// never followed, so a link that loops back cannot make the copy endless.
Result<void> copiarItem(const QString &de, const QString &para)
{
    const QByteArray origem = nativo(de);
    const QByteArray destino = nativo(para);
    struct stat st;
    if (::lstat(origem.constData(), &st) != 0)
        return falhaDoSistema(errno);
    if (S_ISLNK(st.st_mode)) {
        QByteArray alvo(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(origem.constData(), alvo.data(), size_t(alvo.size()));
        if (n < 0)
            return falhaDoSistema(errno);
        alvo.truncate(n);
        if (::symlink(alvo.constData(), destino.constData()) != 0)
            return falhaDoSistema(errno);
        return {};
    }
    if (S_ISREG(st.st_mode))
        return copiarArquivo(origem, destino, st);
    if (!S_ISDIR(st.st_mode))
        return falhaDoSistema(ENOTSUP);
    DIR *dir = ::opendir(origem.constData());
    if (!dir)
        return falhaDoSistema(errno);
    if (::mkdir(destino.constData(), (st.st_mode & 07777) | S_IRWXU) != 0) {
        const int e = errno;
        ::closedir(dir);
        return falhaDoSistema(e);
    }
    Result<void> resultado;
    while (const dirent *entrada = ::readdir(dir)) {
        const QByteArray nome(entrada->d_name);
        if (nome == "." || nome == "..")
            continue;
        const QString n = QFile::decodeName(nome);
        resultado = copiarItem(de + QLatin1Char('/') + n, para + QLatin1Char('/') + n);
        if (!resultado)
            break;
    }
    ::closedir(dir);
    if (!resultado) {
        // The folder is ours, made above: leave no half copy behind.
        QDir(para).removeRecursively();
        return resultado;
    }
    ::chmod(destino.constData(), st.st_mode & 07777);
    return {};
}

// A name under which nothing exists yet: the name itself, else "<base> (n).<ext>" for n
// from 2 to 99; nothing when all are taken.
std::optional<QString> livre(const QString &nome, const QString &pasta)
{
    const QDir dir(pasta);
    if (!existe(dir.filePath(nome)))
        return dir.filePath(nome);
    const auto [base, extensao] = AnexosDaThread::partesDoNome(nome, false);
    for (int n = 2; n <= 99; ++n) {
        QString candidato = base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
        if (!extensao.isEmpty())
            candidato += QLatin1Char('.') + extensao;
        if (!existe(dir.filePath(candidato)))
            return dir.filePath(candidato);
    }
    return std::nullopt;
}

QString padronizado(const QString &caminho)
{
    return QDir::cleanPath(
        QDir::isAbsolutePath(caminho) ? caminho : QDir::current().absoluteFilePath(caminho));
}

// The reference folder of a project's record.
std::optional<QString> pastaDoRegistro(const std::optional<ListaDeProjetos::Resumo> &r)
{
    if (!r)
        return std::nullopt;
    return QDir(r->pasta).filePath(QStringLiteral("reference"));
}

} // namespace

std::optional<QString> pasta(const QString &projeto)
{
    return pastaDoRegistro(ListaDeProjetos::registro(projeto));
}

QList<QUrl> arquivos(const QString &projeto)
{
    return arquivos(ListaDeProjetos::registro(projeto));
}

QList<QUrl> arquivos(const std::optional<ListaDeProjetos::Resumo> &registro)
{
    const std::optional<QString> dir = pastaDoRegistro(registro);
    if (!dir)
        return {};
    // Most projects have no reference folder, and the strip asks at every reload of the tasks:
    // one stat answers them, where the listing cost the more.
    struct stat st;
    if (::stat(nativo(*dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    const QFileInfoList entradas = QDir(*dir).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    struct Entrada
    {
        QDateTime quando;
        QString nome;
        QString dobrado;
        QUrl url;
    };
    QList<Entrada> datadas;
    for (const QFileInfo &e : entradas) {
        const QDateTime quando = e.lastModified();
        datadas.append({quando.isValid() ? quando : Utils::Dates::distantPast(),
                        e.fileName(),
                        Dobra::simples(e.fileName()),
                        QUrl::fromLocalFile(e.absoluteFilePath())});
    }
    // Files copied together share a date within the clock's step. Left in the folder's own
    // listing order, which depends on the file system, they would change places from one run to
    // the next: one date lists by the file browser's order of names, then by the names' text.
    const QCollator comparador = Utils::Strings::comparadorNatural();
    std::sort(datadas.begin(), datadas.end(), [&comparador](const Entrada &a, const Entrada &b) {
        if (a.quando != b.quando)
            return a.quando > b.quando;
        if (Utils::Strings::naturalLessDobrados(a.nome, b.nome, a.dobrado, b.dobrado, comparador))
            return true;
        if (Utils::Strings::naturalLessDobrados(b.nome, a.nome, b.dobrado, a.dobrado, comparador))
            return false;
        return a.nome < b.nome;
    });
    QList<QUrl> out;
    for (const Entrada &d : std::as_const(datadas))
        out.append(d.url);
    return out;
}

QList<QUrl> copiar(const QList<QUrl> &fontes, const QString &projeto)
{
    const std::optional<QString> dir = pasta(projeto);
    if (!dir)
        return {};
    QDir().mkpath(*dir);
    const QString referencia = padronizado(*dir);
    QList<QUrl> copias;
    for (const QUrl &fonte : fontes) {
        const QString de = padronizado(fonte.toLocalFile());
        if (QFileInfo(de).path() == referencia)
            continue;
        const QString nome = QFileInfo(de).fileName();
        const std::optional<QString> para = livre(nome, *dir);
        Result<void> copiado;
        if (!para)
            copiado = Result<void>::failure(QStringLiteral("todos os nomes até (99) já existem"),
                                            EEXIST);
        else if (referencia.startsWith(de + QLatin1Char('/')))
            // The copy would grow inside what it copies until the path got too long.
            copiado = Result<void>::failure(
                QStringLiteral("a pasta de referências está dentro dela"), EINVAL);
        else
            copiado = copiarItem(de, *para);
        if (!copiado) {
            Log::write(QStringLiteral("referências: não consegui copiar ") + nome
                       + QStringLiteral(": ") + copiado.message());
            continue;
        }
        // Dated now, so the copy lists first; a failure here changes nothing else.
        ::utimensat(AT_FDCWD, nativo(*para).constData(), nullptr, AT_SYMLINK_NOFOLLOW);
        copias.append(QUrl::fromLocalFile(*para));
    }
    if (!copias.isEmpty())
        Log::write(QStringLiteral("referências: arquivos em ") + *dir + QStringLiteral(": ")
                   + QString::number(copias.size()));
    return copias;
}

std::optional<QUrl> criarNota(const QString &titulo,
                              const QString &texto,
                              const QString &projeto,
                              const QDateTime &agora)
{
    const std::optional<QString> dir = pasta(projeto);
    if (!dir)
        return std::nullopt;
    QDir().mkpath(*dir);
    const QString tituloLimpo = titulo.trimmed();
    const QString fonte
        = tituloLimpo.isEmpty()
              ? QStringLiteral("Nota ")
                    + agora.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH.mm"))
              : tituloLimpo;
    QString nome = nomeDeArquivo(fonte);
    if (nome.toLower().endsWith(QLatin1String(".md")))
        nome.chop(3);
    nome += QStringLiteral(".md");
    const std::optional<QString> alvo = livre(nome, *dir);
    if (!alvo) {
        Log::write(QStringLiteral("referências: não consegui criar a nota ") + nome
                   + QStringLiteral(": todos os nomes até (99) já existem"));
        return std::nullopt;
    }
    QString conteudo;
    if (!tituloLimpo.isEmpty())
        conteudo = QStringLiteral("# ") + tituloLimpo + QStringLiteral("\n\n");
    conteudo += texto.trimmed() + QLatin1Char('\n');
    const QString nomeDoAlvo = QFileInfo(*alvo).fileName();
    if (const Result<void> gravado = Utils::IO::saveToFile(*alvo, conteudo.toUtf8()); !gravado) {
        Log::write(QStringLiteral("referências: não consegui criar a nota ") + nomeDoAlvo
                   + QStringLiteral(": ") + gravado.message());
        return std::nullopt;
    }
    Log::write(QStringLiteral("referências: nota ") + nomeDoAlvo + QStringLiteral(" em ") + *dir);
    return QUrl::fromLocalFile(*alvo);
}

QString nomeDeArquivo(const QString &titulo)
{
    QString t = titulo;
    t.replace(QLatin1Char('/'), QLatin1Char('-'));
    t.replace(QLatin1Char(':'), QLatin1Char('-'));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t = Utils::Strings::trimmedWhitespace(t);
    while (t.startsWith(QLatin1Char('.')))
        t.remove(0, 1);
    if (Texto::caracteres(t) > 120)
        t = Utils::Strings::trimmedWhitespace(Texto::primeiros(t, 120));
    return t.isEmpty() ? QStringLiteral("Nota") : t;
}

} // namespace PastaDeReferencias
