/*
 * Builds an IMG tag from the dialog's fields and inserts it over the selection. A file name can be
 * typed, picked with the Find button or offered from a dropped file; each way changes the same
 * field, whose change signal looks up the GIF size. The selected text is proposed as the alternate
 * text. After acceptance the fields are read into an ImageFields value, and imageMarkup makes the
 * tag from that value alone.
 */
#include "dialogs/imagedialog.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "core/shell.h"
#include "dialogs/dialogsupport.h"
#include "dialogs/gifsize.h"
#include "dialogs/relativelink.h"
#include "editor/editcontrol.h"
#include "markup/taginsertion.h"
#include "ring/ringfile.h"
#include "ui_imagedialog.h"

namespace {

QString alignValue(ImageAlign align)
{
    switch (align) {
    case ImageAlign::Left:
        return QStringLiteral("LEFT");
    case ImageAlign::Middle:
        return QStringLiteral("MIDDLE");
    case ImageAlign::Right:
        return QStringLiteral("RIGHT");
    case ImageAlign::Top:
        return QStringLiteral("TOP");
    case ImageAlign::Bottom:
        return QStringLiteral("BOTTOM");
    // No alignment gives an empty string; imageMarkup tests for it first and writes no ALIGN at
    // all.
    case ImageAlign::None:
        break;
    }
    return QString();
}

} // namespace

QString imageMarkup(const ImageFields &fields, bool lowercase)
{
    QString tag = QStringLiteral("<IMG SRC=\"") + fields.fileName + QLatin1Char('"');
    if (!fields.altText.isEmpty())
        tag += QStringLiteral(" ALT=\"") + fields.altText + QLatin1Char('"');
    if (fields.align != ImageAlign::None)
        tag += QStringLiteral(" ALIGN=") + alignValue(fields.align);
    // The table fixes the order of the attributes. Width 88 and height 31 with both spaces 0 give
    // " WIDTH=88 HEIGHT=31".
    const std::pair<const char *, int> sizes[] = {{" WIDTH=", fields.width},
                                                  {" HEIGHT=", fields.height},
                                                  {" HSPACE=", fields.hspace},
                                                  {" VSPACE=", fields.vspace}};
    for (const auto &[attribute, value] : sizes) {
        if (value != 0)
            tag += QLatin1String(attribute) + QString::number(value);
    }
    if (fields.ismap)
        tag += QStringLiteral(" ISMAP");
    tag += QLatin1Char('>');
    if (lowercase)
        convertTagCase(tag, false);
    return tag;
}

ImageDialog::ImageDialog(APPDATA &app, const RINGFILE *doc, QWidget *parent)
    : QDialog(parent), m_app(app), m_doc(doc), m_ui(std::make_unique<Ui::ImageDialog>())
{
    m_ui->setupUi(this);
    m_ui->fileName->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    connect(m_ui->findButton, &QPushButton::clicked, this, &ImageDialog::find);
    // Connected before any name is put in, so a dropped file gets its size filled in just like a
    // typed one.
    connect(m_ui->fileName, &QLineEdit::textChanged, this, &ImageDialog::fileNameChanged);
}

ImageDialog::~ImageDialog() = default;

void ImageDialog::setFileName(const QString &fileName)
{
    m_ui->fileName->setText(fileName);
}

void ImageDialog::setAltText(const QString &text)
{
    // Goes through offerText because this text comes from the selection that the tag will replace.
    offerText(m_ui->altText, text);
}

void ImageDialog::setRequiredHighlighted(bool on)
{
    if (on)
        markRequired(m_ui->fileNameLabel);
}

ImageFields ImageDialog::fields() const
{
    ImageFields f;
    f.fileName = m_ui->fileName->text();
    f.altText = m_ui->altText->text();
    f.ismap = m_ui->ismap->isChecked();
    // With no alignment button checked, align keeps its initial None.
    if (m_ui->alignLeft->isChecked())
        f.align = ImageAlign::Left;
    else if (m_ui->alignMiddle->isChecked())
        f.align = ImageAlign::Middle;
    else if (m_ui->alignRight->isChecked())
        f.align = ImageAlign::Right;
    else if (m_ui->alignTop->isChecked())
        f.align = ImageAlign::Top;
    else if (m_ui->alignBottom->isChecked())
        f.align = ImageAlign::Bottom;
    f.width = m_ui->width->value();
    f.height = m_ui->height->value();
    f.hspace = m_ui->hspace->value();
    f.vspace = m_ui->vspace->value();
    return f;
}

void ImageDialog::find()
{
    const QString link = findFileLink(
        m_app, m_doc, this, optionText(m_app.options.graphicFilespec, sizeof m_app.options.graphicFilespec));
    // After a cancel the link is empty, and the name already in the field stays.
    if (!link.isEmpty())
        setFileName(link);
}

void ImageDialog::fileNameChanged(const QString &text)
{
    // Runs at every change of the name, so half-typed names are normal. When no size is found the
    // width and height stay as they are, and values entered by hand survive.
    if (const std::optional<QSize> size = gifSize(text)) {
        m_ui->width->setValue(size->width());
        m_ui->height->setValue(size->height());
    }
}

void runImageDialog(APPDATA &app, RINGFILE *doc)
{
    if (!doc)
        return;
    EditControl *edit = doc->hwndEdit;
    ImageDialog dialog(app, doc, app.client);
    dialog.setRequiredHighlighted(app.options.highlightRequired != 0);
    dialog.setAltText(edit->selectedText());
    if (!app.dropFileName.isEmpty()) {
        // A copy, because makeRelativeLink rewrites its argument and app.dropFileName should keep
        // the full path.
        QString link = app.dropFileName;
        makeRelativeLink(linkBase(app, doc), link);
        dialog.setFileName(link);
    }
    if (app.prompts->runDialog(&dialog) != QDialog::Accepted)
        return;

    const ImageFields fields = dialog.fields();
    if (fields.fileName.isEmpty() && app.options.requireRequired) {
        app.shell->showStatus(kRequiredMissing, 0);
        return;
    }
    // Taken before insert moves the selection. The opening part '<IMG SRC="' is ten characters
    // long, so start + 10 lies between the two quotes.
    const int start = edit->selection(EditControl::MinSel);
    edit->insert(imageMarkup(fields, app.options.tagsLowercase != 0));
    // Without a file name the cursor waits in the empty SRC value.
    if (fields.fileName.isEmpty())
        edit->setSelection(start + 10, start + 10);
}
