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
    // colon) exactly as typed, since parsing would lower the scheme's case; others as file
    // URLs relative to the current folder. Options (a leading "-") and the mode flags' own
    // arguments are no business of this list.
    static QStringList urlsDosArgumentos(const QStringList &argumentos);

    // The message a later process sends, and its reading; a message that is not one of
    // ours reads as nothing.
    static QByteArray mensagem(const QStringList &urls, const QString &acao = {});
    static std::optional<QStringList> lerMensagem(const QByteArray &linha);
    // The hot-key action a message asks for (a name of ModosDaLinhaDeComando::acoes()), or
    // empty; a name that is not one of them reads as none.
    static QString lerAcao(const QByteArray &linha);

    // Hands the URLs to a running instance; true when it took them. `limite` bounds reaching
    // it; its answer, once reached, may take longer.
    bool entregarAOutra(const QStringList &urls,
                        std::chrono::milliseconds limite = std::chrono::seconds(3),
                        const QString &acao = {});
    // Starts listening, clearing a socket left behind by a process that is gone.
    bool ouvir();

signals:
    // From a later process; an empty list means it was started without anything to open.
    void pedido(const QStringList &urls);
    // A later process asked for a hot key's action, and for nothing else.
    void acao(const QString &nome);

private:
    void aceitar();

    QLocalServer *m_servidor = nullptr;
};
