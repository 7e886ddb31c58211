#include "markup/specialcharsdialog.h"

#include "markup/specialcharslist.h"
#include "ui_specialchars.h"

#include <QFontDatabase>

namespace {

int &rememberedView()
{
    static int view = ViewBoth;
    return view;
}

} // namespace

SpecialCharsDialog::SpecialCharsDialog(const CHARTABLES *tables, Inserter insert, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SpecialCharsDialog>()), m_tables(tables),
      m_insert(std::move(insert))
{
    m_ui->setupUi(this);

    // Monospaced, so that the columns of the table lines line up.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_ui->characters->setFont(fixed);
    const QFontMetrics metrics(fixed);
    m_ui->characters->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('M')) * 48,
                                     metrics.lineSpacing() * 18);

    const struct {
        QRadioButton *button;
        int view;
    } views[] = {
        {m_ui->viewForeign, ViewForeign}, {m_ui->viewSymbols, ViewSymbols}, {m_ui->viewBoth, ViewBoth}};
    for (const auto &v : views) {
        v.button->setChecked(v.view == rememberedView());
        connect(v.button, &QRadioButton::clicked, this, [this, view = v.view] { chooseView(view); });
    }
    connect(m_ui->okButton, &QPushButton::clicked, this, &SpecialCharsDialog::insertSelected);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &SpecialCharsDialog::reject);
    // Enter on the list reaches the default button (OK); only the double click needs its own path.
    connect(m_ui->characters, &QListWidget::itemDoubleClicked, this, &SpecialCharsDialog::insertSelected);

    // Focus given to the dialog lands in the list, so the arrow keys work at once.
    setFocusProxy(m_ui->characters);
    fillList();
}

SpecialCharsDialog::~SpecialCharsDialog() = default;

int SpecialCharsDialog::view()
{
    return rememberedView();
}

void SpecialCharsDialog::chooseView(int view)
{
    if (view == rememberedView())
        return;
    rememberedView() = view;
    fillList();
}

void SpecialCharsDialog::fillList()
{
    m_ui->characters->clear();
    m_ui->characters->addItems(specialCharsLines(m_tables, rememberedView()));
}

void SpecialCharsDialog::insertSelected()
{
    const QList<QListWidgetItem *> selected = m_ui->characters->selectedItems();
    if (selected.isEmpty())
        return;
    const QString entity = entityOfLine(selected.first()->text());
    if (!entity.isNull() && m_insert)
        m_insert(entity);
}
