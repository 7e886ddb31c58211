/*
 * Watches the edit's document and removes the surplus from the end of whatever was just added.
 */
#include "dialogs/plaintextlimit.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

PlainTextLimit::PlainTextLimit(QPlainTextEdit *edit, int limit) : QObject(edit), m_edit(edit), m_limit(limit)
{
    connect(edit->document(), &QTextDocument::contentsChange, this, &PlainTextLimit::contentsChanged);
}

void PlainTextLimit::contentsChanged(int position, int, int added)
{
    QTextDocument *document = m_edit->document();
    // characterCount() holds one paragraph separator past the end of the text.
    const int over = document->characterCount() - 1 - m_limit;
    if (over <= 0 || added <= 0)
        return;
    // The added count can include the final separator, so the end is held to the real text. With a
    // limit of 10, pasting 5 characters at 3 into 8 makes 13: over is 3, end is 8, and 5 to 8 is
    // cut.
    const int end = qMin(position + added, document->characterCount() - 1);
    QTextCursor cursor(document);
    cursor.setPosition(qMax(position, end - over));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}
