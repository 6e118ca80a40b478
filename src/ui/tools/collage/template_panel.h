#pragma once

#include <QPushButton>
#include <QScrollArea>

class CSpliceView;
class QLabel;

/// The thumbnail of one template. Tab reaches it, and Space or Return presses it as the left button does.
class CSpliceTemplate : public QWidget
{
    Q_OBJECT

public:
    explicit CSpliceTemplate(const QIcon& picture);

    /// Sets or clears the mark of the current template.
    void updateBackground(bool selected);
    bool isSelected() const { return m_selected; }

signals:
    /// Pressed, while no other template is being rendered.
    void updateTemplate();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void press();

    QIcon m_picture;
    bool m_selected = false;
};

/// Shows the tag of a theme of templates. No themed templates are supplied, so the side panel keeps its group hidden.
class CTemplateTypeBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit CTemplateTypeBtn(QWidget* parent);

    /// Themes are numbered from 1 to 9; any other number clears the tag.
    void setIcon(int theme);

private:
    QLabel* m_tag;
};

/// A list with a button for each theme; hidden for the same reason.
class CTemplateTypeScrollArea : public QScrollArea
{
public:
    explicit CTemplateTypeScrollArea(QWidget* parent);
};

namespace ui {

/// The side panel's controls for template collages: the background colour and the list of templates.
class TemplatePanel : public QWidget
{
    Q_OBJECT

public:
    /// Lists the template folders of `resources`.
    TemplatePanel(CSpliceView& view, const QString& resources);

    /// Shows the first template.
    void showTemplate();

signals:
    void templateRead(int statisticsId);

private:
    /// False, with nothing changed, when the template cannot be read.
    bool install(int position);
    void onUpdateTemplate(int position);

    CSpliceView& m_view;
    QString m_resources;
    QScrollArea* m_list;
    QList<CSpliceTemplate*> m_thumbnails;
    QColor m_colour = Qt::white;
};

} // namespace ui
