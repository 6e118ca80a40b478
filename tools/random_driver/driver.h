#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

class CMainWindow;
class CRenderViewWidget;
class QFileDialog;
class QMenu;

namespace IPE {
class CIPClient;
}

/// Works the real window as a restless user would: clicks, drags, types, keys, page switches, files opened and dropped,
/// and a random answer to every dialog. After each action the window must become idle within the bound; a window that
/// stays busy, or a program that stops handling events, ends the run with the seed and the number of the action.
class RandomDriver : public QObject
{
    Q_OBJECT

public:
    struct Options {
        quint64 seed = 0;
        int actions = 1000;
        int boundSeconds = 30; ///< of waiting for the window to become idle after an action
        bool verbose = false;  ///< prints every action, not only every hundredth
        QString outputFolder;  ///< where file dialogs save
        QStringList photos;
    };

    explicit RandomDriver(Options options);
    ~RandomDriver() override;

    /// Runs until every action is done, and answers the exit code.
    int run();

private:
    void tick();
    void enterStep();
    void step();
    void act();
    void actInDialog(QWidget& dialog);
    void answerFileDialog(QFileDialog& dialog);
    void chooseFromMenu(QMenu& menu);
    void begin(const QString& description);
    void fail(const QString& why);
    void finish();

    void buildWindow();
    bool isIdle() const;
    QString busyState() const;
    CRenderViewWidget* canvas() const;

    // The actions on the window.
    void clickButton(const QList<QWidget*>& within);
    void dragAt(QWidget& area);
    void slide(const QList<QWidget*>& within);
    void type(const QList<QWidget*>& within);
    void pickFromCombo(const QList<QWidget*>& within);
    void pressShortcut();
    void pressKey(QWidget& target);
    void switchPage();
    void openFiles();
    void dropFiles();
    void turnWheel();
    void clickTile();
    void closeWindow();

    QStringList somePhotos(int most);
    template <typename Widget>
    QList<Widget*> usable(const QList<QWidget*>& within) const;
    int below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(m_random); }

    Options m_options;
    std::mt19937_64 m_random;
    std::unique_ptr<IPE::CIPClient> m_client;
    std::unique_ptr<CMainWindow> m_window;

    QTimer m_ticker;
    bool m_stepPending = false;
    QList<int> m_loopLevels;    ///< of the actions under way, innermost last
    std::atomic<int> m_done{0}; ///< actions performed
    QPointer<QWidget> m_dialog; ///< the modal one that the last actions went to
    int m_actionsInDialog = 0;
    // What the process holds, in MiB: when a quarter of the actions had begun, and with every hundredth.
    double m_residentAtQuarter = 0;
    std::vector<double> m_residentSamples;
    QElapsedTimer m_sinceAction;
    bool m_finished = false;
    int m_exitCode = 0;

    // Watches from a thread of its own, for a window thread that stops handling events.
    std::atomic<qint64> m_lastProgress{0};
    std::atomic<bool> m_stopWatching{false};
    std::thread m_watchdog;
    QElapsedTimer m_clock;
};
