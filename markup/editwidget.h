// The Scintilla widget of an edit control, which hears of the text a paste or
// a drop brings before Scintilla puts it in, and whose accessible text is
// QScintilla's only while assistive technology runs.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <functional>

class EditWidget : public QsciScintilla {
public:
    explicit EditWidget(QWidget *parent = nullptr);

    void setIncoming(std::function<void(const QByteArray &)> incoming) { m_incoming = std::move(incoming); }

protected:
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;

private:
    std::function<void(const QByteArray &)> m_incoming;
};
