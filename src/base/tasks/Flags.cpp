#include "base/tasks/Flags.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Dobra.h"
#include "base/core/FileIO.h"
#include "base/core/Strings.h"

namespace {

std::optional<QMap<QString, QStringList>> lerMapa(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    QMap<QString, QStringList> mapa;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isArray())
            return std::nullopt;
        QStringList ids;
        for (const QJsonValue &id : it.value().toArray()) {
            if (!id.isString())
                return std::nullopt;
            ids.append(id.toString());
        }
        mapa.insert(it.key(), ids);
    }
    return mapa;
}

QJsonObject escreverMapa(const QMap<QString, QStringList> &mapa)
{
    QJsonObject object;
    for (auto it = mapa.begin(); it != mapa.end(); ++it)
        object.insert(it.key(), QJsonArray::fromStringList(it.value()));
    return object;
}

void trocarBusca(Flags::Estado &estado, const QString &busca)
{
    if (estado.busca == busca)
        return;
    estado.busca = busca;
    estado.destacada = 0;
    estado.confirmandoApagar.reset();
}

QList<Flag> filtrar(const Flags::Estado &estado)
{
    const QString consulta = Dobra::simples(Utils::Strings::trimmedSpacesAndTabs(estado.busca));
    if (consulta.isEmpty())
        return estado.dados.flags;
    QList<Flag> out;
    for (const Flag &flag : estado.dados.flags) {
        if (Dobra::simples(flag.nome).contains(consulta))
            out.append(flag);
    }
    return out;
}

std::optional<Flag> destacadaEm(const Flags::Estado &estado)
{
    const QList<Flag> lista = filtrar(estado);
    if (estado.destacada < 0 || estado.destacada >= lista.size())
        return std::nullopt;
    return lista.at(estado.destacada);
}

QString descricaoDoAlvo(const AlvoDaFlag &alvo)
{
    return QStringLiteral("%1(\"%2\")")
        .arg(alvo.caso == AlvoDaFlag::Caso::thread ? QStringLiteral("thread")
                                                   : QStringLiteral("no"),
             alvo.chave);
}

} // namespace

// ---- Flag, ArquivoDeFlags ----------------------------------------------------------------

const QStringList &Flag::paleta()
{
    static const QStringList nomes{QStringLiteral("vermelho"),
                                   QStringLiteral("laranja"),
                                   QStringLiteral("amarelo"),
                                   QStringLiteral("verde"),
                                   QStringLiteral("azul"),
                                   QStringLiteral("roxo"),
                                   QStringLiteral("rosa"),
                                   QStringLiteral("cinza")};
    return nomes;
}

QColor Flag::color() const
{
    static const QMap<QString, QColor> cores{
        {QStringLiteral("vermelho"), QColor(255, 59, 48)},
        {QStringLiteral("laranja"), QColor(255, 149, 0)},
        {QStringLiteral("amarelo"), QColor(255, 204, 0)},
        {QStringLiteral("verde"), QColor(52, 199, 89)},
        {QStringLiteral("azul"), QColor(0, 122, 255)},
        {QStringLiteral("roxo"), QColor(175, 82, 222)},
        {QStringLiteral("rosa"), QColor(255, 45, 85)},
    };
    return cores.value(cor, QColor(142, 142, 147));
}

std::optional<ArquivoDeFlags> ArquivoDeFlags::fromJson(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (!object.value(QStringLiteral("flags")).isArray())
        return std::nullopt;
    ArquivoDeFlags arquivo;
    for (const QJsonValue &value : object.value(QStringLiteral("flags")).toArray()) {
        const QJsonObject item = value.toObject();
        const QJsonValue id = item.value(QStringLiteral("id"));
        const QJsonValue nome = item.value(QStringLiteral("nome"));
        const QJsonValue cor = item.value(QStringLiteral("cor"));
        if (!value.isObject() || !id.isString() || !nome.isString() || !cor.isString())
            return std::nullopt;
        arquivo.flags.append(Flag{id.toString(), nome.toString(), cor.toString()});
    }
    auto threads = lerMapa(object.value(QStringLiteral("threads")));
    auto nos = lerMapa(object.value(QStringLiteral("nos")));
    if (!threads || !nos)
        return std::nullopt;
    arquivo.threads = std::move(*threads);
    arquivo.nos = std::move(*nos);
    return arquivo;
}

QJsonObject ArquivoDeFlags::toJson() const
{
    QJsonArray lista;
    for (const Flag &flag : flags) {
        lista.append(QJsonObject{{QStringLiteral("id"), flag.id},
                                 {QStringLiteral("nome"), flag.nome},
                                 {QStringLiteral("cor"), flag.cor}});
    }
    return QJsonObject{{QStringLiteral("flags"), lista},
                       {QStringLiteral("threads"), escreverMapa(threads)},
                       {QStringLiteral("nos"), escreverMapa(nos)}};
}

// ---- Flags -------------------------------------------------------------------------------

Flags::Flags(const QString &arquivo, QObject *parent)
    : QObject(parent)
    , m_arquivo(arquivo)
{
    ler();
}

Flags &Flags::shared()
{
    static Flags *const instancia = new Flags(Config::directory() + QStringLiteral("/flags.json"));
    return *instancia;
}

void Flags::ler()
{
    const auto bytes = Utils::IO::readFile(m_arquivo);
    if (!bytes)
        return;
    if (auto dados = ArquivoDeFlags::fromJson(bytes.value()))
        m_estado.dados = std::move(*dados);
}

void Flags::mudar(const Estado &novo)
{
    if (novo == m_estado)
        return;
    m_estado = novo;
    emit mudou();
}

std::optional<QString> Flags::gravar(const ArquivoDeFlags &dados)
{
    if (const auto falha
        = ArquivoIlegivel::recusa(QStringLiteral("flags"), m_arquivo, [](const QByteArray &b) {
              return ArquivoDeFlags::fromJson(b).has_value();
          }))
        return ArquivoIlegivel::aviso(*falha);
    Config::ensureDirectory();
    const auto escrito = Utils::IO::saveToFile(
        m_arquivo, QJsonDocument(dados.toJson()).toJson(QJsonDocument::Indented));
    if (!escrito)
        return ::tr(QStringLiteral("não consegui gravar %@."), m_arquivo);
    return std::nullopt;
}

bool Flags::gravado(const Estado &novo)
{
    const std::optional<QString> falha = gravar(novo.dados);
    if (!falha)
        return true;
    // Not written, so not shown: the flags stay as the file has them.
    Estado mantido = m_estado;
    mantido.aviso = *falha;
    mudar(mantido);
    return false;
}

void Flags::setBusca(const QString &busca)
{
    Estado novo = m_estado;
    trocarBusca(novo, busca);
    mudar(novo);
}

void Flags::setDestacada(int destacada)
{
    Estado novo = m_estado;
    novo.destacada = destacada;
    mudar(novo);
}

QList<Flag> Flags::resolver(const std::optional<QStringList> &ids) const
{
    QList<Flag> out;
    if (!ids)
        return out;
    for (const QString &id : *ids) {
        const auto it = std::find_if(m_estado.dados.flags.begin(),
                                     m_estado.dados.flags.end(),
                                     [&](const Flag &flag) { return flag.id == id; });
        if (it != m_estado.dados.flags.end())
            out.append(*it);
    }
    return out;
}

QList<Flag> Flags::daThread(const QString &chave) const
{
    const auto it = m_estado.dados.threads.constFind(chave);
    return resolver(it == m_estado.dados.threads.constEnd() ? std::nullopt
                                                            : std::optional<QStringList>(*it));
}

QList<Flag> Flags::doNo(const QString &chave) const
{
    const auto it = m_estado.dados.nos.constFind(chave);
    return resolver(it == m_estado.dados.nos.constEnd() ? std::nullopt
                                                        : std::optional<QStringList>(*it));
}

bool Flags::estaPosta(const Flag &flag) const
{
    if (!m_estado.alvo)
        return false;
    const QMap<QString, QStringList> &mapa = m_estado.alvo->caso == AlvoDaFlag::Caso::thread
                                                 ? m_estado.dados.threads
                                                 : m_estado.dados.nos;
    return mapa.value(m_estado.alvo->chave).contains(flag.id);
}

QList<Flag> Flags::filtradas() const
{
    return filtrar(m_estado);
}

std::optional<Flag> Flags::flagDestacada() const
{
    return destacadaEm(m_estado);
}

void Flags::abrir(const std::optional<AlvoDaFlag> &alvo)
{
    ler();
    Estado novo = m_estado;
    novo.alvo = alvo;
    trocarBusca(novo, QString());
    novo.destacada = 0;
    novo.renomeando.reset();
    novo.confirmandoApagar.reset();
    novo.aviso.reset();
    novo.aberta = true;
    mudar(novo);
}

void Flags::fechar()
{
    Estado novo = m_estado;
    novo.aberta = false;
    novo.renomeando.reset();
    novo.confirmandoApagar.reset();
    mudar(novo);
}

void Flags::alternar(const Flag &flag, const AlvoDaFlag &alvo)
{
    Estado novo = m_estado;
    QMap<QString, QStringList> &mapa
        = alvo.caso == AlvoDaFlag::Caso::thread ? novo.dados.threads : novo.dados.nos;
    QStringList ids = mapa.value(alvo.chave);
    const bool tirada = ids.contains(flag.id);
    if (tirada) {
        ids.removeAll(flag.id);
        if (ids.isEmpty())
            mapa.remove(alvo.chave);
        else
            mapa.insert(alvo.chave, ids);
    } else {
        ids.append(flag.id);
        mapa.insert(alvo.chave, ids);
    }
    if (!gravado(novo))
        return;
    novo.aviso = tirada ? ::tr(QStringLiteral("Flag %@ tirada."), flag.nome)
                        : ::tr(QStringLiteral("Flag %@ posta."), flag.nome);
    Log::write(QStringLiteral("flags: %1 %2 %3")
                   .arg(flag.nome,
                        tirada ? QStringLiteral("tirada de") : QStringLiteral("posta em"),
                        descricaoDoAlvo(alvo)));
    mudar(novo);
}

void Flags::criar()
{
    const QString nome = m_estado.busca.trimmed();
    Estado novo = m_estado;
    if (nome.isEmpty()) {
        novo.aviso = ::tr(QStringLiteral("Digite o nome da flag e ⌘N."));
        mudar(novo);
        return;
    }
    for (const Flag &flag : std::as_const(m_estado.dados.flags)) {
        if (flag.nome.compare(nome, Qt::CaseInsensitive) == 0) {
            novo.aviso = ::tr(QStringLiteral("Já existe a flag %@."), flag.nome);
            mudar(novo);
            return;
        }
    }
    const Flag flag{QStringLiteral("flg-")
                        + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toLower(),
                    nome,
                    Flag::paleta().at(m_estado.dados.flags.size() % Flag::paleta().size())};
    novo.dados.flags.append(flag);
    if (!gravado(novo))
        return;
    trocarBusca(novo, QString());
    if (!novo.alvo) {
        novo.aviso = ::tr(QStringLiteral("Flag %@ criada."), nome);
        mudar(novo);
    } else {
        const AlvoDaFlag alvo = *novo.alvo;
        mudar(novo);
        alternar(flag, alvo);
        novo = m_estado;
    }
    const qsizetype at = novo.dados.flags.indexOf(flag);
    novo.destacada = at < 0 ? 0 : int(at);
    mudar(novo);
}

void Flags::comecarRenome()
{
    const std::optional<Flag> flag = flagDestacada();
    if (!flag)
        return;
    Estado novo = m_estado;
    novo.renomeando = flag->id;
    trocarBusca(novo, flag->nome);
    novo.aviso = ::tr(QStringLiteral("Escreva o nome novo e ⏎ · esc cancela"));
    mudar(novo);
}

void Flags::renomear(const QString &id)
{
    const QString nome = m_estado.busca.trimmed();
    Estado novo = m_estado;
    if (!nome.isEmpty()) {
        for (Flag &flag : novo.dados.flags) {
            if (flag.id != id)
                continue;
            flag.nome = nome;
            if (!gravado(novo))
                return;
            novo.aviso = ::tr(QStringLiteral("Flag renomeada para %@."), nome);
            break;
        }
    }
    novo.renomeando.reset();
    trocarBusca(novo, QString());
    mudar(novo);
}

void Flags::cancelarRenome()
{
    Estado novo = m_estado;
    novo.renomeando.reset();
    trocarBusca(novo, QString());
    mudar(novo);
}

void Flags::apagarDestacada()
{
    const std::optional<Flag> flag = flagDestacada();
    if (!flag)
        return;
    Estado novo = m_estado;
    if (m_estado.confirmandoApagar == flag->id) {
        novo.dados.flags.removeIf([&](const Flag &f) { return f.id == flag->id; });
        for (QMap<QString, QStringList> *mapa : {&novo.dados.threads, &novo.dados.nos}) {
            for (auto it = mapa->begin(); it != mapa->end();) {
                it.value().removeAll(flag->id);
                it = it.value().isEmpty() ? mapa->erase(it) : std::next(it);
            }
        }
        if (!gravado(novo))
            return;
        novo.confirmandoApagar.reset();
        const int n = int(filtrar(novo).size());
        novo.destacada = std::max(0, std::min(novo.destacada, n - 1));
        novo.aviso = ::tr(QStringLiteral("Flag %@ apagada."), flag->nome);
        mudar(novo);
        return;
    }
    novo.confirmandoApagar = flag->id;
    int usos = 0;
    for (const QMap<QString, QStringList> *mapa : {&novo.dados.threads, &novo.dados.nos}) {
        for (const QStringList &ids : *mapa)
            usos += ids.contains(flag->id) ? 1 : 0;
    }
    const QString sufixo
        = usos < 1 ? QString() : ::tr(QStringLiteral(" (posta em %@)"), QString::number(usos));
    novo.aviso = ::tr(QStringLiteral("Apagar %@%@? ⌘⌫ de novo confirma."), flag->nome, sufixo);
    mudar(novo);
}

void Flags::confirmar()
{
    if (m_estado.renomeando) {
        renomear(*m_estado.renomeando);
        return;
    }
    const std::optional<Flag> flag = flagDestacada();
    if (!flag) {
        if (!Utils::Strings::trimmedSpacesAndTabs(m_estado.busca).isEmpty())
            criar();
        return;
    }
    if (m_estado.alvo) {
        alternar(*flag, *m_estado.alvo);
        return;
    }
    Estado novo = m_estado;
    novo.aviso = ::tr(QStringLiteral("Sem thread ou nó em foco — aqui é só a gestão."));
    mudar(novo);
}

void Flags::mover(int passo)
{
    const int n = int(filtradas().size());
    if (n == 0)
        return;
    Estado novo = m_estado;
    novo.destacada = ((novo.destacada + passo) % n + n) % n;
    novo.confirmandoApagar.reset();
    mudar(novo);
}

void Flags::proximaCor(int passo)
{
    const std::optional<Flag> flag = flagDestacada();
    if (!flag)
        return;
    Estado novo = m_estado;
    const qsizetype at = novo.dados.flags.indexOf(*flag);
    if (at < 0)
        return;
    const int n = int(Flag::paleta().size());
    const int p = std::max(0, int(Flag::paleta().indexOf(flag->cor)));
    novo.dados.flags[at].cor = Flag::paleta().at(((p + passo) % n + n) % n);
    if (!gravado(novo))
        return;
    mudar(novo);
}
