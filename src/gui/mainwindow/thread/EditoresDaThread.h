#pragma once

#include <functional>

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class CampoDeTexto;
class FaixaDeVoz;
class ModeloDaThread;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TextoEmEscrita;
struct Demanda;
struct ThreadDeDemandas;

// The editors of the timeline: the in-place editor of a hand-written record, the rework and
// addendum editor under a record, and the area under a record that holds that editor and the
// record's questions.
namespace EditoresDaThread {

// Views of neighbouring parts these pieces show; unset, nothing stands in their place.
// The removable chips of attached files (`daEscrita`: the editor's, else the composer's).
inline std::function<QWidget *(ModeloDaThread &, const QList<QUrl> &, bool daEscrita, QWidget *pai)>
    fichasDeAnexo;
// The approve, archive and delete questions asked under a record.
inline std::function<QWidget *(ModeloDaThread &, const Demanda &, QWidget *pai)> confirmacoes;

// The chips of the attachments in a scroller 38 high; null without attachments or chips.
QWidget *
fichasNumaFaixa(ModeloDaThread &thread, const QList<QUrl> &anexos, bool daEscrita, QWidget *pai);

// The field shows the holder's text and writes what is typed into it; only a text the model
// put in reloads the field, so typing announces nothing beyond the holder's `vazio`.
void observarTexto(CampoDeTexto *campo, TextoEmEscrita &fonte);

QWidget *editorNoLugar(ModeloDaThread &modelo, const Demanda &demanda, QWidget *pai);
QWidget *editorDaEscrita(ModeloDaThread &modelo, const Demanda &demanda, QWidget *pai);
QWidget *areaSobORegistro(ModeloDaThread &modelo,
                          const Demanda &demanda,
                          int nivel,
                          const ThreadDeDemandas &thread,
                          QWidget *pai);

} // namespace EditoresDaThread

// The rework or addendum editor under one record. It follows the model's dictation and
// attachments by itself; the block around it is built again when the editor opens or closes.
class EditorDaEscrita final : public QWidget
{
    Q_OBJECT

public:
    EditorDaEscrita(ModeloDaThread &modelo, const Demanda &demanda, QWidget *parent = nullptr);

    QLabel *pergunta() const { return m_pergunta; }
    CampoDeTexto *campo() const { return m_campo; }
    QPushButton *enviar() const { return m_enviar; }
    QPushButton *ditar() const { return m_ditar; }
    FaixaDeVoz *faixa() const { return m_faixa; }

private:
    void atualizar();

    ModeloDaThread &m_modelo;
    QString m_chave;
    QString m_referencia;
    QLabel *m_pergunta = nullptr;
    CampoDeTexto *m_campo = nullptr;
    QVBoxLayout *m_coluna = nullptr;
    QWidget *m_fichas = nullptr;
    QList<QUrl> m_anexosMostrados;
    FaixaDeVoz *m_faixa = nullptr;
    QPushButton *m_ditar = nullptr;
    QPushButton *m_enviar = nullptr;
};
