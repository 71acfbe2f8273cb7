#pragma once

#include <optional>

#include <QObject>
#include <QString>

// Hands keys from a window's key handler to the link or contact picker open inside a task
// form. One instance for the process; every window writes it on the main thread.
class TeclasDoSeletor final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TeclasDoSeletor)

public:
    struct Pedido
    {
        enum class Caso { digitar, descer, subir, escolher, fechar, apagar };

        Caso caso = Caso::escolher;
        QString texto; // only for digitar

        static Pedido digitar(const QString &texto) { return {Caso::digitar, texto}; }
        static Pedido descer() { return {Caso::descer, {}}; }
        static Pedido subir() { return {Caso::subir, {}}; }
        static Pedido escolher() { return {Caso::escolher, {}}; }
        static Pedido fechar() { return {Caso::fechar, {}}; }
        static Pedido apagar() { return {Caso::apagar, {}}; }

        bool operator==(const Pedido &outro) const
        {
            return caso == outro.caso && (caso != Caso::digitar || texto == outro.texto);
        }
    };

    // The counter makes two equal requests in a row still two changes.
    struct Numerado
    {
        int n = 0;
        Pedido qual;

        bool operator==(const Numerado &) const = default;
    };

    explicit TeclasDoSeletor(QObject *parent = nullptr);

    static TeclasDoSeletor &shared();

    bool aberto() const { return m_aberto; }
    void setAberto(bool aberto);

    // Never cleared, only replaced.
    const std::optional<Numerado> &pedido() const { return m_pedido; }
    void mandar(const Pedido &p);

signals:
    void abertoMudou(bool aberto);
    void pedidoMudou(const TeclasDoSeletor::Numerado &pedido);

private:
    bool m_aberto = false;
    std::optional<Numerado> m_pedido;
};
