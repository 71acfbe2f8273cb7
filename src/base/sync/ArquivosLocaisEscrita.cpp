#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/core/FileIO.h"
#include "base/kanban/Kanban.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/sync/ArquivosLocais.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Etiquetas.h"

namespace {

QString textoDoCampoOuVazio(const QJsonObject &campos, const char *chave)
{
    const QJsonValue valor = campos.value(QLatin1String(chave));
    return valor.isString() ? valor.toString() : QString();
}

bool marcaLigada(const QJsonObject &campos, const char *chave)
{
    const QJsonValue valor = campos.value(QLatin1String(chave));
    return valor.isBool() && valor.toBool();
}

// The merged fields of a project onto its metadata, each field its default when absent.
void aplicarNaMarca(MarcaDoProjeto &marca, const QJsonObject &campos)
{
    marca.tipo = MarcaDoProjeto::tipoDoValor(textoDoCampoOuVazio(campos, "tipo"))
                     .value_or(MarcaDoProjeto::Tipo::projeto);
    marca.etiquetas = ArquivosLocais::etiquetasDaVisao(campos);
    marca.favorito = marcaLigada(campos, "favorito");
    marca.arquivado = marcaLigada(campos, "arquivado");
    marca.pedeInformacoes = marcaLigada(campos, "pedeInformacoes");
    marca.descricao = textoDoCampoOuVazio(campos, "descricao");
    marca.objetivo = textoDoCampoOuVazio(campos, "objetivo");
    marca.repositorio = textoDoCampoOuVazio(campos, "repositorio");
    marca.colunasDoKanban = ColunaDoKanban::lista(campos.value(QLatin1String("colunasDoKanban")));
}

// Moves the tasks of every list in `de` (but `para`) to the end of the list `para`; answers
// whether any list moved.
bool juntarListas(QMap<QString, QList<QJsonObject>> &tarefas,
                  const QStringList &de,
                  const QString &para)
{
    bool moveu = false;
    for (const QString &chave : de) {
        if (chave == para)
            continue;
        const QList<QJsonObject> linhas = tarefas.take(chave);
        tarefas[para].append(linhas);
        moveu = true;
    }
    return moveu;
}

} // namespace

bool ArquivosLocais::escreverProjeto(const QString &id,
                                     const std::optional<QJsonObject> &campos,
                                     Retrato &retrato,
                                     Soltos &soltos)
{
    const QString nome = campos ? textoDoCampoOuVazio(*campos, "nome") : QString();

    // A held-aside list of this machine.
    for (auto it = soltos.begin(); it != soltos.end(); ++it) {
        if (it.value() != id)
            continue;
        const QString chaveSolta = it.key();
        if (!campos) {
            const QStringList chaves
                = retrato.chaves.contains(id) ? retrato.chaves.value(id) : QStringList{chaveSolta};
            for (const QString &chave : chaves)
                tarefas.remove(chave);
            soltos.remove(chaveSolta);
            tarefasMudaram = true;
            return true;
        }
        if (!nome.isEmpty() && nome != chaveSolta) {
            for (const QString &chave : retrato.chaves.value(id)) {
                const QList<QJsonObject> linhas = tarefas.take(chave);
                tarefas[nome].append(linhas);
            }
            soltos.remove(chaveSolta);
            soltos.insert(nome, id);
            retrato.chaves.insert(id, {nome});
            tarefasMudaram = true;
        }
        return true;
    }

    QList<qsizetype> achados;
    for (qsizetype i = 0; i < projetos.size(); ++i)
        if (projetos.at(i).value(QLatin1String("id")) == QJsonValue(id))
            achados.append(i);

    if (!campos) {
        if (!achados.isEmpty()) {
            for (auto it = achados.crbegin(); it != achados.crend(); ++it)
                projetos.removeAt(*it);
            for (const QString &chave : retrato.chaves.value(id))
                tarefas.remove(chave);
            projetosMudaram = true;
            tarefasMudaram = true;
        }
        return true;
    }
    if (nome.isEmpty())
        return false;
    if (achados.isEmpty()) {
        if (marcaLigada(*campos, "solto")) {
            soltos.insert(nome, id);
            return true;
        }
        return criarProjeto(id, nome, *campos);
    }

    const QJsonObject primeiro = projetos.at(achados.first());
    const QString pasta = textoDoCampoOuVazio(primeiro, "directory");
    const QJsonValue nomeAntigo = primeiro.value(QLatin1String("name"));
    const QString antigo = nomeAntigo.isString() ? nomeAntigo.toString() : nome;
    const bool renomeado = antigo != nome;
    if (renomeado) {
        if (juntarListas(tarefas, retrato.chaves.value(id), nome))
            tarefasMudaram = true;
        retrato.chaves.insert(id, {nome});
    }
    for (const qsizetype i : std::as_const(achados)) {
        QJsonObject entrada = projetos.at(i);
        entrada.insert(QStringLiteral("name"), nome);
        entrada.insert(QStringLiteral("category"), textoDoCampoOuVazio(*campos, "categoria"));
        entrada.insert(QStringLiteral("icon"), textoDoCampoOuVazio(*campos, "icone"));
        projetos[i] = entrada;
    }
    projetosMudaram = true;

    if (!pasta.isEmpty()) {
        MarcaDoProjeto marca = MarcaDoProjeto::ler(pasta).value_or(MarcaDoProjeto{});
        if (renomeado && !marca.nomesAnteriores.contains(antigo))
            marca.nomesAnteriores.append(antigo);
        aplicarNaMarca(marca, *campos);
        (void)marca.gravar(pasta);
    }
    return true;
}

bool ArquivosLocais::criarProjeto(const QString &id, const QString &nome, const QJsonObject &campos)
{
    // The excluded set says which folders the person removed; while it does not read, a
    // project from elsewhere waits rather than perhaps bring one of them back.
    if (const auto recusa = ListaDeProjetos::recusaDosExcluidos()) {
        Log::write(QStringLiteral("sincronia: projeto ") + nome
                   + QStringLiteral(" de outro aparelho espera — ") + *recusa);
        return false;
    }
    const QString base = ListaDeProjetos::casa() + QStringLiteral("/projects");
    QString slug = Projetos::slug(nome);
    if (slug.isEmpty())
        slug = Projetos::slug(id);
    if (slug.isEmpty())
        slug = QStringLiteral("projeto");
    QString candidato = slug;
    for (int n = 2; QFileInfo::exists(base + u'/' + candidato); ++n)
        candidato = slug + u'-' + QString::number(n);
    const QString pasta = base + u'/' + candidato;
    if (!QDir().mkpath(pasta)) {
        Log::write(QStringLiteral("sincronia: não consegui criar a pasta de ") + nome
                   + QStringLiteral(" — ") + QStringLiteral("mkdir falhou em ") + pasta);
        return false;
    }

    MarcaDoProjeto marca;
    marca.revisao = 7;
    marca.comIA = true;
    marca.criadoEm = MarcaDoProjeto::agora();
    aplicarNaMarca(marca, campos);
    (void)marca.gravar(pasta);

    projetos.append(
        QJsonObject{{QStringLiteral("id"), id},
                    {QStringLiteral("name"), nome},
                    {QStringLiteral("directory"), pasta},
                    {QStringLiteral("icon"), textoDoCampoOuVazio(campos, "icone")},
                    {QStringLiteral("category"), textoDoCampoOuVazio(campos, "categoria")},
                    {QStringLiteral("flags"), Projetos::kFlagsDePadrao},
                    {QStringLiteral("branch"), QString()},
                    {QStringLiteral("open"), false}});
    projetosMudaram = true;
    Log::write(QStringLiteral("sincronia: projeto ") + nome
               + QStringLiteral(" veio de outro aparelho — pasta em ") + pasta);
    return true;
}

bool ArquivosLocais::escreverTarefa(const QString &id,
                                    const std::optional<QJsonObject> &campos,
                                    const Retrato &retrato,
                                    const Soltos &soltos)
{
    QString listaAchada;
    qsizetype indice = -1;
    for (auto it = tarefas.cbegin(); it != tarefas.cend() && indice < 0; ++it) {
        for (qsizetype i = 0; i < it.value().size(); ++i) {
            if (it.value().at(i).value(QLatin1String("id")) == QJsonValue(id)) {
                listaAchada = it.key();
                indice = i;
                break;
            }
        }
    }
    const auto tirarDaLista = [this, &id](const QString &chave) {
        QList<QJsonObject> &linhas = tarefas[chave];
        linhas.removeIf([&id](const QJsonObject &linha) {
            return linha.value(QLatin1String("id")) == QJsonValue(id);
        });
        if (linhas.isEmpty())
            tarefas.remove(chave);
    };

    if (!campos) {
        if (indice >= 0) {
            tirarDaLista(listaAchada);
            tarefasMudaram = true;
        }
        return true;
    }

    const QJsonValue projeto = campos->value(QLatin1String("projeto"));
    const std::optional<QString> alvo
        = projeto.isString() ? chave(projeto.toString(), retrato.chaves, soltos) : std::nullopt;
    if (!alvo) {
        QString qual = QStringLiteral("nenhum");
        if (projeto.isString())
            qual = projeto.toString();
        else if (!projeto.isUndefined())
            qual = QString::fromUtf8(CaixaDeTarefas::codificado(projeto));
        Log::write(QStringLiteral("sincronia: tarefa ") + id
                   + QStringLiteral(" de projeto que não conheço (") + qual
                   + QStringLiteral(") — ficou de fora"));
        return false;
    }

    QJsonObject linha = *campos;
    linha.remove(QStringLiteral("projeto"));
    linha.insert(QStringLiteral("id"), id);
    linha = datasNoFormatoDoApp(linha);
    if (!decodificaComoTarefa(QJsonDocument(linha).toJson(QJsonDocument::Compact))) {
        Log::write(QStringLiteral("sincronia: tarefa ") + id
                   + QStringLiteral(" veio num formato que o app não lê — ficou de fora"));
        return false;
    }

    if (indice >= 0 && listaAchada == *alvo) {
        tarefas[*alvo][indice] = linha;
    } else {
        if (indice >= 0)
            tirarDaLista(listaAchada);
        tarefas[*alvo].append(linha);
    }
    tarefasMudaram = true;
    return true;
}

bool ArquivosLocais::escreverEtiqueta(const QString &id, const std::optional<QJsonObject> &campos)
{
    const qsizetype antes = etiquetas.size();
    etiquetas.removeIf([&id](const QString &nome) { return idDaEtiqueta(nome) == id; });
    const bool tirou = etiquetas.size() != antes;
    if (campos) {
        const QString nome = textoDoCampoOuVazio(*campos, "nome");
        if (!nome.isEmpty() && idDaEtiqueta(nome) == id)
            etiquetas.append(nome);
    }
    if (campos || tirou)
        etiquetasMudaram = true;
    return true;
}

ArquivosLocais::NaoGravados ArquivosLocais::gravar()
{
    NaoGravados falhas;
    // Each store stands alone: one that cannot be written keeps its kind's items for the next
    // round, and the others are still written.
    const auto recusado = [&falhas](const QString &tipo,
                                    const QString &caminho,
                                    const ArquivoIlegivel::Decodifica &decodifica) {
        const auto falha
            = ArquivoIlegivel::recusa(QStringLiteral("sincronia"), caminho, decodifica);
        if (falha)
            falhas.insert(tipo,
                          falha->arquivo + QStringLiteral(" ilegível (") + falha->motivo
                              + QLatin1Char(')'));
        return falha.has_value();
    };
    const auto salvo
        = [&falhas](const QString &tipo, const QString &caminho, const QByteArray &bytes) {
              Config::ensureDirectory();
              const auto escrito = Utils::IO::saveToFile(caminho, bytes);
              if (!escrito) {
                  Log::write(QStringLiteral("sincronia: ") + caminho + QStringLiteral(" — ")
                             + escrito.message());
                  falhas.insert(tipo,
                                caminho + QStringLiteral(" não gravado (") + escrito.message()
                                    + QLatin1Char(')'));
              }
          };
    if (projetosMudaram) {
        if (const auto erro = ListaDeProjetos::gravar(projetos)) {
            Log::write(QStringLiteral("sincronia: lista de projetos — ") + *erro);
            falhas.insert(QStringLiteral("projeto"), *erro);
        }
    }
    if (tarefasMudaram) {
        QJsonObject objeto;
        for (auto it = tarefas.cbegin(); it != tarefas.cend(); ++it) {
            QJsonArray linhas;
            for (const QJsonObject &linha : it.value())
                linhas.append(linha);
            objeto.insert(it.key(), linhas);
        }
        const QByteArray bytes = CaixaDeTarefas::codificado(QJsonValue(objeto));
        if (!CaixaDeTarefas::decodificar(bytes)) {
            const QString porque = QStringLiteral(
                "o tarefas.json montado não seria legível para o app — não gravei");
            Log::write(QStringLiteral("sincronia: ") + porque);
            // A fault of this code, not of the file: nothing more is written this round.
            falhas.insert(QStringLiteral("tarefa"), porque);
            if (etiquetasMudaram)
                falhas.insert(QStringLiteral("etiqueta"), porque);
            return falhas;
        }
        if (!recusado(QStringLiteral("tarefa"), CaixaDeTarefas::url(), [](const QByteArray &b) {
                return CaixaDeTarefas::decodificar(b).has_value();
            })) {
            // The file may have changed since the round read it (checked just above).
            salvo(QStringLiteral("tarefa"), CaixaDeTarefas::url(), bytes);
        }
    }
    if (etiquetasMudaram
        && !recusado(QStringLiteral("etiqueta"), Etiquetas::url(), [](const QByteArray &b) {
               return Etiquetas::decodificarRegistro(b).has_value();
           })) {
        QStringList nomes = etiquetas;
        nomes.removeDuplicates();
        std::sort(nomes.begin(), nomes.end());
        salvo(QStringLiteral("etiqueta"),
              Etiquetas::url(),
              QJsonDocument(QJsonArray::fromStringList(nomes)).toJson(QJsonDocument::Indented));
    }
    return falhas;
}
