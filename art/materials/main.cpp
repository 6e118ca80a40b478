// Draws the textures and frames of the effects and the collages into the folder it is given.

#include "frame_pieces.h"
#include "platform/looks.h"

#include <QCoreApplication>
#include <QDir>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

using namespace art;

namespace {

// The border of a photo is a twentieth of its shorter side. That of a free-collage photo may take three tenths, of
// which the moulding uses the outer fifth. An edge piece must not be longer than the shortest side it can be laid on.
constexpr PieceSizes kPhotoPieces{.strip = 160, .corner = 160, .period = 9 * 160};
constexpr PieceSizes kCollagePieces{.strip = 120, .corner = 600, .period = 6 * 120};
constexpr PieceSizes kCellPieces{.strip = 17, .corner = 17, .period = 1};

/// Paints and writes pictures on all cores.
class Workshop
{
public:
    explicit Workshop(const QString& folder) : m_folder(folder) { m_folder.mkpath("Frame"); }

    void add(const Picture& picture)
    {
        m_pool.start([this, picture] {
            save(paint({.size = picture.size, .seed = seedOf(picture.file)}, picture.ground, picture.layers),
                 picture.file);
        });
    }

    void add(const Moulding& moulding, PieceSizes sizes, const QStringList& suffixes)
    {
        m_pool.start([this, moulding, sizes, suffixes] {
            const std::array<QImage, 8> pieces = cutPieces(moulding, sizes);
            for (int i = 0; i < std::ssize(pieces); ++i)
                save(pieces[i], moulding.name + suffixes[i] + ".png");
        });
    }

    /// Waits for all pictures and answers whether all were written.
    bool finish()
    {
        m_pool.waitForDone();
        return !m_failed;
    }

private:
    void save(const QImage& image, const QString& file)
    {
        constexpr int kJpegQuality = 88;
        constexpr int kQuickPng = 75;
        if (!image.save(m_folder.filePath(file), nullptr, file.endsWith(".jpg") ? kJpegQuality : kQuickPng)) {
            qWarning("Cannot write %s", qPrintable(m_folder.filePath(file)));
            m_failed = true;
        }
    }

    QDir m_folder;
    std::atomic<bool> m_failed = false;
    QThreadPool m_pool;
};

/// Whether each frame of the catalogue, and the one that a number out of range stands for, has its pictures here.
bool drawsEveryFrame(const std::vector<Picture>& wholeFrames, const std::vector<Moulding>& mouldings)
{
    const auto drawn = [&](int number, FrameShape shape) {
        const QString name = QString("F%1").arg(number);
        if (shape == FrameShape::Moulding)
            return std::ranges::any_of(mouldings, [&](const Moulding& moulding) { return moulding.name == name; });
        return std::ranges::any_of(wholeFrames, [&](const Picture& picture) { return picture.file == name + ".png"; });
    };
    bool all = drawn(kFallbackFrame, FrameShape::Whole);
    for (int number = 1; number < std::ssize(kFrames); ++number) {
        if (!drawn(number, kFrames[number].shape)) {
            qWarning("Frame %d has no picture", number);
            all = false;
        }
    }
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (argc != 2) {
        qWarning("Usage: art_materials FOLDER");
        return EXIT_FAILURE;
    }
    cv::setNumThreads(0); // one picture to a core

    Workshop workshop(QCoreApplication::arguments().last());
    for (const std::vector<Picture>& table : {textures(), wholeFrames(), filmLayers()}) {
        for (const Picture& picture : table)
            workshop.add(picture);
    }
    const QStringList numbered{"_0", "_1", "_2", "_3", "_4", "_5", "_6", "_7"};
    for (const Moulding& moulding : photoMouldings())
        workshop.add(moulding, kPhotoPieces, numbered);
    for (const Moulding& moulding : collageMouldings())
        workshop.add(moulding, kCollagePieces, numbered);
    workshop.add(cellMoulding(), kCellPieces, {"lu", "up", "ru", "right", "rd", "down", "ld", "left"});
    const bool complete = drawsEveryFrame(wholeFrames(), photoMouldings());
    return workshop.finish() && complete ? EXIT_SUCCESS : EXIT_FAILURE;
}
