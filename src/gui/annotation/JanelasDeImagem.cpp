#include "gui/annotation/JanelasDeImagem.h"

#include <QFileInfo>
#include <QPointer>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "platform/DesktopOpener.h"

namespace {

// A window's sends, handed to the registry's destination of the moment; a rework is logged.
class DestinoPeloRegistro final : public DestinoDaImagem
{
public:
    DestinoPeloRegistro(JanelasDeImagem &registro, const QString &nome)
        : m_registro(&registro)
        , m_nome(nome)
    {}
    bool enviar(const QString &chave, const QString &texto, const QList<QUrl> &anexos) override
    {
        DestinoDaImagem *d = destino();
        const bool enviado = d && d->enviar(chave, texto, anexos);
        Log::write(
            QStringLiteral("imagem: retrabalho de %1 em %2 — %3")
                .arg(m_nome,
                     chave,
                     enviado ? QStringLiteral("enviado") : QStringLiteral("demanda não achada")));
        return enviado;
    }
    bool inboxPronto() override
    {
        DestinoDaImagem *d = destino();
        return d && d->inboxPronto();
    }
    void
    enviarAoInbox(const QString &imagem, const QString &nota, RespostaDoInbox resposta) override
    {
        DestinoDaImagem *d = destino();
        if (!d) {
            resposta(false);
            return;
        }
        d->enviarAoInbox(imagem, nota, std::move(resposta));
    }
    void pedir(const QString &imagem, const QString &texto) override
    {
        if (DestinoDaImagem *d = destino())
            d->pedir(imagem, texto);
    }
    std::optional<QString> projetoAtivo() override
    {
        DestinoDaImagem *d = destino();
        return d ? d->projetoAtivo() : std::nullopt;
    }
    void
    enviarAoProjeto(const QString &imagem, const QString &texto, const QString &projeto) override
    {
        if (DestinoDaImagem *d = destino())
            d->enviarAoProjeto(imagem, texto, projeto);
    }

private:
    DestinoDaImagem *destino() const { return m_registro ? m_registro->destino().get() : nullptr; }

    QPointer<JanelasDeImagem> m_registro;
    QString m_nome;
};

} // namespace

JanelasDeImagem::~JanelasDeImagem()
{
    const QList<JanelaDeImagem *> janelas = m_abertas.values();
    m_abertas.clear();
    qDeleteAll(janelas);
}

JanelasDeImagem &JanelasDeImagem::shared()
{
    // Never released: windows may still be closing while the process ends.
    static auto *registro = new JanelasDeImagem();
    return *registro;
}

bool JanelasDeImagem::mostrarSeAberta(const QString &chave)
{
    JanelaDeImagem *aberta = m_abertas.value(chave);
    if (!aberta)
        return false;
    aberta->mostrar();
    return true;
}

void JanelasDeImagem::registrar(const QString &chave, JanelaDeImagem *janela, const QString &origem)
{
    const QString nome = QFileInfo(janela->url()).fileName();
    const QPointer<JanelasDeImagem> self(this);
    connect(janela, &JanelaDeImagem::fechada, janela, [self, chave, nome, janela] {
        Log::write(QStringLiteral("imagem: fechada ") + nome);
        if (!self || self->m_abertas.value(chave) != janela)
            return;
        self->m_abertas.remove(chave);
        janela->deleteLater();
    });
    // The file's header read as an image but its picture did not: the window goes, and the
    // file opens as it does when it is no image at all.
    connect(janela, &JanelaDeImagem::naoLida, janela, [self, chave, janela] {
        if (!self || self->m_abertas.value(chave) != janela)
            return;
        self->m_abertas.remove(chave);
        Bipe::tocar();
        DesktopOpener::open(QUrl::fromLocalFile(janela->url()));
        janela->deleteLater();
    });
    janela->setParent(this);
    m_abertas.insert(chave, janela);
    emit janelaCriada(*janela);
    janela->mostrar();
    Log::write(QStringLiteral("imagem: aberta %1 (%2)").arg(nome, origem));
}

bool JanelasDeImagem::abrirCaptura(const QString &arquivo,
                                   const std::optional<QString> &titulo,
                                   Leitura leitura)
{
    const QString chave = QStringLiteral("captura|") + arquivo;
    if (mostrarSeAberta(chave))
        return true;
    const QString tituloDaJanela = titulo.value_or(traduzido(QStringLiteral("Captura de tela")));
    std::unique_ptr<JanelaDeImagem> janela
        = leitura == Leitura::agora ? JanelaDeImagem::criar(arquivo, QString(), tituloDaJanela)
                                    : JanelaDeImagem::lendo(arquivo, QString(), tituloDaJanela);
    if (!janela)
        return false;
    janela->destino = std::make_shared<DestinoPeloRegistro>(*this, QFileInfo(arquivo).fileName());
    janela->inboxPronto = janela->destino->inboxPronto();
    registrar(chave,
              janela.release(),
              titulo ? QStringLiteral("inbox") : QStringLiteral("captura de tela"));
    return true;
}

bool JanelasDeImagem::abrir(const QString &arquivo,
                            const QString &demanda,
                            const QString &titulo,
                            Leitura leitura)
{
    const QString chave = demanda + u'|' + arquivo;
    if (mostrarSeAberta(chave))
        return true;
    std::unique_ptr<JanelaDeImagem> janela = leitura == Leitura::agora
                                                 ? JanelaDeImagem::criar(arquivo, demanda, titulo)
                                                 : JanelaDeImagem::lendo(arquivo, demanda, titulo);
    if (!janela)
        return false;
    janela->destino = std::make_shared<DestinoPeloRegistro>(*this, QFileInfo(arquivo).fileName());
    registrar(chave, janela.release(), demanda);
    return true;
}

bool JanelasDeImagem::abrir(const QString &arquivo, const Demanda &demanda, const QString &titulo)
{
    return abrir(arquivo, demanda.chave, titulo, Leitura::agora);
}

bool JanelasDeImagem::abrirCaptura(const QString &arquivo, const QString &titulo)
{
    return abrirCaptura(arquivo, std::optional<QString>(titulo), Leitura::agora);
}
