#pragma once

#include "ui/window/document_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QPushButton;
class QStackedLayout;

/// The right-hand column: it holds every tool page and shows the panel of the current one.
class CAdjustmentWidget : public QWidget
{
    Q_OBJECT

public:
    CAdjustmentWidget(QWidget* parent, ui::DocumentState& state);

    void addPage(ui::Page page, std::unique_ptr<ui::ToolPage> tool);
    void removePages() { m_pages.clear(); }

    /// Null when the page is not installed or not of that kind.
    template <typename Kind = ui::ToolPage>
    Kind* page(ui::Page which) const
    {
        const auto found = m_pages.find(which);
        return found == m_pages.end() ? nullptr : dynamic_cast<Kind*>(found->second.get());
    }

    /// The current page, if it is of that kind.
    template <typename Kind>
    Kind* currentAs() const
    {
        return page<Kind>(m_state.page());
    }

    ui::ToolPage& current() const { return *page(m_state.page()); }

    /// Tells every page something, and keeps what they report meanwhile from changing the document's flags.
    void forEachPage(const std::function<void(ui::ToolPage&)>& tell);

    /// Makes a page current without any page being left.
    void showFirstPage(ui::Page page);

    /// Leaves the current page, emptying its view, and enters another.
    void setCurrentPage(ui::Page page);

    /// Resets every panel.
    void initAdjustment();

    /// The mask keeps the pointer from the panel while there is nothing to work on. A control of the panel that has
    /// the focus gets it back when the panel is enabled again, so that the keyboard goes on where it was.
    void setAdjustmentEnabled(bool enabled);
    void fitMask();

signals:
    void maskClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ui::DocumentState& m_state;
    std::map<ui::Page, std::unique_ptr<ui::ToolPage>> m_pages;
    QWidget* m_panels;
    QStackedLayout* m_stack;
    QPushButton* m_mask;
    QPointer<QWidget> m_refocus;
};
