/*
 * Checks the way from an RGBA image to a picture in the gallery: PNG encoding, writing the file
 * under a free name, and making the thumbnail. Generated images with known pixels go in, and the
 * results are decoded or inspected byte by byte. The failure tests provoke real file system errors
 * and expect an unsuccessful outcome, a logged reason and no leftover file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/render/PngCodec.h"
#include "platform/engine/render/PngEncoder.h"
#include "platform/screenshot/ScreenshotExporter.h"
#include "tests/screenshot/ScreenshotTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace screenshot_export_test {

using dressup_test::FileSizeLimit;
using screenshot_test::DecodeFile;
using screenshot_test::FilesIn;

// Every pixel differs from its neighbours, so a row or channel mix-up shows.
RgbaImage Gradient(int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Appends one pixel as red, green, blue, alpha, row by row from the top. The casts
            // wrap at 256, so in a 64 pixel wide image the last red value is 63 * 7 = 441, stored
            // as 185.
            image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                                                     static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)});
        }
    }
    return image;
}

TEST(ScreenshotExport, PngRoundTripsThroughTheDecoderWithEveryPixel) {
    // Unequal odd sides make swapped dimensions or a wrong row length show up in the comparison.
    RgbaImage image = Gradient(37, 23);
    std::optional<std::vector<std::uint8_t>> png = PngEncoder::Encode(image);
    ASSERT_TRUE(png);
    std::optional<RgbaImage> decoded = PngCodec::Decode(*png, "encoded");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 37);
    EXPECT_EQ(decoded->height, 23);
    EXPECT_EQ(decoded->pixels, image.pixels);

    // An image without size or with too few pixels gives no PNG. The second case has 10 bytes
    // where 37 * 23 * 4 = 3404 are needed, so encoding it would read past the end of the buffer.
    EXPECT_FALSE(PngEncoder::Encode(RgbaImage{}));
    RgbaImage shortPixels = image;
    shortPixels.pixels.resize(10);
    EXPECT_FALSE(PngEncoder::Encode(shortPixels));
}

TEST(ScreenshotExport, WritesTheFolderOnDemandAndNeverReplacesAPicture) {
    TempDir temp;
    LogCapture log;
    // Neither level of this folder exists yet, so the first write has to create both.
    std::filesystem::path folder = temp.Path() / "Pictures/Orbel";
    ExportOutcome first = ScreenshotExporter::WritePicture(Gradient(8, 4), folder, "Orbel_20240131_154502");
    // The same base name again, as when two pictures are taken within one second; the taken name
    // gets "_2" appended.
    ExportOutcome second = ScreenshotExporter::WritePicture(Gradient(8, 4), folder, "Orbel_20240131_154502");

    ASSERT_TRUE(first.succeeded);
    ASSERT_TRUE(second.succeeded);
    EXPECT_EQ(first.file, folder / "Orbel_20240131_154502.png");
    EXPECT_EQ(second.file, folder / "Orbel_20240131_154502_2.png");
    EXPECT_EQ(first.resolution, Vector2Int(8, 4));
    EXPECT_EQ(FilesIn(folder).size(), 2u) << "no temporary file is left";
    EXPECT_EQ(std::filesystem::status(first.file).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::others_read)
        << "a gallery picture is readable by the gallery";
    // Reads back the second file to show that the renamed one holds a complete picture as well.
    std::optional<RgbaImage> decoded = DecodeFile(second.file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, Gradient(8, 4).pixels);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(ScreenshotExport, UnwritableGalleriesFailWithAReasonAndLeaveNothing) {
    TempDir temp;
    std::ofstream(temp.Path() / "occupied") << "a file where the folder should be";
    std::filesystem::create_directories(temp.Path() / "readonly");
    ::chmod((temp.Path() / "readonly").c_str(), 0555);
    // A privileged user such as root can write despite the 0555 mode. Asking the system whether
    // the mode has any effect lets the read-only check below be skipped in that case.
    bool permissionsApply = ::access((temp.Path() / "readonly").c_str(), W_OK) != 0;

    struct Case {
        const char* what;
        std::filesystem::path folder;
        std::filesystem::path mustStayEmpty;
        const char* reason;
    };
    const Case cases[] = {
        {"a file where the folder should be", temp.Path() / "occupied/Orbel", temp.Path() / "occupied",
         "cannot create the folder"},
        {"a folder under a file", temp.Path() / "occupied", {}, "cannot create the folder"},
        {"a folder that cannot be made", "/proc/self/Orbel", {}, "cannot create the folder"},
        {"no folder known", {}, {}, "no pictures folder"},
    };
    for (const Case& c : cases) {
        // A new capture per case, so the count of one error belongs to this export alone.
        LogCapture log;
        ExportOutcome outcome = ScreenshotExporter::WritePicture(Gradient(4, 4), c.folder, "Orbel_1");
        EXPECT_FALSE(outcome.succeeded) << c.what;
        // The size of the picture is reported even when nothing was written.
        EXPECT_EQ(outcome.resolution, Vector2Int(4, 4)) << c.what;
        ASSERT_EQ(log.Errors().size(), 1u) << c.what;
        EXPECT_NE(log.Errors()[0].find(c.reason), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find("Orbel_1"), std::string::npos) << log.Errors()[0];
    }
    // The text written above is 33 bytes long, so the file standing in the way was neither
    // replaced nor emptied.
    EXPECT_EQ(std::filesystem::file_size(temp.Path() / "occupied"), 33u);

    // Here the folder exists, so the export gets past creating it and fails at the next step, the
    // temporary file.
    if (permissionsApply) {
        LogCapture log;
        ExportOutcome outcome = ScreenshotExporter::WritePicture(Gradient(4, 4), temp.Path() / "readonly", "Orbel_1");
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_TRUE(log.Contains("cannot create a temporary file"));
        EXPECT_TRUE(FilesIn(temp.Path() / "readonly").empty());
    }
    ::chmod((temp.Path() / "readonly").c_str(), 0755);
}

TEST(ScreenshotExport, AFullDiskFailsTheExportAndRemovesThePartialFile) {
    TempDir temp;
    std::filesystem::path folder = temp.Path() / "Orbel";
    // Made before the limit applies, so the failure comes from writing the file and not from a
    // missing folder.
    std::filesystem::create_directories(folder);
    LogCapture log;
    ExportOutcome outcome;
    {
        // The signature, header, end chunk and data chunk framing of a PNG already take 57 bytes,
        // which leaves 7 for the pixels of a 64 by 64 gradient. The inner block ends the limit's
        // lifetime before the checks run.
        FileSizeLimit limit(64);  // the picture is larger, so the write stops part way
        outcome = ScreenshotExporter::WritePicture(Gradient(64, 64), folder, "Orbel_1");
    }
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.resolution, Vector2Int(64, 64));
    EXPECT_TRUE(log.Contains("writing the temporary file")) << (log.Errors().empty() ? "" : log.Errors()[0]);
    EXPECT_TRUE(FilesIn(folder).empty());
}

}  // namespace screenshot_export_test

namespace screenshot_export_test {

// Opaque red on the left and blue on the right; green stays at the zero the vector starts with.
// The halves meet at width / 2 rounded down, so a width of 9 gives 4 red columns and 5 blue ones.
RgbaImage HalvesRedAndBlue(int width, int height) {
    RgbaImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            bool left = x < width / 2;
            pixel[0] = left ? 255 : 0;
            pixel[2] = left ? 0 : 255;
            pixel[3] = 255;
        }
    }
    return image;
}

TEST(ScreenshotExport, ThumbnailsKeepTheShapeAndAverageThePixelsTheyCover) {
    // The longer side becomes 256 and the other follows: 1080 * 256 / 1920 = 144. Each thumbnail
    // pixel covers 7.5 source pixels per direction, so the colours meet exactly between columns 71
    // and 72 and the corners stay pure.
    RgbaImage small = ScreenshotExporter::Thumbnail(HalvesRedAndBlue(1080, 1920), 256);
    ASSERT_EQ(small.width, 144);
    ASSERT_EQ(small.height, 256);
    ASSERT_EQ(small.pixels.size(), 144u * 256u * 4u);
    auto at = [&small](int x, int y) { return small.pixels.data() + (static_cast<std::size_t>(y) * small.width + x) * 4; };
    EXPECT_EQ(at(0, 0)[0], 255);
    EXPECT_EQ(at(0, 0)[2], 0);
    EXPECT_EQ(at(143, 255)[0], 0);
    EXPECT_EQ(at(143, 255)[2], 255);
    // Averaging must leave an opaque picture opaque, also beside the colour edge.
    EXPECT_EQ(at(71, 100)[3], 255);

    // An odd width: the middle column covers both halves and blends them.
    RgbaImage odd = ScreenshotExporter::Thumbnail(HalvesRedAndBlue(9, 3), 3);
    ASSERT_EQ(odd.width, 3);
    ASSERT_EQ(odd.height, 1);
    // Byte 4 is the red of the second pixel. It covers source columns 3 to 5, of which column 3 is
    // red and the other two are blue, so its red has to lie strictly between 0 and 255.
    std::uint8_t middleRed = odd.pixels[4];
    EXPECT_GT(middleRed, 0);
    EXPECT_LT(middleRed, 255);

    RgbaImage tiny = HalvesRedAndBlue(40, 30);
    EXPECT_EQ(ScreenshotExporter::Thumbnail(tiny, 256).pixels, tiny.pixels) << "already small: kept as it is";
    // Holds 12 bytes where 100 * 100 * 4 = 40000 are needed; the result must be empty, since
    // averaging would read beyond the buffer.
    RgbaImage broken{100, 100, std::vector<std::uint8_t>(12)};
    EXPECT_TRUE(ScreenshotExporter::Thumbnail(broken, 50).IsEmpty()) << "fewer pixels than its size says";
}

TEST(ScreenshotExport, ASavedPictureComesWithItsThumbnailAndAFailedOneWithout) {
    TempDir folder;
    ExportOutcome saved = ScreenshotExporter::WritePicture(HalvesRedAndBlue(600, 300), folder.Path() / "gallery", "shot");
    ASSERT_TRUE(saved.succeeded);
    // The source is twice as wide as high, so the width reaches the full thumbnail side and the
    // height half of it.
    EXPECT_EQ(saved.thumbnail.width, ScreenshotExporter::THUMBNAIL_SIDE);
    EXPECT_EQ(saved.thumbnail.height, ScreenshotExporter::THUMBNAIL_SIDE / 2);
    LogCapture log;
    // An empty folder path makes the export fail although the image itself is fine, and no
    // thumbnail may come with a picture that wasn't saved.
    ExportOutcome failed = ScreenshotExporter::WritePicture(HalvesRedAndBlue(600, 300), {}, "shot");
    EXPECT_FALSE(failed.succeeded);
    EXPECT_TRUE(failed.thumbnail.IsEmpty());
}

}  // namespace screenshot_export_test
