// Material that comes with records: attachments taken off, dropped Markdown turned into a
// record or a thread, the first web address of a text, and copying a record's text.

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/AreaDeTransferencia.h"
#include "base/core/Bipe.h"
#include "base/history/DemandsStore.h"
#include "base/history/Texto.h"
#include "base/intake/Attachments.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/LimpezaDoTexto.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"

namespace {

bool ehMarkdown(const QUrl &url)
{
    const QString sufixo = QFileInfo(url.toLocalFile()).suffix().toLower();
    return sufixo == QLatin1String("md") || sufixo == QLatin1String("markdown");
}

} // namespace

void ModeloDaThread::colarAnexos(const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return;
    const bool naCriacao = m_m.colunaDeTarefas().campoDeCriacaoEmUso();
    const bool naEscrita = !naCriacao && m_m.m_e.escrevendoEm.has_value();
    QList<QUrl> lista = naCriacao   ? m_m.colunaDeTarefas().anexosDaCriacao()
                        : naEscrita ? m_e.anexosDaEscrita
                                    : m_e.anexosDoCompositor;
    for (const QUrl &url : urls) {
        const QUrl fixado = Attachments::fixado(url);
        if (!lista.contains(fixado))
            lista.append(fixado);
    }
    if (naCriacao)
        m_m.colunaDeTarefas().setAnexosDaCriacao(lista);
    else if (naEscrita)
        setAnexosDaEscrita(lista);
    else
        setAnexosDoCompositor(lista);
    if (urls.size() == 1)
        m_m.setAviso(::tr(QStringLiteral("Anexo: %@"), QFileInfo(urls.first().path()).fileName()));
    else
        m_m.setAviso(::tr(QStringLiteral("%@ anexos colados."), QString::number(urls.size())));
    Log::write(QStringLiteral("demandas: anexos colados: %1").arg(urls.size()));
}

QList<ThreadManual> ModeloDaThread::threadsManuaisParaAnexos() const
{
    QList<ThreadManual> manuais;
    for (const ThreadDeDemandas &thread : m_m.m_e.threads) {
        if (thread.origem != QLatin1String("manual") || thread.projeto == QStringLiteral("Diário")
            || thread.chave.startsWith(QLatin1String("dia-")))
            continue;
        ThreadManual manual;
        manual.chave = thread.chave;
        manual.titulo = thread.titulo;
        manual.projeto = thread.projeto;
        for (const Demanda::NoNivel &no : thread.emOrdem())
            manual.registros.append(no.demanda.texto);
        manual.quando = thread.ultimaEm;
        manuais.append(manual);
    }
    return manuais;
}

void ModeloDaThread::tirarAnexo(const QUrl &url, bool daEscrita)
{
    QList<QUrl> lista = daEscrita ? m_e.anexosDaEscrita : m_e.anexosDoCompositor;
    lista.removeAll(url);
    if (daEscrita)
        setAnexosDaEscrita(lista);
    else
        setAnexosDoCompositor(lista);
}

void ModeloDaThread::receberMarkdown(const QUrl &url, bool comoNo)
{
    if (!ehMarkdown(url)) {
        Bipe::tocar();
        m_m.setAviso(::tr(QStringLiteral("Só arquivo Markdown (.md) vira %@."),
                          comoNo ? ::traduzido(QStringLiteral("nó")) : QStringLiteral("thread")));
        return;
    }
    const QString caminho = url.toLocalFile();
    const QString nome = QFileInfo(caminho).fileName();
    QFile arquivo(caminho);
    QString conteudo;
    bool lido = arquivo.open(QIODevice::ReadOnly);
    if (lido) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        conteudo = utf8(arquivo.readAll());
        lido = !utf8.hasError();
    }
    if (!lido) {
        Bipe::tocar();
        m_m.setAviso(::tr(QStringLiteral("Não consegui ler %@."), nome));
        return;
    }
    if (comoNo)
        criarNoDeMarkdown(nome, conteudo, caminho);
    else
        criarThreadDeMarkdown(nome, conteudo, caminho);
}

bool ModeloDaThread::criarNoDeMarkdown(const QString &nome,
                                       const QString &conteudo,
                                       const QString &origem)
{
    const auto thread = m_m.atual();
    if (!thread) {
        Bipe::tocar();
        m_m.setAviso(
            ::traduzido(QStringLiteral("Abra uma thread para o arquivo virar um nó dela.")));
        return false;
    }
    const QString texto = conteudo.trimmed();
    if (texto.isEmpty()) {
        Bipe::tocar();
        m_m.setAviso(::tr(QStringLiteral("%@ está vazio."), nome));
        return false;
    }
    m_portas.pipeline.aoCriarThreadManual(thread->projeto, thread->chave, std::nullopt, texto);
    m_m.leitura().recarregar();
    Log::write(QStringLiteral("nó manual em ") + thread->chave + QStringLiteral(" criado de ")
               + origem);
    m_m.setAviso(
        ::tr(QStringLiteral("%@ virou um nó de \"%@\" — o arquivo continua nas referências."),
             nome,
             thread->titulo));
    return true;
}

bool ModeloDaThread::criarThreadDeMarkdown(const QString &nome,
                                           const QString &conteudo,
                                           const QString &origem)
{
    const auto projeto = m_m.projetoEmFoco();
    if (!projeto) {
        Bipe::tocar();
        m_m.setAviso(::traduzido(QStringLiteral(
            "Filtre por um projeto (ou abra uma thread dele) para a thread nascer nele.")));
        return false;
    }
    const auto nova = novaThreadManual(nome, conteudo, *projeto, origem);
    if (!nova)
        return false;
    m_m.selecionar(nova->first, QStringLiteral("thread de ") + nome);
    m_m.setAviso(
        ::tr(QStringLiteral("%@ virou a thread \"%@\" — o arquivo continua nas referências."),
             nome,
             nova->second));
    return true;
}

std::optional<std::pair<QString, QString>> ModeloDaThread::novaThreadManual(const QString &nome,
                                                                            const QString &conteudo,
                                                                            const QString &projeto,
                                                                            const QString &origem)
{
    if (conteudo.trimmed().isEmpty()) {
        Bipe::tocar();
        m_m.setAviso(::tr(QStringLiteral("%@ está vazio."), nome));
        return std::nullopt;
    }
    QStringList linhas = conteudo.split(QLatin1Char('\n'));
    QString titulo = QFileInfo(nome).completeBaseName();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (Texto::aparaEspacos(linhas.at(i)).isEmpty())
            continue;
        if (linhas.at(i).startsWith(QLatin1String("# "))) {
            titulo = Texto::aparaEspacos(linhas.at(i).mid(2));
            linhas.removeAt(i);
        }
        break;
    }
    QString corpo = linhas.join(QLatin1Char('\n')).trimmed();
    if (corpo.isEmpty())
        corpo = titulo;
    const QString chave = DemandsStore::novaThread(projeto);
    m_portas.pipeline.aoCriarThreadManual(projeto, chave, titulo, corpo);
    m_m.leitura().recarregar();
    Log::write(QStringLiteral("thread manual ") + chave + QStringLiteral(" criada de ") + origem);
    return std::pair{chave, titulo};
}

std::optional<QString> ModeloDaThread::primeiroEndereco(const QList<std::optional<QString>> &textos)
{
    static const QRegularExpression endereco(QStringLiteral("[^\\s]+://[^\\s]+"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    for (const std::optional<QString> &t : textos) {
        if (!t)
            continue;
        const QRegularExpressionMatch m = endereco.match(*t);
        if (m.hasMatch())
            return m.captured(0);
    }
    return std::nullopt;
}

QString ModeloDaThread::copiarTextoDoNo(const Demanda &demanda)
{
    const QString pedido
        = AnexosDoTexto::semBloco(Referencias::semCabecalho(demanda.texto)).trimmed();
    const QString relato = demanda.relato.value_or(QString()).trimmed();
    const QString texto = relato.isEmpty() ? pedido : relato;
    if (texto.isEmpty()) {
        Bipe::tocar();
        return ::traduzido(QStringLiteral("Não há texto neste nó para copiar."));
    }
    if (AreaDeTransferencia::definida())
        AreaDeTransferencia::copiar(texto);
    else
        Log::write(QStringLiteral("demandas: sem área de transferência para copiar"));
    const QString n = QString::number(Texto::caracteres(texto));
    if (!relato.isEmpty())
        return ::tr(QStringLiteral("Relato de %@ copiado · %@ caracteres · ⇧Y copia o link."),
                    demanda.referencia,
                    n);
    if (demanda.tipo == TipoDeDemanda::manual)
        return ::tr(QStringLiteral("Registro de %@ copiado · %@ caracteres · ⇧Y copia o link."),
                    demanda.referencia,
                    n);
    return ::tr(QStringLiteral("Pedido de %@ copiado · %@ caracteres · ⇧Y copia o link."),
                demanda.referencia,
                n);
}
