#pragma once

#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

namespace fixtures {

/// While it lives, records the addresses that would have gone to the desktop's handlers.
class FakeBrowser : public QObject
{
    Q_OBJECT

public:
    FakeBrowser()
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }

    ~FakeBrowser() override
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QStringList opened;

public slots:
    void open(const QUrl& address) { opened.append(address.toString()); }

private:
    static constexpr const char* kSchemes[] = {"http", "https", "file"};
};

} // namespace fixtures
