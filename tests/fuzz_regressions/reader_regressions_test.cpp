// The inputs that once made a fuzz target fail, each named after what it showed, run through
// the properties the fuzz targets check. The file's extension says which reader it is for:
// .ims the skin reader (and the drawing, the lint and the fcitx5 export of the skin), .cfg the
// configuration record, anything else the picture decoder.
#include "reader_checks.h"
#include "test_skins.h"
#ifdef QIRO_HAVE_CONFIG_CHECKS
#include "config_checks.h"
#endif
#ifdef QIRO_HAVE_RENDER_CHECKS
#include "render_checks.h"
#endif
#ifdef QIRO_HAVE_LINT_CHECKS
#include "lint_checks.h"
#endif
#ifdef QIRO_HAVE_THEME_CHECKS
#include "theme_checks.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>

namespace {

std::vector<std::string> Inputs() {
    std::vector<std::string> names;
    for (const QString& name :
         QDir(QStringLiteral(QIRO_FUZZ_INPUTS)).entryList(QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

testing::AssertionResult Holds(const char* broken) {
    if (!broken)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << broken;
}

// Peak resident size of this process so far; each test case runs in a process of its own.
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What reading any one input may add to the peak: a skin's picture budget, the copy a round
// trip reads back and one picture decoded past the budget. Decoder bombs took gigabytes.
constexpr long kPeakGrowthLimitKiB = 512 * 1024;

std::span<const std::byte> Bytes(const QByteArray& bytes) {
    return std::as_bytes(std::span(bytes.constData(), std::size_t(bytes.size())));
}

class ReaderRegression : public testing::TestWithParam<std::string> {
protected:
    // The skin reader names its shared memory section after the file name: keep ours unique.
    QString ScratchPath(const QString& suffix) const {
        return m_folder.filePath(
            QStringLiteral("regression-%1.%2").arg(QCoreApplication::applicationPid()).arg(suffix));
    }

private:
    QTemporaryDir m_folder;
};

TEST_P(ReaderRegression, KeepsTheReaderProperties) {
    const QString path = QStringLiteral(QIRO_FUZZ_INPUTS "/") + QString::fromStdString(GetParam());
    const QByteArray bytes = ReadAll(path);
    ASSERT_FALSE(bytes.isEmpty()) << path.toStdString();
    const QString suffix = QFileInfo(path).suffix();
    const long peakBefore = PeakResidentKiB();
    if (suffix == QLatin1String("ims")) {
        EXPECT_TRUE(Holds(CheckSkinBytes(Bytes(bytes), ScratchPath(QStringLiteral("ims")))));
        for (bool sectionHeld : {false, true})
            EXPECT_TRUE(Holds(
                CheckSkinFile(Bytes(bytes), ScratchPath(QStringLiteral("ims")), sectionHeld)));
#ifdef QIRO_HAVE_RENDER_CHECKS
        for (bool highResolution : {false, true})
            EXPECT_TRUE(Holds(CheckSkinDrawing(Bytes(bytes), highResolution)));
#endif
#ifdef QIRO_HAVE_LINT_CHECKS
        for (int dpi : kLintFuzzDpis)
            EXPECT_TRUE(Holds(CheckSkinLint(Bytes(bytes), dpi))) << dpi;
#endif
#ifdef QIRO_HAVE_THEME_CHECKS
        EXPECT_TRUE(Holds(CheckFcitx5Themes(Bytes(bytes))));
#endif
    } else if (suffix == QLatin1String("cfg")) {
#ifdef QIRO_HAVE_CONFIG_CHECKS
        EXPECT_TRUE(Holds(CheckConfigBytes(Bytes(bytes), ScratchPath(QStringLiteral("cfg")))));
#else
        GTEST_SKIP() << "the input method's integration is not built";
#endif
    } else {
        EXPECT_TRUE(Holds(CheckPictureBytes(bytes)));
    }
    EXPECT_LT(PeakResidentKiB() - peakBefore, kPeakGrowthLimitKiB);
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReaderRegression, testing::ValuesIn(Inputs()), TestName);

} // namespace
