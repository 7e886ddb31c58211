// The Image dialog: an IMG tag from a file name, an alternate text, an
// alignment, four sizes and the ISMAP flag. The size of a GIF file is filled
// in as its name is typed.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class ImageDialog;
}
struct APPDATA;
struct RINGFILE;

enum class ImageAlign { None, Left, Middle, Right, Top, Bottom };

struct ImageFields {
    QString fileName;
    QString altText;
    ImageAlign align = ImageAlign::None;
    int width = 0; // 0: left out, as are the other sizes
    int height = 0;
    int hspace = 0;
    int vspace = 0;
    bool ismap = false;
};

// The IMG tag; with lowercase the tag, its attribute names and the unquoted
// values come out in lower case (the quoted SRC and ALT values keep theirs).
QString imageMarkup(const ImageFields &fields, bool lowercase);

class ImageDialog : public QDialog {
    Q_OBJECT

public:
    // app gives the Find button its file pattern and the base of relative links.
    ImageDialog(APPDATA &app, const RINGFILE *doc, QWidget *parent = nullptr);
    ~ImageDialog() override;

    void setFileName(const QString &fileName);
    void setAltText(const QString &text);
    void setRequiredHighlighted(bool on);
    [[nodiscard]] ImageFields fields() const;

private:
    void find();
    void fileNameChanged(const QString &text);

    APPDATA &m_app;
    const RINGFILE *m_doc; // where the links are made relative to
    std::unique_ptr<Ui::ImageDialog> m_ui;
};

// CmdPageImage: runs the dialog over the current document and puts the tag in
// place of the selection. A dropped image (dropFileName) is offered as the
// file name, relative to the document.
void runImageDialog(APPDATA &app, RINGFILE *doc);
