/*
 * Drives a real client through its asynchronous commands and turns each into a step that returns a
 * value. A step sends a command, then takes the answer from a signal spy, waiting if it has not
 * come yet. Pictures come back as `cv::Mat` where tests compare pixels. The spies live as long as
 * the fixture, so answers that a test does not take stay queued for the next step.
 */
#pragma once

#include "client/ip_client.h"
#include "imaging/core/qimage.h"
#include "support/fixtures.h"

#include <QSignalSpy>
#include <gmock/gmock.h>

/// A client, and the steps that tests take with it.
class ClientTest : public testing::Test
{
protected:
    using Page = IPE::E_TOOL_PAGE;
    using Client = IPE::CIPClient;

    static QString photoFile(const QString& name, const cv::Mat& picture)
    {
        const QString path = fixtures::scratchPath(name);
        EXPECT_TRUE(imaging::toQImage(picture).save(path));
        return path;
    }

    /// The arguments of the oldest emission that `spy` has not handed out yet, when it comes.
    static QVariantList next(QSignalSpy& spy)
    {
        // A wait ends only with a new emission, so one that is already recorded must be taken
        // without waiting. The exception ends the test before `takeFirst` meets an empty list.
        if (spy.isEmpty() && !spy.wait(fixtures::kLongWait))
            throw std::runtime_error("No answer: " + spy.signal().toStdString());
        return spy.takeFirst();
    }

    /// The next full-size picture with that command id.
    QImage previewFor(int commandId)
    {
        while (true) {
            // Answers with other ids are thrown away here, so a test that needs two pictures must
            // ask for them in the order in which they arrive.
            if (const QVariantList answer = next(m_previews); answer[1] == commandId)
                return answer[2].value<QImage>();
        }
    }

    QImage openFiles(const QString& paths, Page page)
    {
        m_client.import({.page = page, .paths = paths, .keepFullSize = true});
        return previewFor(IPE::CommandId::Import);
    }

    QImage open(const cv::Mat& picture, Page page) { return openFiles(photoFile("photo.bmp", picture), page); }

    cv::Mat show(Page page, QSizeF output, QRectF region, int rotation = 0)
    {
        constexpr int kViewId = 5000;
        m_client.getPreview(page, {.output = output, .region = region, .rotation = rotation}, kViewId);
        return imaging::toBgr(previewFor(kViewId));
    }

    void slide(Page page, IPE::Adjustment adjustment, int value)
    {
        m_client.setPipeline(page, algorithmFor(page, adjustment), value, IPE::CommandId::Slider, true);
    }

    bool saves(Page page, const QString& path)
    {
        m_client.save({.page = page, .path = path});
        return next(m_saves)[3].toBool();
    }

    static cv::Mat pictureIn(const QString& path) { return imaging::toBgr(QImage(path)); }

    cv::Mat exported(Page page)
    {
        const QString path = fixtures::scratchPath("export.bmp");
        EXPECT_TRUE(saves(page, path)) << m_client.lastError().toStdString();
        return pictureIn(path);
    }

    bool applies(Page page, Page nextPage)
    {
        // The spy has to listen before the command goes out, or a quick answer could be missed.
        QSignalSpy applied(&m_client, &Client::applyPipelineFinished);
        m_client.applyPipeline(page, nextPage);
        return next(applied)[3].toBool();
    }

    void switchPage(Page from, Page to)
    {
        m_client.destroyPipeline(from);
        m_client.CreatPipeline(to);
    }

    cv::Mat working() const { return imaging::toBgr(m_client.getOriginalImage(Page::Browse)); }

    Client m_client;
    // The spies are declared after the client because they connect to it while being constructed.
    QSignalSpy m_previews{&m_client, &Client::updatePreview};
    QSignalSpy m_saves{&m_client, &Client::saveOK};
    QSignalSpy m_failures{&m_client, &Client::renderFailed};
};
