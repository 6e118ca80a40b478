#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <ftw.h>

namespace {

/// Gives every test an empty home folder of its own, so that none sees the user's settings or another test's.
class FreshHome : public testing::EmptyTestEventListener
{
public:
    FreshHome() { moveIn(); }
    ~FreshHome() override
    {
        // By the names that the system spells, which text cannot give for every file that a test makes.
        const auto remove = [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); };
        ::nftw(QFile::encodeName(m_homes.path()).constData(), remove, 16, FTW_DEPTH | FTW_PHYS);
    }
    void OnTestStart(const testing::TestInfo&) override { moveIn(); }

private:
    void moveIn()
    {
        const QString home = m_homes.filePath(QString::number(m_count++));
        QDir().mkpath(home);
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_homes.path().toUtf8());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            qunsetenv(name);
    }

    QTemporaryDir m_homes;
    int m_count = 0;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
