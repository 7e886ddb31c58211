// The Scintilla widget of an edit control, which hears of the text a paste or
// a drop brings before Scintilla puts it in, has the last word on the text a
// copy or a drag takes out, and whose accessible text is QScintilla's only
// while assistive technology runs.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <functional>

class EditWidget : public QsciScintilla {
public:
    explicit EditWidget(QWidget *parent = nullptr);

    void setIncoming(std::function<void(const QByteArray &)> incoming) { m_incoming = std::move(incoming); }
    void setOutgoing(std::function<QByteArray(QByteArray)> outgoing) { m_outgoing = std::move(outgoing); }
    // The text a paste would bring, null when the clipboard holds none.
    QByteArray clipboardText(bool *rectangular) const;

protected:
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;
    [[nodiscard]] QMimeData *toMimeData(const QByteArray &text, bool rectangular) const override;

private:
    std::function<void(const QByteArray &)> m_incoming;
    std::function<QByteArray(QByteArray)> m_outgoing;
};
