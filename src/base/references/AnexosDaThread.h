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
#include "base/core/Result.h"
#include "base/links/Links.h"
#include "base/references/LinksDoProjeto.h"

// The one reference-material model of the application, as the main window sees it: the
// screen's state its keys read and the hooks a window sets before opening it, and the
// stateless share the screen is made of: the scan of reference folders and manual threads,
// the size texts, previews and the renaming rules. The screen itself is not part of this
// build yet: `abrir` only says so, and the screen stays closed.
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

    // One item of the screen: a contact, a file or folder of a reference folder, a link of a
    // links.md or a manual thread. Identified by its URL.
    struct Anexo
    {
        QUrl url;
        // "reference", "reference/<subfolder>", "thread manual" or "contato".
        QString origem;
        // Only for a manual thread: its title.
        QString thread;
        QString projeto;
        QDateTime quando;
        // Only for a manual thread: its cleaned records.
        std::optional<QString> conteudo;
        std::optional<Contato> contato;
        std::optional<LinkDoProjeto> link;
        bool ehPasta = false;
        // Size or detail shown beside the name.
        QString tamanho;

        bool operator==(const Anexo &) const = default;

        const QUrl &id() const { return url; }
        bool ehLink() const { return link.has_value(); }
    };

    // A project whose reference folder the scan walks.
    struct PastaDoProjeto
    {
        QString nome;
        // Absolute path of the project folder.
        QString pasta;
    };

    // Why a file rename was refused: the error code of `renomearArquivo`.
    enum class ErroDoNome { jaExiste = 1, sistema, invalido };
    // The text the user reads; `valor` is the refused name or the system's text.
    static QString texto(ErroDoNome erro, const QString &valor = QString());

    // One entry of a folder's preview.
    struct EntradaDaPasta
    {
        QUrl url;
        bool ehPasta = false;
    };

    // Files, folders and links of every project's reference folder, project by project, each
    // in walk order. Tool folders ("node_modules", ".git", "build", ".build") are pruned,
    // hidden entries and package contents skipped, symbolic links never followed.
    static QList<Anexo> varrer(const QList<PastaDoProjeto> &projetos);
    // One item per manual thread whose key gives a thread link, in order.
    static QList<Anexo> dasThreads(const QList<ThreadManual> &threads);
    // "<n> caracteres", the file's size, or "pasta · <n> itens".
    static QString medir(const Anexo &anexo);
    // The files listed in the text's first attachments block, in order.
    static QList<QUrl> doBloco(const QString &texto);

    // The first 200000 bytes of the file as UTF-8; "(não consegui ler)" when it cannot be opened.
    static QString previa(const QUrl &arquivo);
    // Files, folders and links; not contacts or manual threads.
    static bool podeRenomear(const Anexo &anexo);
    // (base, extension) of a file name; a folder, a name without an extension and one that
    // is only a dot and its extension (".env") keep the whole name.
    static std::pair<QString, QString> partesDoNome(const QString &nome, bool pasta);
    // Renames the file or folder in its folder, never over another entry. The error's code is
    // an `ErroDoNome` and its message the text to show.
    static Result<QUrl> renomearArquivo(const QUrl &url, const QString &nome);
    // The order of a folder's preview: folders first, then the file browser's name order.
    static bool antesNaPrevia(const EntradaDaPasta &a, const EntradaDaPasta &b);

    // Extensions whose files get a text preview and a thumbnail, lower-case.
    static const QStringList &extensoesDeTexto();
    static const QStringList &extensoesDeImagem();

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
