// The definition dialog: a definition-list entry from a term and its definition.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DefinitionDialog;
}
class PlainTextLimit;
struct APPDATA;
struct RINGFILE;

struct DefinitionFields {
    QString term;
    QString definition;
};

// "<DT>", the term, "<DD>", the definition, with no line breaks added; with
// lowercase every tag (also those typed in the fields) in lower case.
QString definitionMarkup(const DefinitionFields &fields, bool lowercase);

class DefinitionDialog : public QDialog {
    Q_OBJECT

public:
    // The longest definition that can be typed.
    static constexpr int kDefinitionLimit = 64500;

    explicit DefinitionDialog(QWidget *parent = nullptr);
    ~DefinitionDialog() override;

    // The proposed definition; a longer one than the limit is kept whole.
    void setDefinition(const QString &text);
    void setRequiredHighlighted(bool on);
    [[nodiscard]] DefinitionFields fields() const;

private:
    std::unique_ptr<Ui::DefinitionDialog> m_ui;
    PlainTextLimit *m_limit;
};

// CmdPageDefinitionTerm: runs the dialog and puts the entry in place of the selection,
// which the dialog offers as the definition.
void runDefinitionDialog(APPDATA &app, RINGFILE *doc);
