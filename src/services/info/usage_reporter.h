#pragma once

#include <QString>

/// What the usage record says about the machine and the program.
struct _RPT_ENV_INFO {
    QString macAddress{};
    QString processor{};
    QString memoryMiB{};
    QString system{};
    QString product{};
    QString productVersion{};
    QString deviceId{};
    QString resolution{};
    QString customBuild{};
};

/// Counts action codes during a run and appends the run's record to "act_recoder.qkr". With an address, records are
/// posted at the start and at the end of a run; without one nothing is sent. For the window's thread only.
namespace services {

/// Where the configuration says that records go; empty when it does not.
QString usageAddress();

/// Starts the record, and posts in the background: on the first run the record so far, later those of earlier runs.
void initWithEnvInfo(const QString& folder, const QString& address, bool firstRun, const _RPT_ENV_INFO& environment);

/// Counts a code from 0 to 4095 while the reporter runs, and restarts a paused clock.
void act_rpt(int code);

/// Stops the clock of the running time, and answers the seconds so far.
int pauseReporter();
void resumeReporter();

/// Ends and stores the record and tries once to post it. Waits on the network for two seconds at most. False with the
/// reason in `error` where the record could not be added to the file, which then stays as it was.
bool closeReporter(QString* error = nullptr);

} // namespace services
