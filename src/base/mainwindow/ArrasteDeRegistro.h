#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

// Where a dragged root record of a manual thread would land: before or after the record
// under the pointer.
struct AlvoDoArraste
{
    QString chave;
    bool depois = false;
    bool operator==(const AlvoDoArraste &) const = default;
};

// The thread column's drag of root records: what is dragged, where it would land, and the
// block under the pointer. The blocks draw from it and change it; it lives as long as the
// column and is kept apart from the model, so a drag never rebuilds the timeline.
class EstadoDoArraste final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EstadoDoArraste)

public:
    explicit EstadoDoArraste(QObject *parent = nullptr);

    const std::optional<QString> &registroArrastado() const { return m_registroArrastado; }
    void setRegistroArrastado(const std::optional<QString> &chave);
    const std::optional<AlvoDoArraste> &alvoDoRegistro() const { return m_alvoDoRegistro; }
    void setAlvoDoRegistro(const std::optional<AlvoDoArraste> &alvo);
    const std::optional<QString> &maoNoRegistro() const { return m_maoNoRegistro; }
    void setMaoNoRegistro(const std::optional<QString> &chave);
    // The keys of the root records drawn, in display order.
    const QStringList &ordem() const { return m_ordem; }
    void setOrdem(const QStringList &ordem) { m_ordem = ordem; }

    // The pointer entered a block: with no mouse button down, a drag still recorded was
    // abandoned outside the blocks and is forgotten.
    void entrou(const QString &chave, bool botaoApertado);
    void saiu(const QString &chave);

signals:
    void mudou();

private:
    std::optional<QString> m_registroArrastado;
    std::optional<AlvoDoArraste> m_alvoDoRegistro;
    std::optional<QString> m_maoNoRegistro;
    QStringList m_ordem;
};

// The drop side of one record block: whether the dragged record lands after or before it.
// A record dragged downwards lands after the target, one dragged upwards before it; where
// the pointer is inside the block plays no part.
struct SoltarRegistro
{
    QString chave;
    QStringList ordem;
    EstadoDoArraste *estado = nullptr;
    // The dragged key and whether it lands after this block's record.
    std::function<void(const QString &, bool)> aoSoltar;

    // None for no drag, a drop on itself, or a key not drawn.
    std::optional<bool> depois() const;
    bool validateDrop() const;
    void dropEntered() const;
    void dropExited() const;
    bool performDrop() const;
};
