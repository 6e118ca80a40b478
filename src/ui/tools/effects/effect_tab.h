#pragma once

#include "ui/kit/history.h"
#include "ui/tools/effects/effect_catalogue.h"
#include "ui/tools/effects/thumbnail_queue.h"

#include <QWidget>

#include <array>

class CEffectThumnail;
class IEditorHub;
class QPushButton;
class QScrollArea;

namespace ui {
class VignetteField;
}

/// The panel of the effects page: effects by category, frames and the vignette, of which one section is open at a time.
/// What the engine is to do leaves through the signals.
class CEffectTab : public QWidget
{
    Q_OBJECT

public:
    CEffectTab(QWidget* parent, IEditorHub* hub);

    /// No effect, no frame, no vignette, no history and every section closed. Sends nothing.
    void initEffctParams();
    void getEffectParam(int& effectId, int& vignetteId, int& frameId) const;
    /// Makes an effect and a frame current without sending or recording them.
    void setEffectParam(int effectId, int vignetteId, int frameId);

    /// Whether the effect section is open.
    bool getShowBlendWidget() const;
    /// Whether it is open and an effect is chosen, so that there is a strength to set.
    bool offersBlend() const;

    /// True when no further step remains in that direction.
    bool undo();
    bool redo();

    void loadThumbnailEffect(bool start);
    void stopTimer(bool stop) { m_thumbnails.setPaused(stop); }

public slots:
    void onUpdateEffectIcon(int index, const QImage& image) { m_thumbnails.takeReply(index, image); }
    void onExitThread() { m_thumbnails.takeRefusal(); }
    void onCurrentImageChange(const QImage& image);

signals:
    void lookRequested(int effectId, int frameId);
    void vignetteRequested(int strength, bool droppable);
    void thumbnailRequested(int effectId, bool refreshSource, double pixelRatio);
    /// The engine shows another effect, and at full strength.
    void effectChanged();
    void blendOffered(bool offered);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    enum Section { Effects, Frames, Vignette, SectionCount };

    struct Settings {
        int effectId = ui::kNoEffect;
        int frameId = ui::kNoFrame;
        int vignette = 0;
        /// A strength has been confirmed since the reset; a first one is a step even when it leaves the strength at 0.
        bool strengthConfirmed = false;

        bool operator==(const Settings&) const = default;
    };

    QWidget* makeEffectSection();
    QWidget* makeFrameSection();
    QWidget* makeVignetteSection();
    CEffectThumnail* makeTile(int id, const char* name, QWidget* parent);

    void onSwitchEffect(Section section, bool open);
    void showCategory(int buttonId);
    void showFrameRow();
    void highlight(CEffectThumnail* effectTile);
    CEffectThumnail* firstTileOf(int effectId) const;

    void chooseEffect(CEffectThumnail* tile);
    void chooseFrame(int frameId);
    void setVignette(int strength);
    void recordChoice();
    void recordStrength(int strength);
    void recordRelease(int strength);
    bool record(const Settings& step);
    void change(Settings settings, CEffectThumnail* effectTile, bool replayed = false);
    void replay(const Settings& from, const Settings& to);
    void markChanged();

    IEditorHub* m_hub;
    /// What is shown and sent. The history holds what was confirmed: a strength that is typed and left, or set with a
    /// step button, is in the settings but in no step.
    Settings m_settings;
    ui::History<Settings> m_history;
    ui::ThumbnailQueue m_thumbnails;

    std::array<QPushButton*, SectionCount> m_headers{};
    std::array<QWidget*, SectionCount> m_bodies{};
    QList<CEffectThumnail*> m_effectTiles;
    QList<CEffectThumnail*> m_frameTiles;
    CEffectThumnail* m_currentTile = nullptr;
    QScrollArea* m_effectArea = nullptr;
    QScrollArea* m_frameArea = nullptr;
    ui::VignetteField* m_vignette = nullptr;
};
