/*
 * Shows eight built-in graphic texts as picture tiles and passes on the files of the one chosen.
 * CMaterialBroswer gives each tile a list of five paths, and gives it anew for the other skin. A
 * chosen tile announces itself through the signal pool, by which the other tiles of its kind drop
 * their pressed look, and then reports the last two paths, which the browser forwards.
 */
#include "ui/tools/text/material_browser.h"

#include "ui/kit/keyboard.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/skin.h"

#include <QDomDocument>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int kPageSize = 8;
constexpr int kColumns = 2;
constexpr QSize kTileSize(106, 86);

// Places in the list that initNativePara() builds, so both must keep the same order. Whatever
// stands from FirstReported on is sent out by choose().
enum InfoField { NormalPicture, HoverPicture, PressedPicture, FirstReported, InfoSize = 5 };

} // namespace

CSourceThumbnaiWidget::CSourceThumbnaiWidget(UpdateModelType kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setFixedSize(kTileSize);
    // Makes Qt repaint the tile when the pointer enters or leaves, on which the hover picture
    // depends.
    setAttribute(Qt::WA_Hover);
    ui::takePresses(
        *this, [this] { choose(); }, true);
    connect(CSignalPool::getSingleton(), &CSignalPool::signalShowThumbnailSelectF, this,
            [this](const CSourceThumbnaiWidget* chosen, UpdateModelType chosenKind) {
                // The sender hears its own signal too and must skip it, or it would lose the
                // pressed state it has just set.
                if (chosen != this && chosenKind == m_kind)
                    resetInterface();
            });
}

void CSourceThumbnaiWidget::setLocalInfo(const QStringList& info)
{
    // Only the normal picture is looked for on disk or in the resources. An emptied tile draws
    // nothing and ignores presses. m_pressed is left alone, so a chosen tile still looks chosen
    // after a change of skin.
    m_info = info.size() == InfoSize && QFile::exists(info[NormalPicture]) ? info : QStringList();
    update();
}

void CSourceThumbnaiWidget::resetInterface()
{
    m_pressed = false;
    update();
}

void CSourceThumbnaiWidget::paintEvent(QPaintEvent*)
{
    if (m_info.isEmpty())
        return;
    QPainter painter(this);
    ui::drawPicture(painter, {}, m_info[m_pressed ? PressedPicture : underMouse() ? HoverPicture : NormalPicture]);
}

void CSourceThumbnaiWidget::choose()
{
    if (m_info.isEmpty())
        return;
    m_pressed = true;
    update();
    CSignalPool::getSingleton()->emitShowThumbnailSelectF(this, m_kind);
    emit signalpressReturnInfo(m_info.mid(FirstReported), 0);
}

CMaterialBroswer::CMaterialBroswer(QWidget* parent, UpdateModelType kind) : QWidget(parent)
{
    setObjectName("MaterialBroswer");
    setAttribute(Qt::WA_StyledBackground);
    auto* tileArea = new QWidget(this);
    tileArea->setObjectName("scrollAreaWidgetContents");
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tileArea);
    auto* grid = new QGridLayout(tileArea);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int place = 0; place < kPageSize; ++place) {
        auto* tile = new CSourceThumbnaiWidget(kind, tileArea);
        tile->setAccessibleName(tr("Graphic text %1").arg(place + 1));
        // Filled row by row: place 5 goes to row 2, column 1.
        grid->addWidget(tile, place / kColumns, place % kColumns);
        m_tiles << tile;
        connect(tile, &CSourceThumbnaiWidget::signalpressReturnInfo, this, &CMaterialBroswer::signalpressReturnInfo);
    }
    ui::followSkin(this, [this, tileArea] {
        // The background picture shows between the tiles in the Gray skin; in the Black one the tiles lie on dark.
        tileArea->setStyleSheet(QString("#scrollAreaWidgetContents { background-color: %1; border: 0; }")
                                    .arg(bGaryTheme ? "transparent" : "rgb(30, 30, 30)"));
        initNativePara();
    });
}

void CMaterialBroswer::initNativePara()
{
    const QString folder =
        QString(":/res/tarnwick/Images/%1/Font/graphicFont/").arg(bGaryTheme ? "GrayTheme" : "BlackTheme");
    // File names count from 1, so place 0 takes GS1_default.png, GS1_hover.png, GS1_checked.png,
    // GB1.png and GB1.xml.
    for (int place = 0; place < m_tiles.size(); ++place) {
        QStringList info;
        for (const char* name : {"GS%1_default.png", "GS%1_hover.png", "GS%1_checked.png", "GB%1.png", "GB%1.xml"})
            info << folder + QString(name).arg(place + 1);
        m_tiles[place]->setLocalInfo(info);
    }
}

// Reads the `size` attributes of the elements inside the root's first child, in document order. An
// element without one is skipped and a text that is no whole number counts as 0, so the list may
// be shorter than four and its length needs checking before use.
QList<int> CMaterialBroswer::xmlFileResolution(const QString& path)
{
    QFile file(path);
    QDomDocument document;
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || !document.setContent(file.readAll()))
        return {};
    QList<int> numbers;
    const QDomElement detail = document.documentElement().firstChildElement();
    for (QDomElement entry = detail.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        if (entry.hasAttribute("size"))
            numbers << entry.attribute("size").toInt();
    }
    return numbers;
}
