// The Body dialog: a BODY start tag from a background graphic and up to four
// colours, wrapped with "</BODY>" around the selection.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

#include <array>
#include <memory>

namespace Ui {
class BodyDialog;
}
struct APPDATA;
struct RINGFILE;

// The colours in the order of their check boxes.
enum BodyColour { BgColour, TextColour, LinkColour, VisitedLinkColour, BodyColourCount };

struct BodyFields {
    QString background;
    std::array<bool, BodyColourCount> used{};
    std::array<QRgb, BodyColourCount> colours{0xCCCCCC, 0x000000, 0x000080, 0x800080};
};

// The sixteen colours to pick from, row by row (four rows of four).
const std::array<QRgb, 16> &bodyPalette();

// The start tag, ending in a line break; colours as six hexadecimal digits, red first.
QString bodyStartTag(const BodyFields &fields);

class BodyDialog : public QDialog {
    Q_OBJECT

public:
    // app gives the Find button its file pattern and the base of relative links.
    BodyDialog(APPDATA &app, const RINGFILE *doc, QWidget *parent = nullptr);
    ~BodyDialog() override;

    [[nodiscard]] BodyFields fields() const;

private:
    void find();
    void colourRowPicked(int row);
    void paletteItemPicked(int row, int column);

    APPDATA &m_app;
    const RINGFILE *m_doc; // where the links are made relative to
    std::unique_ptr<Ui::BodyDialog> m_ui;
};

// CmdPageBody: runs the dialog and wraps the selection in the start tag and "</BODY>\n".
void runBodyDialog(APPDATA &app, RINGFILE *doc);
