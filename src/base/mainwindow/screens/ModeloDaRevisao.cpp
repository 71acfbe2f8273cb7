// The project review mode: a queue of the projects due for a look, shown one at a time by
// filtering the window on it, with marking reviewed, new intervals and deletions; and the
// counters the review strip and the quick-access strip show.

#include "base/mainwindow/screens/ModeloDaRevisao.h"

#include <algorithm>
#include <utility>

#include <QVariantMap>

#include "base/config/DateFormatter.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Collation.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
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

// True, with a beep and the reason in the window's notice, when the project's metadata is there
// and does not read.
bool recusarMarcaIlegivel(DemandsModel &janela,
                          const std::optional<ListaDeProjetos::Resumo> &registro)
{
    const std::optional<QString> recusa = marcaIlegivel(registro);
    if (!recusa)
        return false;
    Bipe::tocar();
    janela.setAviso(*recusa);
    return true;
}

// The project's mark; nothing without an entry or a readable file.
std::optional<MarcaDoProjeto>
marcaDoRegistro(const std::optional<ListaDeProjetos::Resumo> &registro)
{
    return registro ? MarcaDoProjeto::ler(registro->pasta) : std::nullopt;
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

ModeloDaRevisao::ModeloDaRevisao(DemandsModel &janela)
    : m_janela(janela)
{
    connect(&janela, &DemandsModel::mudou, this, [this](DemandsModel::Campo campo) {
        static constexpr std::pair<DemandsModel::Campo, Campo> kRepassados[] = {
#define QV_REPASSE(nome) {DemandsModel::Campo::nome, Campo::nome},
            QV_REVISAO_DO_COORDENADOR(QV_REPASSE)
#undef QV_REPASSE
        };
        for (const auto &[daJanela, daqui] : kRepassados) {
            if (campo == daJanela)
                emit mudou(daqui);
        }
    });
    connect(&janela, &DemandsModel::anunciou, this, &ModeloDaRevisao::anunciou);
}

ModeloDaRevisao::~ModeloDaRevisao() = default;

bool ModeloDaRevisao::revisando() const
{
    return m_janela.revisando();
}

const QStringList &ModeloDaRevisao::filaDeRevisao() const
{
    return m_janela.filaDeRevisao();
}

int ModeloDaRevisao::revisadosHoje() const
{
    return m_janela.revisadosHoje();
}

bool ModeloDaRevisao::revisaoIncluiEmDia() const
{
    return m_janela.revisaoIncluiEmDia();
}

const QMap<int, int> &ModeloDaRevisao::presetsDeRevisao()
{
    static const QMap<int, int> presets{{1, 7}, {2, 14}, {3, 21}};
    return presets;
}

std::optional<QString> ModeloDaRevisao::projetoEmRevisao() const
{
    if (m_e.posicaoNaRevisao < 0 || m_e.posicaoNaRevisao >= m_janela.filaDeRevisao().size())
        return std::nullopt;
    return m_janela.filaDeRevisao().at(m_e.posicaoNaRevisao);
}

QDate ModeloDaRevisao::hojeDaRevisao() const
{
    return m_janela.ambiente().agora().toLocalTime().date();
}

// ---------------------------------------------------------------- counters

QList<ModeloDaRevisao::MarcaDeProjeto> ModeloDaRevisao::marcasDosProjetos()
{
    QList<MarcaDeProjeto> out;
    for (const ListaDeProjetos::Resumo &p : ListaDeProjetos::todos())
        out.append(MarcaDeProjeto{p.nome, MarcaDoProjeto::ler(p.pasta)});
    return out;
}

int ModeloDaRevisao::excluidosNaRevisaoHoje() const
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

int ModeloDaRevisao::contarRevisadosHoje(const QList<MarcaDeProjeto> &marcas) const
{
    const QDate hoje = hojeDaRevisao();
    int n = excluidosNaRevisaoHoje();
    for (const MarcaDeProjeto &p : marcas) {
        if (p.marca && revisadoNoDia(*p.marca, hoje))
            ++n;
    }
    return n;
}

int ModeloDaRevisao::contarVencidas(const QDateTime &agora)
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

ModeloDaRevisao::SituacaoDaRevisao ModeloDaRevisao::situacaoDaRevisao(const QString &projeto) const
{
    const std::optional<ListaDeProjetos::Resumo> registro = ListaDeProjetos::registro(projeto);
    const std::optional<MarcaDoProjeto> marca = marcaDoRegistro(registro);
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

QStringList ModeloDaRevisao::montarFilaDeRevisao(const QList<MarcaDeProjeto> &marcas) const
{
    const QDateTime limite = limiteDaRevisao(m_janela.ambiente().agora());
    QStringList fila;
    for (const MarcaDeProjeto &p : marcas) {
        if (!p.marca || p.marca->arquivado || p.marca->revisao < 1)
            continue;
        const std::optional<QDateTime> proxima = p.marca->proximaRevisao();
        if (!proxima || !proxima->isValid())
            continue;
        if (m_janela.revisaoIncluiEmDia() || *proxima < limite)
            fila.append(p.nome);
    }
    std::stable_sort(fila.begin(), fila.end(), Utils::Strings::naturalLess);
    return fila;
}

void ModeloDaRevisao::retomar(const std::optional<QString> &projeto)
{
    int posicao = 0;
    if (projeto) {
        const qsizetype i = m_janela.filaDeRevisao().indexOf(*projeto);
        if (i >= 0) {
            posicao = int(i);
        } else {
            for (qsizetype j = 0; j < m_janela.filaDeRevisao().size(); ++j) {
                if (Utils::Strings::naturalLess(*projeto, m_janela.filaDeRevisao().at(j))) {
                    posicao = int(j);
                    break;
                }
            }
        }
    }
    setPosicaoNaRevisao(posicao);
    mostrarProjetoEmRevisao();
}

void ModeloDaRevisao::mostrarProjetoEmRevisao()
{
    const std::optional<QString> projeto = projetoEmRevisao();
    if (!projeto)
        return;
    UserDefaults::setValueSemEsperar(kUltimoProjetoDaRevisao, *projeto);
    m_janela.setFiltro(QString());
    m_janela.setMostrarEncerradas(false);
    m_janela.setFiltroProjeto(*projeto);
    m_janela.setFoco(DemandsModel::Foco::lista);
    m_janela.setAviso(std::nullopt);
}

// ---------------------------------------------------------------- entering and leaving

void ModeloDaRevisao::alternarRevisao()
{
    if (m_janela.revisando())
        sairDaRevisao();
    else
        entrarNaRevisao();
}

void ModeloDaRevisao::entrarNaRevisao()
{
    const QList<MarcaDeProjeto> marcas = marcasDosProjetos();
    m_janela.setFilaDeRevisao(montarFilaDeRevisao(marcas));
    if (m_janela.filaDeRevisao().isEmpty()) {
        Bipe::tocar();
        m_janela.setAviso(
            m_janela.revisaoIncluiEmDia()
                ? ::tr(QStringLiteral("Nenhum projeto tem intervalo de revisão — ele se "
                                      "define ao editar o projeto."))
                : ::tr(QStringLiteral("Nenhum projeto vencido. A paleta tem \"Revisão: "
                                      "incluir projetos em dia\".")));
        return;
    }
    m_janela.setRevisando(true);
    m_janela.setRevisadosHoje(contarRevisadosHoje(marcas));
    retomar(UserDefaults::string(kUltimoProjetoDaRevisao));

    const QDateTime limite = limiteDaRevisao(m_janela.ambiente().agora());
    int vencidos = 0;
    for (const MarcaDeProjeto &p : marcas) {
        if (p.marca && m_janela.filaDeRevisao().contains(p.nome) && venceAntes(*p.marca, limite))
            ++vencidos;
    }
    Log::write(QStringLiteral("revisão: entrou com %1 projetos, %2 vencidos, em %3")
                   .arg(QString::number(m_janela.filaDeRevisao().size()),
                        QString::number(vencidos),
                        projetoEmRevisao().value_or(QStringLiteral("?"))));
}

void ModeloDaRevisao::sairDaRevisao()
{
    m_janela.setRevisando(false);
    m_janela.setAviso(::tr(QStringLiteral("Modo de revisão encerrado.")));
}

void ModeloDaRevisao::incluiEmDiaMudou(bool inclui)
{
    UserDefaults::setValueSemEsperar(QStringLiteral("revisaoIncluiEmDia"), inclui);
    if (!m_janela.revisando())
        return;
    const std::optional<QString> mostrado = projetoEmRevisao();
    m_janela.setFilaDeRevisao(montarFilaDeRevisao(marcasDosProjetos()));
    retomar(mostrado);
    const QString n = QString::number(m_janela.filaDeRevisao().size());
    m_janela.setAviso(inclui ? ::tr(QStringLiteral("Revisão: com os projetos em dia (%@)."), n)
                             : ::tr(QStringLiteral("Revisão: só os vencidos (%@)."), n));
}

// ---------------------------------------------------------------- moving and marking

void ModeloDaRevisao::andarNaRevisao(int passo)
{
    const qsizetype n = m_janela.filaDeRevisao().size();
    if (n == 0)
        return;
    setPosicaoNaRevisao(int(((m_e.posicaoNaRevisao + passo) % n + n) % n));
    mostrarProjetoEmRevisao();
}

void ModeloDaRevisao::presetDeRevisao(int tecla)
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
    m_janela.setAviso(::tr(QStringLiteral("Intervalo em dias: digite e ⏎ (esc desiste)")));
}

void ModeloDaRevisao::mudarIntervaloDaRevisao(int dias)
{
    const std::optional<QString> projeto = projetoEmRevisao();
    const std::optional<ListaDeProjetos::Resumo> registro
        = projeto ? ListaDeProjetos::registro(*projeto) : std::nullopt;
    if (recusarMarcaIlegivel(m_janela, registro))
        return;
    std::optional<MarcaDoProjeto> marca = marcaDoRegistro(registro);
    if (!marca) {
        Bipe::tocar();
        return;
    }
    const int antigo = marca->revisao;
    marca->revisao = dias;
    if (!marca->gravar(registro->pasta)) {
        Bipe::tocar();
        m_janela.setAviso(::tr(QStringLiteral("Não consegui gravar o intervalo de %@."), *projeto));
        return;
    }
    Log::write(QStringLiteral("revisão: %1 intervalo %2 → %3 d")
                   .arg(*projeto, QString::number(antigo), QString::number(dias)));
    m_janela.setAviso(std::nullopt);
    marcarRevisado();
    const QString intervalo = ::tr(QStringLiteral("A cada %@ dias."), QString::number(dias));
    m_janela.setAviso(m_janela.aviso() ? intervalo + QLatin1Char(' ') + *m_janela.aviso()
                                       : intervalo);
}

void ModeloDaRevisao::marcarRevisado()
{
    const std::optional<QString> projeto = projetoEmRevisao();
    if (!projeto) {
        Bipe::tocar();
        return;
    }
    const QString nome = *projeto;
    const std::optional<ListaDeProjetos::Resumo> registro = ListaDeProjetos::registro(nome);
    // A file that is there and does not read is no project gone: it is not counted.
    if (recusarMarcaIlegivel(m_janela, registro))
        return;
    std::optional<MarcaDoProjeto> marca = marcaDoRegistro(registro);
    if (!marca) {
        projetoSaiuDaRevisao(nome);
        m_janela.setAviso(
            ::tr(QStringLiteral("%@ não existe mais — contado como revisado."), nome));
        return;
    }
    const bool jaHoje = revisadoNoDia(*marca, hojeDaRevisao());
    marca->revisadoEm = m_janela.ambiente().agora().toUTC().toString(Qt::ISODate);
    if (!marca->gravar(registro->pasta)) {
        Bipe::tocar();
        m_janela.setAviso(::tr(QStringLiteral("Não consegui gravar a revisão de %@."), nome));
        return;
    }
    Log::write(QStringLiteral("revisão: %1 revisado").arg(nome));
    if (!jaHoje)
        m_janela.setRevisadosHoje(m_janela.revisadosHoje() + 1);
    emit m_janela.anunciou();

    QString texto;
    if (m_janela.revisaoIncluiEmDia()) {
        if (m_e.posicaoNaRevisao < m_janela.filaDeRevisao().size() - 1) {
            andarNaRevisao(1);
            texto = QStringLiteral("%@ revisado.");
        } else {
            texto
                = QStringLiteral("%@ revisado — era o último da fila. ⌘R sai do modo de revisão.");
        }
    } else {
        QStringList fila = m_janela.filaDeRevisao();
        fila.removeAt(m_e.posicaoNaRevisao);
        m_janela.setFilaDeRevisao(fila);
        if (!fila.isEmpty()) {
            setPosicaoNaRevisao(std::min(m_e.posicaoNaRevisao, int(fila.size()) - 1));
            mostrarProjetoEmRevisao();
            texto = QStringLiteral("%@ revisado.");
        } else {
            m_janela.setRevisando(false);
            texto = QStringLiteral("%@ revisado — não sobrou projeto vencido. Revisão encerrada.");
        }
    }
    m_janela.setAviso(::tr(texto, nome));
}

void ModeloDaRevisao::pedirExclusaoDoProjetoEmRevisao()
{
    m_janela.doProjeto().pedirExclusaoDoProjeto(projetoEmRevisao());
}

void ModeloDaRevisao::projetoSaiuDaRevisao(const QString &projeto)
{
    if (!m_janela.revisando())
        return;
    const qsizetype removido = m_janela.filaDeRevisao().indexOf(projeto);
    if (removido < 0)
        return;
    int posicao = m_e.posicaoNaRevisao;
    const bool eraOMostrado = removido == posicao;
    QStringList fila = m_janela.filaDeRevisao();
    fila.removeAt(removido);
    m_janela.setFilaDeRevisao(fila);
    if (eraOMostrado) {
        UserDefaults::setValueSemEsperar(
            kExcluidosHoje,
            QVariantMap{
                {QStringLiteral("dia"), hojeDaRevisao().toString(QStringLiteral("yyyy-MM-dd"))},
                {QStringLiteral("n"), excluidosNaRevisaoHoje() + 1}});
        m_janela.setRevisadosHoje(m_janela.revisadosHoje() + 1);
        Log::write(QStringLiteral("revisão: %1 excluído — conta como revisado").arg(projeto));
    } else if (removido < posicao) {
        --posicao;
    }
    if (fila.isEmpty()) {
        m_janela.setRevisando(false);
        return;
    }
    setPosicaoNaRevisao(std::min(posicao, int(fila.size()) - 1));
    if (eraOMostrado)
        mostrarProjetoEmRevisao();
}
