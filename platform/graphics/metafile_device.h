// Inside the platform layer: the device that records a metafile. It follows the state that a player will
// have, and records a change of state only when something is drawn with it.
#pragma once

#include <array>

#include "platform/graphics/device.h"
#include "platform/graphics/metafile_format.h"

namespace platform {

class MetafileDevice final : public Device {
  public:
    static constexpr int kInitialMapMode = MM_ANISOTROPIC;

    // The whole metafile, or nothing when its size does not fit into its header.
    std::string Finish(const DcState& state);

    int Capability(int index) const override;
    bool Polyline(const DcState& state, std::span<const POINT> points) override;
    bool PolyPolygon(const DcState& state, std::span<const POINT> points,
                     std::span<const int> ring_sizes) override;
    bool DrawFigure(const DcState& state, const Figure& figure) override;
    bool DrawText(const DcState& state, const TextRun& run) override;
    bool Blit(const DcState& state, const RECT& area, const Surface* source, QPoint source_origin,
              uint32_t operation) override;
    bool DrawDib(const DcState& state, const RECT& area, const Dib& dib) override;
    void Saved(const DcState& state) override;
    void Restored() override;

  private:
    using Object = std::shared_ptr<const DrawingObject>;

    // What is null or missing has not been set, and is whatever the player had.
    struct PlayerState {
        bool Uses(const Object& object) const { return object == pen || object == brush || object == font; }

        Object pen;
        Object brush;
        Object font;
        std::optional<COLORREF> text_colour;
        std::optional<COLORREF> background_colour;
        std::optional<uint16_t> background_mode;
        std::optional<uint16_t> text_alignment;
        Mapping mapping{.mode = kInitialMapMode};
    };

    template <typename... Parameters>
    void Record(uint16_t function, const Parameters&... parameters);
    void RecordBitmap(const RECT& area, const Dib& dib, uint32_t operation);
    void RecordImage(const RECT& area, const QImage& image, uint32_t operation);

    void UseMapping(const Mapping& mapping);
    void UsePen(const DcState& state);
    void UseBrush(const DcState& state);
    void UseFont(const DcState& state);
    void UseBackground(const DcState& state);
    template <typename Value>
    void UseSetting(uint16_t function, std::optional<Value>& setting, Value value);
    template <typename Create>
    void UseObject(Object& selected, const Object& object, Create create);
    void DeleteUnusedObjects();

    std::string bytes_ = std::string(sizeof(METAHEADER), '\0');
    size_t largest_record_ = 0;
    size_t unused_saves_ = 0;  // How many records at the end are META_SAVEDC.

    PlayerState player_;
    std::vector<PlayerState> saved_;
    std::vector<Object> object_table_;  // The player puts a new object into the first empty slot.
};

}  // namespace platform
