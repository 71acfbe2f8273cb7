#include "mindmap/bridge/AcoesDoMapa.h"

#include <QPointer>

#include "base/config/DataRelativa.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/TagsDaTarefa.h"
#include "base/tasks/Tarefa.h"

AcoesDoMapa::AcoesDoMapa(const QString &projeto, TagsDaTarefa *etiquetas, QObject *parent)
    : QObject(parent)
    , m_projeto(projeto)
    , m_etiquetas(etiquetas ? etiquetas : &TagsDaTarefa::shared())
{}

void AcoesDoMapa::setAdiando(const std::optional<QString> &id)
{
    if (id == m_adiando)
        return;
    m_adiando = id;
    emit adiandoChanged(m_adiando);
}

void AcoesDoMapa::setMigrando(const std::optional<QString> &id)
{
    if (id == m_migrando)
        return;
    m_migrando = id;
    emit migrandoChanged(m_migrando);
}

void AcoesDoMapa::setEtiquetando(bool valor)
{
    if (valor == m_etiquetando)
        return;
    m_etiquetando = valor;
    emit etiquetandoChanged(m_etiquetando);
}

std::optional<Tarefa> AcoesDoMapa::aberta(const QString &id) const
{
    for (const Tarefa &linha : CaixaDeTarefas::abertas(m_projeto)) {
        if (linha.id == id)
            return linha;
    }
    return std::nullopt;
}

void AcoesDoMapa::mudou() const
{
    if (aoMudar)
        aoMudar();
}

void AcoesDoMapa::pedir(AcaoDoMapa acao, const QString &chave)
{
    const std::optional<Tarefa> linha = aberta(chave);
    if (!linha || linha->ehCabecalho()) {
        Bipe::tocar();
        return;
    }
    switch (acao) {
    case AcaoDoMapa::etiquetas: {
        m_etiquetas->aoMudar = [guarda = QPointer<AcoesDoMapa>(this)] {
            if (guarda)
                guarda->mudou();
        };
        setEtiquetando(true);
        m_etiquetas->abrir(*linha, m_projeto, true);
        break;
    }
    case AcaoDoMapa::adiar:
        setAdiando(chave);
        break;
    case AcaoDoMapa::migrar:
        setMigrando(chave);
        break;
    }
}

std::optional<QString> AcoesDoMapa::titulo(const QString &id) const
{
    const std::optional<Tarefa> linha = aberta(id);
    return linha ? std::optional<QString>(linha->titulo) : std::nullopt;
}

std::optional<QString> AcoesDoMapa::adiar(const QString &id, const QString &texto)
{
    std::optional<Tarefa> linha = aberta(id);
    if (!linha)
        return traduzido(QStringLiteral("Tarefa não encontrada."));
    const QString lido = texto.trimmed();
    if (lido.isEmpty()) {
        linha->vence.reset();
        linha->comHora.reset();
    } else {
        const std::optional<DataRelativa::Resultado> data
            = DataRelativa::interpretar(lido, Tarefa::agora());
        if (!data)
            return ::tr("Não reconhecido: “%@”.", lido);
        linha->vence = data->dia;
        linha->comHora = data->comHora ? std::optional<bool>(true) : std::nullopt;
    }
    // A write the store refused (an unreadable file) must not look done.
    if (!CaixaDeTarefas::guardar(*linha, m_projeto))
        return CaixaDeTarefas::avisoDeFalha();
    if (aoGarantirDia)
        aoGarantirDia(*linha);
    Log::write(QStringLiteral("mapa mental: “%1” adiada para %2")
                   .arg(linha->titulo, lido.isEmpty() ? QStringLiteral("sem data") : lido));
    setAdiando(std::nullopt);
    mudou();
    return std::nullopt;
}

void AcoesDoMapa::migrarParaThreadNova(const QString &id)
{
    const std::optional<Tarefa> linha = aberta(id);
    // Without the hook nothing would send the request: not reported as done.
    if (!linha || !aoMigrarParaThread) {
        Bipe::tocar();
        return;
    }
    aoMigrarParaThread(m_projeto, linha->titulo, linha->pedidoDeThread(m_projeto, true));
    Log::write(
        QStringLiteral("mapa mental: “%1” virou thread nova em %2").arg(linha->titulo, m_projeto));
    setMigrando(std::nullopt);
    mudou();
}

void AcoesDoMapa::migrarParaProjeto(const QString &id, const QString &projeto)
{
    if (!CaixaDeTarefas::moverParaProjeto(id, m_projeto, projeto)) {
        Bipe::tocar();
        return;
    }
    Log::write(QStringLiteral("mapa mental: tarefa %1 de %2 → %3").arg(id, m_projeto, projeto));
    setMigrando(std::nullopt);
    mudou();
}
