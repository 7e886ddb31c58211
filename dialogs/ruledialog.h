// The rule dialog: an HR tag from a width, an alignment and a height.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class RuleDialog;
}
struct APPDATA;
struct RINGFILE;

enum class RuleAlign { None, Left, Center, Right };

struct RuleFields {
    QString width; // as typed or set by the slider; empty: left out
    int size = 0;  // 0: left out
    RuleAlign align = RuleAlign::None;
};

// The width text of a slider position (0 to 10): tenths as a percentage, "" at 0.
QString ruleWidthText(int position);

// The HR tag; with lowercase everything in it comes out in lower case.
QString ruleMarkup(const RuleFields &fields, bool lowercase);

class RuleDialog : public QDialog {
    Q_OBJECT

public:
    explicit RuleDialog(QWidget *parent = nullptr);
    ~RuleDialog() override;

    [[nodiscard]] RuleFields fields() const;

private:
    std::unique_ptr<Ui::RuleDialog> m_ui;
};

// CmdPageRule: runs the dialog and puts the tag in place of the selection.
void runRuleDialog(APPDATA &app, RINGFILE *doc);
