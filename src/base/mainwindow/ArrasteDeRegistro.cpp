#include "base/mainwindow/ArrasteDeRegistro.h"

EstadoDoArraste::EstadoDoArraste(QObject *parent)
    : QObject(parent)
{}

void EstadoDoArraste::setRegistroArrastado(const std::optional<QString> &chave)
{
    if (m_registroArrastado == chave)
        return;
    m_registroArrastado = chave;
    emit mudou();
}

void EstadoDoArraste::setAlvoDoRegistro(const std::optional<AlvoDoArraste> &alvo)
{
    if (m_alvoDoRegistro == alvo)
        return;
    m_alvoDoRegistro = alvo;
    emit mudou();
}

void EstadoDoArraste::setMaoNoRegistro(const std::optional<QString> &chave)
{
    if (m_maoNoRegistro == chave)
        return;
    m_maoNoRegistro = chave;
    emit mudou();
}

void EstadoDoArraste::entrou(const QString &chave, bool botaoApertado)
{
    setMaoNoRegistro(chave);
    if (m_registroArrastado && !botaoApertado) {
        setRegistroArrastado(std::nullopt);
        setAlvoDoRegistro(std::nullopt);
    }
}

void EstadoDoArraste::saiu(const QString &chave)
{
    if (m_maoNoRegistro == chave)
        setMaoNoRegistro(std::nullopt);
}

std::optional<bool> SoltarRegistro::depois() const
{
    if (!estado || !estado->registroArrastado())
        return std::nullopt;
    const QString &arrastada = *estado->registroArrastado();
    if (arrastada == chave)
        return std::nullopt;
    const qsizetype de = ordem.indexOf(arrastada);
    const qsizetype para = ordem.indexOf(chave);
    if (de < 0 || para < 0)
        return std::nullopt;
    return de < para;
}

bool SoltarRegistro::validateDrop() const
{
    return estado && estado->registroArrastado().has_value();
}

void SoltarRegistro::dropEntered() const
{
    if (!estado)
        return;
    const auto d = depois();
    estado->setAlvoDoRegistro(d ? std::optional<AlvoDoArraste>(AlvoDoArraste{chave, *d})
                                : std::nullopt);
}

void SoltarRegistro::dropExited() const
{
    if (estado && estado->alvoDoRegistro() && estado->alvoDoRegistro()->chave == chave)
        estado->setAlvoDoRegistro(std::nullopt);
}

bool SoltarRegistro::performDrop() const
{
    if (!estado)
        return false;
    const std::optional<QString> arrastada = estado->registroArrastado();
    const auto d = depois();
    estado->setRegistroArrastado(std::nullopt);
    estado->setAlvoDoRegistro(std::nullopt);
    if (!arrastada || !d)
        return false;
    if (aoSoltar)
        aoSoltar(*arrastada, *d);
    return true;
}
