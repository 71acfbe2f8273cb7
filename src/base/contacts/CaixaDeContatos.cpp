#include "base/contacts/CaixaDeContatos.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/contacts/ContatosDoSistema.h"
#include "base/core/Collation.h"
#include "base/core/Dobra.h"
#include "base/core/FileIO.h"
#include "base/core/Strings.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"

namespace {

const QString kAreaDosContatos = QStringLiteral("contatos");

// The last list read, with the file it came from: the screens ask for every contact at each
// refresh, and a thousand contacts parsed again was most of opening a project's checklist.
struct Guardados
{
    QString assinatura;
    QList<Contato> contatos;
};

QMutex travaDosGuardados;
std::optional<Guardados> guardados;

// The last project's contacts, with the list they were picked from (held, so the same data
// is the same list) and the names they were picked by: the window asks at every reload of
// its column, and lower-casing every contact's projects was most of it.
struct DoProjetoGuardado
{
    QList<Contato> contatos;
    QSet<QString> nomes;
    QList<Contato> doProjeto;
};
std::optional<DoProjetoGuardado> doProjetoGuardado;

// Path, size, time and inode: a replace by a safe save is a new inode, an edit in place a new
// time or size.
std::optional<QString> assinaturaDoArquivoDeContatos(const QString &caminho)
{
    struct stat info;
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return std::nullopt;
    return QStringLiteral("%1|%2|%3.%4|%5")
        .arg(caminho,
             QString::number(qint64(info.st_size)),
             QString::number(qint64(info.st_mtim.tv_sec)),
             QString::number(qint64(info.st_mtim.tv_nsec)),
             QString::number(quint64(info.st_ino)));
}

std::optional<QList<Contato>> decodificarContatos(const QByteArray &bytes)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue versao = o.value(QStringLiteral("versao"));
    if (!versao.isDouble() || std::floor(versao.toDouble()) != versao.toDouble()
        || !o.value(QStringLiteral("contatos")).isArray())
        return std::nullopt;
    QList<Contato> out;
    for (const QJsonValue &v : o.value(QStringLiteral("contatos")).toArray()) {
        const auto c = Contato::fromJson(v);
        // One bad record spoils the whole file.
        if (!c)
            return std::nullopt;
        out.append(*c);
    }
    return out;
}

// Folded like the searches, trimmed of spaces and tabs only.
QString dobradoAparado(const QString &texto)
{
    QString t = Dobra::simples(texto);
    qsizetype inicio = 0;
    qsizetype fim = t.size();
    const auto branco = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (inicio < fim && branco(t.at(inicio)))
        ++inicio;
    while (fim > inicio && branco(t.at(fim - 1)))
        --fim;
    return t.mid(inicio, fim - inicio);
}

} // namespace

namespace CaixaDeContatos {

QString Recusa::recado() const
{
    switch (caso) {
    case Caso::pedeNumero:
        return ::tr(QStringLiteral("%@ precisa de número, não de link."), Contato::rotulo(tipo));
    case Caso::emailInvalido:
        return ::tr(QStringLiteral("“%@” não parece um email."), email);
    case Caso::incompleto:
        return traduzido(QStringLiteral("Contato precisa de nome e de número (ou link)."));
    }
    return {};
}

QString url()
{
    return QDir(Config::directory()).filePath(QStringLiteral("contatos.json"));
}

QList<Contato> todos()
{
    const QString caminho = url();
    const std::optional<QString> antes = assinaturaDoArquivoDeContatos(caminho);
    if (antes) {
        QMutexLocker trava(&travaDosGuardados);
        if (guardados && guardados->assinatura == *antes)
            return guardados->contatos;
    }
    const auto bytes = Utils::IO::readFile(caminho);
    if (!bytes)
        return {};
    const std::optional<QList<Contato>> lidos = decodificarContatos(bytes.value());
    // Kept only when the file did not change while it was read, and only a clean read: a file
    // that does not decode is read again every time, as before.
    if (lidos && antes && assinaturaDoArquivoDeContatos(caminho) == antes) {
        QMutexLocker trava(&travaDosGuardados);
        guardados = Guardados{*antes, *lidos};
    }
    return lidos.value_or(QList<Contato>());
}

bool emMemoria()
{
    const std::optional<QString> agora = assinaturaDoArquivoDeContatos(url());
    if (!agora)
        return true;
    QMutexLocker trava(&travaDosGuardados);
    return guardados && guardados->assinatura == *agora;
}

void ordenarPorNome(QList<Contato> &contatos)
{
    std::stable_sort(contatos.begin(), contatos.end(), [](const Contato &a, const Contato &b) {
        return Utils::Strings::compareLocalizedCaseInsensitive(a.nome, b.nome) < 0;
    });
}

bool gravar(const QList<Contato> &contatos)
{
    // A file that exists but does not read would be replaced by a list built without it.
    if (!ArquivoIlegivel::podeGravar(kAreaDosContatos, url(), [](const QByteArray &bytes) {
            return decodificarContatos(bytes).has_value();
        }))
        return false;
    QList<Contato> ordenados = contatos;
    ordenarPorNome(ordenados);
    QJsonArray lista;
    for (const Contato &c : std::as_const(ordenados))
        lista.append(c.toJson());
    const QJsonObject arquivo{{QStringLiteral("versao"), 1}, {QStringLiteral("contatos"), lista}};
    const auto gravado
        = Utils::IO::saveToFile(url(), QJsonDocument(arquivo).toJson(QJsonDocument::Indented));
    if (!gravado) {
        Log::write(QStringLiteral("contatos: não consegui gravar — ") + gravado.message());
        return false;
    }
    return true;
}

QString avisoDeFalha()
{
    if (const auto falha = ArquivoIlegivel::recusada(url()))
        return ArquivoIlegivel::aviso(*falha);
    return traduzido(QStringLiteral("Não consegui gravar o contatos.json."));
}

bool guardar(const Contato &contato)
{
    QList<Contato> lista = todos();
    std::optional<Contato> antes;
    Contato salvo = contato;
    const auto it = std::find_if(
        lista.begin(), lista.end(), [&](const Contato &c) { return c.id == contato.id; });
    if (it == lista.end()) {
        lista.append(salvo);
    } else {
        antes = *it;
        // Edited on screen before the mirror recorded its card: it stays linked.
        if (!salvo.idNoSistema)
            salvo.idNoSistema = it->idNoSistema;
        *it = salvo;
    }
    if (!gravar(lista))
        return false;
    ContatosDoSistema::espelhar(salvo, antes);
    return true;
}

QList<Contato> doProjeto(const QString &projeto)
{
    return doProjeto(projeto, ListaDeProjetos::registro(projeto));
}

QList<Contato> doProjeto(const QString &projeto,
                         const std::optional<ListaDeProjetos::Resumo> &registro)
{
    QSet<QString> nomes{projeto.toLower()};
    if (registro) {
        if (const auto marca = MarcaDoProjeto::ler(registro->pasta)) {
            for (const QString &antigo : marca->nomesAnteriores)
                nomes.insert(antigo.toLower());
        }
    }
    const QList<Contato> contatos = todos();
    {
        QMutexLocker trava(&travaDosGuardados);
        if (doProjetoGuardado && doProjetoGuardado->nomes == nomes
            && Utils::Strings::mesmaPartilha(doProjetoGuardado->contatos, contatos))
            return doProjetoGuardado->doProjeto;
    }
    QList<Contato> out;
    for (const Contato &c : contatos) {
        if (std::any_of(c.projetos.cbegin(), c.projetos.cend(), [&](const QString &p) {
                return nomes.contains(p.toLower());
            }))
            out.append(c);
    }
    ordenarPorNome(out);
    QMutexLocker trava(&travaDosGuardados);
    doProjetoGuardado = DoProjetoGuardado{contatos, nomes, out};
    return out;
}

QList<Contato> parecidos(const QString &texto,
                         const QList<Contato> &contatos,
                         const QSet<QString> &fora,
                         int limite)
{
    const QString dobrado = dobradoAparado(texto);
    if (dobrado.size() < 2)
        return {};
    static const QRegularExpression branco(QStringLiteral("\\s+"));
    const QStringList palavras = dobrado.split(branco, Qt::SkipEmptyParts);
    QList<Contato> out;
    for (const Contato &c : contatos) {
        if (out.size() >= limite)
            break;
        if (fora.contains(c.id))
            continue;
        const QString busca = Dobra::simples(
            (QStringList{c.nome} + c.apelidos.value_or(QStringList())).join(QLatin1Char(' ')));
        if (std::all_of(palavras.cbegin(), palavras.cend(), [&](const QString &p) {
                return busca.contains(p);
            }))
            out.append(c);
    }
    return out;
}

std::variant<Contato, Recusa> preparar(const Contato &contato, const QString &numero)
{
    Contato c = contato;
    c.nome = contato.nome.trimmed();
    const auto [telefone, endereco] = Contato::normalizar(numero);
    if (c.nome.isEmpty() || (!telefone && !endereco))
        return Recusa{};
    const Contato::Tipo tipo = contato.tipo();
    if (tipo != Contato::Tipo::gchat && !telefone)
        return Recusa{Recusa::Caso::pedeNumero, tipo, {}};
    c.telefone = telefone;
    c.endereco = endereco;
    const QString email = contato.email.value_or(QString()).trimmed();
    if (email.isEmpty()) {
        c.email.reset();
    } else {
        static const QRegularExpression forma(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+\\z"));
        if (!forma.match(email).hasMatch())
            return Recusa{Recusa::Caso::emailInvalido, tipo, email};
        c.email = email;
    }
    return c;
}

bool vincular(const Contato &contato, const QString &projeto)
{
    const QList<Contato> ja = doProjeto(projeto);
    if (std::any_of(ja.cbegin(), ja.cend(), [&](const Contato &c) { return c.id == contato.id; }))
        return true;
    QList<Contato> lista = todos();
    for (Contato &c : lista) {
        if (c.id == contato.id) {
            c.projetos.append(projeto);
            return gravar(lista);
        }
    }
    return false;
}

std::optional<Contato> mesmoContato(const Contato &contato, const QList<Contato> &contatos)
{
    for (const Contato &c : contatos) {
        if (c.id == contato.id)
            continue;
        if ((c.telefone && contato.telefone && *c.telefone == *contato.telefone)
            || (c.endereco && contato.endereco && *c.endereco == *contato.endereco))
            return c;
    }
    return std::nullopt;
}

void vincularAoSistema(const QList<std::pair<QString, QString>> &pares)
{
    QList<Contato> lista = todos();
    bool mudou = false;
    for (const auto &[id, noSistema] : pares) {
        for (Contato &c : lista) {
            if (c.id != id)
                continue;
            if (c.idNoSistema != noSistema) {
                c.idNoSistema = noSistema;
                mudou = true;
            }
            break;
        }
    }
    if (mudou)
        gravar(lista);
}

} // namespace CaixaDeContatos
