#include "editor/editwidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>

namespace {

// QScintilla's accessible text counts the characters from the start of the
// text to the cursor on every move and every change: 10 ms a megabyte, at
// each key. Without assistive technology running, nobody reads it, and the
// edit widget gets a plain accessible of its own instead.
QAccessibleInterface *plainAccessible(const QString &className, QObject *object)
{
    // Factories are asked for every object by each class name up its chain; only the
    // Scintilla widget's own name may lead to a cast, as other objects (the web view's
    // items among them) can be asked about half built.
    if (className != QLatin1String("QsciScintilla") || !object || !object->isWidgetType())
        return nullptr;
    auto *widget = dynamic_cast<EditWidget *>(static_cast<QWidget *>(object));
    if (!widget || QAccessible::isActive())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::EditableText);
}

} // namespace

EditWidget::EditWidget(QWidget *parent) : QsciScintilla(parent)
{
    // Installed after QScintilla's own factory, so asked before it.
    static const bool installed = [] {
        QAccessible::installFactory(plainAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

QByteArray EditWidget::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    QByteArray text = QsciScintilla::fromMimeData(source, rectangular);
    if (m_incoming)
        m_incoming(text);
    return text;
}

QMimeData *EditWidget::toMimeData(const QByteArray &text, bool rectangular) const
{
    return QsciScintilla::toMimeData(m_outgoing ? m_outgoing(text) : text, rectangular);
}

QByteArray EditWidget::clipboardText(bool *rectangular) const
{
    const QMimeData *source = QApplication::clipboard()->mimeData();
    *rectangular = false;
    if (!source || !canInsertFromMimeData(source))
        return QByteArray();
    return QsciScintilla::fromMimeData(source, *rectangular);
}
