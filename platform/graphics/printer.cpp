#include "platform/graphics/printer.h"

#include <QBuffer>
#include <QPdfWriter>

#include "platform/graphics/drawing.h"
#include "platform/graphics/painter_device.h"
#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/replacing_file.h"

namespace platform {
namespace {

constexpr int kDotsPerInch = 300;

QPageLayout LayoutOf(const DEVMODE& mode) {
    return {QPageSize(mode.dmPaperSize == DMPAPER_A4 ? QPageSize::A4 : QPageSize::Letter),
            mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait,
            {}};
}

// The colour where the stencil is white, and clear elsewhere.
QImage Stencilled(const QImage& stencil, COLORREF colour) {
    QImage image(stencil.size(), QImage::Format_RGB32);
    image.fill(ToQColor(colour));
    image.setAlphaChannel(stencil);
    return image;
}

class PrinterDevice final : public PainterDevice {
  public:
    PrinterDevice(std::string_view path, const DEVMODE& mode) : file_(std::in_place, path) {
        document_.open(QIODevice::WriteOnly);
        writer_.setResolution(kDotsPerInch);
        writer_.setPageLayout(LayoutOf(mode));
        if (painter_.begin(&writer_)) painter_.setRenderHint(QPainter::LosslessImageRendering);
    }

    bool IsOpen() const { return file_ && file_->ok() && painter_.isActive(); }

    bool End() {
        const bool written = IsOpen() && painter_.end() &&
                             file_->Write({document_.data().data(), static_cast<size_t>(document_.size())}) &&
                             file_->Commit();
        Abort();
        return written;
    }

    void Abort() { file_.reset(); }

    bool Close() override { return !file_ || !is_drawn_on_ || End(); }

    int Capability(int index) const override {
        switch (index) {
            case TECHNOLOGY: return DT_RASPRINTER;
            case HORZSIZE: return writer_.widthMM();
            case VERTSIZE: return writer_.heightMM();
            case HORZRES: return writer_.width();
            case VERTRES: return writer_.height();
            case LOGPIXELSX:
            case LOGPIXELSY: return kDotsPerInch;
            default: return FullColourCapability(index);
        }
    }

    // What is on the page cannot be read back, so only operations that paint over it are served.
    bool Blit(const DcState& state, const RECT& area, const Surface* source, QPoint source_origin,
              uint32_t operation) override {
        QPainter* painter = PainterFor(state);
        if (!painter) return false;
        const QRect target = state.mapping.ToDevice(area);
        if (operation == PATCOPY) {
            QPainterPath path;
            path.addRect(target);
            Fill(state, path);
            return true;
        }
        if (!source || (operation != SRCCOPY && operation != DSPDXAX)) return false;
        const QImage image = source->Copy({source_origin, target.size()});
        painter->drawImage(target,
                           operation == SRCCOPY ? image : Stencilled(image, state.brush->description.colour));
        return true;
    }

  private:
    QPainter* PainterFor(const DcState& state) override {
        if (!IsOpen()) return nullptr;
        is_drawn_on_ = true;
        if (state.clip != clip_) {
            clip_ = state.clip;
            painter_.setClipRegion(clip_.value_or(QRegion()), clip_ ? Qt::ReplaceClip : Qt::NoClip);
        }
        return &painter_;
    }

    std::optional<ReplacingFile> file_;  // Until the document is ended or given up.
    QBuffer document_;
    QPdfWriter writer_{&document_};
    QPainter painter_;
    std::optional<QRegion> clip_;
    bool is_drawn_on_ = false;
};

}  // namespace

HDC CreateDC(const char* /*driver*/, const char* /*device*/, const char* port, const DEVMODE* mode) {
    if (TextOrEmpty(port).empty()) return {};
    EnsureApplication();
    auto printer = std::make_unique<PrinterDevice>(port, mode ? *mode : DEVMODE());
    return printer->IsOpen() ? AddDeviceContext(std::move(printer)) : HDC{};
}

bool EndDoc(HDC dc) {
    PrinterDevice* printer = FindDevice<PrinterDevice>(dc);
    return printer && printer->End();
}

void AbortDoc(HDC dc) {
    if (PrinterDevice* printer = FindDevice<PrinterDevice>(dc)) printer->Abort();
}

}  // namespace platform
