#include "services/info/usage_reporter.h"

#include "platform/atomic_write.h"
#include "services/info/record_writer.h"
#include "services/net/http.h"

#include <QDateTime>
#include <QFile>

#include <array>
#include <future>

using namespace std::chrono_literals;

namespace services {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCodeCount = 4096;
constexpr auto kStartTimeout = 15s;
constexpr auto kExitTimeout = 1s;

/// The statistics service at one address.
class CHttpModel
{
public:
    CHttpModel(QString address, std::chrono::milliseconds timeout, std::stop_token stop = {})
        : m_address(std::move(address)), m_timeout(timeout), m_stop(std::move(stop))
    {
    }

    /// True when the service took the records.
    bool uploadBuf(const QByteArray& records) const
    {
        const QUrl url(m_address);
        const int port = url.port(url.scheme() == "https" ? 443 : 80);
        const QString host = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePort).authority(QUrl::FullyEncoded);
        return transfer(
                   {.address = m_address,
                    .body = "hc=" + records,
                    .headers = {QString("Host: %1:%2").arg(host).arg(port).toUtf8(), "Connection: Close", "Expect:"},
                    .connectTimeout = m_timeout,
                    .timeout = m_timeout,
                    .stop = m_stop})
            .isOk();
    }

    bool upload(const QString& path) const
    {
        QFile file(path);
        return mayConnectTo(m_address) && file.open(QIODevice::ReadOnly) && uploadBuf(file.readAll());
    }

private:
    QString m_address;
    std::chrono::milliseconds m_timeout;
    std::stop_token m_stop;
};

struct Run {
    QString recordPath;
    QString address;
    CJsonWriter record;
    std::array<quint64, kCodeCount> counts{};
    Clock::duration elapsed{};
    std::optional<Clock::time_point> runningSince = Clock::now();
    std::stop_source stopUpload;
    std::future<void> upload;
};

std::unique_ptr<Run> run;

void initJsonModule(const _RPT_ENV_INFO& environment)
{
    const std::pair<const char*, QString> members[] = {
        {"platform", "mac_os"},
        {"mac_add", environment.macAddress},
        {"cpu_id", environment.processor},
        {"mem_size", environment.memoryMiB},
        {"start", QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss")},
        {"osver", environment.system},
        {"pname", environment.product},
        {"pver", environment.productVersion},
        {"device_id", environment.deviceId},
        {"resolution", environment.resolution},
        {"custom_built", environment.customBuild},
    };
    for (const auto& [name, value] : members)
        run->record.AddMemString(name, value);
    run->record.AddMemVector("action");
}

bool endJsonModule(QString* error)
{
    for (int code = 0; code < kCodeCount; ++code) {
        if (run->counts[code] > 0)
            run->record.AddElemString(QString("%1|%2").arg(code).arg(run->counts[code]));
    }
    run->record.AddMemString("running_time", QString::number(pauseReporter()));
    return platform::appendToFile(run->recordPath, run->record.print(), error);
}

} // namespace

QString usageAddress()
{
    return configuredAddress("Usage", "Host", "/report.php");
}

void initWithEnvInfo(const QString& folder, const QString& address, bool firstRun, const _RPT_ENV_INFO& environment)
{
    run = std::make_unique<Run>();
    run->recordPath = folder + "/act_recoder.qkr";
    run->address = address;
    initJsonModule(environment);

    const CHttpModel service(address, kStartTimeout, run->stopUpload.get_token());
    run->upload =
        std::async(std::launch::async, [service, firstRun, header = run->record.print(), path = run->recordPath] {
            if (firstRun)
                service.uploadBuf(header);
            else if (service.upload(path))
                QFile::resize(path, 0);
        });
}

void act_rpt(int code)
{
    if (!run)
        return;
    resumeReporter();
    if (code >= 0 && code < kCodeCount)
        ++run->counts[code];
}

int pauseReporter()
{
    if (!run)
        return 0;
    if (const auto since = std::exchange(run->runningSince, std::nullopt))
        run->elapsed += Clock::now() - *since;
    return int(run->elapsed / 1s);
}

void resumeReporter()
{
    if (run && !run->runningSince)
        run->runningSince = Clock::now();
}

bool closeReporter(QString* error)
{
    if (!run)
        return true;
    run->upload.wait_for(kExitTimeout);
    run->stopUpload.request_stop();
    run->upload.wait();
    const bool stored = endJsonModule(error);
    // The file is kept whatever the answer, so the next start posts these records again.
    CHttpModel(run->address, kExitTimeout).upload(run->recordPath);
    run.reset();
    return stored;
}

} // namespace services
