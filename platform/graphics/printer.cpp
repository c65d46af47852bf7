#include "platform/graphics/printer.h"

#include <optional>
#include <set>
#include <string>

#include <QIODevice>
#include <QPaintEngine>
#include <QPdfWriter>

#include "platform/graphics/dib_image.h"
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

// Where the engine writes the document: through to the file, so that the document costs no memory beyond the
// engine's own. Once the document is given up, whatever the engine still writes is dropped at once, so that
// ending it then is quick and leaves the file as it was.
class DocumentFile final : public QIODevice {
  public:
    explicit DocumentFile(std::string_view path) : file_(std::in_place, path) {
        kept_.reserve(kMostKept);
        open(QIODevice::WriteOnly);
    }

    // False once a write has failed, and after the document is committed or given up.
    bool ok() const { return file_ && file_->ok(); }

    // Until the document is committed or given up.
    bool IsPending() const { return file_.has_value(); }

    // Gives the document the file's name, and ends it either way.
    bool Commit() {
        const bool is_committed = ok() && file_->Commit();
        file_.reset();
        return is_committed;
    }

    void GiveUp() { file_.reset(); }

    // Keeps the first bytes written from now on, in place of those kept before.
    void StartKeeping() {
        kept_.clear();
        is_keeping_ = true;
    }

    // What was kept since StartKeeping.
    std::string_view StopKeeping() {
        is_keeping_ = false;
        return kept_;
    }

    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override {
        const std::string_view bytes(data, static_cast<size_t>(size));
        if (is_keeping_) kept_ += bytes.substr(0, kMostKept - kept_.size());
        return !file_ || file_->Write(bytes) ? size : -1;
    }

  private:
    static constexpr size_t kMostKept = 4096;

    std::optional<ReplacingFile> file_;
    std::string kept_;
    bool is_keeping_ = false;
};

class PrinterDevice final : public PainterDevice {
  public:
    PrinterDevice(std::string_view path, const DEVMODE& mode) : document_(path) {
        writer_.setResolution(kDotsPerInch);
        writer_.setPageLayout(LayoutOf(mode));
        if (painter_.begin(&writer_)) painter_.setRenderHint(QPainter::LosslessImageRendering);
    }

    // Whatever the engine writes now is dropped. A painter still active would be ended again by its own
    // destructor, which must not throw.
    ~PrinterDevice() override {
        document_.GiveUp();
        try {
            if (painter_.isActive()) EndPainter();
        } catch (const std::bad_alloc&) {
        }
    }

    bool IsOpen() const { return document_.ok() && painter_.isActive(); }

    // The document is given up however the end goes, so that an end that throws leaves the file as it was
    // and nothing can commit the document afterwards.
    bool End() {
        const ScopeExit give_up([this] { Abort(); });
        return IsOpen() && EndPainter() && document_.Commit();
    }

    void Abort() { document_.GiveUp(); }

    bool Close() override { return !document_.IsPending() || !is_drawn_on_ || End(); }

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

    // The engine scales the picture itself, so it is given no more pixels than either it or the area has.
    bool DrawDib(const DcState& state, const RECT& area, const Dib& dib) override {
        const QRect pixels = state.mapping.ToDevice(area);
        QPainter* painter = PainterFor(state);
        if (!painter || pixels.isEmpty()) return true;
        const QSize size = QSize(dib.header.biWidth, std::abs(dib.header.biHeight)).boundedTo(pixels.size());
        return DrawImage(*painter, pixels,
                         ResampledDib(dib, size, QRect({}, size), MirroringOf(state, area, pixels)));
    }

  private:
    // The engine writes an image as it is first drawn, its dictionary first, and refers to it when the same
    // is drawn again. One that it has no memory for becomes an image of no size.
    bool DrawImage(QPainter& painter, const QRect& pixels, const QImage& image) {
        if (image.isNull()) throw std::bad_alloc();
        document_.StartKeeping();
        painter.drawImage(pixels, image);
        const std::string_view written = document_.StopKeeping();
        if (written_images_.contains(image.cacheKey())) return true;
        const std::string dictionary = "/Subtype /Image\n/Width " + std::to_string(image.width()) +
                                       "\n/Height " + std::to_string(image.height()) + "\n";
        if (written.find(dictionary) == std::string_view::npos) return false;
        written_images_.insert(image.cacheKey());
        return true;
    }

    // An end that throws leaves the engine in no state to be ended again, so the painter then only lets it
    // go.
    bool EndPainter() {
        try {
            return painter_.end();
        } catch (const std::bad_alloc&) {
            painter_.paintEngine()->setActive(false);
            painter_.end();
            throw;
        }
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

    DocumentFile document_;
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
