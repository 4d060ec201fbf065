/*
 * Exercises the plot's image exports: JPEG and PNG files, JPEG and PNG byte arrays, JPEG image
 * objects and an EMF metafile. The fixture sizes a TiPlot to 420 x 260 and fills channel 0 with 50
 * points. Reference() paints the same plot onto a bitmap, and decoded exports are compared against
 * that picture. The tests check that out-of-range compression levels raise an error before any
 * file appears and that PNG output matches the reference pixel for pixel. They also check that the
 * JPEG frame type follows the progressive flag and that a worker thread can export while this
 * thread adds points under the plot lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/pictures/JpegCodec.h"
#include "platform/pictures/TJPEGImage.h"
#include "plot/channels/TiPlotChannel.h"
#include "plot/core/TiPlot.h"
#include "tests/plot/ErrorOf.h"

namespace {

constexpr int kExportWidth = 420;
constexpr int kExportHeight = 260;

class PlotImageExport : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    plot.SetBounds(0, 0, kExportWidth, kExportHeight);
    for (int i = 0; i < 50; ++i) {
      // (i * 37) % 100 spreads the y values over 0-99, so the trace zig-zags (i = 3 gives 111 %
      // 100 = 11) and the exports have varied pixels to compare.
      plot.Channel(0)->AddXY(i, (i * 37) % 100);
    }
  }
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Paints straight onto a bitmap of the export size and converts it to RGB32, so that QImage
  // equality with decoded PNGs compares pixels rather than formats.
  QImage Reference() {
    TBitmap bitmap(kExportWidth, kExportHeight);
    plot.iPaintTo(bitmap.Canvas());
    return bitmap.Image().convertToFormat(QImage::Format_RGB32);
  }
  // Returns an empty array when the file cannot be opened, so a missing export fails the later
  // comparisons instead of throwing.
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  TiPlot plot;
};

// EMF fields are little-endian, so every header and record value is read through this at a byte
// offset.
quint32 U32(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// Searches the whole byte stream for 0xFF followed by the marker code, not only at segment
// boundaries.
bool HasMarker(const QByteArray& jpeg, unsigned char marker) {
  const char bytes[] = {char(0xFF), char(marker)};
  return jpeg.contains(QByteArray(bytes, 2));
}

TEST_F(PlotImageExport, CompressionOutOfRange_raisesAndWritesNothing) {
  const QString jpeg = QStringLiteral("Compression must be in the range of 1-100");
  const QString png = QStringLiteral("Compression must be in the range of 0-9");
  EXPECT_EQ(ErrorOf([&] { plot.SaveImageToJPEG(Path("a.jpg"), 0, false); }), jpeg);
  EXPECT_EQ(ErrorOf([&] { plot.SaveImageToJPEG(Path("a.jpg"), 101, true); }), jpeg);
  EXPECT_EQ(ErrorOf([&] { plot.SaveImageToPNG(Path("a.png"), -1); }), png);
  EXPECT_EQ(ErrorOf([&] { plot.SaveImageToPNG(Path("a.png"), 10); }), png);
  EXPECT_EQ(ErrorOf([&] { plot.GetBytesJPEG(0, false); }), jpeg);
  EXPECT_EQ(ErrorOf([&] { plot.GetBytesPNG(10); }), png);
  EXPECT_EQ(ErrorOf([&] { plot.MakeJPEGImage(101, false); }), jpeg);
  // All seven calls were rejected before anything was written, so the temporary folder is still
  // empty.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  // The lock is released on the error path: another thread can take it.
  std::thread other([&] {
    plot.Lock();
    plot.Unlock();
  });
  // join returns only after the other thread has both locked and unlocked, so a lock still held
  // after a rejected call would hang the test here.
  other.join();
}

TEST_F(PlotImageExport, EveryAcceptedLevel_decodesToThePlotsPicture) {
  const QImage reference = Reference();
  QImage::Format format = QImage::Format_RGB32;
  // Only the boundary qualities 1 and 100 are tried; lossy JPEG is checked for its decoded size,
  // not its pixels.
  for (int quality : {1, 100}) {
    const QString path = Path("q.jpg");
    plot.SaveImageToJPEG(path, quality, false);
    QImage decoded;
    ASSERT_TRUE(JpegCodec::Decode(Read(path), decoded, nullptr));
    EXPECT_EQ(decoded.size(), QSize(kExportWidth, kExportHeight)) << quality;
  }
  // PNG is lossless, so both the fastest and the strongest level must decode to exactly the
  // reference picture.
  for (int level : {0, 9}) {
    plot.SaveImageToPNG(Path(level == 0 ? "l0.png" : "l9.png"), level);
    const QImage decoded(Path(level == 0 ? "l0.png" : "l9.png"));
    EXPECT_EQ(decoded.convertToFormat(format), reference) << level;
  }
  // Level 0 stores the image data without compressing it, so its file must be larger than the
  // level 9 file.
  EXPECT_GT(QFile(Path("l0.png")).size(), QFile(Path("l9.png")).size());
  // The byte export must give the same bytes as the file export at the same level.
  EXPECT_EQ(plot.GetBytesPNG(9), Read(Path("l9.png")));
  EXPECT_TRUE(plot.GetBytesPNG(9).startsWith("\x89PNG\r\n\x1A\n"));
}

TEST_F(PlotImageExport, ProgressiveJpeg_hasProgressiveFrame) {
  plot.SaveImageToJPEG(Path("p.jpg"), 90, true);
  const QByteArray progressive = Read(Path("p.jpg"));
  // 0xC2 is the progressive start-of-frame marker (SOF2) and 0xC0 the baseline one (SOF0); each
  // export must hold only the kind its flag asks for.
  EXPECT_TRUE(HasMarker(progressive, 0xC2));
  EXPECT_FALSE(HasMarker(progressive, 0xC0));
  const QByteArray baseline = plot.GetBytesJPEG(90, false);
  EXPECT_TRUE(HasMarker(baseline, 0xC0));
  EXPECT_FALSE(HasMarker(baseline, 0xC2));
  EXPECT_TRUE(HasMarker(plot.GetBytesJPEG(90, true), 0xC2));
  // MakeJPEGImage returns an owned image object; saving it again to bytes must keep the
  // progressive frame.
  std::unique_ptr<TJPEGImage> image = plot.MakeJPEGImage(100, true);
  EXPECT_EQ(image->Width(), kExportWidth);
  QByteArray saved;
  ASSERT_TRUE(image->SaveToBytes(saved));
  EXPECT_TRUE(HasMarker(saved, 0xC2));
}

TEST_F(PlotImageExport, Metafile_isAnEmfHoldingThePlotsPicture) {
  plot.SaveImageToMetaFile(Path("a.emf"));
  const QByteArray emf = Read(Path("a.emf"));
  ASSERT_GT(emf.size(), 200);
  EXPECT_EQ(U32(emf, 0), 1u);                      // EMR_HEADER
  EXPECT_EQ(U32(emf, 40), 0x464D4520u);            // " EMF"
  EXPECT_EQ(U32(emf, 48), quint32(emf.size()));    // nBytes
  EXPECT_EQ(U32(emf, 52), 3u);                     // records
  // The header record's size is also the offset of the record that follows it.
  const quint32 headerSize = U32(emf, 4);
  // The description length is counted in 16-bit characters, and its offset is read from offset 64.
  const quint32 descriptionChars = U32(emf, 60);
  const QString description = QString::fromUtf16(
      reinterpret_cast<const char16_t*>(emf.constData() + U32(emf, 64)), qsizetype(descriptionChars));
  EXPECT_EQ(description, QStringLiteral("Vivove") + QChar(0) + QChar(0) + QChar(0));
  // The picture record: a bottom-up 24-bit DIB of the plot's size.
  const int record = int(headerSize);
  EXPECT_EQ(U32(emf, record), 81u);  // EMR_STRETCHDIBITS
  // The fields at 48 and 56 of the stretch record give the bitmap header and pixel offsets,
  // relative to the start of the record.
  const int bmi = record + int(U32(emf, record + 48));
  const int bits = record + int(U32(emf, record + 56));
  EXPECT_EQ(qint32(U32(emf, bmi + 4)), kExportWidth);
  EXPECT_EQ(qint32(U32(emf, bmi + 8)), kExportHeight);
  // The bit count sits at offset 14 of the bitmap info header.
  EXPECT_EQ(qFromLittleEndian<quint16>(emf.constData() + bmi + 14), 24);
  const QImage reference = Reference();
  // DIB rows are padded to a multiple of 4 bytes. Here 420 * 3 = 1260, and (1260 + 3) / 4 * 4 =
  // 1260, so no padding is added.
  const int stride = (kExportWidth * 3 + 3) / 4 * 4;
  bool same = true;
  for (int y = 0; y < kExportHeight && same; ++y) {
    // Rows are stored bottom-up, so plot row y is DIB row 259 - y, and each pixel is stored as
    // blue, green, red.
    const auto* row = reinterpret_cast<const uchar*>(emf.constData() + bits + (kExportHeight - 1 - y) * stride);
    for (int x = 0; x < kExportWidth && same; ++x) {
      const QRgb pixel = reference.pixel(x, y);
      same = row[3 * x] == qBlue(pixel) && row[3 * x + 1] == qGreen(pixel) && row[3 * x + 2] == qRed(pixel);
    }
  }
  EXPECT_TRUE(same);
  // The record's size field at offset 4 leads to the next record, which must be the 20-byte EOF
  // that ends the file: header, picture and EOF make the three records counted in the header.
  const int end = record + int(U32(emf, record + 4));
  EXPECT_EQ(U32(emf, end), 14u);  // EMR_EOF
  EXPECT_EQ(end + 20, emf.size());
}

TEST_F(PlotImageExport, FailedWrite_raisesAndKeepsTheOldFile) {
  const QString path = Path("keep.png");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  // The folder does not exist, so the PNG write must fail with a non-empty error.
  EXPECT_FALSE(ErrorOf([&] { plot.SaveImageToPNG(Path("missing/dir/a.png"), 5); }).isEmpty());
  // A path below an ordinary file cannot be created, so the metafile write fails too; the file at
  // path must keep its old contents.
  EXPECT_FALSE(ErrorOf([&] { plot.SaveImageToMetaFile(path + QStringLiteral("/under/a/file.emf")); }).isEmpty());
  EXPECT_EQ(Read(path), QByteArray("old"));
}

// The worker exports five times while this thread appends points, and each AddXY is wrapped in
// Lock/Unlock so that it is serialized with any export holding the same lock.
TEST_F(PlotImageExport, GetBytesJPEG_fromAWorkerWhileTheGuiThreadAddsPoints) {
  std::atomic<bool> done{false};
  QByteArray bytes;
  std::thread worker([&] {
    for (int i = 0; i < 5; ++i) {
      bytes = plot.GetBytesJPEG(80, false);
    }
    done = true;
  });
  // Continues x after the fixture's points 0-49 and keeps adding until the worker sets done.
  double x = 50;
  while (!done) {
    plot.Lock();
    plot.Channel(0)->AddXY(x, x);
    plot.Unlock();
    x += 1;
  }
  worker.join();
  QImage decoded;
  // Only the last export is kept; it must still decode at the plot's full size.
  ASSERT_TRUE(JpegCodec::Decode(bytes, decoded, nullptr));
  EXPECT_EQ(decoded.size(), QSize(kExportWidth, kExportHeight));
}

}  // namespace
