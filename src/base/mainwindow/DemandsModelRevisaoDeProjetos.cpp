// The project review mode: a queue of the projects due for a look, shown one at a time by
// filtering the window on it, with marking reviewed, new intervals and deletions; and the
// counters the review strip and the quick-access strip show.

#include <algorithm>

#include <QVariantMap>

#include "base/config/DateFormatter.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Collation.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/projects/GravadorDeProjeto.h"
#include "platform/UserDefaults.h"

namespace {

const QString kUltimoProjetoDaRevisao = QStringLiteral("ultimoProjetoDaRevisao");
const QString kExcluidosHoje = QStringLiteral("revisaoExcluidosHoje");

// The notice when the project's metadata is there and does not read (refused and logged);
// nothing for a readable or a missing file.
std::optional<QString> marcaIlegivel(const std::optional<ListaDeProjetos::Resumo> &registro)
{
    if (!registro)
        return std::nullopt;
    const Result<MarcaDoProjeto> marca = GravadorDeProjeto::marcaParaGravar(registro->pasta);
    if (marca)
        return std::nullopt;
    return marca.message();
}

// The start of the day after the one `agora` falls in, in local time: a project due at any
// moment of today is due now. The present moment when that day cannot be formed.
QDateTime limiteDaRevisao(const QDateTime &agora)
{
    const QDateTime limite = agora.toLocalTime().date().addDays(1).startOfDay();
    return limite.isValid() ? limite : agora;
}

bool venceAntes(const MarcaDoProjeto &marca, const QDateTime &limite)
{
    const std::optional<QDateTime> proxima = marca.proximaRevisao();
    return proxima && *proxima < limite;
}

bool revisadoNoDia(const MarcaDoProjeto &marca, const QDate &dia)
{
    if (!marca.revisadoEm)
        return false;
    const std::optional<QDateTime> em = MarcaDoProjeto::lerData(*marca.revisadoEm);
    return em && em->toLocalTime().date() == dia;
}

} // namespace

const QMap<int, int> &DemandsModel::presetsDeRevisao()
{
    static const QMap<int, int> presets{{1, 7}, {2, 14}, {3, 21}};
    return presets;
}

std::optional<QString> DemandsModel::projetoEmRevisao() const
{
    if (m_e.posicaoNaRevisao < 0 || m_e.posicaoNaRevisao >= m_e.filaDeRevisao.size())
        return std::nullopt;
    return m_e.filaDeRevisao.at(m_e.posicaoNaRevisao);
}

QDate DemandsModel::hojeDaRevisao() const
{
    return m_ambiente.agora().toLocalTime().date();
}

// ---------------------------------------------------------------- counters

QList<DemandsModel::MarcaDeProjeto> DemandsModel::marcasDosProjetos()
{
    QList<MarcaDeProjeto> out;
    for (const ListaDeProjetos::Resumo &p : ListaDeProjetos::todos())
        out.append(MarcaDeProjeto{p.nome, MarcaDoProjeto::ler(p.pasta)});
    return out;
}

int DemandsModel::excluidosNaRevisaoHoje() const
{
    const QVariantMap guardado = UserDefaults::value(kExcluidosHoje).toMap();
    const QVariant dia = guardado.value(QStringLiteral("dia"));
    if (dia.typeId() != QMetaType::QString
        || dia.toString() != hojeDaRevisao().toString(QStringLiteral("yyyy-MM-dd")))
        return 0;
    const QVariant n = guardado.value(QStringLiteral("n"));
    switch (n.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return n.toInt();
    default:
        return 0;
    }
}

int DemandsModel::contarRevisadosHoje(const QList<MarcaDeProjeto> &marcas) const
{
    const QDate hoje = hojeDaRevisao();
    int n = excluidosNaRevisaoHoje();
    for (const MarcaDeProjeto &p : marcas) {
        if (p.marca && revisadoNoDia(*p.marca, hoje))
            ++n;
    }
    return n;
}

int DemandsModel::contarVencidas(const QDateTime &agora)
{
    const QDateTime limite = limiteDaRevisao(agora);
    int n = 0;
    for (const ListaDeProjetos::Resumo &p : ListaDeProjetos::todos()) {
        const std::optional<MarcaDoProjeto> marca = MarcaDoProjeto::ler(p.pasta);
        if (marca && venceAntes(*marca, limite))
            ++n;
    }
    return n;
}

DemandsModel::SituacaoDaRevisao DemandsModel::situacaoDaRevisao(const QString &projeto) const
{
    const std::optional<ListaDeProjetos::Resumo> registro = ListaDeProjetos::registro(projeto);
    const std::optional<MarcaDoProjeto> marca
        = registro ? MarcaDoProjeto::ler(registro->pasta) : std::nullopt;
    const std::optional<QDateTime> proxima = marca ? marca->proximaRevisao() : std::nullopt;
    if (!proxima)
        return {::tr(QStringLiteral("sem intervalo")), false};
    const QDate hoje = hojeDaRevisao();
    const QDate diaDaProxima = proxima->toLocalTime().date();
    const qint64 dias = diaDaProxima.isValid() ? diaDaProxima.daysTo(hoje) : 0;

    const std::optional<QDateTime> revisadoEm
        = marca->revisadoEm ? MarcaDoProjeto::lerData(*marca->revisadoEm) : std::nullopt;
    const QString revisao
        = revisadoEm ? ::tr(QStringLiteral("revisado %@"),
                            DateFormatter::diaNoAno(revisadoEm->toLocalTime().date(), hoje))
                     : ::tr(QStringLiteral("nunca revisado"));
    SituacaoDaRevisao s;
    QString cabeca;
    if (dias < 0) {
        cabeca = ::tr(QStringLiteral("em dia · próxima %@"),
                      DateFormatter::diaNoAno(diaDaProxima, hoje));
    } else if (dias > 0) {
        cabeca = trPlural(int(dias),
                          QStringLiteral("vencida há %@ dia"),
                          QStringLiteral("vencida há %@ dias"),
                          QString::number(dias));
        s.vencida = true;
    } else {
        cabeca = ::tr(QStringLiteral("vence hoje"));
        s.vencida = true;
    }
    s.texto = cabeca + QStringLiteral(" · ") + revisao + QStringLiteral(" · ")
              + ::tr(QStringLiteral("a cada %@ d"), QString::number(marca->revisao));
    return s;
}

// ---------------------------------------------------------------- the queue

QStringList DemandsModel::montarFilaDeRevisao(const QList<MarcaDeProjeto> &marcas) const
{
    const QDateTime limite = limiteDaRevisao(m_ambiente.agora());
    QStringList fila;
    for (const MarcaDeProjeto &p : marcas) {
        if (!p.marca || p.marca->arquivado || p.marca->revisao < 1)
            continue;
        const std::optional<QDateTime> proxima = p.marca->proximaRevisao();
        if (!proxima || !proxima->isValid())
            continue;
        if (m_e.revisaoIncluiEmDia || *proxima < limite)
            fila.append(p.nome);
    }
    std::stable_sort(fila.begin(), fila.end(), Utils::Strings::naturalLess);
    return fila;
}

void DemandsModel::retomar(const std::optional<QString> &projeto)
{
    int posicao = 0;
    if (projeto) {
        const qsizetype i = m_e.filaDeRevisao.indexOf(*projeto);
        if (i >= 0) {
            posicao = int(i);
        } else {
            for (qsizetype j = 0; j < m_e.filaDeRevisao.size(); ++j) {
                if (Utils::Strings::naturalLess(*projeto, m_e.filaDeRevisao.at(j))) {
                    posicao = int(j);
                    break;
                }
            }
        }
    }
    setPosicaoNaRevisao(posicao);
    mostrarProjetoEmRevisao();
}

void DemandsModel::mostrarProjetoEmRevisao()
{
    const std::optional<QString> projeto = projetoEmRevisao();
    if (!projeto)
        return;
    UserDefaults::setValueSemEsperar(kUltimoProjetoDaRevisao, *projeto);
    setFiltro(QString());
    setMostrarEncerradas(false);
    setFiltroProjeto(*projeto);
    setFoco(Foco::lista);
    setAviso(std::nullopt);
}

// ---------------------------------------------------------------- entering and leaving

void DemandsModel::alternarRevisao()
{
    if (m_e.revisando)
        sairDaRevisao();
    else
        entrarNaRevisao();
}

void DemandsModel::entrarNaRevisao()
{
    const QList<MarcaDeProjeto> marcas = marcasDosProjetos();
    setFilaDeRevisao(montarFilaDeRevisao(marcas));
    if (m_e.filaDeRevisao.isEmpty()) {
        Bipe::tocar();
        setAviso(m_e.revisaoIncluiEmDia
                     ? ::tr(QStringLiteral("Nenhum projeto tem intervalo de revisão — ele se "
                                           "define ao editar o projeto."))
                     : ::tr(QStringLiteral("Nenhum projeto vencido. A paleta tem \"Revisão: "
                                           "incluir projetos em dia\".")));
        return;
    }
    setRevisando(true);
    setRevisadosHoje(contarRevisadosHoje(marcas));
    retomar(UserDefaults::string(kUltimoProjetoDaRevisao));

    const QDateTime limite = limiteDaRevisao(m_ambiente.agora());
    int vencidos = 0;
    for (const MarcaDeProjeto &p : marcas) {
        if (p.marca && m_e.filaDeRevisao.contains(p.nome) && venceAntes(*p.marca, limite))
            ++vencidos;
    }
    Log::write(QStringLiteral("revisão: entrou com %1 projetos, %2 vencidos, em %3")
                   .arg(QString::number(m_e.filaDeRevisao.size()),
                        QString::number(vencidos),
                        projetoEmRevisao().value_or(QStringLiteral("?"))));
}

void DemandsModel::sairDaRevisao()
{
    setRevisando(false);
    setAviso(::tr(QStringLiteral("Modo de revisão encerrado.")));
}

void DemandsModel::setRevisaoIncluiEmDia(bool inclui)
{
    if (!trocar(m_e.revisaoIncluiEmDia, inclui, Campo::revisaoIncluiEmDia))
        return;
    UserDefaults::setValueSemEsperar(QStringLiteral("revisaoIncluiEmDia"), inclui);
    if (!m_e.revisando)
        return;
    const std::optional<QString> mostrado = projetoEmRevisao();
    setFilaDeRevisao(montarFilaDeRevisao(marcasDosProjetos()));
    retomar(mostrado);
    const QString n = QString::number(m_e.filaDeRevisao.size());
    setAviso(inclui ? ::tr(QStringLiteral("Revisão: com os projetos em dia (%@)."), n)
                    : ::tr(QStringLiteral("Revisão: só os vencidos (%@)."), n));
}

// ---------------------------------------------------------------- moving and marking

void DemandsModel::andarNaRevisao(int passo)
{
    const qsizetype n = m_e.filaDeRevisao.size();
    if (n == 0)
        return;
    setPosicaoNaRevisao(int(((m_e.posicaoNaRevisao + passo) % n + n) % n));
    mostrarProjetoEmRevisao();
}

void DemandsModel::presetDeRevisao(int tecla)
{
    if (!projetoEmRevisao()) {
        Bipe::tocar();
        return;
    }
    if (const auto it = presetsDeRevisao().constFind(tecla); it != presetsDeRevisao().cend()) {
        mudarIntervaloDaRevisao(it.value());
        return;
    }
    setDiasDaRevisao(QString());
    setAviso(::tr(QStringLiteral("Intervalo em dias: digite e ⏎ (esc desiste)")));
}

void DemandsModel::mudarIntervaloDaRevisao(int dias)
{
    const std::optional<QString> projeto = projetoEmRevisao();
    const std::optional<ListaDeProjetos::Resumo> registro
        = projeto ? ListaDeProjetos::registro(*projeto) : std::nullopt;
    if (const auto recusa = marcaIlegivel(registro)) {
        Bipe::tocar();
        setAviso(*recusa);
        return;
    }
    std::optional<MarcaDoProjeto> marca
        = registro ? MarcaDoProjeto::ler(registro->pasta) : std::nullopt;
    if (!marca) {
        Bipe::tocar();
        return;
    }
    const int antigo = marca->revisao;
    marca->revisao = dias;
    if (!marca->gravar(registro->pasta)) {
        Bipe::tocar();
        setAviso(::tr(QStringLiteral("Não consegui gravar o intervalo de %@."), *projeto));
        return;
    }
    Log::write(QStringLiteral("revisão: %1 intervalo %2 → %3 d")
                   .arg(*projeto, QString::number(antigo), QString::number(dias)));
    setAviso(std::nullopt);
    marcarRevisado();
    const QString intervalo = ::tr(QStringLiteral("A cada %@ dias."), QString::number(dias));
    setAviso(m_e.aviso ? intervalo + QLatin1Char(' ') + *m_e.aviso : intervalo);
}

void DemandsModel::marcarRevisado()
{
    const std::optional<QString> projeto = projetoEmRevisao();
    if (!projeto) {
        Bipe::tocar();
        return;
    }
    const QString nome = *projeto;
    const std::optional<ListaDeProjetos::Resumo> registro = ListaDeProjetos::registro(nome);
    // A file that is there and does not read is no project gone: it is not counted.
    if (const auto recusa = marcaIlegivel(registro)) {
        Bipe::tocar();
        setAviso(*recusa);
        return;
    }
    std::optional<MarcaDoProjeto> marca
        = registro ? MarcaDoProjeto::ler(registro->pasta) : std::nullopt;
    if (!marca) {
        projetoSaiuDaRevisao(nome);
        setAviso(::tr(QStringLiteral("%@ não existe mais — contado como revisado."), nome));
        return;
    }
    const bool jaHoje = revisadoNoDia(*marca, hojeDaRevisao());
    marca->revisadoEm = m_ambiente.agora().toUTC().toString(Qt::ISODate);
    if (!marca->gravar(registro->pasta)) {
        Bipe::tocar();
        setAviso(::tr(QStringLiteral("Não consegui gravar a revisão de %@."), nome));
        return;
    }
    Log::write(QStringLiteral("revisão: %1 revisado").arg(nome));
    if (!jaHoje)
        setRevisadosHoje(m_e.revisadosHoje + 1);
    emit anunciou();

    QString texto;
    if (m_e.revisaoIncluiEmDia) {
        if (m_e.posicaoNaRevisao < m_e.filaDeRevisao.size() - 1) {
            andarNaRevisao(1);
            texto = QStringLiteral("%@ revisado.");
        } else {
            texto
                = QStringLiteral("%@ revisado — era o último da fila. ⌘R sai do modo de revisão.");
        }
    } else {
        QStringList fila = m_e.filaDeRevisao;
        fila.removeAt(m_e.posicaoNaRevisao);
        setFilaDeRevisao(fila);
        if (!fila.isEmpty()) {
            setPosicaoNaRevisao(std::min(m_e.posicaoNaRevisao, int(fila.size()) - 1));
            mostrarProjetoEmRevisao();
            texto = QStringLiteral("%@ revisado.");
        } else {
            setRevisando(false);
            texto = QStringLiteral("%@ revisado — não sobrou projeto vencido. Revisão encerrada.");
        }
    }
    setAviso(::tr(texto, nome));
}

void DemandsModel::projetoSaiuDaRevisao(const QString &projeto)
{
    if (!m_e.revisando)
        return;
    const qsizetype removido = m_e.filaDeRevisao.indexOf(projeto);
    if (removido < 0)
        return;
    int posicao = m_e.posicaoNaRevisao;
    const bool eraOMostrado = removido == posicao;
    QStringList fila = m_e.filaDeRevisao;
    fila.removeAt(removido);
    setFilaDeRevisao(fila);
    if (eraOMostrado) {
        UserDefaults::setValueSemEsperar(
            kExcluidosHoje,
            QVariantMap{
                {QStringLiteral("dia"), hojeDaRevisao().toString(QStringLiteral("yyyy-MM-dd"))},
                {QStringLiteral("n"), excluidosNaRevisaoHoje() + 1}});
        setRevisadosHoje(m_e.revisadosHoje + 1);
        Log::write(QStringLiteral("revisão: %1 excluído — conta como revisado").arg(projeto));
    } else if (removido < posicao) {
        --posicao;
    }
    if (fila.isEmpty()) {
        setRevisando(false);
        return;
    }
    setPosicaoNaRevisao(std::min(posicao, int(fila.size()) - 1));
    if (eraOMostrado)
        mostrarProjetoEmRevisao();
}
