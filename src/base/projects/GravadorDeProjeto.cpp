#include "base/projects/GravadorDeProjeto.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QJsonValue>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/projects/CabecalhoDoClaudeMD.h"
#include "base/projects/CamposDaMarca.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/projects/Glifos.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

bool textoIgualNaEntrada(const QJsonObject &o, const char *chave, const QString &valor)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    return v.isString() && v.toString() == valor;
}

// The entry of the project: the first with its folder; only when none has the folder, the
// first with the old name, so an entry of another folder is never renamed.
qsizetype
entradaDoProjeto(const QList<QJsonObject> &lista, const QString &pasta, const QString &nomeOriginal)
{
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (textoIgualNaEntrada(lista.at(i), "directory", pasta))
            return i;
    }
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (textoIgualNaEntrada(lista.at(i), "name", nomeOriginal))
            return i;
    }
    return -1;
}

} // namespace

namespace GravadorDeProjeto {

Result<MarcaDoProjeto> marcaParaGravar(const QString &pasta)
{
    const ArquivoIlegivel::Leitura lida = MarcaDoProjeto::lida(pasta);
    if (lida.ilegivel()) {
        ArquivoIlegivel::recusar(QStringLiteral("projeto"), *lida.falha);
        return Result<MarcaDoProjeto>::failure(ArquivoIlegivel::aviso(*lida.falha));
    }
    if (lida.estado == ArquivoIlegivel::Leitura::Estado::lido)
        return MarcaDoProjeto::fromJson(lida.bytes).value_or(MarcaDoProjeto{});
    return MarcaDoProjeto{};
}

std::optional<QString> guardar(const EdicaoDeProjeto::Dados &dados, const QString &nomeOriginal)
{
    // Checked first, so the metadata is not written for a rename the registry cannot take.
    if (const auto erro = ListaDeProjetos::recusa())
        return erro;
    auto lida = marcaParaGravar(dados.pasta);
    if (!lida)
        return lida.message();
    QList<QJsonObject> entradas = ListaDeProjetos::brutos();
    const qsizetype indice = entradaDoProjeto(entradas, dados.pasta, nomeOriginal);
    if (indice < 0)
        return tr(QStringLiteral("Não achei este projeto na lista de projetos."));

    MarcaDoProjeto marca = *lida;
    const bool renomeado = dados.nome != nomeOriginal;
    if (renomeado && !marca.nomesAnteriores.contains(nomeOriginal))
        marca.nomesAnteriores.append(nomeOriginal);
    CamposDaMarca::aplicar(marca, dados);
    marca.arquivado = dados.arquivado;
    const QStringList palavras = EventosDosProjetos::separar(dados.palavrasDaAgenda);
    marca.palavrasDaAgenda
        = palavras.isEmpty() ? std::nullopt : std::optional<QStringList>(palavras);
    if (!marca.gravar(dados.pasta))
        return tr(QStringLiteral("Não consegui escrever o .quenvar.json."));

    QJsonObject &entrada = entradas[indice];
    entrada.insert(QStringLiteral("name"), dados.nome);
    entrada.insert(QStringLiteral("icon"),
                   dados.icone.isEmpty() ? Glifos::sugerido(dados.nome) : dados.icone);
    if (const auto erro = ListaDeProjetos::gravar(entradas))
        return erro;

    if (renomeado) {
        const int movidas = CaixaDeTarefas::renomearChave(nomeOriginal, dados.nome);
        if (movidas > 0)
            Log::write(QStringLiteral("tarefas: %1 foram de %2 para %3")
                           .arg(QString::number(movidas), nomeOriginal, dados.nome));
    }
    (void)CabecalhoDoClaudeMD::atualizar(
        dados.pasta, dados.nome, dados.descricao, dados.objetivo, dados.revisao);
    Log::write(QStringLiteral("projeto editado: %1 → %2 (IA=%3)")
                   .arg(nomeOriginal,
                        dados.nome,
                        dados.comIA ? QStringLiteral("true") : QStringLiteral("false")));
    return std::nullopt;
}

std::optional<QString> excluir(const QString &nome, const std::optional<QString> &pasta)
{
    if (const auto erro = ListaDeProjetos::recusa())
        return erro;
    const QList<QJsonObject> entradas = ListaDeProjetos::brutos();
    QList<QJsonObject> ficam;
    QStringList pastas;
    for (const QJsonObject &o : entradas) {
        const bool sai = pasta ? textoIgualNaEntrada(o, "directory", *pasta)
                               : textoIgualNaEntrada(o, "name", nome);
        if (!sai) {
            ficam.append(o);
            continue;
        }
        const QJsonValue dir = o.value(QLatin1String("directory"));
        if (dir.isString())
            pastas.append(dir.toString());
    }
    if (ficam.size() == entradas.size())
        return tr(QStringLiteral("Não achei %@ na lista de projetos."), nome);
    // Recorded first: a removal the excluded set cannot take would come back with the next
    // import, so it is refused before the registry changes.
    for (const QString &p : std::as_const(pastas)) {
        if (const auto erro = ListaDeProjetos::excluirPasta(p))
            return erro;
    }
    if (const auto erro = ListaDeProjetos::gravar(ficam))
        return erro;
    Log::write(QStringLiteral("projeto excluído da lista: ") + nome);
    return std::nullopt;
}

} // namespace GravadorDeProjeto
