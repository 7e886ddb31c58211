// The Head dialog: a HEAD element from a title, a base URL and other head tags.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class HeadDialog;
}
struct APPDATA;
struct RINGFILE;

struct HeadFields {
    QString title;
    QString baseUrl;
    QString otherTags;
};

// The HEAD element, one line per element; with lowercase every tag (also those
// in otherTags) comes out in lower case, quoted values and the title text not.
QString headMarkup(const HeadFields &fields, bool lowercase);

class HeadDialog : public QDialog {
    Q_OBJECT

public:
    explicit HeadDialog(QWidget *parent = nullptr);
    ~HeadDialog() override;

    void setOtherTags(const QString &text);
    void setRequiredHighlighted(bool on);
    [[nodiscard]] HeadFields fields() const;

private:
    std::unique_ptr<Ui::HeadDialog> m_ui;
};

// CmdPageHead: runs the dialog and puts the element in place of the selection,
// which the dialog offers as the other tags.
void runHeadDialog(APPDATA &app, RINGFILE *doc);
