// One caller's hold on the cache library and on the two caches of glyphs in it.
#pragma once

#include "runtime/plugin_binding.h"
#include "varnholt/cache.h"
#include "varnholt/fonts.h"

namespace varnholt::fonts {

// Outlines are in design units, so one serves every size of its face.
struct OutlineKey {
    int16_t code;
    int16_t face;
};
static_assert(sizeof(OutlineKey) == 4);

struct BitmapKey {
    int16_t code;
    int16_t face;
    int16_t width;
    int16_t height;
    int16_t rotation;
};
static_assert(sizeof(BitmapKey) == 10);

class GlyphCaches {
  public:
    // A failure is reported.
    bool Open(const CallerInstance& caller);

    // Answers a glyph from its cache, or else as `render()` does, and then keeps what that put into the
    // buffer.
    template <typename Key, typename Render>
    GlyphAnswer Fetch(const Key& key, void* buffer, Render render) const {
        CacheContext* cache = CacheFor(key);
        if (const int32_t bytes = library_->KTCLookup(cache, &key, buffer)) return GlyphOfSize(bytes);
        const GlyphAnswer answer = render();
        if (buffer && GlyphBytes(answer) != 0) library_->KTCStore(cache, &key, buffer, GlyphBytes(answer));
        return answer;
    }

  private:
    struct Closer {
        decltype(KtcEntryTable::KTCCloseCache) close;

        void operator()(CacheContext* cache) const { close(cache); }
    };
    using OpenCache = std::unique_ptr<CacheContext, Closer>;

    bool LoadCacheLibrary(const CallerInstance& caller);
    OpenCache OpenNamed(const char* name, int16_t key_size) const;

    CacheContext* CacheFor(const OutlineKey&) const { return outlines_.get(); }
    CacheContext* CacheFor(const BitmapKey&) const { return bitmaps_.get(); }

    PluginLibrary<KtcEntryTable, CacheInfoBlock> library_;
    PluginInstance instance_;
    OpenCache outlines_{nullptr, Closer{}};
    OpenCache bitmaps_{nullptr, Closer{}};
};

}  // namespace varnholt::fonts
