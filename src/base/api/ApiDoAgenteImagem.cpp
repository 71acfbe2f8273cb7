// The agent API's annotation and hosting routes.

#include <QFileInfo>

#include "base/annotation/ImagemAnotada.h"
#include "base/api/ApiDoAgente.h"
#include "base/api/ModeloDaApi.h"
#include "base/api/RespostasDaApi.h"
#include "base/config/Config.h"
#include "base/config/Log.h"

using namespace RespostasDaApi;

namespace {

struct Achado
{
    ThreadDeDemandas thread;
    Demanda demanda;
};

std::optional<Achado> acharNo(const ModeloDaApi &modelo, const QString &referencia)
{
    for (const ThreadDeDemandas &t : modelo.threads()) {
        for (const Demanda &d : t.todas()) {
            if (d.referencia == referencia)
                return Achado{t, d};
        }
    }
    return std::nullopt;
}

ApiDoAgente::Resposta semJanelaDeImagem()
{
    return erro(indisponivel, QStringLiteral("janela de imagem indisponível"));
}

} // namespace

ApiDoAgente::Resposta ApiDoAgente::anotar(const QJsonObject &corpo)
{
    const QJsonValue valorDoArquivo = corpo.value(QStringLiteral("arquivo"));
    if (!valorDoArquivo.isString() || valorDoArquivo.toString().isEmpty())
        return erro(pedidoRuim, QStringLiteral("anotar pede arquivo (caminho absoluto da imagem)"));
    const QString arquivo = valorDoArquivo.toString();
    const std::optional<QString> caminho = ImagemAnotada::local(arquivo);
    if (!caminho)
        return erro(naoAchado,
                    QStringLiteral("%1 não existe ou não é imagem (%2)")
                        .arg(arquivo, ImagemAnotada::extensoes().join(QStringLiteral(", "))));
    const QString nome = QFileInfo(*caminho).fileName();
    const auto naoAbriu
        = [&] { return erro(improcessavel, QStringLiteral("%1 não abriu como imagem").arg(nome)); };
    JanelasDeImagemDaApi *janelas = m_vidaDasJanelas ? m_janelas : nullptr;

    const QJsonValue valorDaReferencia = corpo.value(QStringLiteral("referencia"));
    if (valorDaReferencia.isString() && !valorDaReferencia.toString().isEmpty()) {
        const QString referencia = valorDaReferencia.toString();
        const ModeloDaApi *m = modelo();
        if (!m)
            return semJanela();
        const auto achado = acharNo(*m, referencia);
        if (!achado)
            return erro(naoAchado, QStringLiteral("nó %1 não encontrado").arg(referencia));
        if (!janelas)
            return semJanelaDeImagem();
        if (!janelas->abrir(*caminho,
                            achado->demanda,
                            QStringLiteral("%1 · %2").arg(nome, achado->thread.titulo)))
            return naoAbriu();
        Log::write(QStringLiteral("anotar: agente abriu %1 para %2").arg(nome, referencia));
        return sucesso(QJsonObject{
            {QStringLiteral("aberta"), *caminho},
            {QStringLiteral("volta"), QStringLiteral("retrabalho de %1").arg(referencia)},
            {QStringLiteral("thread"), achado->thread.chave}});
    }

    if (!janelas)
        return semJanelaDeImagem();
    if (!janelas->abrirCaptura(*caminho, nome))
        return naoAbriu();
    Log::write(QStringLiteral("anotar: agente abriu %1 sem nó").arg(nome));
    return sucesso(QJsonObject{{QStringLiteral("aberta"), *caminho},
                               {QStringLiteral("volta"), QStringLiteral("captura (sem nó)")}});
}

ApiDoAgente::Resposta ApiDoAgente::hospedagem()
{
    const Hospedagem h = Hospedagem::atual();
    bool guardada = false;
    if (h.autenticacao == u"senha")
        guardada = senhaGuardada ? senhaGuardada() : Hospedagem::senhaGuardada();
    return sucesso(h.paraAgentes(guardada));
}
