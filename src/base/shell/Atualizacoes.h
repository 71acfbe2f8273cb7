#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>
#include <QUrl>

#include "base/shell/MenuDeStatus.h"

class QTimer;

// A newer version that the update feed offers.
struct Novidade
{
    QString versao;
    QUrl download;

    bool operator==(const Novidade &) const = default;
};

// Reads the maker's update feed now and then, and when asked; a newer version is told to
// the user, and a check the user asked for also opens its download page.
class ControladorDeAtualizacoes final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControladorDeAtualizacoes)

public:
    // The feed's fetch and how the outcome reaches the user; tests put their own in place.
    class Ambiente
    {
    public:
        virtual ~Ambiente() = default;
        // Fetches the feed; runs off the main thread.
        virtual std::optional<QByteArray> baixar(const QString &url, QString &erro) = 0;
        virtual void aoAchar(const Novidade &novidade, bool pedida) = 0;
        virtual void aoEstarEmDia(bool pedida) = 0;
        virtual void aoFalhar(const QString &erro, bool pedida) = 0;

        // HttpClient, notices and the browser.
        static std::shared_ptr<Ambiente> doSistema();
    };

    struct Pecas
    {
        QString feed;                       // the feed's address
        QString versao;                     // the running version
        std::shared_ptr<Ambiente> ambiente; // the system's when unset
    };

    explicit ControladorDeAtualizacoes(Pecas pecas, QObject *parent = nullptr);
    ~ControladorDeAtualizacoes() override;

    // Checks at once, then once a day.
    void iniciar();
    // A check the user asked for.
    void checkForUpdates();

    // The newest item of the feed when it is newer than `atual`.
    static std::optional<Novidade> maisNova(const QByteArray &feed, const QString &atual);
    // Compares dotted version numbers: negative, 0 or positive.
    static int comparar(const QString &a, const QString &b);

signals:
    void verificado();

private:
    void verificar(bool pedida);
    void concluir(const std::optional<QByteArray> &feed, const QString &erro, bool pedida);

    Pecas m_pecas;
    std::unique_ptr<QTimer> m_diario;
    bool m_verificando = false;
};

// Whether this build looks for updates, and the one controller that does.
namespace Atualizacoes {

// True only in a distribution build.
bool ligadas();
// Tests turn updates on or off; nullopt goes back to the build's choice.
void definirLigadasParaTeste(std::optional<bool> ligadas);

// Starts the controller once, when updates are on.
void iniciar(ControladorDeAtualizacoes::Pecas pecas = {});
ControladorDeAtualizacoes *controlador();
// Drops the controller (tests only: a running build keeps it to the end).
void encerrarParaTeste();

// The status menu's "Verificar atualizações…" entry, when updates are on.
std::optional<ItemDoMenu> itemDoMenu();
// Brings the application forward and checks now; nothing without a controller.
void verificarAtualizacoes();

} // namespace Atualizacoes
