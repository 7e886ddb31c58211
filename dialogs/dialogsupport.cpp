/*
 * Helper functions for the markup dialogs: they turn a chosen file into a link and move text in
 * and out of fields without loss.
 */
#include "dialogs/dialogsupport.h"

#include "core/appdata.h"
#include "dialogs/relativelink.h"
#include "ring/filecommands.h"
#include "ring/ringfile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

QString linkBase(const APPDATA &app, const RINGFILE *doc)
{
    if (doc && !doc->fileName.isEmpty())
        return doc->fileName;
    return app.startDir;
}

QString findFileLink(APPDATA &app, const RINGFILE *doc, QWidget *owner, const QString &pattern)
{
    const QString base = linkBase(app, doc);
    QString chosen = fileDialog(app, owner, QStringLiteral("Find File..."), pattern, base);
    // A cancelled dialog must stop here, or the empty name would be made into a link.
    if (chosen.isEmpty())
        return QString();
    makeRelativeLink(base, chosen);
    return chosen;
}

void markRequired(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    label->setPalette(palette);
}

void offerText(QLineEdit *field, const QString &text)
{
    // Raised before setText, because a QLineEdit cuts text at the maximum length in force at that
    // moment.
    if (text.size() > field->maxLength())
        field->setMaxLength(int(text.size()));
    field->setText(text);
}

QString plainTextOf(const QPlainTextEdit *field)
{
    // Raw text separates paragraphs with U+2029, so that character alone has to become a line
    // break.
    QString text = field->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}
