#pragma once

#include <chrono>
#include <future>
#include <optional>

#include <QByteArray>
#include <QString>

// A plain POSIX loopback client, so the test's own thread stays free to run the main
// thread's event loop while the server waits for it.
class ClienteDeTeste
{
public:
    explicit ClienteDeTeste(quint16 porta);
    ~ClienteDeTeste();
    ClienteDeTeste(const ClienteDeTeste &) = delete;
    ClienteDeTeste &operator=(const ClienteDeTeste &) = delete;

    bool conectado() const { return m_fd >= 0; }
    // False once the server has closed or reset the connection.
    bool enviar(const QByteArray &bytes);
    bool enviarAosBytes(const QByteArray &bytes);
    // Closes the sending side; the server sees the end of the input.
    void terminarEnvio();
    // Everything the server sends until it closes the connection.
    QByteArray lerAteFechar();
    // One answer (head and Content-Length bytes), the connection left open; what came by
    // the time the server closed when it did before the end.
    QByteArray lerResposta();
    // True when the server has closed the connection (without waiting for it).
    bool fechadoAgora();

private:
    int m_fd = -1;
};

// A request as a one-shot client of the API sends it: Host 127.0.0.1, "Connection: close",
// JSON body for POST.
QByteArray pedidoHttp(const QString &metodo,
                      const QString &alvo,
                      const QByteArray &corpo = {},
                      const QByteArray &maisCabecalhos = {});
// The same without "Connection: close": the connection may carry the next request.
QByteArray pedidoMantido(const QString &metodo,
                         const QString &alvo,
                         const QByteArray &corpo = {},
                         const QByteArray &maisCabecalhos = {});

// One whole exchange on a fresh connection.
QByteArray trocar(quint16 porta, const QByteArray &pedido);

// Runs the main thread's events until the future is ready (at most 20 s, then fails).
template <typename T>
T esperarPor(std::future<T> &&futuro);

bool processarAte(const std::function<bool()> &condicao);

template <typename T>
T esperarPor(std::future<T> &&futuro)
{
    processarAte(
        [&] { return futuro.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return futuro.get();
}
