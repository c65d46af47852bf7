// The math text formatter, with the host registered as its caller.
#pragma once

#include "host/imaging.h"
#include "varnholt/mathtext.h"

namespace varnholt::host {

class MathText {
  public:
    MathText(const Client& client, const Imaging& imaging);
    MathText(const MathText&) = delete;
    MathText& operator=(const MathText&) = delete;
    ~MathText();

    // The artwork refers to this object.
    Artwork ArtworkOf(std::string markup) const;

  private:
    template <typename Entry>
    Entry& Export(const char* name) const;
    TextBounds Measure(GDC gdc, const std::string& markup, float height) const;
    void Draw(const Page& page, const std::string& markup) const;

    const Client& client_;
    const Imaging& imaging_;
    ImaEntryTable drawing_;  // What the formatter draws through.
    Library library_;
    MtxCallerHandle caller_{};
};

}  // namespace varnholt::host
