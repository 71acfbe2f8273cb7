#pragma once

#include <functional>
#include <optional>

#include <QVariantMap>
#include <QWidget>

#include "base/agents/AgentesComFuncao.h"
#include "base/projects/EdicaoDeProjeto.h"
#include "gui/widgets/CampoDeTexto.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class BuscaDeIcones;

// The project editor: a form over its own copy of one project's settings. It writes nothing
// itself: "Guardar" hands the edited copy to `aoGuardar`, "Cancelar" calls `aoFechar`.
class EdicaoDeProjetoView final : public QWidget
{
    Q_OBJECT

public:
    using Dados = EdicaoDeProjeto::Dados;
    using Campo = EdicaoDeProjeto::Campo;

    EdicaoDeProjetoView(const Dados &dados,
                        const QString &nomeOriginal,
                        std::function<void(const Dados &)> aoGuardar,
                        std::function<void()> aoFechar,
                        std::function<void(const LugarDoAgente &)> aoAbrirAgentes,
                        QWidget *parent = nullptr);

    // What the window posts while an editor is open: Tab ("voltar" true for Shift-Tab; any
    // other value counts as false). Every editor on screen takes it once. ⌘⏎ comes as a key.
    static void postarTab(const QVariantMap &info);

    const Dados &dados() const { return m_dados; }
    // The field that holds the keyboard, by the widget in focus.
    std::optional<Campo> foco() const;
    // Tab's step: the next control in reading order, or the previous one, round the form.
    void andar(bool voltando);
    // The controls Tab visits, in their order, as they stand now.
    QList<QWidget *> controles() const;
    void guardar();

    QLineEdit *nome() const { return m_nome; }
    QAbstractButton *icone() const { return m_icone; }
    QPlainTextEdit *objetivo() const { return m_objetivo; }
    CampoDeTexto *descricao() const { return m_descricao; }
    QLabel *textoDaRevisao() const { return m_textoDaRevisao; }
    QSpinBox *revisao() const { return m_revisao; }
    QCheckBox *comIA() const { return m_comIA; }
    QWidget *grupoDosAgentes() const { return m_grupoDosAgentes; }
    QStringList linhasDosAgentes() const;
    QToolButton *avancado() const { return m_avancado; }
    QWidget *grupoAvancado() const { return m_grupoAvancado; }
    QRadioButton *tipo(MarcaDoProjeto::Tipo tipo) const;
    int tokenDaDescricao() const { return m_tokenDaDescricao; }

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // ⌘⏎ that reached no shortcut (a key posted while the window is not the active one).
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void atualizar();
    void setMostrandoIcones(bool mostrando);
    void focar(Campo campo);

    Dados m_dados;
    QString m_nomeOriginal;
    // Handed in by whoever opens this editor, which is built anew for each opening.
    std::function<void(const Dados &)> m_aoGuardar;
    // Handed in by whoever opens this overlay, which is built anew for each opening.
    std::function<void()> m_aoFechar;
    // Handed in by whoever opens this editor, which is built anew for each opening.
    std::function<void(const LugarDoAgente &)> m_aoAbrirAgentes;
    QList<AgenteComFuncao> m_agentes;
    int m_tokenDaDescricao = 0;
    bool m_mostrandoIcones = false;

    QLineEdit *m_nome = nullptr;
    QAbstractButton *m_icone = nullptr;
    QPlainTextEdit *m_objetivo = nullptr;
    CampoDeTexto *m_descricao = nullptr;
    CampoDeTexto::Opcoes m_opcoesDaDescricao;
    QLabel *m_vazioDaDescricao = nullptr;
    QToolButton *m_avancado = nullptr;
    QWidget *m_grupoAvancado = nullptr;
    QWidget *m_conteudoAvancado = nullptr;
    QLineEdit *m_repositorio = nullptr;
    QList<QRadioButton *> m_tipos;
    QWidget *m_lado = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_guardar = nullptr;
    QWidget *m_grupoDoProjeto = nullptr;
    QLabel *m_dicaDoTipo = nullptr;
    QLineEdit *m_palavras = nullptr;
    QWidget *m_grupoDasEtiquetas = nullptr;
    QSpinBox *m_revisao = nullptr;
    QLabel *m_textoDaRevisao = nullptr;
    QCheckBox *m_comIA = nullptr;
    QLabel *m_dicaDaIA = nullptr;
    QWidget *m_grupoDosAgentes = nullptr;
    QVBoxLayout *m_listaDosAgentes = nullptr;
    QCheckBox *m_favorito = nullptr;
    QCheckBox *m_arquivado = nullptr;
    QWidget *m_popover = nullptr;
    BuscaDeIcones *m_busca = nullptr;
};

// The editor laid over the whole window: a dimmed backdrop that closes it on a click, and the
// card in the middle.
class ModalDoProjeto final : public QWidget
{
    Q_OBJECT

public:
    ModalDoProjeto(const EdicaoDeProjeto::Dados &dados,
                   const QString &nomeOriginal,
                   std::function<void(const EdicaoDeProjeto::Dados &)> aoGuardar,
                   std::function<void()> aoFechar,
                   std::function<void(const LugarDoAgente &)> aoAbrirAgentes,
                   QWidget *parent = nullptr);

    EdicaoDeProjetoView *edicao() const { return m_edicao; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    EdicaoDeProjetoView *m_edicao = nullptr;
    QWidget *m_cartao = nullptr;
    // Handed in by whoever opens this overlay, which is built anew for each opening.
    std::function<void()> m_aoFechar;
};
