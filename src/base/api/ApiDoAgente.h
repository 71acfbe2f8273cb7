#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QPointer>
#include <QString>

#include "base/api/GanchosDoServidor.h"

class JanelasDeImagemDaApi;
class ModeloDaApi;
class QObject;
struct Tarefa;

// The agent API: what coding agents read and change over the local API (projects, tasks,
// threads, annotation and hosting). Runs on the main thread, called by the gate; the task
// calls are static and run on any thread, through the task file's one owner.
class ApiDoAgente final
{
public:
    using Resposta = RespostaDoAgente;
    using Opcional = std::optional<QString>;

    ApiDoAgente();
    ~ApiDoAgente();
    ApiDoAgente(const ApiDoAgente &) = delete;
    ApiDoAgente &operator=(const ApiDoAgente &) = delete;

    // The main window's model, watched through `vida`: once that object is gone the model
    // counts as absent again.
    void definirModelo(ModeloDaApi *modelo, QObject *vida);
    ModeloDaApi *modelo() const;
    // The annotation windows; absent until they exist.
    void definirJanelas(JanelasDeImagemDaApi *janelas, QObject *vida);

    // Sends a new request (texto, projeto, thread) inside the given new thread.
    std::function<void(const QString &texto, const QString &projeto, const QString &thread)> pedir;
    // Writes a manual record (projeto as sent, texto, chave, titulo) and gives the whole answer.
    std::function<Resposta(const QString &projeto,
                           const QString &texto,
                           const Opcional &chave,
                           const Opcional &titulo)>
        registrar;
    // Whether the keychain holds the hosting password; the real keychain when unset.
    std::function<bool()> senhaGuardada;

    Resposta atender(const QString &metodo,
                     const QString &rota,
                     const QMap<QString, QString> &consulta,
                     const QJsonObject &corpo);

    Resposta projetos(const Opcional &pasta);
    static Opcional donoDaPasta(const QString &pasta);
    static Opcional projeto(const QJsonValue &valor);
    // The answer for a project `projeto` did not find: 404 with the message, or 503 naming
    // projects.json and why when the registry is there and cannot be read (the project may
    // well be in it).
    static Resposta semProjeto(const QString &mensagem);
    static QString diaLocal(const QDateTime &data);
    static bool sim(const QMap<QString, QString> &consulta, const QString &chave);

    // Tasks.
    static Resposta tarefas(const QMap<QString, QString> &consulta);
    static Resposta mexerNaTarefa(const QJsonObject &corpo);
    // A task call (GET or POST /api/tarefas) takes its place in the task file's line at
    // once, so calls handed in one after another act in that order; what it gives waits for
    // the call's answer, which comes only once its change is in the file. Any thread.
    static std::function<Resposta()> tarefaNaFila(const QString &metodo,
                                                  const QMap<QString, QString> &consulta,
                                                  const QJsonObject &corpo);
    static std::optional<Resposta> aplicar(const QJsonObject &corpo, Tarefa &tarefa);
    static std::optional<std::pair<QDateTime, bool>> data(const QString &texto);
    static QJsonObject json(const Tarefa &tarefa);

    // Threads.
    Resposta threads(const QMap<QString, QString> &consulta);
    Resposta thread(const Opcional &chave);
    Resposta mexerNaThread(const QJsonObject &corpo);
    static QString linkDaThread(const QString &chave);

    // Annotation and hosting.
    Resposta anotar(const QJsonObject &corpo);
    Resposta hospedagem();

private:
    static Resposta feito(const QString &projeto,
                          const QString &id,
                          const QString &verbo,
                          const QJsonObject &extra,
                          const std::optional<Tarefa> &tarefa);

    ModeloDaApi *m_modelo = nullptr;
    QPointer<QObject> m_vidaDoModelo;
    JanelasDeImagemDaApi *m_janelas = nullptr;
    QPointer<QObject> m_vidaDasJanelas;
};
