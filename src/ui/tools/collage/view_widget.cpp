/*
 * Keeps three collage canvases as overlapping children, shows the one that the mode picks, and
 * lays a hint over them. The widget's size goes to the canvases as a fit scale, after which they
 * are centred; a canvas that changes size by itself is centred again through the event filter. The
 * current canvas reports whether it is empty, which is passed on as a signal and repaints the
 * hint. A right click leads through the popup to the clipboard.
 */
#include "ui/tools/collage/view_widget.h"

#include "ui/kit/right_key_widget.h"
#include "ui/kit/skin.h"
#include "ui/tools/collage/free_view.h"
#include "ui/tools/collage/joint_view.h"
#include "ui/tools/collage/template_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <functional>

namespace {

// In the order that shownHint() counts on: the template's hint first, then the free layout's.
constexpr const char* kHints[] = {"/GrayTheme/Splice/standardTip", "/Splice/freetips"};

/// Paints the hint in its bottom left corner; the presses and drops go through it to what lies beneath.
class HintOverlay : public QWidget
{
public:
    HintOverlay(QWidget* parent, std::function<const char*()> hint) : QWidget(parent), m_hint(std::move(hint))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    /// Room for the larger of the hints.
    QSize sizeHint() const override
    {
        QSize size;
        for (const char* hint : kHints)
            size = size.expandedTo(ui::skinPixmap(hint).deviceIndependentSize().toSize());
        return size;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Asked for at each paint, so a change of mode or photos needs nothing but an update().
        if (const char* hint = m_hint()) {
            QPainter painter(this);
            ui::drawPicture(painter, QPointF(0, height() - ui::skinPixmap(hint).deviceIndependentSize().height()),
                            hint);
        }
    }

private:
    std::function<const char*()> m_hint;
};

} // namespace

// The hint is made after the canvases and so starts above them, since a new child goes on top of
// its siblings.
CSpliceViewWidget::CSpliceViewWidget(IEditorHub& hub, QWidget* parent)
    : QWidget(parent), m_templateView(new CSpliceView(this, hub)), m_jointView(new CSpliceJointView(this, hub)),
      m_freeView(new CSpliceFreeView(this, hub)), m_conjunction(new CImageConjunction(this)),
      m_copyPopup(new CRightKeyWidget(this)), m_canvases{m_templateView, m_jointView, m_freeView},
      m_hint(new HintOverlay(this, [this] { return shownHint(); }))
{
    setObjectName("SpliceViewWidget");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::ClickFocus);
    for (ui::CollageCanvas* canvas : std::as_const(m_canvases)) {
        canvas->installEventFilter(this);
        // A hidden canvas can empty too, as in clearData(), but only the current one speaks for
        // the page.
        connect(canvas, &ui::CollageCanvas::signalIsNull, this, [this, canvas](bool empty) {
            if (canvas == &current())
                emit photosChanged(!empty);
            update();
        });
    }
    connect(m_copyPopup, &CRightKeyWidget::signalCopyImage, this, &CSpliceViewWidget::onCopyImage);
    // Hides the two canvases that the starting mode does not show.
    setMode(m_mode);
}

void CSpliceViewWidget::setMode(ui::SpliceMode mode)
{
    // Stored first, because current() looks the canvas up by it.
    m_mode = mode;
    hideToolDialogs();
    for (ui::CollageCanvas* canvas : std::as_const(m_canvases))
        canvas->setVisible(canvas == &current());
    update();
}

void CSpliceViewWidget::clearData()
{
    for (ui::CollageCanvas* canvas : std::as_const(m_canvases))
        canvas->clearData();
}

void CSpliceViewWidget::hideToolDialogs()
{
    for (ui::CollageCanvas* canvas : std::as_const(m_canvases))
        canvas->hideToolDialog();
}

void CSpliceViewWidget::onCopyImage()
{
    // A template is copied as it is rendered, with or without photos.
    QGuiApplication::clipboard()->setImage(m_mode == ui::SpliceMode::Template ? m_templateView->renderedImage()
                                                                              : current().getCurrentImage());
}

void CSpliceViewWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && current().getIsSave())
        m_copyPopup->show(event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}

void CSpliceViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::colours().backdrop);
}

const char* CSpliceViewWidget::shownHint() const
{
    if (current().hasPhotos() || m_mode == ui::SpliceMode::Joint)
        return nullptr;
    return kHints[m_mode == ui::SpliceMode::Free ? 1 : 0];
}

void CSpliceViewWidget::resizeEvent(QResizeEvent*)
{
    // In the bottom left corner.
    const QSize hint = m_hint->sizeHint();
    m_hint->setGeometry(0, height() - hint.height(), hint.width(), hint.height());
    m_hint->raise();
    // Hidden canvases are scaled as well, since setMode() does not pass the size on when it shows
    // one.
    m_templateView->setFitScale(width(), height());
    m_freeView->setFitScale(width(), height());
    m_jointView->setFitScale(width(), height());
    centreCanvases();
}

bool CSpliceViewWidget::eventFilter(QObject*, QEvent* event)
{
    // The canvas already has its new size here, and false lets it handle the event itself.
    if (event->type() == QEvent::Resize)
        centreCanvases();
    return false;
}

// By hand: in a layout, the fixed sizes of the canvases would keep the window from shrinking.
void CSpliceViewWidget::centreCanvases()
{
    // A canvas wider than the widget hangs over equally on both sides: 1000 in 800 starts at -100.
    for (ui::CollageCanvas* canvas : std::as_const(m_canvases))
        canvas->move((width() - canvas->width()) / 2, (height() - canvas->height()) / 2);
}
