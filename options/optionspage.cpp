/*
 * Ties the controls of one page to the options block by walking the page's tables twice: once to
 * show the stored values, once to connect each control to its field. Controls are found by object
 * name, so the names in the tables must match those in the form. Both the block and the layout are
 * held by reference and must outlive the page.
 */
#include "options/optionspage.h"

#include "options/optionspagelayout.h"
#include "options/textspinbox.h"
#include "options/utf8lengthvalidator.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

// The assertion is gone in release builds, where a misspelt name or a wrong type returns null and
// the caller dereferences it.
template <typename T> T *control(QWidget *page, const char *name)
{
    T *widget = page->findChild<T *>(QLatin1String(name));
    Q_ASSERT_X(widget, "OptionsPage", name);
    return widget;
}

} // namespace

OptionsPage::OptionsPage(OPTIONS &options, const OptionsPageLayout &layout, QWidget *parent)
    : QWidget(parent), m_options(options), m_layout(layout)
{
    layout.setupForm(this);
    // Filled before anything listens: filling the controls stores nothing.
    fill();
    connectControls();
    refresh();
}

void OptionsPage::fill()
{
    for (const OptionButton &button : m_layout.buttons) {
        const int value = m_options.*button.field;
        auto *widget = control<QAbstractButton>(this, button.control);
        // A radio button is only ever checked here, never unchecked. With followLinks at 2,
        // followAllLinks is checked; a value that no button has leaves the group as the form set
        // it.
        if (button.value == kCheckBox)
            widget->setChecked(value != 0);
        else if (value == button.value)
            widget->setChecked(true);
    }
    for (const OptionChoice &choice : m_layout.choices) {
        auto *spin = control<TextSpinBox>(this, choice.control);
        // The texts set the range, so they must come before the value: in the initial range of 0
        // to 0, an index of 2 would be cut to 0.
        spin->setTexts(choice.texts);
        spin->setValue(m_options.*choice.field);
    }
    for (const OptionText &text : m_layout.texts) {
        auto *field = control<QLineEdit>(this, text.control);
        field->setMaxLength(text.limit);
        // One byte of the field is left for the terminating null. The entry field owns the
        // validator.
        field->setValidator(new Utf8LengthValidator(text.fieldSize - 1, field));
        field->setText(optionText(text.field(m_options), text.fieldSize));
    }
}

void OptionsPage::connectControls()
{
    for (const OptionButton &button : m_layout.buttons) {
        // The handler refers to the table entry itself, not to a copy, so the layout's vectors
        // must not change while the page exists.
        connect(control<QAbstractButton>(this, button.control), &QAbstractButton::toggled, this,
                [this, &button](bool checked) {
                    storeButton(m_options, button, checked);
                    refresh();
                });
    }
    for (const OptionChoice &choice : m_layout.choices) {
        connect(control<TextSpinBox>(this, choice.control), qOverload<int>(&QSpinBox::valueChanged), this,
                [this, &choice](int index) {
                    m_options.*choice.field = index;
                    refresh();
                });
    }
    for (const OptionText &text : m_layout.texts) {
        connect(control<QLineEdit>(this, text.control), &QLineEdit::textChanged, this,
                [this, &text](const QString &value) {
                    storeText(m_options, text, value);
                    refresh();
                });
    }
}

void OptionsPage::refresh()
{
    if (m_layout.refresh)
        m_layout.refresh(this, m_options);
}
