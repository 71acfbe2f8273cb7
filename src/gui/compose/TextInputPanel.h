#pragma once

#include <functional>

#include <QList>
#include <QUrl>
#include <QWidget>

class TextInputModel;
class TextInputView;

// The floating text panel: frameless, above every window, taking the keyboard while it shows.
// Its content draws the rounded translucent background.
class TextInputPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit TextInputPanel(TextInputModel &model, QWidget *parent = nullptr);

    std::function<void(const QList<QUrl> &)> onPasteAttachments;
    std::function<void()> onExpandir;
    // Whether the desktop composites, asked at every opening (tests replace it).
    std::function<bool()> comComposicao;

    TextInputView *view() const { return m_view; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void recortar();

    TextInputView *m_view;
    // No compositor: the corners would come out black, so the panel is opaque and cut to
    // its rounded shape instead.
    bool m_opaco = false;
};
