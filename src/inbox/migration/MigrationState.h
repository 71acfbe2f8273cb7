#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QStringList>

#include "inbox/bridge/Quenvar.h"
#include "inbox/clients/InboxAPI.h"

class DictationModel;
class InboxModel;

// The migration form's focus targets, in this order.
enum class MigrationField {
    project,
    folder,
    tags,
    title,
    date,
    notes,
    contactValue,
    quenvarPrompt
};

// The texts the form's fields type into: member, setter. Each setter stores a changed text and
// announces it.
#define QV_MIGRATION_TEXTS(X)                                                                      \
    X(kind, setKind)                                                                               \
    X(title, setTitle)                                                                             \
    X(notes, setNotes)                                                                             \
    X(dateText, setDateText)                                                                       \
    X(contactType, setContactType)                                                                 \
    X(contactValue, setContactValue)                                                               \
    X(quenvarPrompt, setQuenvarPrompt)
#define QV_MIGRATION_SETTER(campo, setter)                                                         \
    void setter(const QString &valor)                                                              \
    {                                                                                              \
        definir(campo, valor);                                                                     \
    }

// Everything the migration form of one inbox item holds and does, without drawing: the
// defaults from the item, the kinds, the focus order, the pickers and their keys, the
// migration into the application's data and the hand-off to an agent. Made when the form
// opens for an item and dropped with it. Main thread only. The view writes the typed texts
// through the setters; every change is announced through `mudou`.
class MigrationState final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MigrationState)

public:
    struct Flag
    {
        QString id;
        QString color;

        bool operator==(const Flag &) const = default;
    };

    // The keys a picker may take inside its own field.
    enum class PickerKey { down, up, enter };

    // The main loop's later turn and the clipboard; tests run the turn themselves and keep
    // what was copied.
    class Ambiente
    {
    public:
        virtual ~Ambiente() = default;
        // Runs the job on a later turn of the main loop.
        virtual void depois(std::function<void()> tarefa) = 0;
        // Puts plain text on the clipboard.
        virtual void copiar(const QString &texto) = 0;

        // A zero timer and the system clipboard.
        static std::shared_ptr<Ambiente> doSistema();
    };

    static constexpr int kLimiteDeProjetos = 8;
    static constexpr int kCorteDoTitulo = 80;
    static inline const QString kCorDaEtiqueta = QStringLiteral("#9aa0a6");

    MigrationState(InboxWebItem item,
                   InboxModel &model,
                   DictationModel &dictation,
                   std::shared_ptr<Ambiente> ambiente = {},
                   QObject *parent = nullptr);
    ~MigrationState() override;

    // --- the form's state
    const InboxWebItem item;
    std::optional<MigrationField> focus;
    QString kind = QStringLiteral("task");
    QString title;
    QString notes;
    QString projectQuery;
    QList<Quenvar::Projeto> projectResults;
    std::optional<Quenvar::Projeto> selectedProject;
    int projectHighlight = 0;
    std::optional<QString> error;
    bool busy = false;
    QList<Flag> flags;
    QSet<QString> selectedFlagIds;
    QString tagFilter;
    int tagHighlight = 0;
    QString dateText;
    QStringList folders;
    std::optional<QString> selectedFolder;
    QString folderFilter;
    int folderHighlight = 0;
    QString contactType = QStringLiteral("telefone");
    QString contactValue;
    bool showQuenvarPrompt = false;
    QString quenvarPrompt;

    // --- texts and rules of the form
    static QString defaultTitle(const InboxWebItem &item);
    static QString defaultNotes(const InboxWebItem &item);
    QString projectPlaceholder() const;
    QString titlePlaceholder() const;
    QString contactPlaceholder() const;
    QList<MigrationField> fieldOrder() const;
    void moveFocus(int passo);
    void setFocus(std::optional<MigrationField> campo);
    // Not busy and a title that is not blank (spaces and tabs).
    bool canSend() const;
    // As `canSend`, and a contact needs its value.
    bool canMigrate() const;
    // The notes editor is drawn invisible (its space kept) while a list lies over it.
    bool notesTransparent() const;
    bool showsFolderRow() const;
    bool showsTaskRows() const;
    bool showsContactRow() const;
    bool showsNotes() const;
    bool projectListShown() const;
    bool folderListShown() const;
    bool tagListShown() const;
    std::optional<QString> datePreview() const;

    // --- what the user does
    QV_MIGRATION_TEXTS(QV_MIGRATION_SETTER)
    // The form appears: the list may have asked for the prompt row.
    void appear();
    // The agent button, Ctrl+P and "tvx.migrationSendQuenvar": the first opens the prompt row,
    // the next one sends. Ignored while busy or with a blank title.
    void requestSend();
    // Closes the form; nothing is saved.
    void cancel();

    // --- the pickers
    void setProjectQuery(const QString &texto);
    void selectProject(const Quenvar::Projeto &projeto);
    void clearProject();
    QList<std::optional<QString>> folderRows() const;
    // The folder row came into view.
    void loadFolders();
    void setFolderFilter(const QString &texto);
    void selectFolder(const std::optional<QString> &pasta);
    void clearFolder();
    QList<Flag> filteredFlags() const;
    // The tags field came into view: the known tags, once.
    void loadFlags();
    void setTagFilter(const QString &texto);
    void toggleFlag(const Flag &flag);
    // A click on a chip: the tag is no longer chosen, the filter stays.
    void removeFlag(const QString &id);
    // Whether the picker of that field took the key; a key not taken goes on as usual.
    bool projectKey(PickerKey tecla);
    bool folderKey(PickerKey tecla);
    bool tagsKey(PickerKey tecla);

    // --- the two ways out. Both return at once while one of them runs; the futures end on
    // the main thread with `busy` false again (or when the form is gone).
    QFuture<void> migrate();
    QFuture<void> sendToQuenvar();
    QFuture<void> dispatchQuenvar(const QString &message, const QStringList &anexos);

signals:
    void mudou();

private:
    void avisar() { emit mudou(); }
    void definir(QString &campo, const QString &valor);
    void mudarProjeto(const std::optional<Quenvar::Projeto> &projeto);
    void focarDepois(MigrationField campo);
    // The arrows move `destaque` within `linhas` rows; Enter hands the highlighted row to
    // `escolher`, and is not taken when none is highlighted.
    bool teclaNaLista(PickerKey tecla,
                      int &destaque,
                      qsizetype linhas,
                      const std::function<void(int linha)> &escolher);
    // The project a note or a copy goes to: the chosen one, else "Material de Referência".
    Result<Quenvar::Projeto> destinoDeReferencia() const;
    void falhar(const QString &texto);
    // Deletes the item on the service, which closes the form.
    void confirmar(const std::shared_ptr<QPromise<void>> &promessa);
    void migrarNota(const std::shared_ptr<QPromise<void>> &promessa);
    void migrarAnexo(const std::shared_ptr<QPromise<void>> &promessa);
    void migrarContato(const std::shared_ptr<QPromise<void>> &promessa);
    void migrarTarefa(const std::shared_ptr<QPromise<void>> &promessa);
    void enviarTarefa(const Quenvar::Projeto &destino,
                      const QString &link,
                      const std::shared_ptr<QPromise<void>> &promessa);
    // Marks the form busy and opens the run's promise; none while a run is under way, since a
    // second one would write twice.
    std::shared_ptr<QPromise<void>> comecar();
    void terminar(const std::shared_ptr<QPromise<void>> &promessa);
    QStringList linhasDoPedido() const;
    void concluirEnvio(const QStringList &linhas,
                       const QStringList &anexos,
                       const std::shared_ptr<QPromise<void>> &promessa);

    InboxModel &m_model;
    DictationModel &m_dictation;
    std::shared_ptr<Ambiente> m_ambiente;
};
