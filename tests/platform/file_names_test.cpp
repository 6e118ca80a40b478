#include "platform/file_names.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Makes a file or a folder under a name as the system spells it, in the scratch folder; answers that name in full.
QByteArray makeRaw(const QByteArray& name, bool folder = false)
{
    // Which makes the folder.
    const QByteArray path = QFile::encodeName(QFileInfo(fixtures::scratchPath("names/any")).path()) + '/' + name;
    if (folder) {
        EXPECT_EQ(::mkdir(path.constData(), 0755), 0) << path.toStdString();
    } else {
        const int made = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(made, 0) << path.toStdString();
        ::close(made);
    }
    return path;
}

TEST(FileNames, ANameThatIsNotUtf8CannotBeRead)
{
    const struct {
        QByteArray name;
        bool readable;
        const char* printed;
    } cases[] = {
        {"photo.jpg", true, "photo.jpg"},
        {"caf\xc3\xa9.jpg", true, "caf\u00e9.jpg"},
        {"\xef\xbf\xbd.jpg", true, "\ufffd.jpg"}, // a replacement character that is itself the name
        {"caf\xe9.jpg", false, "caf\\xE9.jpg"},
        {"bad\xff\xfe.jpg", false, "bad\\xFF\\xFE.jpg"},
        {"cut\xc3", false, "cut\\xC3"},
        {"\xed\xa0\x80.jpg", false, "\\xED\\xA0\\x80.jpg"}, // a surrogate's encoding
    };
    for (const auto& [name, readable, printed] : cases) {
        EXPECT_EQ(platform::isReadableName(name), readable) << name.toStdString();
        EXPECT_EQ(platform::printableName(name), QString::fromUtf8(printed)) << name.toStdString();
    }

    // A path as long as the system takes, half of its bytes not part of a letter, is spelt as quickly as a short one.
    QByteArray longName;
    QString longPrinted;
    for (int i = 0; i < 2000; ++i) {
        longName += "\xe9/";
        longPrinted += "\\xE9/";
    }
    EXPECT_EQ(platform::printableName(longName), longPrinted);
}

TEST(FileNames, TextIsRefusedWhereItIsOnlyTheReadingOfAnotherName)
{
    const QString folder = fixtures::scratchPath("names");
    makeRaw("caf\xe9.jpg");
    makeRaw("bad\xff\xfe.jpg");
    makeRaw("bad\xef\xbf\xbd\xef\xbf\xbd.jpg"); // what that one's name reads as, spelt as the system spells it
    makeRaw("only\xef\xbf\xbd.jpg");
    makeRaw("dir\xe9", true);
    makeRaw("dir\xe9/in.jpg");
    makeRaw("dir\xef\xbf\xbd", true);

    const QString replacement(QChar::ReplacementCharacter);
    const struct {
        QString path;
        bool namesItsFile;
    } cases[] = {
        {folder + "/plain.jpg", true},
        {folder + "/caf" + replacement + ".jpg", false},
        {folder + "/bad" + replacement + replacement + ".jpg", false},
        {folder + "/only" + replacement + ".jpg", true},
        {folder + "/new" + replacement + ".jpg", true}, // no file, so the text names a new one
        {folder + "/dir" + replacement + "/in.jpg", false},
        {folder + "/dir" + replacement + "/new.jpg", false},
    };
    for (const auto& [path, names] : cases)
        EXPECT_EQ(platform::namesItsFile(path), names) << path.toStdString();

    QStringList unreadable;
    const QStringList given = {cases[0].path, cases[1].path, cases[3].path};
    EXPECT_EQ(platform::readablePaths(given, &unreadable), QStringList({cases[0].path, cases[3].path}));
    EXPECT_EQ(unreadable, QStringList{cases[1].path});
}

} // namespace
