#include "base/settings/Preferencias.h"

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Log.h"
#include "base/core/FileIO.h"

namespace {

// A config.json that exists but does not decode holds the user's settings: a write built on
// the defaults its reading gave would lose them.
bool configPodeSerGravado()
{
    return ArquivoIlegivel::podeGravar(
        QStringLiteral("config"), Config::filePath(), [](const QByteArray &bytes) {
            return Config::fromJson(bytes, false).has_value();
        });
}

} // namespace

Preferencias::Preferencias(QObject *parent)
    : QObject(parent)
    , m_config(Config::load())
{}

Preferencias &Preferencias::shared()
{
    static Preferencias *unica = new Preferencias;
    return *unica;
}

void Preferencias::setConfig(const Config &config)
{
    m_config = config;
    emit configMudou();
}

void Preferencias::setAtalhosSemEfeito(const QStringList &chaves)
{
    if (chaves == m_atalhosSemEfeito)
        return;
    m_atalhosSemEfeito = chaves;
    emit configMudou();
}

std::optional<Preferencias::Falha>
Preferencias::gravarNoArquivo(const std::function<void(Config &)> &mudar, Config *gravada)
{
    if (!configPodeSerGravado())
        return Falha::ilegivel;
    Config config = Config::load();
    mudar(config);
    if (!config.save())
        return Falha::escrita;
    if (gravada)
        *gravada = config;
    return std::nullopt;
}

std::optional<Preferencias::Falha> Preferencias::gravar(const std::function<void(Config &)> &mudar)
{
    Config gravada;
    if (const std::optional<Falha> falha = gravarNoArquivo(mudar, &gravada)) {
        recusou(*falha);
        return falha;
    }
    setConfig(gravada);
    if (aoGravar)
        aoGravar();
    return std::nullopt;
}

void Preferencias::recusou(Falha falha)
{
    emit gravacaoFalhou(falha);
}
