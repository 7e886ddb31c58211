/*
 * Composes a BODY start tag with an optional background and colours and wraps the selection in it.
 * Two swatch grids work on each other: picking an attribute row selects its colour in the palette,
 * and picking a palette item recolours the selected row. The attribute grid holds the chosen
 * colours until fields() reads them, and the check boxes decide which of them bodyStartTag()
 * writes.
 */
#include "dialogs/bodydialog.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "dialogs/dialogsupport.h"
#include "editor/editcontrol.h"
#include "markup/taginsertion.h"
#include "ring/ringfile.h"
#include "ui_bodydialog.h"

namespace {

constexpr int kPaletteSide = 4;

// The order is shared with the rows of the attribute grid, the check boxes in fields() and the
// arrays of BodyFields; change them together. Each string leaves its quote open for bodyStartTag()
// to close.
const char *const kColourAttributes[BodyColourCount] = {" BGCOLOR=\"#", " TEXT=\"#", " LINK=\"#",
                                                        " VLINK=\"#"};

} // namespace

const std::array<QRgb, 16> &bodyPalette()
{
    // Listed row by row for a grid of kPaletteSide by kPaletteSide, so the number of entries must
    // stay its square.
    static const std::array<QRgb, 16> palette{0x000000, 0x808080, 0xCCCCCC, 0xFFFFFF, //
                                              0xFFFF00, 0x808000, 0xFF0000, 0x800000, //
                                              0xFF00FF, 0x800080, 0x0000FF, 0x000080, //
                                              0x00FFFF, 0x008080, 0x00FF00, 0x008000};
    return palette;
}

QString bodyStartTag(const BodyFields &fields)
{
    QString tag = QStringLiteral("<BODY");
    if (!fields.background.isEmpty())
        tag += QStringLiteral(" BACKGROUND=\"") + fields.background + QLatin1Char('"');
    for (int i = 0; i < BodyColourCount; ++i) {
        if (!fields.used[i])
            continue;
        // The mask drops the alpha byte, and the padding keeps six digits: 0xFF000080 comes out as
        // 000080.
        tag += QLatin1String(kColourAttributes[i]) +
               QStringLiteral("%1").arg(fields.colours[i] & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper() +
               QLatin1Char('"');
    }
    return tag + QStringLiteral(">\n");
}

BodyDialog::BodyDialog(APPDATA &app, const RINGFILE *doc, QWidget *parent)
    : QDialog(parent), m_app(app), m_doc(doc), m_ui(std::make_unique<Ui::BodyDialog>())
{
    m_ui->setupUi(this);
    m_ui->backgroundGraphic->setMinimumWidth(fontMetrics().averageCharWidth() * 40);

    // A default BodyFields supplies the starting colours, so they are defined in one place.
    const BodyFields defaults;
    m_ui->attributeColours->setGridSize(BodyColourCount, 1);
    for (int row = 0; row < BodyColourCount; ++row)
        m_ui->attributeColours->setColour(row, 0, defaults.colours[row]);
    m_ui->colourPalette->setGridSize(kPaletteSide, kPaletteSide);
    // Index 6 goes to row 1, column 2, and shows 0xFF0000.
    for (int i = 0; i < int(bodyPalette().size()); ++i)
        m_ui->colourPalette->setColour(i / kPaletteSide, i % kPaletteSide, bodyPalette()[i]);
    // Done before the signals are connected, so this first selection runs none of the handlers
    // below.
    m_ui->colourPalette->select(0, 2);

    connect(m_ui->findButton, &QPushButton::clicked, this, &BodyDialog::find);
    connect(m_ui->attributeColours, &SwatchGrid::picked, this,
            [this](int row, int) { colourRowPicked(row); });
    connect(m_ui->colourPalette, &SwatchGrid::picked, this, &BodyDialog::paletteItemPicked);
}

BodyDialog::~BodyDialog() = default;

BodyFields BodyDialog::fields() const
{
    BodyFields f;
    f.background = m_ui->backgroundGraphic->text();
    const QCheckBox *checks[BodyColourCount] = {m_ui->bgcolorAttribute, m_ui->textAttribute,
                                                m_ui->linkAttribute, m_ui->vlinkAttribute};
    for (int i = 0; i < BodyColourCount; ++i) {
        f.used[i] = checks[i]->isChecked();
        // The colour is read for unchecked attributes too; used alone tells whether it counts.
        f.colours[i] = m_ui->attributeColours->colour(i, 0) & 0xFFFFFF;
    }
    return f;
}

void BodyDialog::find()
{
    const QString link = findFileLink(
        m_app, m_doc, this, optionText(m_app.options.graphicFilespec, sizeof m_app.options.graphicFilespec));
    if (!link.isEmpty())
        m_ui->backgroundGraphic->setText(link);
}

// Picking a colour row shows its colour in the palette, when the palette has it.
void BodyDialog::colourRowPicked(int row)
{
    int paletteRow = 0;
    int paletteColumn = 0;
    // A colour missing from the palette leaves the palette's selection as it was.
    if (m_ui->colourPalette->find(m_ui->attributeColours->colour(row, 0), &paletteRow, &paletteColumn))
        m_ui->colourPalette->select(paletteRow, paletteColumn);
}

void BodyDialog::paletteItemPicked(int row, int column)
{
    // Changes the colour only; the attribute still needs its check box ticked to be written.
    m_ui->attributeColours->setColour(m_ui->attributeColours->selectedRow(), 0,
                                      m_ui->colourPalette->colour(row, column));
}

void runBodyDialog(APPDATA &app, RINGFILE *doc)
{
    if (!doc)
        return;
    BodyDialog dialog(app, doc, app.client);
    if (app.prompts->runDialog(&dialog) != QDialog::Accepted)
        return;
    // The start tag is built in upper case, and the case option is passed on for wrapSelection()
    // to apply.
    wrapSelection(bodyStartTag(dialog.fields()), QStringLiteral("</BODY>\n"), doc->hwndEdit,
                  app.options.tagsLowercase);
}
