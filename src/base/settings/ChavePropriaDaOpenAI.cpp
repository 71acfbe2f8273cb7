#include "base/settings/ChavePropriaDaOpenAI.h"

#include <QFileInfo>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"

ChavePropriaDaOpenAI::ChavePropriaDaOpenAI(QObject *parent)
    : QObject(parent)
    , m_guardada(QFileInfo::exists(caminho()))
{}

QString ChavePropriaDaOpenAI::caminho()
{
    return Config::directory() + QStringLiteral("/openai.key");
}

void ChavePropriaDaOpenAI::setAberto(bool aberto)
{
    if (aberto == m_aberto)
        return;
    m_aberto = aberto;
    emit mudou();
}

void ChavePropriaDaOpenAI::setChave(const QString &chave)
{
    if (chave == m_chave)
        return;
    m_chave = chave;
    emit mudou();
}

QString ChavePropriaDaOpenAI::dica() const
{
    // The other text has the shape of the start of a key of the service.
    return m_guardada ? traduzido(QStringLiteral("Chave guardada — cole outra para trocar"))
                      : QStringLiteral("sk-…");
}

bool ChavePropriaDaOpenAI::podeGuardar() const
{
    return !m_chave.trimmed().isEmpty();
}

void ChavePropriaDaOpenAI::guardar()
{
    const QString chave = m_chave.trimmed();
    if (chave.isEmpty())
        return;
    Config::ensureDirectory();
    const Result<void> escrito = Utils::IO::saveToPrivateFile(caminho(), chave.toUtf8());
    if (!escrito) {
        m_erro = ::tr(QStringLiteral("Não consegui guardar a chave: %@"), escrito.message());
        Log::write(
            QStringLiteral("chave da OpenAI: não consegui guardar (%1)").arg(escrito.message()));
        emit mudou();
        return;
    }
    m_chave.clear();
    m_guardada = true;
    m_erro.reset();
    Log::write(QStringLiteral("chave da OpenAI: guardada pelo Ajustes"));
    emit mudou();
}
