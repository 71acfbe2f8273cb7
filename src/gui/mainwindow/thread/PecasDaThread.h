#pragma once

#include <functional>
#include <memory>
#include <optional>

class ModeloDaThread;
class QDate;
class QDateTime;
class QString;
class QWidget;
struct Demanda;
struct ThreadDeDemandas;

// The pieces of the thread column that are built apart from the timeline: the bars, the
// editors and the composer. The timeline leaves a slot for each and fills it with what the
// matching function returns; one that returns null leaves the slot empty.
//
// Every function gets the thread column's model and the parent to create its widget under,
// and returns a new widget (the slot owns it). A piece is built again whenever the conversation
// block holding it is rebuilt: when one of the block's records changes, or when a model field
// the block shows changes for one of its records (focus, editing, date popover, confirmations,
// stopping, the search highlight, link hints, the width thresholds of the bars). Between
// rebuilds a piece may observe the model itself. Texts being typed live in the model
// (`escrita`, `reescrita`, `novaNaThread`), so a rebuilt piece loses nothing.
class PecasDaThread
{
public:
    virtual ~PecasDaThread() = default;

    // Under a record of a manual thread, and under a hand-written comment of an agent
    // thread: the rework/addendum editor when it is open there and the record's inline
    // confirmations. Placed with the leading inset of `nivel` × 18 already applied.
    virtual QWidget *areaSobORegistro(ModeloDaThread &,
                                      const Demanda &,
                                      int nivel,
                                      const ThreadDeDemandas &,
                                      QWidget *pai) const = 0;
    // In place of a hand-written record's text while `editandoNo` names it: the in-place
    // editor over `reescrita`.
    virtual QWidget *editorNoLugar(ModeloDaThread &, const Demanda &, QWidget *pai) const = 0;
    // In the header of a focused comment's request bubble: the record action bar.
    virtual QWidget *
    barraDoRegistro(ModeloDaThread &, const Demanda &, bool comRotulo, QWidget *pai) const = 0;
    // In the agent report bubble: the agent action bar.
    virtual QWidget *
    barraDoAgente(ModeloDaThread &, const Demanda &, bool comRotulo, QWidget *pai) const = 0;
    // In the agent report bubble while `escrevendoEm` names the record: the rework/addendum
    // editor.
    virtual QWidget *editorDaEscrita(ModeloDaThread &, const Demanda &, QWidget *pai) const = 0;
    // The composer's content at the foot of the column, built once per thread shown (again
    // when another thread is selected, unless `compositorParaOutraThread` takes the one
    // there). When the model asks for the composer's focus the column gives the keyboard to
    // this widget: set its focus proxy to the text field.
    virtual QWidget *compositor(ModeloDaThread &, const ThreadDeDemandas &, QWidget *pai) const = 0;
    // Hands the composer built for one thread over to another, when it would look and act as
    // one built for that thread: true when it did; false builds a new one.
    virtual bool compositorParaOutraThread(QWidget *compositor, const ThreadDeDemandas &) const = 0;

    // Views of neighbouring parts of the application that the column shows.
    // The day's calendar events, at the top of a Diary day's timeline and in an empty day.
    virtual QWidget *eventosDoDia(const QDate &dia, double escala, QWidget *pai) const = 0;
    // The research agent's pending-question cards, in today's Diary day.
    virtual QWidget *cartoesDoAgenteDePesquisa(QWidget *pai) const = 0;
    // The read-only mission panel of a record whose text holds a mission block; null when
    // the text holds none.
    virtual QWidget *painelDaMissao(const QString &texto, QWidget *pai) const = 0;
    // The record's date-and-time picker shown in its popover; `mudada` offers to go back to
    // the logged time (a null date).
    virtual QWidget *dataDoRegistro(const QDateTime &inicial,
                                    bool mudada,
                                    std::function<void(const std::optional<QDateTime> &)> aoGravar,
                                    std::function<void()> aoCancelar,
                                    QWidget *pai) const = 0;

    // The pieces every window uses.
    static std::shared_ptr<const PecasDaThread> padrao();
};
