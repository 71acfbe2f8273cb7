#include "base/projects/MarcaDoProjeto.h"

#include <limits>

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Traducao.h"
#include "base/core/Datas.h"
#include "base/core/FileIO.h"
#include "base/projects/ListaDeProjetos.h"

namespace {

std::optional<QStringList> listaDeTextos(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        out.append(item.toString());
    }
    return out;
}

std::optional<int> inteiroDaMarca(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (d != double(qint64(d)) || d < std::numeric_limits<int>::min()
        || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(d);
}

std::optional<QList<ColunaDoKanban>> colunasEmObjetos(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<ColunaDoKanban> out;
    for (const QJsonValue item : value.toArray()) {
        auto coluna = ColunaDoKanban::fromJson(item);
        if (!coluna)
            return std::nullopt;
        out.append(*coluna);
    }
    return out;
}

QJsonArray emArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

} // namespace

QList<MarcaDoProjeto::Tipo> MarcaDoProjeto::todosOsTipos()
{
    return {Tipo::projeto, Tipo::checklist, Tipo::customView};
}

QString MarcaDoProjeto::valorDoTipo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::projeto:
        return QStringLiteral("projeto");
    case Tipo::checklist:
        return QStringLiteral("checklist");
    case Tipo::customView:
        return QStringLiteral("custom-view");
    }
    return QStringLiteral("projeto");
}

std::optional<MarcaDoProjeto::Tipo> MarcaDoProjeto::tipoDoValor(const QString &valor)
{
    for (const Tipo tipo : todosOsTipos()) {
        if (valorDoTipo(tipo) == valor)
            return tipo;
    }
    return std::nullopt;
}

QString MarcaDoProjeto::rotulo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::projeto:
        return tr(QStringLiteral("Projeto"));
    case Tipo::checklist:
        return tr(QStringLiteral("Checklist"));
    case Tipo::customView:
        return tr(QStringLiteral("Custom View"));
    }
    return {};
}

QString MarcaDoProjeto::resumo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::projeto:
        return tr(QString::fromUtf8(
            "Cada demanda se transforma em uma thread: você comanda, o Claude Code executa. "
            "Cada projeto pode ter múltiplas threads."));
    case Tipo::checklist:
        return tr(QString::fromUtf8("Uma lista para percorrer e recomeçar — rotina, compras, "
                                    "mala. Abre numa janela só dela."));
    case Tipo::customView:
        return tr(QString::fromUtf8("Sem tarefas próprias: junta as tarefas das etiquetas "
                                    "escolhidas, de todos os projetos."));
    }
    return {};
}

QString MarcaDoProjeto::agora()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

std::optional<QDateTime> MarcaDoProjeto::lerData(const QString &texto)
{
    return Utils::Dates::lerInstante(texto);
}

std::optional<MarcaDoProjeto> MarcaDoProjeto::fromJson(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const auto v = [&o](const char *key) { return o.value(QLatin1String(key)); };
    const auto texto = [&v](const char *key, QString &field) {
        if (v(key).isString())
            field = v(key).toString();
    };
    const auto flag = [&v](const char *key, bool &field) {
        if (v(key).isBool())
            field = v(key).toBool();
    };

    MarcaDoProjeto m;
    // Missing or mistyped, the creation time is unknown: read as never reviewed, not as now.
    m.criadoEm.clear();
    texto("objetivo", m.objetivo);
    texto("descricao", m.descricao);
    texto("repositorio", m.repositorio);
    flag("favorito", m.favorito);
    flag("comIA", m.comIA);
    flag("pedeInformacoes", m.pedeInformacoes);
    flag("arquivado", m.arquivado);
    if (v("tipo").isString()) {
        if (const auto tipo = tipoDoValor(v("tipo").toString()))
            m.tipo = *tipo;
    }
    if (const auto lista = listaDeTextos(v("etiquetas")))
        m.etiquetas = *lista;
    if (m.etiquetas.isEmpty() && v("etiqueta").isString())
        m.etiquetas = QStringList{v("etiqueta").toString()};
    texto("criadoEm", m.criadoEm);
    if (const auto lista = listaDeTextos(v("nomesAnteriores")))
        m.nomesAnteriores = *lista;
    if (v("revisadoEm").isString())
        m.revisadoEm = v("revisadoEm").toString();
    m.palavrasDaAgenda = listaDeTextos(v("palavrasDaAgenda"));

    if (auto colunas = colunasEmObjetos(v("colunasDoKanban"))) {
        m.colunasDoKanban = std::move(colunas);
    } else if (const auto nomes = listaDeTextos(v("colunasDoKanban"))) {
        std::optional<QString> concluidas;
        if (v("colunaDasArquivadas").isString())
            concluidas = v("colunaDasArquivadas").toString();
        m.colunasDoKanban = ColunaDoKanban::doLayoutAntigo(*nomes, concluidas);
    }

    if (const auto dias = inteiroDaMarca(v("revisao"))) {
        m.revisao = *dias;
    } else if (v("revisao").isString()) {
        static const QHash<QString, int> legado{{QStringLiteral("diario"), 1},
                                                {QStringLiteral("semanal"), 7},
                                                {QStringLiteral("quinzenal"), 15},
                                                {QStringLiteral("mensal"), 30}};
        m.revisao = legado.value(v("revisao").toString(), 0);
    }
    return m;
}

QJsonObject MarcaDoProjeto::toJson() const
{
    QJsonObject o{{QStringLiteral("objetivo"), objetivo},
                  {QStringLiteral("descricao"), descricao},
                  {QStringLiteral("repositorio"), repositorio},
                  {QStringLiteral("revisao"), revisao},
                  {QStringLiteral("favorito"), favorito},
                  {QStringLiteral("comIA"), comIA},
                  {QStringLiteral("pedeInformacoes"), pedeInformacoes},
                  {QStringLiteral("arquivado"), arquivado},
                  {QStringLiteral("tipo"), valorDoTipo(tipo)},
                  {QStringLiteral("etiquetas"), emArray(etiquetas)},
                  {QStringLiteral("criadoEm"), criadoEm},
                  {QStringLiteral("nomesAnteriores"), emArray(nomesAnteriores)}};
    if (revisadoEm)
        o.insert(QStringLiteral("revisadoEm"), *revisadoEm);
    if (palavrasDaAgenda)
        o.insert(QStringLiteral("palavrasDaAgenda"), emArray(*palavrasDaAgenda));
    if (colunasDoKanban) {
        QJsonArray colunas;
        for (const ColunaDoKanban &c : *colunasDoKanban)
            colunas.append(c.toJson());
        o.insert(QStringLiteral("colunasDoKanban"), colunas);
    }
    return o;
}

QByteArray MarcaDoProjeto::codificado() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Indented);
}

std::optional<MarcaDoProjeto> MarcaDoProjeto::ler(const QString &pasta)
{
    const auto bytes = Utils::IO::readFile(pasta + QLatin1Char('/') + arquivo);
    if (!bytes)
        return std::nullopt;
    return fromJson(*bytes);
}

ArquivoIlegivel::Leitura MarcaDoProjeto::lida(const QString &pasta)
{
    return ArquivoIlegivel::ler(pasta + QLatin1Char('/') + arquivo, [](const QByteArray &bytes) {
        return fromJson(bytes).has_value();
    });
}

bool MarcaDoProjeto::gravar(const QString &em) const
{
    if (!QFileInfo(em).isDir())
        return false;
    if (const ArquivoIlegivel::Leitura atual = lida(em); atual.ilegivel()) {
        ArquivoIlegivel::recusar(QStringLiteral("projeto"), *atual.falha);
        return false;
    }
    return Utils::IO::saveToFile(em + QLatin1Char('/') + arquivo, codificado()).ok();
}

bool MarcaDoProjeto::gravarColunasDoKanban(const QString &pasta,
                                           const QList<ColunaDoKanban> &colunas)
{
    if (!QFileInfo(pasta).isDir())
        return false;
    const QString caminho = pasta + QLatin1Char('/') + arquivo;
    const ArquivoIlegivel::Leitura atual = lida(pasta);
    if (atual.ilegivel()) {
        ArquivoIlegivel::recusar(QStringLiteral("projeto"), *atual.falha);
        return false;
    }
    const QJsonObject raiz = atual.estado == ArquivoIlegivel::Leitura::Estado::lido
                                 ? QJsonDocument::fromJson(atual.bytes).object()
                                 : MarcaDoProjeto{}.toJson();
    QJsonArray lista;
    for (const ColunaDoKanban &c : colunas)
        lista.append(c.toJson());
    QJsonObject escrita = raiz;
    escrita.insert(QStringLiteral("colunasDoKanban"), lista);
    return Utils::IO::saveToFile(caminho, QJsonDocument(escrita).toJson(QJsonDocument::Indented))
        .ok();
}

std::optional<QDateTime> MarcaDoProjeto::proximaRevisao() const
{
    if (revisao < 1)
        return std::nullopt;
    std::optional<QDateTime> base;
    if (revisadoEm)
        base = lerData(*revisadoEm);
    if (!base)
        base = lerData(criadoEm);
    // Neither time reads: due at once.
    const QDateTime inicio
        = base ? base->toLocalTime() : QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
    return inicio.addDays(revisao);
}

MarcaDoProjeto::Tipo MarcaDoProjeto::tipoDoProjeto(const QString &nome)
{
    if (nome == QLatin1String("Sem projeto"))
        return Tipo::checklist;
    const auto projeto = ListaDeProjetos::registro(nome);
    if (!projeto)
        return Tipo::projeto;
    const auto marca = ler(projeto->pasta);
    return marca ? marca->tipo : Tipo::projeto;
}

bool MarcaDoProjeto::estaArquivado(const QString &projeto)
{
    const auto registro = ListaDeProjetos::registro(projeto);
    if (!registro)
        return false;
    const auto marca = ler(registro->pasta);
    return marca && marca->arquivado;
}
