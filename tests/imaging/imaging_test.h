// The fixtures of the tests that run over the recorder.
#pragma once

#include <limits>

#include <gmock/gmock.h>

#include "tests/imaging/rig.h"

namespace varnholt::test {

using Ids = std::vector<uint16_t>;
using Texts = std::vector<std::string>;

inline constexpr uint16_t kInternal = 10803;
inline constexpr uint16_t kTooManyPoints = 10804;
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kRightAngle = 1.5707964F;
inline constexpr Matrix2D kYUp{1, 0, 0, -1, 0, 1000};

// A test fails when it leaves a message that it did not take.
class ImagingTest : public testing::Test, public RecordingRig {
  protected:
    void TearDown() override { EXPECT_EQ(Reported(), Ids{}); }

    Ids Reported() { return host.TakeMessageIds(); }
};

// The same with a window context.
class ContextTest : public ImagingTest {
  protected:
    void SetMatrix(const Matrix2D& matrix) { ima.IMAModifyMatrix2D(gdc, &matrix, kModifyReplace); }

    void Turn(float angle) {
        Matrix2D matrix;
        ima.IMARotate2D(&matrix, angle);
        SetMatrix(matrix);
    }

    void SetPixelsPerUnit(int pixels, int units) {
        const POINT window(units, units);
        const POINT viewport(pixels, pixels);
        ima.IMASetMapMode(gdc, MM_ANISOTROPIC);
        ima.IMASetWindow(gdc, nullptr, &window);
        ima.IMASetViewport(gdc, nullptr, &viewport);
    }

    void SetDashes(const std::vector<float>& lengths) {
        ima.IMASetPenStyle(gdc, ima.IMADefineLineStyle(lengths.data(), lengths.size()));
    }

    // Of the newest context.
    DeviceState Device() const { return recorder.open.rbegin()->second.back(); }

    GDC gdc = Open();
};

}  // namespace varnholt::test
