#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "base/taskeditor/FormularioDaTarefa.h"
#include "gui/widgets/CampoDeTexto.h"

class EstadoDoModalDaTarefa;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class SeletorView;

// The task edit form: the phrase, how it is read (six cards), the open card's editor, and
// Cancel and Save. The window's key handler steers it only through the modal's request
// fields; the form puts each request back to its neutral value.
class EdicaoDeTarefaView final : public QWidget
{
    Q_OBJECT

public:
    EdicaoDeTarefaView(const Tarefa &tarefa,
                       EstadoDoModalDaTarefa &estado,
                       QStringList etiquetasConhecidas,
                       std::optional<QString> projetoDaTarefa,
                       QWidget *parent = nullptr);
    ~EdicaoDeTarefaView() override;

    FormularioDaTarefa &formulario() { return m_form; }
    // Runs work later on the main thread (the copy confirmation's reset); tests hold it.
    void setAgendar(std::function<void(int ms, std::function<void()>)> agendar);

    // The form stops answering the modal's requests and calling back: it is on its way out,
    // and a new form may already be reading the same requests.
    void desligar();

    // The widgets that show the state, for tests.
    CampoDeTexto *frase() const { return m_frase; }
    QList<QWidget *> fichas() const { return m_fichas; }
    QWidget *editor() const { return m_editor; }
    QLabel *aviso() const { return m_aviso; }
    QWidget *listaDeSugestoes() const { return m_listaDeSugestoes; }
    QPushButton *botaoGuardar() const { return m_guardar; }
    QPushButton *botaoCancelar() const { return m_cancelar; }
    SeletorView *seletorAberto() const;
    QDateTimeEdit *campoDaData() const { return m_data; }
    QCheckBox *chaveDaHora() const { return m_comHora; }
    QComboBox *menuDaRepeticao() const { return m_repeticao; }
    QSpinBox *campoDoACada() const { return m_aCada; }
    QLabel *explicacao() const { return m_explicacao; }
    QLineEdit *campoDasTags() const { return m_tags; }
    CampoDeTexto *campoDasNotas() const { return m_notas; }
    QLineEdit *campoDoLink() const { return m_link; }
    QLabel *avisoDoLink() const { return m_avisoDoLink; }
    QWidget *botoesDoLink() const { return m_botoesDoLink; }
    QWidget *anexos() const { return m_chips; }

protected:
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

signals:
    // The task as saved, until the form is unhooked.
    void guardada(const Tarefa &tarefa);
    void fechamentoPedido();

private:
    void montar();
    void atualizar();
    void atualizarSugestoes();
    void posicionarSugestoes();
    void lerPedidos();

    // The open card's editor (EditoresDaTarefa.cpp).
    void montarEditor();
    QWidget *editorDaData(QWidget *pai);
    QWidget *editorDaRepeticao(QWidget *pai);
    QWidget *editorDasTags(QWidget *pai);
    QWidget *editorDasNotas(QWidget *pai);
    QWidget *editorDosAnexos(QWidget *pai);
    QWidget *editorDoLink(QWidget *pai);
    QWidget *fichaDeAnexo(const QString &caminho, QWidget *pai);
    void atualizarEditor();
    void atualizarLink();
    void atualizarAnexos();
    void abrirSeletor(bool deContato);
    void fecharSeletor();
    // Hides the open popup, if any, and lets it go without telling anyone it went.
    void descartarSeletor();
    void copiarOLink();

    FormularioDaTarefa m_form;
    EstadoDoModalDaTarefa &m_estado;
    bool m_ligado = true;
    // Injected so tests run the timers themselves; one call, no bundle to type.
    std::function<void(int, std::function<void()>)> m_agendar;
    std::optional<FormularioDaTarefa::Campo> m_editorMontado;
    bool m_atualizando = false;
    QStringList m_anexosMostrados;

    CampoDeTexto *m_frase = nullptr;
    CampoDeTexto::Opcoes m_opcoesDaFrase;
    int m_tokenDaFraseVisto = 0;
    // The editor field whose own edit is being applied: it keeps its text as typed.
    QWidget *m_editando = nullptr;
    QWidget *m_listaDeSugestoes = nullptr;
    // The highlighted suggestion a screen reader was told of, by place and text.
    QString m_sugestaoAnunciada;
    QVBoxLayout *m_linhasDeSugestoes = nullptr;
    QList<QWidget *> m_fichas;
    QLabel *m_aviso = nullptr;
    QLabel *m_notasLidas = nullptr;
    class QScrollArea *m_rolagemDasNotas = nullptr;
    QWidget *m_blocoDasNotas = nullptr;
    QVBoxLayout *m_colunaDoEditor = nullptr;
    QWidget *m_editor = nullptr;
    QPushButton *m_guardar = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPointer<SeletorView> m_seletor;

    // The open editor's controls that follow the state.
    QDateTimeEdit *m_data = nullptr;
    QCheckBox *m_comHora = nullptr;
    QComboBox *m_repeticao = nullptr;
    QWidget *m_linhaDoACada = nullptr;
    QSpinBox *m_aCada = nullptr;
    QLabel *m_explicacao = nullptr;
    QLineEdit *m_tags = nullptr;
    CampoDeTexto *m_notas = nullptr;
    QLineEdit *m_link = nullptr;
    QPushButton *m_associarProjeto = nullptr;
    QPushButton *m_associarContato = nullptr;
    QLabel *m_avisoDoLink = nullptr;
    QWidget *m_botoesDoLink = nullptr;
    QPushButton *m_abrirLink = nullptr;
    QLabel *m_linkEfetivo = nullptr;
    QPushButton *m_copiar = nullptr;
    QWidget *m_chips = nullptr;
};
