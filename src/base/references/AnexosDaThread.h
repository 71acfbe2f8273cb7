#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/contacts/CaixaDeContatos.h"
#include "base/links/Links.h"

// The one reference-material model of the application, as the main window sees it: the
// screen's state its keys read and the hooks a window sets before opening it. The screen
// itself is not part of this build yet: `abrir` only says so, and the screen stays closed.
class AnexosDaThread final
{
public:
    // A manual thread as the screen lists it.
    struct ThreadManual
    {
        QString chave;
        QString titulo;
        QString projeto;
        QStringList registros;
        QDateTime quando;

        bool operator==(const ThreadManual &) const = default;
    };

    struct Anexo
    {
        QUrl url;
        // A link of the project's links file rather than a file.
        bool ehLink = false;
    };

    static AnexosDaThread &shared();

    bool aberta = false;
    bool cadastrando = false;
    bool naLista = false;
    std::optional<QUrl> confirmandoExclusao;
    std::optional<QUrl> renomeando;
    QString busca;
    std::optional<Anexo> atual;

    std::function<void(const Links::Alvo &alvo)> aoIrPara;
    std::function<void(const QString &aviso)> aoAvisar;
    std::function<void()> aoMudarOMaterial;
    // Turns a reference file into a manual thread: (key, title), or nothing when refused.
    std::function<std::optional<std::pair<QString, QString>>(const QString &nome,
                                                             const QString &conteudo,
                                                             const QString &projeto,
                                                             const QString &origem)>
        aoConverterEmThread;

    // Opens the screen for one project (nothing: all of them).
    void abrir(const std::optional<QString> &projeto,
               const QList<ThreadManual> &threadsManuais,
               const QList<Contato> &contatos);
    void fechar();

private:
    AnexosDaThread() = default;
};
