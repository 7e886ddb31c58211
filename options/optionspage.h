// A page of the options notebook: its form, filled from the options block,
// each control writing its option the moment it changes. There is no cancel.
#pragma once

#include <QWidget>

struct OPTIONS;
struct OptionsPageLayout;

class OptionsPage : public QWidget {
    Q_OBJECT

public:
    OptionsPage(OPTIONS &options, const OptionsPageLayout &layout, QWidget *parent = nullptr);

private:
    void fill();
    void connectControls();
    void refresh();

    OPTIONS &m_options;
    const OptionsPageLayout &m_layout;
};
