#include "platform/graphics/printer.h"

#include <set>

#include <QBuffer>
#include <QPdfWriter>

#include "platform/graphics/drawing.h"
#include "platform/graphics/painter_device.h"
#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/replacing_file.h"
#include "platform/kernel/scope_exit.h"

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

    // A painter still active after an end that threw would be ended again by its own destructor, which must
    // not throw.
    ~PrinterDevice() override {
        try {
            if (painter_.isActive()) painter_.end();
        } catch (const std::bad_alloc&) {
        }
    }

    bool IsOpen() const { return file_ && file_->ok() && painter_.isActive(); }

    // The file is given up however the end goes, so that an end that throws leaves it as it was and nothing
    // can commit the document afterwards.
    bool End() {
        const ScopeExit give_up([this] { Abort(); });
        return IsOpen() && painter_.end() &&
               file_->Write({document_.data().data(), static_cast<size_t>(document_.size())}) &&
               file_->Commit();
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
        if (target.isEmpty()) return true;
        const QImage image = source->Copy({source_origin, target.size()});
        return DrawImage(*painter, target,
                         operation == SRCCOPY ? image : Stencilled(image, state.brush->description.colour));
    }

  private:
    // The engine writes an image as it is first drawn, and refers to it when the same is drawn again. One
    // that it has no memory for becomes an image of no size.
    bool DrawImage(QPainter& painter, const QRect& pixels, const QImage& image) override {
        if (image.isNull()) throw std::bad_alloc();
        const qsizetype before = document_.data().size();
        painter.drawImage(pixels, image);
        if (written_images_.contains(image.cacheKey())) return true;
        const std::string written = "/Subtype /Image\n/Width " + std::to_string(image.width()) +
                                    "\n/Height " + std::to_string(image.height()) + "\n";
        if (document_.data().indexOf(QByteArrayView(written.data(), std::ssize(written)), before) < 0)
            return false;
        written_images_.insert(image.cacheKey());
        return true;
    }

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
    std::set<qint64> written_images_;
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
