#pragma once

#include <chrono>
#include <memory>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class QLocalServer;
class QLocalSocket;

// One running application per user: a later process hands its files and links to the
// running one over a local socket in the user's runtime folder and ends.
class InstanciaUnica final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstanciaUnica)

public:
    explicit InstanciaUnica(QObject *parent = nullptr);
    ~InstanciaUnica() override;

    // <runtime folder>/quenvar/instancia; the folder is made with mode 0700.
    static QString caminhoDoSocket();

    // What a command line asks to open: arguments that look like URLs (a scheme and a
    // colon) as they are, others as files relative to the current folder. Options (a
    // leading "-") and the mode flags' own arguments are no business of this list.
    static QList<QUrl> urlsDosArgumentos(const QStringList &argumentos);

    // The message a later process sends, and its reading; a message that is not one of
    // ours reads as nothing.
    static QByteArray mensagem(const QList<QUrl> &urls);
    static std::optional<QList<QUrl>> lerMensagem(const QByteArray &linha);

    // Hands the URLs to a running instance; true when it took them.
    bool entregarAOutra(const QList<QUrl> &urls,
                        std::chrono::milliseconds limite = std::chrono::seconds(3));
    // Starts listening, clearing a socket left behind by a process that is gone.
    bool ouvir();

signals:
    // From a later process; an empty list means it was started without anything to open.
    void pedido(const QList<QUrl> &urls);

private:
    void aceitar();

    QLocalServer *m_servidor = nullptr;
};
