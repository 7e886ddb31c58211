// The Anchor dialog: an A element from a link target, a name for the spot and
// the anchor text.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class AnchorDialog;
}
struct APPDATA;
struct RINGFILE;

struct AnchorFields {
    QString target;
    QString name;
    QString text;
};

// The URL scheme prefixes offered in the link target's list.
QStringList urlSchemes();

// The A element; with lowercase its tags come out in lower case (quoted values
// and the anchor text keep theirs).
QString anchorMarkup(const AnchorFields &fields, bool lowercase);

class AnchorDialog : public QDialog {
    Q_OBJECT

public:
    // app gives the Find button its file pattern and the base of relative links.
    AnchorDialog(APPDATA &app, const RINGFILE *doc, QWidget *parent = nullptr);
    ~AnchorDialog() override;

    void setTarget(const QString &target);
    void setAnchorText(const QString &text);
    [[nodiscard]] AnchorFields fields() const;

private:
    void find();

    APPDATA &m_app;
    const RINGFILE *m_doc; // where the links are made relative to
    std::unique_ptr<Ui::AnchorDialog> m_ui;
};

// CmdPageAnchor: runs the dialog over the current document and puts the element
// in place of the selection. A file dropped for a link (dropFileName) is
// offered as the target, relative to the document.
void runAnchorDialog(APPDATA &app, RINGFILE *doc);
