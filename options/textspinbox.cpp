/*
 * Makes a spin box step through a list of texts, with the index as its value. The overrides
 * translate between index and text for QSpinBox, and the size hints add the room that its own
 * measuring misses.
 */
#include "options/textspinbox.h"

#include <QFontMetrics>
#include <QLineEdit>

TextSpinBox::TextSpinBox(QWidget *parent) : QSpinBox(parent)
{
    setRange(0, 0);
    // The texts are picked with the arrows, not typed.
    lineEdit()->setReadOnly(true);
}

void TextSpinBox::setTexts(const QStringList &texts)
{
    // Stored first, because setRange may already ask textFromValue for the texts.
    m_texts = texts;
    setRange(0, qMax(0, int(texts.size()) - 1));
    // The widest text decides the width.
    updateGeometry();
    // The value often stays 0 when the texts change, so the shown text is renewed explicitly.
    lineEdit()->setText(textFromValue(value()));
}

QSize TextSpinBox::sizeHint() const
{
    return QSpinBox::sizeHint() + QSize(extraWidth(), 0);
}

QSize TextSpinBox::minimumSizeHint() const
{
    return QSpinBox::minimumSizeHint() + QSize(extraWidth(), 0);
}

int TextSpinBox::extraWidth() const
{
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (const QString &text : m_texts)
        widest = qMax(widest, metrics.horizontalAdvance(text));
    // QSpinBox measures only the texts at both ends of its range. With widths 60, 80 and 50 it
    // allows for 60, so 20 are added. For an empty list value() yields empty strings and the
    // result is 0.
    const int measured = qMax(metrics.horizontalAdvance(m_texts.value(0)),
                              metrics.horizontalAdvance(m_texts.value(m_texts.size() - 1)));
    return qMax(0, widest - measured);
}

QString TextSpinBox::textFromValue(int value) const
{
    return m_texts.value(value);
}

int TextSpinBox::valueFromText(const QString &text) const
{
    // An unknown text gives -1 from indexOf, which becomes index 0.
    return qMax(0, int(m_texts.indexOf(text)));
}

QValidator::State TextSpinBox::validate(QString &text, int &) const
{
    return m_texts.contains(text) ? QValidator::Acceptable : QValidator::Invalid;
}
