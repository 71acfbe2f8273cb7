#include "base/missions/ConversaDaMissao.h"

#include "base/config/Traducao.h"
#include "base/missions/PendenciasDoTobrin.h"

ConversaDaMissao::ConversaDaMissao(PendenciasDoTobrin &modelo,
                                   const QString &missaoId,
                                   const QString &nome,
                                   QObject *parent)
    : QObject(parent)
    , m_modelo(&modelo)
    , m_missaoId(missaoId)
    , m_nome(nome)
{}

bool ConversaDaMissao::podePerguntar() const
{
    return !m_pensando && !m_texto.trimmed().isEmpty();
}

void ConversaDaMissao::setTexto(const QString &texto)
{
    if (texto == m_texto)
        return;
    m_texto = texto;
    emit mudou();
}

void ConversaDaMissao::juntar()
{
    m_mensagens = m_historico;
    for (const auto &[marca, linha] : std::as_const(m_locais))
        m_mensagens.append(linha);
}

void ConversaDaMissao::abrir()
{
    if (!m_modelo)
        return;
    const QPointer<ConversaDaMissao> eu(this);
    m_modelo->carregarChat(m_missaoId, [eu](const QList<MensagemDoChat> &linhas) {
        if (!eu)
            return;
        eu->m_historico = linhas;
        eu->juntar();
        emit eu->mudou();
    });
}

void ConversaDaMissao::enviar()
{
    const QString pergunta = m_texto.trimmed();
    if (pergunta.isEmpty() || m_pensando || !m_modelo)
        return;
    m_texto.clear();
    m_erro.reset();
    m_pensando = true;
    const quint64 marca = m_proximaMarca++;
    m_locais.append({marca, MensagemDoChat{QStringLiteral("halvorn"), pergunta, std::nullopt}});
    juntar();
    emit mudou();

    const QPointer<ConversaDaMissao> eu(this);
    m_modelo->perguntar(
        m_missaoId,
        pergunta,
        [eu, marca, pergunta](const std::optional<QString> &resposta,
                              const std::optional<QString> &falha) {
            if (!eu)
                return;
            eu->m_pensando = false;
            if (resposta) {
                eu->m_locais.append(
                    {eu->m_proximaMarca++,
                     MensagemDoChat{QStringLiteral("tobrin"), *resposta, std::nullopt}});
            } else {
                eu->m_erro
                    = falha.value_or(::traduzido(QStringLiteral("Não consegui responder agora.")));
                eu->m_texto = pergunta;
                eu->m_locais.removeIf([marca](const auto &l) { return l.first == marca; });
            }
            eu->juntar();
            emit eu->mudou();
        });
}

void ConversaDaMissao::novaConversa()
{
    if (!m_modelo)
        return;
    const QPointer<ConversaDaMissao> eu(this);
    m_modelo->limparChat(m_missaoId, [eu](bool ok) {
        if (!eu || !ok)
            return;
        eu->m_historico.clear();
        eu->m_locais.clear();
        eu->m_erro.reset();
        eu->juntar();
        emit eu->mudou();
    });
}
