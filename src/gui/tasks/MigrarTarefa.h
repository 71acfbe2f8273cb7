#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

class AcoesDeTarefa;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The move popover of any model that acts on tasks by id: "n" turns the task into a request
// in a new thread of its project, "p" opens a keyboard-driven picker of the projects it can
// move to. It closes when the model clears `migrando`.
class MigrarTarefa final : public QWidget
{
    Q_OBJECT

public:
    MigrarTarefa(AcoesDeTarefa &modelo,
                 const QString &id,
                 std::function<QStringList()> projetosParaEscolher = {},
                 QWidget *parent = nullptr);

    const QString &id() const { return m_id; }
    bool escolhendoProjeto() const { return m_escolhendoProjeto; }
    const QString &busca() const { return m_busca; }
    int destacado() const { return m_destacado; }
    const QStringList &projetos() const { return m_projetos; }
    // The projects the search leaves, in their order.
    QStringList opcoes() const;

    QWidget *opcaoNova() const { return m_opcaoNova; }
    QWidget *opcaoProjeto() const { return m_opcaoProjeto; }
    QLineEdit *campoDeBusca() const { return m_campo; }
    QListWidget *listaDeProjetos() const { return m_lista; }
    QLabel *dica() const { return m_dica; }
    QPushButton *cancelar() const { return m_cancelar; }

    void abrirProjetos();

    // Runs work later on the main thread; tests hold it to run it themselves.
    void setAgendar(std::function<void(int ms, std::function<void()>)> agendar);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *opcao(const QString &tecla, const QString &titulo, std::function<void()> acao);
    void mostrarLista();
    void setDestacado(int destacado);

    AcoesDeTarefa &m_modelo;
    QString m_id;
    // Read when the list is built: a call that answers, not a notice.
    std::function<QStringList()> m_fonte;
    // Injected so tests run the timers themselves; one call, no bundle to type.
    std::function<void(int, std::function<void()>)> m_agendar;
    bool m_escolhendoProjeto = false;
    QString m_busca;
    int m_destacado = 0;
    QStringList m_projetos;
    // The list as it was last shown: the keys act on it.
    QStringList m_mostradas;

    QWidget *m_opcoes = nullptr;
    QWidget *m_opcaoNova = nullptr;
    QWidget *m_opcaoProjeto = nullptr;
    QWidget *m_seletor = nullptr;
    QLineEdit *m_campo = nullptr;
    QListWidget *m_lista = nullptr;
    QLabel *m_dica = nullptr;
    QPushButton *m_cancelar = nullptr;
};
