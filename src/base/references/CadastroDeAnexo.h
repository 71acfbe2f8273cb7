#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include "base/contacts/Contato.h"

class QMimeData;

// The registration form of the reference-material screen: what is being typed to register a
// link, a contact, files or a note into the open project. The screen model holds one and
// reuses it; its savers live with the screen model (`AnexosDaThread`).
class CadastroDeAnexo final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CadastroDeAnexo)

public:
    // The order of the kind picker and of ⌘1..⌘4.
    enum class Tipo { link = 0, contato = 1, arquivo = 2, nota = 3 };
    static QList<Tipo> tipos();
    // Nothing outside 0..3.
    static std::optional<Tipo> tipoDe(int bruto);
    // "Link", "Contato", "Arquivo", "Nota" (translated).
    static QString rotulo(Tipo tipo);

    explicit CadastroDeAnexo(QObject *parent = nullptr);

    Tipo tipo() const { return m_tipo; }
    const QString &endereco() const { return m_endereco; }
    const QString &titulo() const { return m_titulo; }
    const Contato &contato() const { return m_contato; }
    const QString &numero() const { return m_numero; }
    const QString &tituloDaNota() const { return m_tituloDaNota; }
    const QString &textoDaNota() const { return m_textoDaNota; }
    bool noCorpoDaNota() const { return m_noCorpoDaNota; }
    const QList<Contato> &parecidos() const { return m_parecidos; }
    std::optional<int> parecidoEmFoco() const { return m_parecidoEmFoco; }
    const std::optional<QString> &erro() const { return m_erro; }
    std::optional<int> pedirCampo() const { return m_pedirCampo; }
    int trocouDeTipo() const { return m_trocouDeTipo; }
    const QList<Contato> &todos() const { return m_todos; }
    const QSet<QString> &jaNoProjeto() const { return m_jaNoProjeto; }

    // A different kind clears the error and the highlight and raises `trocouDeTipo`.
    void setTipo(Tipo tipo);
    void setEndereco(const QString &endereco);
    void setTitulo(const QString &titulo);
    // A different name recomputes the similar contacts.
    void setContato(const Contato &contato);
    void setNumero(const QString &numero);
    void setTituloDaNota(const QString &titulo);
    void setTextoDaNota(const QString &texto);
    void setNoCorpoDaNota(bool noCorpo);
    void setErro(const std::optional<QString> &erro);
    void setPedirCampo(std::optional<int> passo);

    // The highlighted similar contact, if any.
    std::optional<Contato> parecidoAtual() const;

    // Resets the form for a new registration into the project; an empty address takes the
    // web link on the clipboard, if there is one.
    void comecar(Tipo tipo, const QString &projeto, const QString &endereco);
    // Moves the highlight among the similar contacts; false leaves the key to the text field.
    bool andarNosParecidos(int passo);

    // The web link ("http://" or "https://") the clipboard's text holds, as stored.
    static std::optional<QString> linkCopiado(const QMimeData *area);
    // The application's clipboard; null without a GUI application.
    static const QMimeData *areaGeral();

signals:
    void mudou();

private:
    void atualizarParecidos();
    template <typename T>
    void trocar(T &campo, const T &valor);

    Tipo m_tipo = Tipo::link;
    QString m_endereco;
    QString m_titulo;
    Contato m_contato;
    QString m_numero;
    QString m_tituloDaNota;
    QString m_textoDaNota;
    bool m_noCorpoDaNota = false;
    QList<Contato> m_parecidos;
    std::optional<int> m_parecidoEmFoco;
    std::optional<QString> m_erro;
    std::optional<int> m_pedirCampo;
    int m_trocouDeTipo = 0;
    QList<Contato> m_todos;
    QSet<QString> m_jaNoProjeto;
};
