#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QMetaObject>

#include "gui/annotation/JanelaDeImagem.h"

// Where an annotation window under test sends: each call runs what the test put under its
// name in `ganchos`; with nothing there a rework is refused, the inbox does not take the
// picture (answered later, as a window without a destination is) and nothing else happens.
class DestinoDaImagemDeTeste final : public DestinoDaImagem
{
public:
    struct Ganchos
    {
        std::function<bool(const QString &, const QString &, const QList<QUrl> &)> aoEnviar;
        std::function<bool()> inboxPronto;
        std::function<void(const QString &, const QString &, RespostaDoInbox)> aoEnviarAoInbox;
        std::function<void(const QString &, const QString &)> aoPedir;
        std::function<std::optional<QString>()> projetoAtivo;
        std::function<void(const QString &, const QString &, const QString &)> aoEnviarAoProjeto;
    } ganchos;

    // The stand-in of the window, put in place the first time.
    static Ganchos &de(JanelaDeImagem &janela)
    {
        auto destino = std::dynamic_pointer_cast<DestinoDaImagemDeTeste>(janela.destino);
        if (!destino) {
            destino = std::make_shared<DestinoDaImagemDeTeste>();
            janela.destino = destino;
        }
        return destino->ganchos;
    }

    bool enviar(const QString &demanda, const QString &texto, const QList<QUrl> &anexos) override
    {
        return ganchos.aoEnviar && ganchos.aoEnviar(demanda, texto, anexos);
    }
    bool inboxPronto() override { return ganchos.inboxPronto && ganchos.inboxPronto(); }
    void
    enviarAoInbox(const QString &arquivo, const QString &nota, RespostaDoInbox resposta) override
    {
        if (ganchos.aoEnviarAoInbox) {
            ganchos.aoEnviarAoInbox(arquivo, nota, std::move(resposta));
            return;
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [resposta] { resposta(false); }, Qt::QueuedConnection);
    }
    void pedir(const QString &arquivo, const QString &nota) override
    {
        if (ganchos.aoPedir)
            ganchos.aoPedir(arquivo, nota);
    }
    std::optional<QString> projetoAtivo() override
    {
        return ganchos.projetoAtivo ? ganchos.projetoAtivo() : std::nullopt;
    }
    void
    enviarAoProjeto(const QString &arquivo, const QString &nota, const QString &projeto) override
    {
        if (ganchos.aoEnviarAoProjeto)
            ganchos.aoEnviarAoProjeto(arquivo, nota, projeto);
    }
};
