#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

// The plan of one day in the planner: which items sit at which minutes of the day, which are
// set aside for another day, and how the plan has changed the day's calendar events without
// touching the calendar. Items are named by one id: a task id, a plan-only item's
// "plano-xxxxxxxx", or "evento:" and a calendar event's id. Times are minutes after the
// plan's midnight.
//
// The records read strictly: a required key missing or of the wrong type fails the whole
// record; optional keys may be missing or null; unknown keys are ignored. Absent optional
// fields are left out of the JSON.

// A plan-side change of one calendar event; also a block's start and length as last sent.
struct AjusteDeEvento
{
    int inicio = 0;
    int duracao = 0;
    std::optional<QString> titulo;
    std::optional<bool> livre;

    bool operator==(const AjusteDeEvento &) const = default;

    static std::optional<AjusteDeEvento> fromJson(const QJsonValue &valor);
    QJsonObject toJson() const;
};

// One block of the day's grid.
struct BlocoPlanejado
{
    QString tarefa;
    int inicio = 0;
    int duracao = 30;
    // Absent: plan only; empty: to be created in the calendar at the next sync; else the id
    // of the calendar event made for the block.
    std::optional<QString> naAgenda;
    std::optional<AjusteDeEvento> sincronizado;
    std::optional<QString> calendario;
    std::optional<QString> calendarioSincronizado;
    std::optional<bool> privado;
    std::optional<bool> livre;
    std::optional<bool> alterado;

    bool operator==(const BlocoPlanejado &) const = default;

    static std::optional<BlocoPlanejado> fromJson(const QJsonValue &valor);
    QJsonObject toJson() const;
};

// An item that exists only in the plan.
struct ItemDoPlano
{
    QString id;
    QString titulo;

    bool operator==(const ItemDoPlano &) const = default;

    // "plano-" and the first 8 characters of a new UUID, lower-case.
    static QString novoId();

    static std::optional<ItemDoPlano> fromJson(const QJsonValue &valor);
    QJsonObject toJson() const;
};

struct PlanoDoDia
{
    QList<BlocoPlanejado> blocos;
    QList<ItemDoPlano> itens;
    QStringList foraDeHoje;
    std::optional<QMap<QString, AjusteDeEvento>> eventosAjustados;
    std::optional<QMap<QString, QString>> falhas;

    bool operator==(const PlanoDoDia &) const = default;

    // A plan object, else the earlier form (an array of blocks), else nothing.
    static std::optional<PlanoDoDia> fromJson(const QJsonValue &valor);
    QJsonObject toJson() const;
};

// The event form's working record, for a new event or an item of the grid; never written.
struct RascunhoDeEvento
{
    QUuid id = QUuid::createUuid();
    QString titulo;
    bool livre = false;
    int inicio = 0;
    int duracao = 30;
    std::optional<QString> calendario;
    // The item being edited; absent for a new event.
    std::optional<QString> editando;
    bool tituloFixo = false;
    bool calendarioFixo = false;

    bool operator==(const RascunhoDeEvento &) const = default;
};
