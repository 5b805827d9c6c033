// The image loaders: the simple loader asks its handler and tells the drawing procedure what
// came of it; the loading functions read image files, and answer false, losing nothing, for
// whatever is not one.
#include <qxgrids/render/ImageLoaders.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QUrl>

using namespace QXGrids;

namespace {

// --- The simple loader ---------------------------------------------------------------------------

struct Call {
    // One call of the load procedure: the group and key it got, the size of the bitmap it got, and
    // its status.
    QString group, key;
    QSize size;
    int status;
    // EXPECT_EQ compares whole QList<Call> values, which needs this operator.
    bool operator==(const Call &) const = default;
};

class SimpleLoader : public testing::Test {
protected:
    SimpleLoader()
    {
        // The handler checks that the sender is this loader and counts each call. It refuses the
        // key "none"; for any other key it gives a bitmap as wide as the key is long and 3 pixels
        // high, so the size shows which key was served.
        loader.OnLoadBitmap = [this](TQXSimpleImageLoader *sender, const QString &, const QString &key, QImage &bitmap) {
            EXPECT_EQ(sender, &loader);
            ++handled;
            if (key == QLatin1String("none"))
                return false;
            bitmap = QImage(key.size(), 3, QImage::Format_ARGB32_Premultiplied);
            return true;
        };
        proc = [this](const QString &group, const QString &key, QImage &bitmap, int status) {
            calls.append({group, key, bitmap.size(), status});
        };
    }

    // Each Load starts with an empty call list and a null bitmap, so the result shows only what
    // this one load did.
    QList<Call> Load(const QString &group, const QString &key)
    {
        calls.clear();
        QImage bitmap;
        loader.Load(group, key, proc, bitmap);
        return calls;
    }

    TQXSimpleImageLoader loader;
    TQXImageLoadProc proc;
    QList<Call> calls;
    int handled = 0;
};

TEST_F(SimpleLoader, CallsTheProcedureWithWhatTheHandlerAnswered)
{
    // The procedure is called once per load, with status 0 when the handler supplied an image and
    // status 1 when it refused.
    EXPECT_EQ(Load("g", "abcd"), (QList<Call>{{"g", "abcd", QSize(4, 3), 0}}));
    EXPECT_EQ(Load("g", "none"), (QList<Call>{{"g", "none", QSize(0, 0), 1}}));  // the bitmap left empty
    EXPECT_EQ(handled, 2);
}

// Without a procedure the handler is not asked and the bitmap stays null; without a handler the
// procedure is not called.
TEST_F(SimpleLoader, WithoutHandlerOrProcedureNothingHappens)
{
    QImage bitmap;
    loader.Load("g", "abcd", nullptr, bitmap);
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(bitmap.isNull());
    loader.OnLoadBitmap = nullptr;
    EXPECT_TRUE(Load("g", "abcd").isEmpty());
}

// With a cache size of 2, the second load of g/ab is served from the cache (the count stays 3).
// h/ab is asked for (4), and refusals are not kept (5, 6). g/xyz (7) then drops g/ab, the one used
// longest ago, while h/ab still comes from the cache. Asking for g/ab again (8) drops g/xyz. After
// ClearCache, g/xyz is asked for again (9). A negative size reads back as 0, and the image loaded
// just before is then asked for once more (10).
TEST_F(SimpleLoader, KeepsNoImagesUnlessGivenACacheSize)
{
    EXPECT_EQ(loader.GetCacheSize(), 0);
    Load("g", "ab");
    Load("g", "ab");
    EXPECT_EQ(handled, 2);

    EXPECT_TRUE(loader.setProperty("CacheSize", 2));
    Load("g", "ab");
    EXPECT_EQ(Load("g", "ab"), (QList<Call>{{"g", "ab", QSize(2, 3), 0}}));  // from the cache
    EXPECT_EQ(handled, 3);
    Load("h", "ab");  // another group, another image
    Load("g", "none");  // nothing supplied, nothing kept
    Load("g", "none");
    EXPECT_EQ(handled, 6);
    Load("g", "xyz");  // the third image drops the one used longest ago
    Load("h", "ab");
    EXPECT_EQ(handled, 7);
    Load("g", "ab");
    EXPECT_EQ(handled, 8);

    loader.ClearCache();
    Load("g", "xyz");
    EXPECT_EQ(handled, 9);
    loader.SetCacheSize(-4);
    EXPECT_EQ(loader.GetCacheSize(), 0);
    Load("g", "xyz");
    EXPECT_EQ(handled, 10);
}

// --- Loading functions ---------------------------------------------------------------------------

using LoadFunction = bool (*)(const QString &, QImage &, QSize);

// One loading function applied to one file, with the expected answer and the size of the image
// read.
struct FileCase {
    const char *name;
    LoadFunction load;
    const char *file;  // in the test folder; see Files below
    bool loaded;
    QSize size;        // of the image read
};

void PrintTo(const FileCase &c, std::ostream *os) { *os << c.name; }

// Files: a 30 x 20 image in each format Qt writes, a one-pixel GIF, a damaged PNG, an empty
// file, a text file.
class ImageFiles : public testing::Test {
protected:
    // The files are made once for the whole suite. Deleting the QTemporaryDir removes the folder
    // and the files in it.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir();
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        for (const char *format : {"bmp", "png", "jpg"})
            image.save(Path(QStringLiteral("image.%1").arg(QLatin1String(format))), format);
        QFile png(Path("image.png"));
        ASSERT_TRUE(png.open(QIODevice::ReadOnly));
        // The damaged file is the first 40 bytes of the valid PNG.
        WriteFile("damaged.png", png.read(40));
        WriteFile("empty.png", QByteArray());
        WriteFile("text.png", "not an image at all");
        // Qt reads GIF but does not write it: one white pixel, as GIF files carry it.
        WriteFile("dot.gif", QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000"
                                                 "010001000002024401003b"));
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    static QString Path(const QString &name) { return folder->filePath(name); }
    static void WriteFile(const char *name, const QByteArray &bytes)
    {
        QFile file(Path(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The folder is shared by every test of the suite, and of both suites derived from it.
    static inline QTemporaryDir *folder = nullptr;
};

class LoadingFile : public ImageFiles, public testing::WithParamInterface<FileCase> {};

// The bitmap starts as 7 by 7 red, so a failed load can be shown to have left it exactly as it
// was.
TEST_P(LoadingFile, ReadsImagesAndLeavesTheBitmapAloneOtherwise)
{
    const FileCase &c = GetParam();
    const QString path = Path(QLatin1String(c.file));
    // Only cases that expect success are skipped, and the check is by file suffix;
    // "content_decides_the_format" is therefore checked against the jpg reader.
    if (c.loaded && !QImageReader::supportedImageFormats().contains(QFileInfo(path).suffix().toLatin1()))
        GTEST_SKIP() << "no reader for " << c.file << " in this Qt";
    QImage bitmap(7, 7, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::red);
    const QImage before = bitmap;
    // An empty cover size asks for the image at its natural size.
    EXPECT_EQ(c.load(path, bitmap, QSize()), c.loaded);
    if (c.loaded)
        EXPECT_EQ(bitmap.size(), c.size);
    else
        EXPECT_EQ(bitmap, before);
}

// content_decides_the_format passes a JPEG file to LoadPng, so the format is taken from the file's
// content and not from the function. a_folder passes an empty name, which gives the folder's own
// path.
INSTANTIATE_TEST_SUITE_P(Files, LoadingFile,
    testing::Values(FileCase{"bmp", LoadBitmap, "image.bmp", true, QSize(30, 20)},
                    FileCase{"png", LoadPng, "image.png", true, QSize(30, 20)},
                    FileCase{"jpeg", LoadJpeg, "image.jpg", true, QSize(30, 20)},
                    FileCase{"gif", LoadGif, "dot.gif", true, QSize(1, 1)},
                    FileCase{"content_decides_the_format", LoadPng, "image.jpg", true, QSize(30, 20)},
                    FileCase{"missing", LoadPng, "missing.png", false, QSize()},
                    FileCase{"missing_bitmap", LoadBitmap, "missing.bmp", false, QSize()},
                    FileCase{"damaged", LoadPng, "damaged.png", false, QSize()},
                    FileCase{"empty", LoadPng, "empty.png", false, QSize()},
                    FileCase{"not_an_image", LoadGif, "text.png", false, QSize()},
                    FileCase{"a_folder", LoadPng, "", false, QSize()}),
    [](const testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

// A file URL for a local file is read. An http URL, a file URL naming another host, and an empty
// path are all refused, and the bitmap stays null.
TEST_F(ImageFiles, FileUrlsAreReadAndOtherUrlsAreNotFetched)
{
    QImage bitmap;
    EXPECT_TRUE(LoadPng(QUrl::fromLocalFile(Path("image.png")).toString(), bitmap));
    EXPECT_EQ(bitmap.size(), QSize(30, 20));
    QImage untouched;
    EXPECT_FALSE(LoadPng(QStringLiteral("http://127.0.0.1:1/image.png"), untouched));
    EXPECT_FALSE(LoadPng(QStringLiteral("file://remote-host/image.png"), untouched));
    EXPECT_FALSE(LoadPng(QString(), untouched));
    EXPECT_TRUE(untouched.isNull());
}

// A large picture for a small cell is read at the least size that still covers the cell, in
// its own proportions; never enlarged.
struct CoverCase {
    const char *name;
    const char *file;
    QSize cover;
    QSize size;
};

void PrintTo(const CoverCase &c, std::ostream *os) { *os << c.name; }

class LoadingCovered : public ImageFiles, public testing::WithParamInterface<CoverCase> {};

TEST_P(LoadingCovered, ReadsNoLargerThanTheCellNeeds)
{
    const CoverCase &c = GetParam();
    QImage bitmap;
    ASSERT_TRUE(LoadJpeg(Path(QLatin1String(c.file)), bitmap, c.cover));
    EXPECT_EQ(bitmap.size(), c.size);
}

// For a 30 by 20 image, the cover 15 by 4 needs a scale of max(15 / 30, 4 / 20) = 0.5, which gives
// 15 by 10. The cover 3 by 10 also needs 0.5. The cover 7 by 7 needs 7 / 20 = 0.35, which gives
// 10.5 by 7, read as 11 by 7. The cover 60 by 10 would need a scale of 2, so the image is read at
// its own 30 by 20.
INSTANTIATE_TEST_SUITE_P(Covers, LoadingCovered,
    testing::Values(CoverCase{"jpeg_wide_cell", "image.jpg", QSize(15, 4), QSize(15, 10)},
                    CoverCase{"jpeg_tall_cell", "image.jpg", QSize(3, 10), QSize(15, 10)},
                    CoverCase{"png_uneven", "image.png", QSize(7, 7), QSize(11, 7)},
                    CoverCase{"larger_cell", "image.png", QSize(60, 10), QSize(30, 20)},
                    CoverCase{"no_cover", "image.png", QSize(), QSize(30, 20)}),
    [](const testing::TestParamInfo<CoverCase> &info) { return std::string(info.param.name); });

} // namespace
