#pragma once

#include <optional>

#include <QList>
#include <QUrl>
#include <QWidget>

#include "base/references/AnexosDaThread.h"

class QLabel;
class QVBoxLayout;

// The right-hand column of the reference-material screen: the focused item shown the way its
// kind suits (a contact or link card, a manual thread's text, a folder's listing, an image, a
// text file, or its icon). It only asks the model for thumbnails and text previews; it builds
// its content anew only when the focused item, or what it shows of it, changed.
class PreviaDoAnexo final : public QWidget
{
    Q_OBJECT

public:
    // Manual threads longer than this skip the report renderer.
    static constexpr int kMaximoRenderizado = 20000;
    // A folder's listing shows no more rows than this.
    static constexpr int kMaximoNaPasta = 300;

    enum class Caso { nada, contato, link, thread, threadLonga, pasta, imagem, texto, icone };

    explicit PreviaDoAnexo(AnexosDaThread &anexos, QWidget *parent = nullptr);

    static Caso casoDe(const AnexosDaThread::Anexo &anexo);
    Caso caso() const { return m_caso; }
    // The entries of the folder shown, in the listing's order (all of them, not only 300).
    const QList<AnexosDaThread::EntradaDaPasta> &entradas() const { return m_entradas; }
    // The folder's entries as the pane lists them: no hidden ones, folders first, then the
    // file browser's order; an unreadable folder gives none.
    static QList<AnexosDaThread::EntradaDaPasta> listar(const QUrl &pasta);

    // Brings the pane up to date with the model; cheap when nothing it shows changed.
    void atualizar();

private:
    void montar(const AnexosDaThread::Anexo &a);
    QWidget *cartaoDoContato(const AnexosDaThread::Anexo &a);
    QWidget *cartaoDoLink(const AnexosDaThread::Anexo &a);
    QWidget *textoDaThread(const AnexosDaThread::Anexo &a);
    QWidget *conteudoDaPasta(const AnexosDaThread::Anexo &a);
    QWidget *imagem(const AnexosDaThread::Anexo &a);
    QWidget *textoDoArquivo(const AnexosDaThread::Anexo &a);
    QWidget *cartaoDoIcone(const AnexosDaThread::Anexo &a);
    QLabel *aviso(const QString &texto, QWidget *pai);

    AnexosDaThread &m_anexos;
    QVBoxLayout *m_lugar = nullptr;
    QWidget *m_conteudo = nullptr;
    Caso m_caso = Caso::nada;
    // What the content was built from; a different one builds it again.
    std::optional<QUrl> m_url;
    QString m_marca;
    QList<AnexosDaThread::EntradaDaPasta> m_entradas;
};

// The line under the preview: the item's project, then its modification time and size.
class RodapeDaPrevia final : public QWidget
{
    Q_OBJECT

public:
    explicit RodapeDaPrevia(QWidget *parent = nullptr);

    // The parts after the project: "modificado em <dia> às <HH:mm>" and the size, for items
    // that are neither contacts nor links.
    static QStringList partes(const AnexosDaThread::Anexo &anexo);

    void mostrar(const AnexosDaThread::Anexo &anexo);
    // As drawn: the project name, and the text after it.
    QString projeto() const;
    QString texto() const;

private:
    QWidget *m_pasta = nullptr;
    QLabel *m_projeto = nullptr;
    QLabel *m_texto = nullptr;
};
