#pragma once

#include <optional>

#include <QString>

// What a model offers the postpone and move popovers: it acts on tasks by id, and says which
// task's popover is open. Its owner tells the popovers when `adiando` or `migrando` change.
class AcoesDeTarefa
{
public:
    virtual ~AcoesDeTarefa() = default;

    // The task whose postpone popover is open; nothing closes it.
    virtual std::optional<QString> adiando() const = 0;
    virtual void setAdiando(const std::optional<QString> &id) = 0;
    // The task whose move popover is open; nothing closes it.
    virtual std::optional<QString> migrando() const = 0;
    virtual void setMigrando(const std::optional<QString> &id) = 0;

    // The task's title; nothing when no task has the id.
    virtual std::optional<QString> titulo(const QString &id) const = 0;
    // Nothing when done (the model then closes the popover); else a translated one-line
    // message for the popover to show.
    virtual std::optional<QString> adiar(const QString &id, const QString &texto) = 0;
    // Each closes the popover on success and leaves it open (with a beep) on failure.
    virtual void migrarParaThreadNova(const QString &id) = 0;
    virtual void migrarParaProjeto(const QString &id, const QString &projeto) = 0;
};

// A task id that keeps a panel presented while it is set.
struct IdDeTarefa
{
    QString id;

    bool operator==(const IdDeTarefa &) const = default;

    static std::optional<IdDeTarefa> de(const std::optional<QString> &id)
    {
        return id ? std::optional<IdDeTarefa>(IdDeTarefa{*id}) : std::nullopt;
    }
};
