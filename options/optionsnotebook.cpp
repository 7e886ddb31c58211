#include "options/optionsnotebook.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "options/optionspage.h"
#include "options/optionspagelayout.h"

#include "ui_optionsnotebook.h"

OptionsNotebook::OptionsNotebook(OPTIONS &options, NotebookHooks hooks, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::OptionsNotebook>()), m_hooks(std::move(hooks))
{
    m_ui->setupUi(this);
    const std::vector<OptionsPageLayout> &layouts = optionsPageLayouts();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const OptionsPageLayout &layout = layouts[i];
        QWidget *page = nullptr;
        if (int(i) == kProcsPage && m_hooks.procsPage)
            page = m_hooks.procsPage(m_ui->pages);
        else
            page = new OptionsPage(options, layout, m_ui->pages);
        m_ui->pages->addTab(page, layout.tabText);
    }
    // The pages came after the buttons: Tab goes from the tabs into the page
    // shown and only then on to the buttons at the foot.
    QWidget::setTabOrder(previousInFocusChain(), m_ui->okButton);
    QWidget::setTabOrder(m_ui->okButton, m_ui->helpButton);
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->pages, &QTabWidget::currentChanged, this, &OptionsNotebook::showStatus);
    showStatus(0);
}

OptionsNotebook::~OptionsNotebook() = default;

QTabWidget *OptionsNotebook::notebook() const
{
    return m_ui->pages;
}

QString OptionsNotebook::statusText() const
{
    return m_ui->statusText->text();
}

void OptionsNotebook::showStatus(int page)
{
    const std::vector<OptionsPageLayout> &layouts = optionsPageLayouts();
    if (page >= 0 && page < int(layouts.size()))
        m_ui->statusText->setText(layouts[page].statusText);
}

void OptionsNotebook::done(int result)
{
    // Accepting and rejecting both end here. The flag is set before the hook runs, so a second
    // call, even from within the hook, does not run it again.
    if (!m_closed) {
        m_closed = true;
        if (m_hooks.onClose)
            m_hooks.onClose();
    }
    QDialog::done(result);
}

void runOptionsNotebook(APPDATA &app, const NotebookHooks &hooks)
{
    OptionsNotebook notebook(app.options, hooks, app.client);
    app.prompts->runDialog(&notebook);
}
