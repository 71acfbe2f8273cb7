#pragma once

#include <optional>

#include <QList>
#include <QWidget>

class AnexosDaThread;
class CadastroDeAnexo;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// The registration form inside the reference-material screen: the kind picker, the fields of
// the kind (a link, a contact with the similar ones already registered, files, a note), the
// error line and the buttons. It draws the form model and keeps only which field has the
// keyboard; the keys reach the model through the window's dispatch.
class FormularioDeAnexo final : public QWidget
{
    Q_OBJECT

public:
    enum class Campo { endereco, titulo, nome, numero, email, notas, tituloDaNota, corpoDaNota };

    FormularioDeAnexo(AnexosDaThread &anexos, CadastroDeAnexo &cadastro, QWidget *parent = nullptr);

    // The fields of the current kind, in Tab order.
    QList<Campo> campos() const;
    std::optional<Campo> focado() const;
    QWidget *campo(Campo campo) const;
    QList<QAbstractButton *> tipos() const;
    QList<QAbstractButton *> canais() const;
    QPushButton *guardar() const { return m_guardar; }
    QPushButton *cancelar() const { return m_cancelar; }
    QLabel *erro() const { return m_erro; }
    // The similar contacts' rows as shown.
    QList<QWidget *> parecidos() const { return m_linhasParecidas; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void montarLink();
    void montarContato();
    void montarNota();
    void montarArquivos();
    void aoMudar();
    void montarParecidos();
    void focarNoComeco();
    void focar(std::optional<Campo> campo);
    void aoMudarOFoco();
    void aplicarPedidoDeCampo();

    AnexosDaThread &m_anexos;
    CadastroDeAnexo &m_cadastro;
    std::optional<Campo> m_focado;
    int m_trocouDeTipo = -1;

    QButtonGroup *m_grupoDosTipos = nullptr;
    QWidget *m_link = nullptr;
    QLineEdit *m_endereco = nullptr;
    QLineEdit *m_titulo = nullptr;
    QWidget *m_contato = nullptr;
    QLineEdit *m_nome = nullptr;
    QWidget *m_caixaDosParecidos = nullptr;
    QVBoxLayout *m_listaDosParecidos = nullptr;
    QList<QWidget *> m_linhasParecidas;
    QButtonGroup *m_grupoDosCanais = nullptr;
    QLineEdit *m_numero = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_notas = nullptr;
    QWidget *m_nota = nullptr;
    QLineEdit *m_tituloDaNota = nullptr;
    QPlainTextEdit *m_corpoDaNota = nullptr;
    QWidget *m_arquivos = nullptr;
    QLabel *m_erro = nullptr;
    QWidget *m_botoes = nullptr;
    QPushButton *m_guardar = nullptr;
    QPushButton *m_cancelar = nullptr;
};
