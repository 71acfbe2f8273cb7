#include "base/settings/AjustesRoteamento.h"

#include <QPointer>

#include "base/agents/Runner.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Monotonico.h"
#include "base/core/Strings.h"
#include "base/history/PreviousDictation.h"
#include "base/intake/Destinations.h"
#include "base/settings/Preferencias.h"

namespace {

const QStringList kMarcadores{
    QStringLiteral("{destinations}"), QStringLiteral("{session}"), QStringLiteral("{startable}")};

} // namespace

AjustesRoteamento::AjustesRoteamento(Preferencias &preferencias, Relogio relogio, QObject *parent)
    : QObject(parent)
    , m_preferencias(preferencias)
    , m_relogio(relogio ? std::move(relogio) : Relogio(&Monotonico::nanossegundos))
{
    // A save elsewhere (or a reload of the file) changes what the text is compared with.
    connect(&m_preferencias, &Preferencias::configMudou, this, &AjustesRoteamento::textoMudou);
}

void AjustesRoteamento::carregar()
{
    if (m_carregou)
        return;
    m_texto = m_preferencias.config().routingPromptTemplate;
    m_carregou = true;
    emit textoMudou();
}

void AjustesRoteamento::setTexto(const QString &texto)
{
    if (texto == m_texto)
        return;
    m_texto = texto;
    emit textoMudou();
}

bool AjustesRoteamento::mudou() const
{
    return m_carregou && m_texto != m_preferencias.config().routingPromptTemplate;
}

QStringList AjustesRoteamento::faltando() const
{
    QStringList out;
    for (const QString &m : kMarcadores) {
        if (!m_texto.contains(m))
            out.append(m);
    }
    return out;
}

std::optional<QString> AjustesRoteamento::situacao() const
{
    const QStringList sem = faltando();
    if (!sem.isEmpty())
        return ::tr(QStringLiteral("Sem %@"), sem.join(QStringLiteral(", ")));
    if (mudou())
        return traduzido(QStringLiteral("Alterado, ainda não salvo"));
    return std::nullopt;
}

bool AjustesRoteamento::podeRestaurar() const
{
    return m_texto != Config::defaultRoutingPromptTemplate();
}

void AjustesRoteamento::restaurarPadrao()
{
    setTexto(Config::defaultRoutingPromptTemplate());
}

void AjustesRoteamento::desfazer()
{
    setTexto(m_preferencias.config().routingPromptTemplate);
}

bool AjustesRoteamento::salvar()
{
    if (!podeSalvar())
        return false;
    const QString texto = m_texto;
    if (m_preferencias.gravar([texto](Config &c) { c.routingPromptTemplate = texto; }))
        return false;
    Log::write(QStringLiteral("ajustes: regras de roteamento salvas (%1 caracteres)")
                   .arg(Utils::Strings::graphemeCount(texto)));
    return true;
}

void AjustesRoteamento::setExemplo(const QString &exemplo)
{
    if (exemplo == m_exemplo)
        return;
    m_exemplo = exemplo;
    emit testeMudou();
}

bool AjustesRoteamento::podeTestar() const
{
    return !m_testando && !m_exemplo.trimmed().isEmpty();
}

void AjustesRoteamento::testar()
{
    const QString exemplo = m_exemplo.trimmed();
    if (exemplo.isEmpty() || m_testando)
        return;
    // The rules on screen, saved or not, whatever the AI-routing switch says; never written.
    Config copia = Config::load();
    copia.routingPromptTemplate = m_texto;
    copia.autoRoute = true;
    const QList<Destination> destinos = Destinations::current(copia.destinations);
    const QStringList iniciaveis = Destinations::startableProjectNames();

    m_testando = true;
    m_resultado
        = ::tr(QStringLiteral("escolhendo entre %@ sessões…"), QString::number(destinos.size()));
    emit testeMudou();
    const qint64 inicio = m_relogio();
    // The run outlives an editor that is closed meanwhile; its answer is then dropped.
    const QPointer<AjustesRoteamento> editor(this);
    Runner::run(copia,
                {.transcript = exemplo,
                 .destinations = destinos,
                 .startable = iniciaveis,
                 .soEscolher = true},
                [editor, destinos, inicio](Result<Runner::Outcome> saida) {
                    if (!editor)
                        return;
                    const qint64 ms = (editor->m_relogio() - inicio) / 1'000'000;
                    editor->m_testando = false;
                    if (!saida) {
                        editor->m_resultado
                            = ::tr(QStringLiteral("falhou: %@"), saida.error().message);
                    } else {
                        const QString r = resposta(saida.value().stdoutText);
                        editor->m_resultado = linhaDoResultado(r, ms, respostaValida(r, destinos));
                    }
                    emit editor->testeMudou();
                });
}

QString AjustesRoteamento::resposta(const QString &saida)
{
    const QStringList pedacos = saida.split(u'\n', Qt::SkipEmptyParts);
    for (auto it = pedacos.crbegin(); it != pedacos.crend(); ++it) {
        const QString linha = it->trimmed();
        if (!linha.isEmpty())
            return linha;
    }
    return traduzido(QStringLiteral("(vazio)"));
}

bool AjustesRoteamento::respostaValida(const QString &resposta, const QList<Destination> &destinos)
{
    if (resposta.toUpper().startsWith(QStringLiteral("INICIAR")))
        return true;
    return std::any_of(destinos.cbegin(), destinos.cend(), [&resposta](const Destination &d) {
        return d.session == resposta;
    });
}

QString
AjustesRoteamento::linhaDoResultado(const QString &resposta, qint64 milissegundos, bool valida)
{
    QString linha = QStringLiteral("→ ") + resposta + QStringLiteral("   ")
                    + QString::number(milissegundos) + QStringLiteral(" ms");
    if (!valida)
        linha += QStringLiteral("   ") + traduzido(QStringLiteral("⚠ não é uma sessão da lista"));
    return linha;
}
