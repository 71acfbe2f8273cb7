#include "base/intake/SugestaoDeProjeto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QThreadPool>

#include "base/agents/RelvoProject.h"
#include "base/agents/Runner.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"

namespace {

const QString kAbertura = QStringLiteral("<!--projeto-sugerido");
const QString kFecho = QStringLiteral("-->");

void naPrincipalDaSugestao(std::function<void()> job)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        job();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
}

} // namespace

std::optional<ProjetoSugerido> ProjetoSugerido::fromJson(const QJsonObject &o)
{
    ProjetoSugerido s;
    const std::pair<const char *, QString *> campos[] = {
        {"nome", &s.nome},
        {"objetivo", &s.objetivo},
        {"descricao", &s.descricao},
        {"motivo", &s.motivo},
        {"pedido", &s.pedido},
        {"demanda", &s.demanda},
    };
    for (const auto &[chave, campo] : campos) {
        const QJsonValue v = o.value(QLatin1String(chave));
        if (!v.isString())
            return std::nullopt;
        *campo = v.toString();
    }
    const QJsonValue criado = o.value(QLatin1String("criadoComo"));
    if (criado.isString())
        s.criadoComo = criado.toString();
    else if (!criado.isUndefined() && !criado.isNull())
        return std::nullopt;
    return s;
}

QJsonObject ProjetoSugerido::toJson() const
{
    QJsonObject o{{QStringLiteral("nome"), nome},
                  {QStringLiteral("objetivo"), objetivo},
                  {QStringLiteral("descricao"), descricao},
                  {QStringLiteral("motivo"), motivo},
                  {QStringLiteral("pedido"), pedido},
                  {QStringLiteral("demanda"), demanda}};
    if (criadoComo)
        o.insert(QStringLiteral("criadoComo"), *criadoComo);
    return o;
}

namespace SugestaoDeProjeto {

QString prompt(const QString &pedido, const QStringList &projetos)
{
    const QString nomes = projetos.isEmpty() ? QStringLiteral("nenhum")
                                             : projetos.mid(0, 80).join(QStringLiteral(", "));
    return QStringLiteral(
               "Um pedido chegou à Quenvar e nenhum projeto existente combina com ele. Proponha "
               "UM projeto novo para recebê-lo. Um projeto é uma pasta com um agente do Claude "
               "Code cuidando de um assunto que dura (um app, uma viagem, uma pesquisa, a casa) "
               "— não uma tarefa solta: dê ao projeto o nome do assunto, não do pedido.")
           + QStringLiteral("\n\nProjetos que já existem (não repita nenhum): ") + nomes
           + QStringLiteral("\n\nO pedido:\n<<<PEDIDO\n") + pedido + QStringLiteral("\nPEDIDO>>>")
           + QStringLiteral("\n\nResponda SÓ com um objeto JSON, sem markdown, no idioma do "
                            "pedido:\n")
           + QStringLiteral(
               R"({"nome": "2 a 4 palavras, com maiúscula inicial", )"
               R"("objetivo": "uma frase: o que se quer alcançar com o projeto", )"
               R"("descricao": "uma ou duas frases: o contexto que o agente do projeto deve ter", )"
               R"("motivo": "uma frase curta dizendo por que este projeto recebe o pedido"})");
}

std::optional<ProjetoSugerido>
lerResposta(const QString &resposta, const QString &pedido, const QString &demanda)
{
    const qsizetype inicio = resposta.indexOf(QLatin1Char('{'));
    const qsizetype fim = resposta.lastIndexOf(QLatin1Char('}'));
    if (inicio < 0 || fim < inicio)
        return std::nullopt;
    const QJsonDocument doc
        = QJsonDocument::fromJson(resposta.mid(inicio, fim - inicio + 1).toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue nome = o.value(QLatin1String("nome"));
    if (!nome.isString() || nome.toString().trimmed().isEmpty())
        return std::nullopt;
    const auto texto = [&o](const char *chave) {
        const QJsonValue v = o.value(QLatin1String(chave));
        return v.isString() ? v.toString() : QString();
    };
    return ProjetoSugerido{nome.toString().trimmed(),
                           texto("objetivo"),
                           texto("descricao"),
                           texto("motivo"),
                           pedido,
                           demanda,
                           std::nullopt};
}

void gerar(const QString &pedido,
           const QString &demanda,
           const Config &config,
           Completion completion)
{
    QStringList nomes;
    for (const RelvoProject &p : RelvoProject::all())
        nomes.append(p.name);
    const QString texto = prompt(pedido, nomes);
    QElapsedTimer relogio;
    relogio.start();
    QThreadPool::globalInstance()->start(
        [config, texto, pedido, demanda, relogio, completion = std::move(completion)]() mutable {
            std::optional<ProjetoSugerido> sugestao
                = lerResposta(Runner::respostaJson(config, texto), pedido, demanda);
            Log::write(QStringLiteral("projeto sugerido: %1 %2s")
                           .arg(sugestao ? sugestao->nome + QStringLiteral(" em")
                                         : QStringLiteral("nada em"),
                                QString::number(relogio.elapsed() / 1000)));
            naPrincipalDaSugestao([sugestao = std::move(sugestao),
                                   completion = std::move(completion)] { completion(sugestao); });
        });
}

} // namespace SugestaoDeProjeto

namespace SugestaoNoRegistro {

QString texto(const ProjetoSugerido &sugestao)
{
    QByteArray json = QJsonDocument(sugestao.toJson()).toJson(QJsonDocument::Compact);
    if (json.isEmpty())
        json = QByteArrayLiteral("{}");
    return kAbertura + QLatin1Char('\n') + QString::fromUtf8(json) + QLatin1Char('\n') + kFecho
           + QLatin1Char('\n')
           + tr(QStringLiteral("**Projeto sugerido: %@** — %@"), sugestao.nome, sugestao.motivo);
}

std::optional<ProjetoSugerido> ler(const QString &texto)
{
    const QString abertura = kAbertura + QLatin1Char('\n');
    const qsizetype inicio = texto.indexOf(abertura);
    if (inicio < 0)
        return std::nullopt;
    const qsizetype corpo = inicio + abertura.size();
    const qsizetype fim = texto.indexOf(QLatin1Char('\n') + kFecho, corpo);
    if (fim < 0)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(texto.mid(corpo, fim - corpo).toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    return ProjetoSugerido::fromJson(doc.object());
}

} // namespace SugestaoNoRegistro
