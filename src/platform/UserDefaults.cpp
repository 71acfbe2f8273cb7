#include "platform/UserDefaults.h"

#include <cstdio>
#include <optional>

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>
#include <QThreadPool>

#include "platform/AssinaturaDoArquivo.h"

namespace {

// Held while a QSettings of a preferences file reads it and while the writer below renames a
// new file over it. QSettings notes the file's size and time apart from reading its text, and
// keeps what it read for the process while those stay the same: a file renamed in between left
// it holding the old text under the new file's size and time, so reads missed the new values
// and its next write dropped them from the file.
QMutex &travaDaLeitura()
{
    static QMutex trava;
    return trava;
}

QSettings open(const QString &arquivo)
{
    const QMutexLocker trava(&travaDaLeitura());
    return QSettings(arquivo, QSettings::IniFormat);
}

// The preferences file's path, with its bytes for the system.
struct Caminho
{
    QString arquivo;
    QByteArray nativo;
};

// The last path made, with the raw environment strings it was made of: the window reads its
// preferences at every paint, and building the path from the environment cost more than the
// read it led to.
struct CaminhoGuardado
{
    QMutex mutex;
    std::optional<Caminho> caminho;
    std::optional<QByteArray> xdg;
    std::optional<QByteArray> home;
};

Caminho caminhoAtual()
{
    static CaminhoGuardado guardado;
    const QMutexLocker trava(&guardado.mutex);
    // configHome() reads XDG_CONFIG_HOME, and HOME through QDir::homePath(). Read under Qt's
    // hold of the environment: another thread may set a variable meanwhile.
    const auto ler = [](const char *nome) -> std::optional<QByteArray> {
        if (!qEnvironmentVariableIsSet(nome))
            return std::nullopt;
        return qgetenv(nome);
    };
    std::optional<QByteArray> xdg = ler("XDG_CONFIG_HOME");
    std::optional<QByteArray> home = ler("HOME");
    if (guardado.caminho && xdg == guardado.xdg && home == guardado.home)
        return *guardado.caminho;
    // Kept before the path is made: an environment changed in between is told apart next time.
    guardado.xdg = std::move(xdg);
    guardado.home = std::move(home);
    const QString arquivo
        = UserDefaults::configHome() + QStringLiteral("/quenvar/preferencias.ini");
    guardado.caminho = Caminho{arquivo, QFile::encodeName(arquivo)};
    return *guardado.caminho;
}

// What the keys of each preferences file read as, filled a key at a time, for as long as the
// file keeps the signature it had before they were read. QSettings built anew for each read
// checks the file and parses the key again; the window's paints and every write of a thread
// or task read a few keys.
struct Lido
{
    QVariant valor;
    bool existe = false;
};

struct LidosDoArquivo
{
    AssinaturaDoArquivo assinatura;
    QHash<QString, Lido> chaves;
};

struct Lidos
{
    QMutex mutex;
    QHash<QString, LidosDoArquivo> porArquivo;
    // Moves at every write of this process: a read begun before it keeps nothing, since the
    // file may have changed within the same tick of its clock and at the same size.
    quint64 geracao = 0;
};

Lidos &lidos()
{
    static Lidos l;
    return l;
}

// After each write of this process to the file, so that no read afterwards answers the old
// value whatever the file's times say.
void esquecerLidos(const QString &arquivo)
{
    Lidos &l = lidos();
    const QMutexLocker trava(&l.mutex);
    l.porArquivo.remove(arquivo);
    ++l.geracao;
}

Lido lerDoArquivo(const Caminho &caminho, const QString &key)
{
    Lidos &l = lidos();
    // Taken before the read: a change meanwhile gives the file another signature, and the
    // next read reads it again.
    const std::optional<AssinaturaDoArquivo> assinatura = AssinaturaDoArquivo::de(caminho.nativo);
    quint64 geracao = 0;
    {
        const QMutexLocker trava(&l.mutex);
        const auto arquivo = l.porArquivo.constFind(caminho.arquivo);
        if (assinatura && arquivo != l.porArquivo.cend() && arquivo->assinatura == *assinatura) {
            const auto lido = arquivo->chaves.constFind(key);
            if (lido != arquivo->chaves.cend())
                return *lido;
        }
        geracao = l.geracao;
    }
    Lido lido;
    {
        const QSettings s = open(caminho.arquivo);
        lido.existe = s.contains(key);
        lido.valor = s.value(key);
    }
    if (!assinatura)
        return lido;
    const QMutexLocker trava(&l.mutex);
    if (l.geracao != geracao)
        return lido;
    // A test's scratch homes come and go; the application reads one file.
    if (l.porArquivo.size() >= 8 && !l.porArquivo.contains(caminho.arquivo))
        l.porArquivo.clear();
    LidosDoArquivo &arquivo = l.porArquivo[caminho.arquivo];
    if (!(arquivo.assinatura == *assinatura)) {
        arquivo.assinatura = *assinatura;
        arquivo.chaves.clear();
    }
    arquivo.chaves.insert(key, lido);
    return lido;
}

// Values stored without waiting and not yet in their file, per file and key (an invalid value
// is a removal).
struct Pendentes
{
    QMutex mutex;
    // Held through a whole round, so that rounds write in the order they took their values
    // (the worker's, and those run on the caller's thread at the end).
    QMutex rodada;
    QHash<QString, QHash<QString, QVariant>> porArquivo;
    // Files whose last round did not land.
    QSet<QString> falharam;
    bool agendado = false;
    // Past the process's last wait: nothing would wait for the worker any more.
    bool encerrado = false;
};

Pendentes &pendentes()
{
    static Pendentes p;
    return p;
}

QThreadPool &gravador()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

// Files whose write was refused, so that reading again is told once.
QMutex g_travaDasRecusas;
QSet<QString> g_recusados;

void recusar(const UserDefaults::Falha &falha)
{
    {
        const QMutexLocker trava(&g_travaDasRecusas);
        g_recusados.insert(falha.arquivo);
    }
    if (UserDefaults::aoRecusar) {
        UserDefaults::aoRecusar(falha);
        return;
    }
    std::fprintf(stderr,
                 "preferências: arquivo ilegível — não gravei por cima (%s: %s)\n",
                 qPrintable(falha.arquivo),
                 qPrintable(falha.detalhe));
}

// Whether the file may be written; a refusal is told.
bool podeGravar(const QString &arquivo)
{
    if (const std::optional<UserDefaults::Falha> falha = UserDefaults::falhaDoArquivo(arquivo)) {
        recusar(*falha);
        return false;
    }
    bool voltou = false;
    {
        const QMutexLocker trava(&g_travaDasRecusas);
        voltou = g_recusados.remove(arquivo);
    }
    if (voltou && UserDefaults::aoLerDeNovo)
        UserDefaults::aoLerDeNovo(arquivo);
    return true;
}

bool mesmo(const QVariant &a, const QVariant &b)
{
    return a.isValid() == b.isValid() && (!a.isValid() || a == b);
}

// Where a write of the file lands: the file a link leads to, as QSettings (QSaveFile) writes
// it, so a preferences file linked from elsewhere stays a link.
QString destinoDe(const QString &arquivo)
{
    QFileInfo info(arquivo);
    for (int saltos = 0; info.isSymLink(); ++saltos) {
        if (saltos == 128)
            return arquivo;
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

// QSettings flushes the file to the disk under a lock that every QSettings of the same file in
// this process shares, readers included: writing the file through it here would freeze the
// window's readers for the flush. So a copy is written and flushed, then renamed over the
// file, under the lock file QSettings writers of the file take, so none of them is lost.
// False when the values did not land; a refusal is told.
bool escrever(const QString &arquivo, const QHash<QString, QVariant> &valores)
{
    const QString destino = destinoDe(arquivo);
    if (!QDir().mkpath(QFileInfo(destino).path()))
        return false;
    QLockFile trava(arquivo + QStringLiteral(".lock"));
    if (!trava.lock())
        return false;
    if (!podeGravar(arquivo))
        return false;
    static QAtomicInteger<quint64> serie;
    const QString copia = destino + QStringLiteral(".gravando-")
                          + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
                          + QString::number(serie.fetchAndAddRelaxed(1));
    QFile::remove(copia);
    if (QFile::exists(destino) && !QFile::copy(destino, copia))
        return false;
    bool certo = false;
    {
        QSettings s(copia, QSettings::IniFormat);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            if (it.value().isValid())
                s.setValue(it.key(), it.value());
            else
                s.remove(it.key());
        }
        s.sync();
        certo = s.status() == QSettings::NoError;
    }
    if (certo) {
        const QMutexLocker leitura(&travaDaLeitura());
        if (std::rename(QFile::encodeName(copia).constData(),
                        QFile::encodeName(destino).constData())
            == 0) {
            esquecerLidos(arquivo);
            return true;
        }
    }
    QFile::remove(copia);
    return false;
}

// Told once per file until a write of it lands again, so a folder that cannot be written
// does not repeat the line at every move of a window.
QSet<QString> g_semGravar;

void avisarQueNaoGravou(const QString &arquivo, bool gravou)
{
    const QMutexLocker trava(&g_travaDasRecusas);
    if (gravou) {
        g_semGravar.remove(arquivo);
        return;
    }
    if (g_recusados.contains(arquivo) || g_semGravar.contains(arquivo))
        return;
    g_semGravar.insert(arquivo);
    std::fprintf(stderr,
                 "preferências: não consegui gravar %s; guardo os valores até a próxima vez\n",
                 qPrintable(arquivo));
}

void gravarPendentes()
{
    Pendentes &p = pendentes();
    const QMutexLocker vez(&p.rodada);
    QHash<QString, QHash<QString, QVariant>> lote;
    {
        const QMutexLocker trava(&p.mutex);
        // Held values of a file that is no longer the preferences file (the config home moved:
        // a test's scratch home, gone) are not tried again: the write would make its folder anew.
        const QString atual = UserDefaults::filePath();
        for (auto it = p.falharam.begin(); it != p.falharam.end();) {
            if (*it == atual) {
                ++it;
                continue;
            }
            p.porArquivo.remove(*it);
            it = p.falharam.erase(it);
        }
        lote = p.porArquivo;
        p.agendado = false;
    }
    QSet<QString> gravados;
    for (auto it = lote.cbegin(); it != lote.cend(); ++it) {
        const bool gravou = escrever(it.key(), it.value());
        avisarQueNaoGravou(it.key(), gravou);
        if (gravou)
            gravados.insert(it.key());
    }
    // Values that did not land stay pending: this process keeps reading them, and the next
    // round (or the last wait) tries them again.
    const QMutexLocker trava(&p.mutex);
    for (auto it = lote.cbegin(); it != lote.cend(); ++it) {
        if (!gravados.contains(it.key()))
            p.falharam.insert(it.key());
    }
    for (const QString &arquivo : std::as_const(gravados)) {
        p.falharam.remove(arquivo);
        const QHash<QString, QVariant> &escritos = *lote.constFind(arquivo);
        QHash<QString, QVariant> &agora = p.porArquivo[arquivo];
        for (auto v = escritos.cbegin(); v != escritos.cend(); ++v) {
            // A value stored again meanwhile waits for the next round.
            if (agora.contains(v.key()) && mesmo(agora.value(v.key()), v.value()))
                agora.remove(v.key());
        }
        if (agora.isEmpty())
            p.porArquivo.remove(arquivo);
    }
}

// A value written with waiting replaces one still pending under its key, which would
// otherwise be read in its place and land over it later.
void esquecerPendente(const QString &key)
{
    Pendentes &p = pendentes();
    const QMutexLocker trava(&p.mutex);
    const auto arquivo = p.porArquivo.find(UserDefaults::filePath());
    if (arquivo == p.porArquivo.end())
        return;
    arquivo->remove(key);
    if (arquivo->isEmpty())
        p.porArquivo.erase(arquivo);
}

std::optional<QVariant> pendente(const QString &arquivo, const QString &key)
{
    Pendentes &p = pendentes();
    const QMutexLocker trava(&p.mutex);
    const auto valores = p.porArquivo.constFind(arquivo);
    if (valores == p.porArquivo.cend() || !valores->contains(key))
        return std::nullopt;
    return valores->value(key);
}

} // namespace

QString UserDefaults::configHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

QString UserDefaults::filePath()
{
    return caminhoAtual().arquivo;
}

std::optional<QString> UserDefaults::string(const QString &key)
{
    const QVariant v = value(key);
    if (!v.isValid() || v.typeId() == QMetaType::QStringList)
        return std::nullopt;
    return v.toString();
}

std::optional<QStringList> UserDefaults::stringList(const QString &key)
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    return v.toStringList();
}

QVariant UserDefaults::value(const QString &key)
{
    const Caminho caminho = caminhoAtual();
    if (const auto v = pendente(caminho.arquivo, key))
        return *v;
    return lerDoArquivo(caminho, key).valor;
}

std::optional<bool> UserDefaults::boolean(const QString &key)
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s == QLatin1String("true"))
            return true;
        if (s == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

bool UserDefaults::contains(const QString &key)
{
    const Caminho caminho = caminhoAtual();
    if (const auto v = pendente(caminho.arquivo, key))
        return v->isValid();
    return lerDoArquivo(caminho, key).existe;
}

bool UserDefaults::setString(const QString &key, const QString &value)
{
    return setValue(key, value);
}

bool UserDefaults::setStringList(const QString &key, const QStringList &value)
{
    return setValue(key, value);
}

bool UserDefaults::setValue(const QString &key, const QVariant &value)
{
    // A value stored without waiting must not land after this one.
    esperarGravacoes();
    esquecerPendente(key);
    return gravarIni(filePath(), [&](QSettings &s) { s.setValue(key, value); });
}

bool UserDefaults::remove(const QString &key)
{
    esperarGravacoes();
    esquecerPendente(key);
    return gravarIni(filePath(), [&](QSettings &s) { s.remove(key); });
}

std::optional<UserDefaults::Falha> UserDefaults::falhaDoArquivo(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    QFile arquivoLido(arquivo);
    if (!arquivoLido.open(QIODevice::ReadOnly))
        return Falha{arquivo, Falha::Tipo::leitura, arquivoLido.errorString()};
    const QByteArray bytes = arquivoLido.readAll();
    if (arquivoLido.error() != QFileDevice::NoError)
        return Falha{arquivo, Falha::Tipo::leitura, arquivoLido.errorString()};
    arquivoLido.close();
    if (bytes.isEmpty())
        return std::nullopt;
    // QSettings keeps what it parsed of a file for the process and tells a fault only to the
    // instance that parsed it, so the bytes are parsed afresh from a private copy beside the
    // file (it may hold tokens: nowhere else).
    QTemporaryFile copia(arquivo + QStringLiteral(".verificando-XXXXXX"));
    if (!copia.open() || copia.write(bytes) != bytes.size() || !copia.flush())
        return std::nullopt;
    copia.close();
    const QSettings s(copia.fileName(), QSettings::IniFormat);
    // A section's lines are parsed when it is first read: listing every key parses them all.
    (void)s.allKeys();
    if (s.status() == QSettings::FormatError)
        return Falha{arquivo, Falha::Tipo::formato, QString()};
    return std::nullopt;
}

bool UserDefaults::gravarIni(const QString &arquivo, const std::function<void(QSettings &)> &mudar)
{
    if (!podeGravar(arquivo))
        return false;
    // Read under the same hold as any reader; the write itself is under the file's lock, which
    // the writer of the values stored without waiting takes before its copy.
    std::optional<QSettings> s;
    {
        const QMutexLocker trava(&travaDaLeitura());
        s.emplace(arquivo, QSettings::IniFormat);
    }
    mudar(*s);
    s->sync();
    esquecerLidos(arquivo);
    return s->status() == QSettings::NoError;
}

void UserDefaults::setValueSemEsperar(const QString &key, const QVariant &value)
{
    Pendentes &p = pendentes();
    {
        const QMutexLocker trava(&p.mutex);
        p.porArquivo[filePath()].insert(key, value);
        if (!p.encerrado) {
            if (!p.agendado) {
                p.agendado = true;
                gravador().start(gravarPendentes);
            }
            return;
        }
    }
    // A window that hides as the process ends stores its frame here, after the last wait.
    gravarPendentes();
}

void UserDefaults::esperarGravacoes()
{
    gravador().waitForDone();
}

void UserDefaults::encerrar()
{
    Pendentes &p = pendentes();
    {
        const QMutexLocker trava(&p.mutex);
        p.encerrado = true;
    }
    esperarGravacoes();
    bool restam = false;
    {
        const QMutexLocker trava(&p.mutex);
        restam = !p.porArquivo.isEmpty();
    }
    // One more try for values an earlier round could not write.
    if (restam)
        gravarPendentes();
}
