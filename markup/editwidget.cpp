/*
 * Hands pasted or dropped bytes to the m_incoming callback, if set, and returns them unchanged.
 */
#include "markup/editwidget.h"

QByteArray EditWidget::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    const QByteArray text = QsciScintilla::fromMimeData(source, rectangular);
    if (m_incoming)
        m_incoming(text);
    return text;
}
